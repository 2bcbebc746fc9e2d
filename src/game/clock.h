#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace udderfall {

// The game window's timers, in the order of its layout.
enum class TimerId { victory, ai, moveTimer, msgTimer };
constexpr int timerCount = 4;

// Timers on an explicit clock: tests advance it virtually, the front end from real time. A
// running timer started again keeps its phase; a stopped timer started again first ticks one
// interval later. Ticks fire one at a time in time order.
class Clock {
public:
  using Milliseconds = std::int64_t;

  Clock();

  void setInterval(TimerId timer, Milliseconds interval);
  void start(TimerId timer);
  void stop(TimerId timer);
  bool isRunning(TimerId timer) const;
  Milliseconds interval(TimerId timer) const;

  Milliseconds now() const { return now_; }
  // When the next tick is due, or -1 when no timer runs.
  Milliseconds nextDue() const;

  // Moves the clock to `time`, firing every tick due on the way, each at its own time. A tick
  // may start and stop timers, also itself.
  void advanceTo(Milliseconds time, const std::function<void(TimerId)> &fire);

private:
  struct Timer {
    Milliseconds interval = 0;
    Milliseconds due = 0;
    bool running = false;
  };
  Timer &timer(TimerId id) { return timers_[static_cast<std::size_t>(id)]; }
  const Timer &timer(TimerId id) const { return timers_[static_cast<std::size_t>(id)]; }

  std::array<Timer, timerCount> timers_;
  Milliseconds now_ = 0;
};

} // namespace udderfall
