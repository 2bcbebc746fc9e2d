#pragma once

#include "files/game_record.h"
#include "game/platform.h"
#include "state/game_state.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

// One whole game played headless on the virtual clock, checked after every event.
namespace udderfall {
class Game;
}

namespace udderfall::sim {

// How a seat is played: by the game's scripted computer player, by a monkey (a human seat whose
// clicks and waits are drawn at random, valid or not), by the normal or the hard computer
// opponent, or by a passive human who only ends his turns.
enum class SeatKind { computer, monkey, normal, hard, passive };
const char *seatKindName(SeatKind kind);
// The seat's playerKind text for a kind.
const char *playerKindText(SeatKind kind);

// The outside world of a simulated game: the computer's numbers come from the game's seed, no
// question is ever answered yes (so the monkey never ends the program through the menu), and a
// request to reopen the game window is noted for the runner to carry out.
class SimPlatform : public Platform {
public:
  explicit SimPlatform(std::uint64_t seed) : numbers_(seed) {}
  bool askYesNo(const std::string &) override { return false; }
  void showMessageBox(const std::string &) override {}
  void endProgram() override { ended = true; }
  // the game window is already open: the simulator plays no start menu
  std::string openGameWindow() override { return {}; }
  void reopenGameWindow() override { reopenRequested = true; }
  double random() override { return std::uniform_real_distribution<double>(0.0, 1.0)(numbers_); }

  bool ended = false;
  bool reopenRequested = false;

private:
  std::mt19937_64 numbers_;
};

struct RunOptions {
  std::filesystem::path map;
  std::array<SeatKind, 4> seats{};
  std::uint64_t seed = 1;
  int rounds = 1000;
  // a replay stops after this event; -1 plays the whole game
  std::int64_t untilEvent = -1;
  // where the monkeys' saved games go; the runner empties it after the game
  std::filesystem::path saveFolder;
  // false plays the game without the invariants and the save round trip, to time the core alone
  bool checks = true;
  // folds the saved game's bytes at every turn change into RunResult::fingerprint
  bool fingerprint = false;
  // times every `ai` tick into RunResult: the opponents' and, as the floor to compare with, the
  // scripted player's
  bool timeOpponents = false;
  // keeps the game log in RunResult::story
  bool story = false;
};

// A computer seat that stopped playing: dead without being out, or walking a short cycle of cells,
// for more than stuckRounds rounds.
struct StuckSeat {
  int seat;
  int sinceRound; // the first round of the stretch
  std::string why;
};
constexpr int stuckRounds = 50;

struct RunResult {
  std::string error;  // the map could not be read: nothing was played
  int rounds = 0;     // completed rounds
  bool ended = false; // the end screen showed
  int winner = -1;    // the one seat not out when the end screen showed, or -1
  // the round (from 1) in which each seat's base fell, or -1
  std::array<int, 4> baseLostRound{-1, -1, -1, -1};
  std::int64_t events = 0;
  // the ticks of the computer's clock and of the heroes' steps: a floor of the game's work plays
  // as many decisions and steps
  std::int64_t aiTicks = 0;
  std::int64_t stepTicks = 0;
  std::string fault; // the first broken invariant, empty when none
  std::int64_t faultEvent = -1;
  std::vector<StuckSeat> stuck;
  // a hash of the saved game at every turn change and at the end: two runs of the same seed play
  // the same game exactly when their fingerprints agree
  std::uint64_t fingerprint = 0;
  // the work (processor time) of each `ai` tick in a computer opponent's turn, with its clicks,
  // and in the scripted player's
  std::vector<double> opponentTickMicroseconds;
  std::vector<double> scriptTickMicroseconds;
  // the game log as the run left it, a line an event, each after its round ("round 3: ...")
  std::vector<std::string> story;
  GameRecord record; // the game's record as the run left it
  GameState state;   // the game as the run left it
};

// Describes each event as it is played, with its number (from 1): for replays.
using EventLog = std::function<void(std::int64_t event, const std::string &what)>;

RunResult runGame(const RunOptions &options, const EventLog &log = {});

} // namespace udderfall::sim
