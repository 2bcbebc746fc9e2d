#include "rules_runner.h"

#include <algorithm>

namespace udderfall {

RulesRunner::RulesRunner(Window window) : window_(std::move(window)) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &RulesRunner::onDue);
  idle_.setSingleShot(true);
  idle_.setInterval(0);
  connect(&idle_, &QTimer::timeout, this, &RulesRunner::onIdle);
}

void RulesRunner::startClock() {
  sinceStart_.start();
}

void RulesRunner::retire() {
  retired_ = true;
  timer_.stop();
  idle_.stop();
}

void RulesRunner::run(const std::function<void()> &rules) {
  if (retired_) {
    return;
  }
  inRules_ = true;
  rules();
  inRules_ = false;
  window_.showChanges();
  // the rules may have started or stopped timers, or given the window work
  arm();
  if (window_.workAWhile) {
    idle_.start();
  }
}

void RulesRunner::runClick(const std::function<void()> &rules) {
  run([&] {
    window_.advanceClock(now());
    rules();
  });
}

void RulesRunner::onDue() {
  // a box the rules opened keeps its own event loop; the clock catches up once it closes
  if (inRules_) {
    return;
  }
  run([this] { window_.advanceClock(now()); });
}

void RulesRunner::onIdle() {
  if (retired_ || inRules_) {
    return;
  }
  inRules_ = true;
  const bool worked = window_.workAWhile();
  inRules_ = false;
  if (worked) {
    window_.showChanges();
    idle_.start();
  }
}

void RulesRunner::arm() {
  const std::int64_t due = window_.nextDue();
  if (due < 0) {
    timer_.stop();
    return;
  }
  timer_.start(static_cast<int>(std::max<std::int64_t>(0, due - now())));
}

bool RulesRunner::ask(const std::function<bool()> &rules) {
  bool answer = false;
  run([&rules, &answer] { answer = rules(); });
  return answer;
}

} // namespace udderfall
