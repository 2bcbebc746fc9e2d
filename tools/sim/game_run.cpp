#include "game_run.h"

#include "files/save_file.h"
#include "game/game.h"
#include "invariants.h"
#include "menus/start_menu.h"
#include "state/codes.h"

#include <ctime>
#include <memory>
#include <system_error>
#include <utility>

namespace udderfall::sim {

const char *seatKindName(SeatKind kind) {
  switch (kind) {
  case SeatKind::computer:
    return "computer";
  case SeatKind::monkey:
    return "monkey";
  case SeatKind::normal:
    return "normal";
  case SeatKind::hard:
    return "hard";
  case SeatKind::passive:
    return "passive";
  }
  return "?";
}

const char *playerKindText(SeatKind kind) {
  switch (kind) {
  case SeatKind::computer:
    return "Computer";
  case SeatKind::normal:
    return normalOpponentKind;
  case SeatKind::hard:
    return hardOpponentKind;
  case SeatKind::monkey:
  case SeatKind::passive:
    break;
  }
  return "Human";
}

namespace {

// The processor time this thread has used, in microseconds: the work of a tick, whatever else
// the machine runs meanwhile.
double threadMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// a turn that takes more events than this never ends
constexpr std::int64_t turnEventLimit = 200000;

const char *timerName(TimerId timer) {
  switch (timer) {
  case TimerId::victory:
    return "victory";
  case TimerId::ai:
    return "ai";
  case TimerId::moveTimer:
    return "moveTimer";
  case TimerId::msgTimer:
    return "msgTimer";
  }
  return "?";
}

std::string controlName(int id) {
  if (id < 0 || id >= ctl::count) {
    return "control " + std::to_string(id) + " (none)";
  }
  return std::string(gameWindowLayout()[static_cast<std::size_t>(id)].name) + " (control " +
         std::to_string(id) + ")";
}

// What the runner watches of a computer seat from round to round.
struct SeatWatch {
  std::array<std::pair<int, int>, 4> lastCells{}; // the hero's cell at the end of recent turns
  int samples = 0;
  std::array<int, 3> repeats{}; // rounds in a row whose cell equals that of p + 1 rounds before
  int deadRounds = 0;
  bool reported = false;
};

class Runner {
public:
  Runner(const RunOptions &options, const EventLog &log)
      : options_(options), log_(log), platform_(options.seed * 2 + 1),
        monkey_(options.seed * 2 + 2) {}

