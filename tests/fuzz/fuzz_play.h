#pragma once
// What the whole-game fuzz targets share: a game played by the fuzzer's bytes, clicks on any
// control, handler calls with arguments out of range, typed names, chosen saved games and the
// clock moved on, with the game's invariants after every event and, at every turn change, a save
// that must load and save again to the same bytes.
#include "files/file_access.h"
#include "game/game.h"
#include "invariants.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace udderfall::fuzzing {

namespace fs = std::filesystem;

constexpr int actionLimit = 400;

// A folder of this process's own for the games' saves.
inline const fs::path &saveFolder() {
  static const fs::path folder =
      fs::temp_directory_path() / ("udderfall-fuzz-" + std::to_string(::getpid()));
  return folder;
}

// The computer's numbers and the answers to questions come from the fuzzer's bytes too.
class FuzzPlatform : public Platform {
public:
  explicit FuzzPlatform(FuzzedDataProvider &data) : data_(data) {}
  bool askYesNo(const std::string &) override {
    answeredYes = answeredYes || data_.ConsumeBool();
    return answeredYes;
  }
  void showMessageBox(const std::string &) override {}
  void endProgram() override { ended = true; }
  std::string openGameWindow() override { return {}; }
  void reopenGameWindow() override { reopenRequested = true; }
  double random() override {
    constexpr std::uint32_t steps = 1u << 24;
    return data_.ConsumeIntegralInRange<std::uint32_t>(0, steps - 1) / double{steps};
  }

  bool ended = false;
  bool answeredYes = false;
  bool reopenRequested = false;

private:
  FuzzedDataProvider &data_;
};

[[noreturn]] inline void broken(const std::string &fault, int action) {
  std::fprintf(stderr, "broken after action %d: %s\n", action, fault.c_str());
  std::abort();
}

inline bool sameWindow(const GameWindowModel &a, const GameWindowModel &b) {
  for (int id = 0; id < a.size(); ++id) {
    if (!(a[id] == b[id])) {
      return false;
    }
  }
  for (const TimerId timer :
       {TimerId::victory, TimerId::ai, TimerId::moveTimer, TimerId::msgTimer}) {
    if (a.clock.isRunning(timer) != b.clock.isRunning(timer)) {
      return false;
    }
  }
  return true;
}

// A handler called with an argument outside its range must change nothing.
inline void callOutOfRange(Game &game, FuzzedDataProvider &data, int action) {
  const int which = data.ConsumeIntegralInRange(0, 6);
  const int low = data.ConsumeBool();
  const int past = data.ConsumeIntegralInRange(0, 1000);
  auto outside = [&](int count) { return low ? -1 - past : count + past; };
  const GameState stateBefore = game.state();
  const GameWindowModel windowBefore = game.window();
  switch (which) {
  case 0:
    game.rules().movement.clickCell(outside(ctl::viewCellCount));
    break;
  case 1:
    game.rules().panel.clickHero(outside(seatCount));
    break;
  case 2:
    game.rules().view.scrollView(outside(4));
    break;
  case 3:
    game.rules().economy.placeOrder(outside(8));
    break;
  case 4:
    game.rules().economy.transferUnit(outside(armySlots));
    break;
  case 5:
    game.rules().spells.clickSpell(outside(4));
    break;
  default:
    game.rules().menu.menuCommand(outside(6));
    break;
  }
  if (!(game.state() == stateBefore) || !sameWindow(game.window(), windowBefore)) {
    broken("a handler with an argument out of range changed the game", action);
  }
}

// A game started from a state, then played by the fuzzer's bytes and checked after every event.
class FuzzPlay {
public:
  FuzzPlay(FuzzedDataProvider &data, GameState state, Folders folders)
      : data_(data), platform_(data), state_(std::move(state)), folders_(std::move(folders)) {}

  // Opens the game window on the game the state names: a new game on its map, or its saved game.
  // Returns the message of one that cannot be read.
  std::string start() {
    game_ = std::make_unique<Game>(state_, platform_, folders_);
    if (std::string error = game_->startGame(); !error.empty()) {
      return error;
    }
    seatBefore_ = state_.curPlayer;
    check(0);
    return {};
  }

  void play() {
    for (int action = 1; action <= actionLimit && data_.remaining_bytes() > 0 && !platform_.ended;
         ++action) {
      act(action);
      check(action);
    }
  }

private:
  void act(int action) {
    switch (data_.ConsumeIntegralInRange(0, 7)) {
    case 0:
    case 1:
    case 2: {
      game_->click(data_.ConsumeIntegralInRange(-4, ctl::count + 4));
      break;
    }
    case 3:
      callOutOfRange(*game_, data_, action);
      break;
    case 4:
    case 5:
      wait(data_.ConsumeIntegralInRange(0, 3000), action);
      break;
    case 6:
      game_->window()[ctl::Tex1].caption = data_.ConsumeRandomLengthString(16);
      break;
    default: // an entry of the list of saved games, or none
      game_->window().select(ctl::File1, data_.ConsumeIntegralInRange(-1, 3));
      break;
    }
    if (platform_.reopenRequested) {
      platform_.reopenRequested = false;
      if (sim::reopenGame(game_, state_, platform_, folders_)) {
        seatBefore_ = state_.curPlayer;
      }
    }
  }

  // The clock moves on tick by tick, each tick an event of its own.
  void wait(int milliseconds, int action) {
    Clock &clock = game_->window().clock;
    const auto until = clock.now() + milliseconds;
    for (auto due = clock.nextDue(); due >= 0 && due <= until; due = clock.nextDue()) {
      game_->advanceClock(due);
      check(action);
    }
    game_->advanceClock(until);
  }

  void check(int action) {
    if (const std::string fault = invariants_.check(*game_); !fault.empty()) {
      broken(fault, action);
    }
    if (const std::string fault = sim::checkEnding(*game_, platform_.ended, platform_.answeredYes);
        !fault.empty()) {
      broken(fault, action);
    }
    if (state_.curPlayer != seatBefore_) {
      seatBefore_ = state_.curPlayer;
      if (const std::string fault = sim::checkSaveRoundTrip(state_); !fault.empty()) {
        broken(fault, action);
      }
    }
  }

  FuzzedDataProvider &data_;
  FuzzPlatform platform_;
  GameState state_;
  Folders folders_;
  std::unique_ptr<Game> game_;
  sim::InvariantChecker invariants_;
  int seatBefore_ = 0;
};

// Empties the save folder after an input, so that each input starts from the same files.
inline void clearSaveFolder() {
  std::error_code ignored;
  fs::remove_all(saveFolder(), ignored);
}

} // namespace udderfall::fuzzing
