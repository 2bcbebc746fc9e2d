/*
 * Tests a virtual clock for the game's timers. Each TimerId has a fixed interval, and start arms a
 * timer. advanceTo runs a callback for every tick due up to the target time, in time order, with
 * now() set to that tick's time. Restarting a running timer keeps its phase, while stop followed
 * by start begins a fresh interval. nextDue reports the next due time, or -1 when nothing runs.
 */
#include "view/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace udderfall {
namespace {

struct Tick {
  TimerId timer;
  Clock::Milliseconds at;
  bool operator==(const Tick &) const = default;
  friend void PrintTo(const Tick &tick, std::ostream *out) {
    *out << "timer " << static_cast<int>(tick.timer) << " at " << tick.at;
  }
};

class ClockTest : public ::testing::Test {
protected:
  void advance(Clock::Milliseconds to) {
    // Records each tick with the time seen inside the callback, which is the tick's own due time
    // rather than the advance target.
    clock.advanceTo(to, [this](TimerId timer) { ticks.push_back({timer, clock.now()}); });
  }
  Clock clock;
  std::vector<Tick> ticks;
};

TEST_F(ClockTest, TheWindowsTimersHaveTheirIntervals) {
  EXPECT_EQ(clock.interval(TimerId::victory), 500);
  EXPECT_EQ(clock.interval(TimerId::ai), 610);
  EXPECT_EQ(clock.interval(TimerId::moveTimer), 600);
  EXPECT_EQ(clock.interval(TimerId::msgTimer), 1600);
}

TEST_F(ClockTest, StepsAndComputerTicksInterleaveInTimeOrder) {
  clock.start(TimerId::moveTimer);
  clock.start(TimerId::ai);
  advance(2500);
  const std::vector<Tick> expected = {
      {TimerId::moveTimer, 600},  {TimerId::ai, 610},         {TimerId::moveTimer, 1200},
      {TimerId::ai, 1220},        {TimerId::moveTimer, 1800}, {TimerId::ai, 1830},
      {TimerId::moveTimer, 2400}, {TimerId::ai, 2440},
  };
  EXPECT_EQ(ticks, expected);
  EXPECT_EQ(clock.now(), 2500);
  EXPECT_EQ(clock.nextDue(), 3000);
}

TEST_F(ClockTest, StartingARunningTimerKeepsItsPhase) {
  clock.start(TimerId::moveTimer);
  advance(450);
  clock.start(TimerId::moveTimer);
  advance(700);
  ASSERT_EQ(ticks.size(), 1U);
  EXPECT_EQ(ticks[0].at, 600);
}

TEST_F(ClockTest, AStoppedAndRestartedTimerTicksOneIntervalAfterTheRestart) {
  clock.start(TimerId::moveTimer);
  advance(450);
  clock.stop(TimerId::moveTimer);
  clock.start(TimerId::moveTimer);
  advance(1100);
  ASSERT_EQ(ticks.size(), 1U);
  EXPECT_EQ(ticks[0].at, 1050);
}

TEST_F(ClockTest, ATickThatStopsAnotherTimerKeepsItFromFiring) {
  clock.start(TimerId::moveTimer);
  clock.start(TimerId::ai);
  clock.advanceTo(700, [this](TimerId timer) {
    ticks.push_back({timer, clock.now()});
    clock.stop(TimerId::ai);
    clock.stop(TimerId::moveTimer);
  });
  ASSERT_EQ(ticks.size(), 1U);
  EXPECT_EQ(clock.nextDue(), -1);
}

} // namespace
} // namespace udderfall
