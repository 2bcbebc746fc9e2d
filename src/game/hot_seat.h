#pragma once

#include "rules_unit.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// A table of players sharing one computer: the hand-over screen between human seats with what
// the others did meanwhile, the autosave at the start of a human seat's turn, the game log's
// window, the close that asks first, and the game's clock, which stands still while the
// hand-over screen shows.
namespace udderfall {

// A click or key this soon after a turn was shown to its player belongs to the turn before, as
// the second press of a double press does: it does not end the turn.
constexpr std::int64_t turnGrace = 700;

class Replay;

class HotSeat : public RulesUnit {
public:
  explicit HotSeat(Rules &rules);
  ~HotSeat();

  // Moves the clock on to `time` (milliseconds since the window opened), firing each tick due.
  // While the hand-over screen shows, the game's time stands still.
  void advanceClock(std::int64_t time, const std::function<void(TimerId)> &fire);
  // The latest time the clock was brought to.
  std::int64_t now() const { return latest_; }
  // When the next tick is due on that same time line, or -1 when none is.
  std::int64_t nextDue() const;

  // The aids the front end switches on: the hand-over screen and the autosave.
  void setHandOverScreen(bool on);
  bool isHandOverScreenOn() const;
  void setAutosave(bool on) { autosaveOn_ = on; }
  // While held, a turn's start is not written at once but when the autosave is let go: a window
  // opening on a game shows its first frame before the save's writes wait for the disk. The front
  // end lets it go before any event reaches the rules, so the save still holds the turn's start.
  void holdAutosave() { autosaveHeld_ = true; }
  void releaseAutosave();

  // The hand-over screen: its controls, and a click on any of them or a key, which lets the
  // player in unless it comes so soon after the screen appeared that it belongs to the click
  // that brought it.
  WindowModel &handOver() { return handOver_; }
  const WindowModel &handOver() const { return handOver_; }
  bool isHandOverShown() const { return heldFrom_ >= 0; }
  // A press or click meant to let the player in. One within the grace after the screen appeared,
  // or after another such press, is refused and starts the grace anew: a player clicking on
  // through the computers' turns does not skip what the screen tells. During a computer's turn
  // nothing lets anybody in.
  void dismissHandOver();
  // A click on the hand-over screen: "Watch their turns", or the player's way in.
  void clickHandOver(int id);

  // "Watch their turns": the other seats' turns since the coming seat's last one, replayed on a
  // copy of the game while the hand-over screen holds the clock; its end lets the player in.
  bool hasTurnsToWatch() const;
  void watchTheirTurns();
  bool isWatching() const { return watching_; }
  // The replay being watched (made at the first watch).
  Replay *replay() { return replay_.get(); }
  // A click on the replay's panel: a speed, or its end.
  void clickReplay(int id);
  // A key while watching: the speeds' keys choose a speed, any other ends the replay.
  void setReplaySpeed(int speed);
  void skipReplay();

  // Whether a press or click beginning now may end the turn: only once the turn's player could
  // see it, after the grace that follows the start of the turn or the hand-over screen's end.
  bool mayEndTurn() const;

  // The game log's window: its lines and the hand-over switch, shown beside the game window.
  WindowModel &logWindow() { return logWindow_; }
  const WindowModel &logWindow() const { return logWindow_; }
  bool isLogShown() const { return logShown_; }
  void toggleLog() { logShown_ = !logShown_; }
  // A click on a control of the log's window.
  void clickLog(int id);
  // A line of the log window, under the heading of its round.
  void addLogLine(const std::string &line, int round);

  // The window's close button: asks the quit question, saying whether this turn's start was
  // autosaved. Returns whether the window may close.
  bool closeRequested();

  // The game's round: the count of turns of seat 0 begun, from 1.
  int round() const { return round_; }
  // A seat's turn begins: seat 0's begins the next round.
  void countRound(int seat);

  // The window opened on a new game or a saved one: the game's identity, round and log come from
  // the notes beside the save, and a new game gets them new. Returns what a player should know.
  void beginGame();
  // Saves the game under `name` with its notes beside it. Returns an error message, empty on
  // success.
  std::string saveAs(const std::string &name);
  // The name of this window's newest autosave, or empty.
  const std::string &lastAutosave() const { return lastAutosave_; }

  // The start of a human seat's turn: the autosave and, between human players, the hand-over.
  void beginHumanTurn(int seat);
  // The seat's time away begins.
  void endTurnOf(int seat);
  void autosave();

private:
  void showHandOver(int seat);
  // The hand-over screen goes and the player's turn begins.
  void letIn();
  // The replay has ended or was skipped: the player is in.
  void endWatchingWhenOver();

  // where each seat's time away began: the log's size when its last turn ended
  std::array<std::size_t, seatCount> awaySince_{};
  // and the record's
  std::array<std::size_t, seatCount> recordAwaySince_{};
  WindowModel handOver_;
  WindowModel logWindow_;
  bool logShown_ = false;
  bool autosaveOn_ = false;
  bool autosaved_ = false; // the current turn's start is in the autosave
  bool autosaveHeld_ = false;
  bool autosaveDue_ = false; // a turn began while the autosave was held
  bool autosaveFailureTold_ = false;
  std::int64_t latest_ = 0;    // the clock's time line, as the front end counts it
  std::int64_t heldFrom_ = -1; // when the hand-over screen began to hold the clock, or -1
  std::int64_t heldFor_ = 0;   // how long the clock has stood still in all
  // the game's identity and when it began, for the notes of its saves
  std::string gameId_;
  std::string started_;
  std::string mapName_;
  int round_ = 1;
  int headedRound_ = 0; // the round whose heading the log window shows last
  // this window's autosaves: "autosave-" + the map + when the window opened + the slot
  std::string autosaveStem_;
  std::string lastAutosave_;
  std::int64_t graceFrom_ = 0;   // when the hand-over screen's grace began
  std::int64_t turnShownAt_ = 0; // when the current turn was shown to its player
  std::unique_ptr<Replay> replay_;
  bool watching_ = false;
};

} // namespace udderfall