  RunResult run() {
    std::filesystem::create_directories(options_.saveFolder);
    setUpNewGame(state_, WindowModel(startMenuLayout()), options_.map.string());
    for (int seat = 0; seat < seatCount; ++seat) {
      state_.playerKind[seat] = playerKindText(options_.seats[static_cast<std::size_t>(seat)]);
    }
    game_ = std::make_unique<Game>(state_, platform_, folders());
    result_.error = game_->startGame();
    if (result_.error.empty()) {
      seatBefore_ = state_.curPlayer;
      check();
      while (result_.fault.empty() && playOn()) {
        playEvent();
      }
    }
    foldIntoFingerprint();
    result_.ended = game_ && game_->isGameOver();
    if (result_.ended) {
      int left = 0;
      for (int seat = 0; seat < seatCount; ++seat) {
        if (!game_->isOut(seat)) {
          ++left;
          result_.winner = seat;
        }
      }
      result_.winner = left == 1 ? result_.winner : -1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(options_.saveFolder, ignored);
    if (game_) {
      result_.record = game_->rules().events.record();
      if (options_.story) {
        const GameLog &log = game_->log();
        for (std::size_t i = 0; i < log.size(); ++i) {
          result_.story.push_back("round " + std::to_string(log.roundOf(i)) + ": " +
                                  log.events()[i].text);
        }
      }
    }
    result_.state = state_;
    return std::move(result_); // the run is over: its result leaves with it
  }

private:
  bool playOn() const {
    return result_.rounds < options_.rounds && !game_->window()[ctl::end1].visible &&
           !platform_.ended && (options_.untilEvent < 0 || result_.events < options_.untilEvent);
  }

  int draw(int below) { return static_cast<int>(monkey_() % static_cast<std::uint64_t>(below)); }

  void playEvent() {
    ++result_.events;
    ++turnEvents_;
    const SeatKind kind = options_.seats[static_cast<std::size_t>(state_.curPlayer)];
    if (isPlayedByComputer(state_, state_.curPlayer)) {
      tick();
    } else if (kind == SeatKind::passive) {
      // End Turn as soon as a click on it ends the turn: a message showing holds it a moment,
      // and a press before the turn could be seen is refused, so the clock runs on till then
      if (game_->isClickable(ctl::btn3) && game_->rules().hotSeat.mayEndTurn()) {
        describe([] { return std::string("click End Turn"); });
        game_->click(ctl::btn3);
      } else {
        tick();
      }
    } else if (draw(100) >= 35) {
      monkeyClick();
    } else {
      tick();
    }
    if (platform_.reopenRequested) {
      reopen();
    }
    check();
    watchTurns();
    noteLostBases();
  }

  void noteLostBases() {
    for (int seat = 0; seat < seatCount; ++seat) {
      auto &lost = result_.baseLostRound[static_cast<std::size_t>(seat)];
      if (lost < 0 &&
          cellValue(state_.worldMap, state_.baseX[seat], state_.baseY[seat]) == tile::ruins) {
        lost = result_.rounds + 1;
      }
    }
  }

  // The next tick of the clock, or a pause when no timer runs.
  void tick() {
    Clock &clock = game_->window().clock;
    const auto due = clock.nextDue();
    if (due < 0) {
      game_->advanceClock(clock.now() + 100 + draw(1900));
      describe([] { return std::string("wait, no timer runs"); });
      return;
    }
    std::string fired;
    clock.advanceTo(due, [&](TimerId timer) {
      if (log_) {
        fired += std::string(fired.empty() ? "" : ", ") + timerName(timer);
      }
      result_.aiTicks += timer == TimerId::ai ? 1 : 0;
      result_.stepTicks += timer == TimerId::moveTimer ? 1 : 0;
      if (!options_.timeOpponents || timer != TimerId::ai) {
        game_->tick(timer);
        return;
      }
      // the thread's clock is a call into the system: it is read only for a tick that is timed
      const bool opponent = isOpponentSeat(state_, state_.curPlayer);
      const double began = threadMicroseconds();
      game_->tick(timer);
      (opponent ? result_.opponentTickMicroseconds : result_.scriptTickMicroseconds)
          .push_back(threadMicroseconds() - began);
    });
    describe([&] { return "tick at " + std::to_string(due) + " ms: " + fired; });
  }

  // A click at a random moment before the next tick, on a control drawn at random: mostly the
  // ones a player uses, sometimes any id at all, shown or not.
  void monkeyClick() {
    Clock &clock = game_->window().clock;
    const auto due = clock.nextDue();
    auto moment = clock.now() + draw(800);
    if (due >= 0 && moment >= due) {
      moment = due - 1;
    }
    game_->advanceClock(std::max(moment, clock.now()));

    const int roll = draw(100);
    int id = 0;
    if (roll < 40) {
      id = ctl::map(draw(ctl::viewCellCount));
    } else if (roll < 45) {
      id = ctl::hero(draw(seatCount));
    } else if (roll < 50) {
      id = ctl::move(draw(4));
    } else if (roll < 56) {
      id = ctl::spell(draw(4));
    } else if (roll < 61) {
      id = ctl::arm(draw(armySlots));
    } else if (roll < 69) {
      id = ctl::upgradebtn(draw(8));
    } else if (roll < 80) {
      constexpr std::array<int, 6> buttons = {ctl::btn1, ctl::btn2, ctl::btn3,
                                              ctl::btn3, ctl::baz8, ctl::menu};
      id = buttons[static_cast<std::size_t>(draw(buttons.size()))];
    } else if (roll < 88) {
      id = ctl::mn(draw(6));
    } else if (roll < 93) {
      fillMenuBoxes();
      return;
    } else {
      id = draw(ctl::count + 6) - 3;
    }
    describe([&] { return "click " + controlName(id); });
    game_->click(id);
  }

  // What the front end's boxes hold: a typed save name, or a saved game chosen in the list.
  void fillMenuBoxes() {
    GameWindowModel &window = game_->window();
    if (draw(2) == 0) {
      const std::string name = "monkey" + std::to_string(draw(3));
      window[ctl::Tex1].caption = name;
      describe([&] { return "type \"" + name + "\" into Tex1"; });
    } else {
      // an entry the list has, or one past its end, which chooses none
      const int item = draw(static_cast<int>(window[ctl::File1].items.size()) + 1);
      window.select(ctl::File1, item);
      describe([&] { return "choose entry " + std::to_string(item) + " of File1"; });
    }
  }

  // The front end closes the game window and opens a new one on the chosen saved game; a game
  // that cannot be loaded leaves the running one as it was.
  void reopen() {
    platform_.reopenRequested = false;
    if (reopenGame(game_, state_, platform_, folders())) {
      recordFollower_.restart();
      seatBefore_ = state_.curPlayer;
      turnEvents_ = 0;
    }
  }

  Folders folders() const {
    return {options_.saveFolder, {options_.map.parent_path()}, options_.saveFolder};
  }

  template <typename Describe> void describe(Describe what) {
    if (log_) {
      log_(result_.events, what());
    }
  }

  void check() {
    if (!options_.checks) {
      return;
    }
    // the monkey answers every question No
    std::string fault = invariants_.check(*game_);
    if (fault.empty()) {
      fault = checkEnding(*game_, platform_.ended, false);
    }
    if (fault.empty() && turnEvents_ > turnEventLimit) {
      fault = "the turn of seat " + std::to_string(state_.curPlayer) + " never ends";
    }
    fail(fault);
  }

  void fail(const std::string &fault) {
    if (!fault.empty() && result_.fault.empty()) {
      result_.fault = fault;
      result_.faultEvent = result_.events;
    }
  }

  // At every turn change: the save round trip, the rounds, and each computer seat whose turn ended.
  void watchTurns() {
    const int seat = state_.curPlayer;
    if (seat == seatBefore_) {
      return;
    }
    turnEvents_ = 0;
    if (options_.checks) {
      fail(checkSaveRoundTrip(state_));
      fail(recordFollower_.check(*game_));
    }
    foldIntoFingerprint();
    for (int ended = seatBefore_; ended != seat; ended = (ended + 1) % seatCount) {
      if (isComputerSeat(state_, ended)) {
        watchSeat(ended);
      }
    }
    if (seat < seatBefore_) {
      ++result_.rounds;
    }
    seatBefore_ = seat;
  }

  // FNV-1a over the saved game's bytes, and over the point of the game they were taken at
  void foldIntoFingerprint() {
    if (!options_.fingerprint) {
      return;
    }
    const auto saved = encodeSaveFile(state_);
    auto fold = [this](unsigned char byte) {
      result_.fingerprint = (result_.fingerprint ^ byte) * 0x100000001b3ULL;
    };
    if (result_.fingerprint == 0) {
      result_.fingerprint = 0xcbf29ce484222325ULL;
    }
    for (const auto byte : saved.bytes) {
      fold(static_cast<unsigned char>(byte));
    }
    for (const char c : saved.error + "@" + std::to_string(result_.events)) {
      fold(static_cast<unsigned char>(c));
    }
  }

  void watchSeat(int seat) {
    SeatWatch &watch = watches_[static_cast<std::size_t>(seat)];
    if (game_->isOut(seat) || watch.reported) {
      return;
    }
    watch.deadRounds = state_.hp[seat] < 1 ? watch.deadRounds + 1 : 0;
    if (watch.deadRounds > stuckRounds) {
      report(seat, watch.deadRounds, "dead without being out");
      return;
    }
    const std::pair<int, int> cell = {state_.heroX[seat], state_.heroY[seat]};
    for (int period = 1; period <= 3; ++period) {
      auto &repeats = watch.repeats[static_cast<std::size_t>(period - 1)];
      const bool same =
          watch.samples >= period &&
          watch.lastCells[static_cast<std::size_t>((watch.samples - period) % 4)] == cell;
      repeats = same ? repeats + 1 : 0;
    }
    watch.lastCells[static_cast<std::size_t>(watch.samples % 4)] = cell;
    ++watch.samples;
    for (int period = 1; period <= 3; ++period) {
      const int repeats = watch.repeats[static_cast<std::size_t>(period - 1)];
      if (repeats > stuckRounds) {
        report(seat, repeats,
               period == 1 ? "ends every turn on the same cell"
                           : "ends his turns on a cycle of " + std::to_string(period) + " cells");
        return;
      }
    }
  }

  void report(int seat, int rounds, const std::string &why) {
    watches_[static_cast<std::size_t>(seat)].reported = true;
    result_.stuck.push_back({seat, result_.rounds + 1 - rounds, why});
  }

  const RunOptions &options_;
  const EventLog &log_;
  GameState state_;
  SimPlatform platform_;
  std::mt19937_64 monkey_;
  std::unique_ptr<Game> game_;
  RunResult result_;
  InvariantChecker invariants_;
  RecordFollower recordFollower_;
  int seatBefore_ = 0;
  std::int64_t turnEvents_ = 0;
  std::array<SeatWatch, seatCount> watches_;
};

} // namespace

RunResult runGame(const RunOptions &options, const EventLog &log) {
  return Runner(options, log).run();
}

} // namespace udderfall::sim
