#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace udderfall {

// Timers on an explicit clock: tests advance it virtually, the front end from real time. A
// running timer started again keeps its phase; a stopped timer started again first ticks one
// interval later. Ticks fire one at a time in time order. `Timer` names a window's timers, in
// the order of its layout.
template <typename Timer, std::size_t timerCount> class TimerClock {
public:
  using Milliseconds = std::int64_t;

  explicit TimerClock(const std::array<Milliseconds, timerCount> &intervals) {
    for (std::size_t i = 0; i < timerCount; ++i) {
      timers_[i].interval = intervals[i];
    }
  }

  void start(Timer id) {
    State &t = timer(id);
    if (!t.running) {
      t.running = true;
      t.due = now_ + t.interval;
    }
  }
  void stop(Timer id) { timer(id).running = false; }
  bool isRunning(Timer id) const { return timer(id).running; }
  Milliseconds interval(Timer id) const { return timer(id).interval; }

  Milliseconds now() const { return now_; }
  // When the next tick is due, or -1 when no timer runs.
  Milliseconds nextDue() const {
    Milliseconds next = -1;
    for (const State &t : timers_) {
      if (t.running && (next < 0 || t.due < next)) {
        next = t.due;
      }
    }
    return next;
  }

  // Moves the clock to `time`, firing every tick due on the way, each at its own time. A tick
  // may start and stop timers, also itself.
  void advanceTo(Milliseconds time, const std::function<void(Timer)> &fire) {
    for (;;) {
      State *earliest = nullptr;
      for (State &t : timers_) {
        if (t.running && t.due <= time && (earliest == nullptr || t.due < earliest->due)) {
          earliest = &t;
        }
      }
      if (earliest == nullptr) {
        break;
      }
      now_ = earliest->due;
      earliest->due += earliest->interval;
      fire(static_cast<Timer>(earliest - timers_.data()));
    }
    if (time > now_) {
      now_ = time;
    }
  }

private:
  struct State {
    Milliseconds interval = 0;
    Milliseconds due = 0;
    bool running = false;
  };
  State &timer(Timer id) { return timers_[static_cast<std::size_t>(id)]; }
  const State &timer(Timer id) const { return timers_[static_cast<std::size_t>(id)]; }

  std::array<State, timerCount> timers_;
  Milliseconds now_ = 0;
};

// The game window's timers.
enum class TimerId { victory, ai, moveTimer, msgTimer };

class Clock : public TimerClock<TimerId, 4> {
public:
  Clock() : TimerClock({500, 610, 600, 1600}) {}
};

} // namespace udderfall
