#pragma once

#include "computer_opponent.h"
#include "folders.h"
#include "game_log.h"
#include "platform.h"
#include "rules.h"
#include "state/game_state.h"
#include "view/window_model.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace udderfall {

// The keys of the game window, each standing for a control's click. The four scroll keys are in
// the order of the arrow buttons move(0..3).
enum class GameKey {
  scrollUp,
  scrollLeft,
  scrollRight,
  scrollDown,
  viewHero,
  viewBase,
  endTurn,
  menu,
  escape,
  log,
  watch,         // on the hand-over screen: "Watch their turns"
  replayNormal,  // while watching: the replay at the pace of the game
  replayFast,    // four times as fast
  replayInstant, // all at once
  other          // any other key: on the hand-over screen it lets the player in
};
constexpr int gameKeyCount = static_cast<int>(GameKey::other) + 1;

// The game window's rules as the front end, the simulator and the tests meet them: start, click,
// key, clock. Each area of the rules is a unit of `Rules` (rules.h tells which file holds what);
// the front end forwards events here and draws the window model afterwards.
class Game {
public:
  Game(GameState &state, Platform &platform, Folders folders);

  GameState &state() { return rules_.state; }
  const GameState &state() const { return rules_.state; }
  GameWindowModel &window() { return rules_.window; }
  const GameWindowModel &window() const { return rules_.window; }
  // The units of the rules, for tests and tools that drive one rule directly.
  Rules &rules() { return rules_; }
  const Rules &rules() const { return rules_; }
  // The table's aids: the hand-over screen, the autosave, the log window, the close question.
  HotSeat &hotSeat() { return rules_.hotSeat; }
  const HotSeat &hotSeat() const { return rules_.hotSeat; }
  // What happened in the game since the window opened.
  const GameLog &log() const { return rules_.events.log(); }

  // Opening the game window. Returns the message of a map or saved game that cannot be read;
  // the game state is then as it was and the window must not be shown.
  [[nodiscard]] std::string startGame() { return rules_.start.startGame(); }

  // Moves the clock on to `time` (milliseconds since the window opened), running each tick.
  // While the hand-over screen shows, the game's time stands still.
  void advanceClock(std::int64_t time);
  // The latest time the clock was brought to.
  std::int64_t now() const { return rules_.hotSeat.now(); }
  // When the next tick is due on that same time line, or -1 when none is.
  std::int64_t nextDue() const { return rules_.hotSeat.nextDue(); }
  void tick(TimerId timer);

  // A click on a control: runs the rule behind it when the control can take the click now
  // (shown, enabled, not under the open menu); otherwise does nothing.
  void click(int id);
  bool isClickable(int id) const;
  // A key goes down: the click of its control, or on the hand-over screen the player's way in.
  // A key already down, one the keyboard repeats (`repeated`), or one down again at once after
  // its release as the keyboard's repeat may send it, is the same press held: only the arrows
  // act again while held.
  void pressKey(GameKey key, bool repeated = false);
  // The key comes up.
  void releaseKey(GameKey key);
  // A click on the hand-over screen: "Watch their turns", or anywhere else to come in.
  void clickHandOver(int id);

  // The mouse pointer rests on control `id`, or on none (-1). Where a click there would send the
  // current hero to fight a hero, a monster or a base, the status area tells how the fight would
  // go; the forecast follows every change of the game while the pointer stays.
  void pointAt(int id);

  // The end screen shows: nothing but "End" acts any more.
  bool isGameOver() const { return rules_.ending.isGameOver(); }
  // The seat has lost both its base and its hero.
  bool isOut(int seat) const { return rules_.turns.isOut(seat); }

private:
  void actOnKey(GameKey key, bool repeated);
  // Writes the forecast for the control the pointer is on.
  void showForecast();
  std::string forecastFor(int id) const;
  // The `ai` tick of a seat of a computer opponent: it looks through its seat's view and clicks.
  void opponentTick();
  // A computer opponent's click: a human's click, except that the buttons a computer's turn
  // disables for the people at the table (View your base, View your hero, End Turn) answer it.
  void pressForComputer(int id);
  // Whether the control takes a click now: from the people at the table, or from the computer
  // that plays the seat whose turn it is (which alone acts for it during its turn).
  bool mayTake(int id, bool bySeatsComputer) const;
  // A new key on the hand-over screen: watching, the replay's speeds, or the way in.
  void pressOnHandOver(GameKey key);

  Rules rules_;
  // The computer opponents act on the game only through clicks, so they stand beside the rules:
  // one per seat of theirs, and what the game log has told them.
  std::array<std::optional<ComputerOpponent>, seatCount> opponents_;
  LogDigest opponentNews_;
  // the keys down, and when each came up last
  std::array<bool, gameKeyCount> keyDown_{};
  std::array<std::int64_t, gameKeyCount> keyUpAt_{};
  int pointed_ = -1; // the control under the mouse pointer
};

} // namespace udderfall
