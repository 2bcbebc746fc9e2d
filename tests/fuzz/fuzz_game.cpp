// Whole games driven by the fuzzer's bytes: a shipped map, the seats' kinds, then clicks on any
// control, handler calls with arguments out of range, typed names, and the clock moved on. After
// every event the game's invariants must hold, and at every turn change a save must load and save
// again to the same bytes.
#include "files/file_access.h"
#include "game/game.h"
#include "invariants.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

using namespace udderfall;
namespace fs = std::filesystem;

namespace {

// Caps the actions each input drives. The loop in play also stops earlier when the bytes run out
// or the platform has been told to end the program.
constexpr int actionLimit = 400;

// Built once per process from the .ufm files in UDDERFALL_MAPS. It aborts when there are none, so
// that play's pick in the range 0 to maps.size() - 1 cannot wrap below zero.
const std::vector<fs::path> &shippedMaps() {
  static const std::vector<fs::path> maps = [] {
    std::vector<fs::path> found;
    for (const std::string &name : files::listFiles(UDDERFALL_MAPS, "*.ufm")) {
      found.push_back(fs::path(UDDERFALL_MAPS) / name);
    }
    if (found.empty()) {
      std::fprintf(stderr, "no map in %s\n", UDDERFALL_MAPS);
      std::abort();
    }
    return found;
  }();
  return maps;
}

const fs::path &saveFolder() {
  // The process id in the name keeps fuzzing processes that run side by side out of each other's
  // saves.
  static const fs::path folder =
      fs::temp_directory_path() / ("udderfall-fuzz-game-" + std::to_string(::getpid()));
  return folder;
}

// The computer's numbers and the answers to questions come from the fuzzer's bytes too.
class FuzzPlatform : public Platform {
public:
  explicit FuzzPlatform(FuzzedDataProvider &data) : data_(data) {}
  bool askYesNo(const std::string &) override {
    // The || short-circuits, so once any question is answered yes, every later one is also yes and
    // takes no bytes. checkEnding reads the flag.
    answeredYes = answeredYes || data_.ConsumeBool();
    return answeredYes;
  }
  void showMessageBox(const std::string &) override {}
  void endProgram() override { ended = true; }
  std::string openGameWindow() override { return {}; }
  void reopenGameWindow() override { reopenRequested = true; }
  double random() override {
    // Picks one of 2^24 equal steps in [0, 1). For example, 8388608 gives 0.5, and the top value
    // 16777215 gives just under 1, so 1.0 is never returned.
    constexpr std::uint32_t steps = 1u << 24;
    return data_.ConsumeIntegralInRange<std::uint32_t>(0, steps - 1) / double{steps};
  }

  bool ended = false;
  bool answeredYes = false;
  bool reopenRequested = false;

private:
  FuzzedDataProvider &data_;
};

[[noreturn]] void broken(const std::string &fault, int action) {
  std::fprintf(stderr, "broken after action %d: %s\n", action, fault.c_str());
  // Aborting makes the fuzzer keep this input as a crash.
  std::abort();
}

// Compares every control by id and whether each of the four timers is running, but not when a
// timer is due.
bool sameWindow(const GameWindowModel &a, const GameWindowModel &b) {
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
void callOutOfRange(Game &game, FuzzedDataProvider &data, int action) {
  const int which = data.ConsumeIntegralInRange(0, 6);
  const int low = data.ConsumeBool();
  const int past = data.ConsumeIntegralInRange(0, 1000);
  // With low set, the argument lands below zero (past 0 gives -1). Otherwise it is count + past,
  // so 0 to count - 1 is never produced (count 4, past 0 gives 4).
  auto outside = [&](int count) { return low ? -1 - past : count + past; };
  // Copies taken before the call, so any change the handler makes shows up as a difference
  // afterwards.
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

class FuzzGame {
public:
  explicit FuzzGame(FuzzedDataProvider &data) : data_(data), platform_(data) {}

  void play() {
    const auto &maps = shippedMaps();
    state_.mapPath = maps[data_.ConsumeIntegralInRange<std::size_t>(0, maps.size() - 1)].string();
    for (int seat = 0; seat < seatCount; ++seat) {
      state_.playerKind[seat] = data_.ConsumeBool() ? "Computer" : "Human";
      state_.heroName[seat] = "Hero " + std::to_string(seat);
    }
    state_.saveName = "new";
    game_ = std::make_unique<Game>(state_, platform_, folders());
    if (const std::string error = game_->startGame(); !error.empty()) {
      broken("a shipped map cannot start: " + error, 0);
    }
    // seatBefore_ starts at 0, so a game whose first seat to play is not 0 gets a save round trip
    // at this first check.
    check(0);
    for (int action = 1; action <= actionLimit && data_.remaining_bytes() > 0 && !platform_.ended;
         ++action) {
      act(action);
      check(action);
    }
  }

private:
  void act(int action) {
    // Of the eight outcomes, three click, one calls out of range, two wait, one types and one
    // selects. Once the bytes are spent, the provider returns the minimum, 0, which is a click.
    switch (data_.ConsumeIntegralInRange(0, 7)) {
    case 0:
    case 1:
    case 2: {
      // Also reaches up to four ids past each end of the controls' range.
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
      // Writes the text straight into the control, as typing would, without going through any
      // handler.
      game_->window()[ctl::Tex1].caption = data_.ConsumeRandomLengthString(16);
      break;
    default: // an entry of the list of saved games, or none
      game_->window().select(ctl::File1, data_.ConsumeIntegralInRange(-1, 3));
      break;
    }
    // reopenGameWindow only raises the flag, and the reopen happens here once the action is over.
    // After a reopen that succeeds, the seat it loaded is taken as seen, so it does not count as a
    // turn change.
    if (platform_.reopenRequested) {
      platform_.reopenRequested = false;
      if (sim::reopenGame(game_, state_, platform_, folders())) {
        seatBefore_ = state_.curPlayer;
      }
    }
  }

  // The clock moves on tick by tick, each tick an event of its own.
  void wait(int milliseconds, int action) {
    Clock &clock = game_->window().clock;
    const auto until = clock.now() + milliseconds;
    // A negative nextDue means no timer is pending. For example, with now at 1000, a wait of 500
    // and timers due at 1200 and 1400, the clock goes to 1200, check, 1400, check, then 1500.
    for (auto due = clock.nextDue(); due >= 0 && due <= until; due = clock.nextDue()) {
      game_->advanceClock(due);
      check(action);
    }
    // Moves the clock to the end of the wait even when nothing was due.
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
    // The round trip runs only when the seat to play has changed since the last check.
    if (state_.curPlayer != seatBefore_) {
      seatBefore_ = state_.curPlayer;
      if (const std::string fault = sim::checkSaveRoundTrip(state_); !fault.empty()) {
        broken(fault, action);
      }
    }
  }

  static Folders folders() { return {saveFolder(), {UDDERFALL_MAPS}, saveFolder()}; }

  FuzzedDataProvider &data_;
  FuzzPlatform platform_;
  GameState state_;
  std::unique_ptr<Game> game_;
  sim::InvariantChecker invariants_;
  int seatBefore_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  // A fresh game is built for each input.
  FuzzGame(provider).play();
  std::error_code ignored;
  // The error_code overload reports failure instead of throwing, and removing the folder keeps one
  // input's saves out of the next.
  fs::remove_all(saveFolder(), ignored);
  return 0;
}
