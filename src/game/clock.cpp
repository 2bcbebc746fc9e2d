/*
 * Each timer keeps an interval, the time its next tick is due and whether it runs, all measured on
 * the one clock time `now_`. Starting a timer sets its due time from `now_`, and stopping it only
 * clears the flag. `advanceTo` repeatedly takes the running timer with the earliest due time up to
 * the target, moves `now_` there and moves that timer's due time on by one interval before it
 * fires. A tick therefore sees the clock at its own time and may start or stop any timer.
 * `nextDue` lets the caller ask how far it can advance before something fires.
 */
#include "clock.h"

namespace udderfall {

// Only intervals are set here: every timer begins stopped, and nothing ticks until `start` is
// called.
Clock::Clock() {
  setInterval(TimerId::victory, 500);
  setInterval(TimerId::ai, 610);
  setInterval(TimerId::moveTimer, 600);
  setInterval(TimerId::msgTimer, 1600);
}

void Clock::setInterval(TimerId id, Milliseconds interval) {
  timer(id).interval = interval;
}

// A timer that already runs keeps its due time, so calling start again does not delay its next
// tick.
void Clock::start(TimerId id) {
  Timer &t = timer(id);
  if (!t.running) {
    t.running = true;
    t.due = now_ + t.interval;
  }
}

void Clock::stop(TimerId id) {
  timer(id).running = false;
}

bool Clock::isRunning(TimerId id) const {
  return timer(id).running;
}

Clock::Milliseconds Clock::interval(TimerId id) const {
  return timer(id).interval;
}

// Scans every timer. For example, a running timer due at 1200 and another due at 900 give 900, and
// stopped timers are skipped.
Clock::Milliseconds Clock::nextDue() const {
  Milliseconds next = -1;
  for (const Timer &t : timers_) {
    if (t.running && (next < 0 || t.due < next)) {
      next = t.due;
    }
  }
  return next;
}

void Clock::advanceTo(Milliseconds time, const std::function<void(TimerId)> &fire) {
  for (;;) {
    int earliest = -1;
    // On equal due times the strict comparison keeps the lower index, so timers due together fire
    // in the enum's order.
    for (int i = 0; i < timerCount; ++i) {
      const Timer &t = timers_[static_cast<std::size_t>(i)];
      if (t.running && t.due <= time &&
          (earliest < 0 || t.due < timers_[static_cast<std::size_t>(earliest)].due)) {
        earliest = i;
      }
    }
    if (earliest < 0) {
      break;
    }
    Timer &t = timers_[static_cast<std::size_t>(earliest)];
    now_ = t.due;
    // The next due time is set before `fire` runs. A tick that stops and then restarts its own
    // timer gets `now_ + interval`, the same time as here, and one that stops it leaves it
    // stopped.
    t.due += t.interval;
    fire(static_cast<TimerId>(earliest));
  }
  // The clock never moves backwards, and a target earlier than the last tick leaves `now_` where
  // it is.
  if (time > now_) {
    now_ = time;
  }
}

} // namespace udderfall
