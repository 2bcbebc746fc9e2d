#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <functional>

namespace udderfall {

// Runs a window's rules one event at a time: drives the window's clock from real time, and after
// every click or tick shows what the rules changed and waits for the next tick that falls due;
// in between, a little of the window's work at a time.
class RulesRunner : public QObject {
  Q_OBJECT

public:
  struct Window {
    std::function<void(std::int64_t now)> advanceClock; // runs every tick due until `now`
    std::function<std::int64_t()> nextDue;              // the next tick's time, or -1
    std::function<void()> showChanges;                  // draws the window model
    // a little of the work the window does between events, such as describing a long list of
    // saved games; returns whether it did any. Called again, while it does, when nothing else
    // waits.
    std::function<bool()> workAWhile = {};
  };

  explicit RulesRunner(Window window);

  // The clock counts from now.
  void startClock();
  // The window is on its way out: no more ticks, and a click or tick still on its way to it
  // runs no rules.
  void retire();
  bool isClockRunning() const { return timer_.isActive(); }
  // Milliseconds since the clock started.
  std::int64_t now() const { return sinceStart_.elapsed(); }

  // Runs the rules of one event, then shows their changes and waits for the next tick.
  void run(const std::function<void()> &rules);
  // Runs the rules of a click: the ticks due before it run first, so the timers it starts count
  // from the click rather than from the last tick.
  void runClick(const std::function<void()> &rules);
  // Runs the rules of a question to the window, such as whether it may close, and returns their
  // answer.
  bool ask(const std::function<bool()> &rules);

private:
  void onDue();
  void arm();
  void onIdle();

  Window window_;
  QElapsedTimer sinceStart_;
  QTimer timer_;
  QTimer idle_; // fires once the events waiting are handled
  bool inRules_ = false;
  bool retired_ = false;
};

} // namespace udderfall
