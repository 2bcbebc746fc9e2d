#pragma once

#include "game/computer_opponent.h"
#include "game/folders.h"
#include "game/game_log.h"
#include "game/platform.h"
#include "state/game_state.h"
#include "view/window_model.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace udderfall {

struct LevelInfo {
  int level;
  const char *nextThreshold;
};
// The level that experience gives, and the next threshold shown in the level line.
LevelInfo levelFor(int xp);

// A roaming computer hero's step offset, -3 to 3, from a uniform number in [0, 1).
int roamOffset(double uniform);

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
  log
};

// The game window's rules: every click and tick handler, working on the one game state and on
// the window model. The front end forwards events here and draws the model afterwards.
class Game {
public:
  Game(GameState &state, Platform &platform, Folders folders);

  GameState &state() { return state_; }
  const GameState &state() const { return state_; }
  GameWindowModel &window() { return window_; }
  const GameWindowModel &window() const { return window_; }

  // Opening the game window. Returns the message of a map or saved game that cannot be read;
  // the game state is then as it was and the window must not be shown.
  std::string startGame();

  // Moves the clock on to `time` (milliseconds since the window opened), running each tick.
  // While the hand-over screen shows, the game's time stands still.
  void advanceClock(std::int64_t time);
  // The latest time the clock was brought to.
  std::int64_t now() const { return latest_; }
  // When the next tick is due on that same time line, or -1 when none is (no timer runs, or the
  // hand-over screen holds the clock).
  std::int64_t nextDue() const;

  // What happened in the game since the window opened.
  const GameLog &log() const { return log_; }

  // Aids for a table of players sharing the computer, which the front end switches on: a screen
  // that hands the game over between human seats, and a save of the game at the start of each
  // human seat's turn.
  void setHandOverScreen(bool on);
  bool isHandOverScreenOn() const;
  void setAutosave(bool on) { autosaveOn_ = on; }
  // The hand-over screen: its controls, and a click on any of them or a key, which lets the
  // player in unless it comes so soon after the screen appeared that it belongs to the click
  // that brought it.
  WindowModel &handOver() { return handOver_; }
  const WindowModel &handOver() const { return handOver_; }
  bool isHandOverShown() const;
  void dismissHandOver();

  // The game log's window: its lines and the hand-over switch, shown beside the game window.
  WindowModel &logWindow() { return logWindow_; }
  const WindowModel &logWindow() const { return logWindow_; }
  bool isLogShown() const { return logShown_; }
  void toggleLog() { logShown_ = !logShown_; }
  // A click on a control of the log's window.
  void clickLog(int id);

  // The window's close button: asks the quit question, saying whether this turn's start was
  // autosaved. Returns whether the window may close.
  bool closeRequested();
  void tick(TimerId timer);

  // A click on a control: runs the rule behind it when the control can take the click now
  // (shown, enabled, not under the open menu); otherwise does nothing.
  void click(int id);
  bool isClickable(int id) const;
  // A computer opponent's click: a human's click, except that the buttons a computer's turn
  // disables for the people at the table (View your base, View your hero, End Turn) answer it.
  void pressForComputer(int id);
  // A key: the click of its control, or on the hand-over screen the player's way in.
  void pressKey(GameKey key);
  // The end screen shows: nothing but "End" acts any more.
  bool isGameOver() const;
  // The seat has lost both its base and its hero.
  bool isOut(int seat) const;

  // Clicks.
  void clickCell(int k);
  void clickHero(int k);
  void scrollView(int direction);
  void showHero();
  void showBase();
  void closeBase();
  void placeOrder(int i);
  void transferUnit(int k);
  void endTurn();
  void clickSpell(int i);
  void openMenu();
  void menuCommand(int i);
  void leaveGame();

  // Ticks.
  void stepHero();
  void aiTick();
  // The `ai` tick of a seat of a computer opponent: it looks through its seat's view and clicks.
  void opponentTick();
  void afterMessage();
  void checkVictory();

  // Shared steps of the rules.
  void refreshView();
  void drawView();
  void placeHeroes();
  void stackHeroes();
  void showMessage(const std::string &text);
  void resolveEncounter(int encounterKind, int foeStrength, int foePlayer);
  void makeARMY();

private:
  void record(EventKind kind, int seat, int affected, std::string text);
  void noteFight(int encounterKind, int foeTile, int foe, int attack, int defence);
  void noteCapture(int previousOwner);
  void noteBaseLost(int owner, int by);
  void noteDeath(int seat);
  void noteRevival(int seat);
  void noteLevel(int seat);
  void noteFinished(int seat, int order);
  void noteSpell(std::string_view spell, int target);
  // The start of a human seat's turn: the autosave and, between human players, the hand-over.
  void beginHumanTurn(int seat);
  void autosave();
  void showHandOver(int seat);
  // Ends the program: closing its windows asks nothing more.
  void endProgram();
  int cur() const { return state_.curPlayer; }
  bool isHeroNameShown() const;
  // While the base panel is open, Label1, Label2 and the army slots are the base's: they read
  // "Your base", nothing and the base's army, which the army transfer relies on.
  bool isBasePanelOpen() const;
  void writeNameLine();
  void showPanelArmy();
  void setHeroLook(int seat, int look);
  void placeViewOn(int x, int y, bool fromOrigin);
  void writeLevelLine(int seat);
  void writeHitPointsAndMana();
  void showArmy(const std::string &army);
  void applySpellIconRule(bool hideAllFirst);
  void setSpellIcons(int seat);
  void hideBasePanel();
  void refreshBuildingsAndOrderButtons();
  void writeMilkLine();
  void uncoverAround(int x, int y);
  void reviveAtHome();
  // movesLeft without the move Return added for its step: what orders may spend
  int movesOfHisOwn() const;
  int seatsOut() const;
  int cowsOf(int seat) const;
  void armSpell(std::string_view code);
  // The spell of an icon its caster can pay for: armed, or cast and paid at once.
  void castFromIcon(int icon);
  void pointCells(bool crosshair);
  void pointHeroes(bool crosshair);
  void disarm();
  bool summon(int unitCode);
  bool mergeZombies();
  void castOnHero(int k);
  void castOnCell(int n);
  void aiGoHome();
  void aiSeekCow();
  void aiRoam();
  void endComputerTurn();
  bool isBaseDestroyed(int seat) const;
  void showEndScreen();
  void endIfThreeOut();
  std::string startNewGame();
  std::string startSavedGame();
  void handOverToComputer();
  void advanceBaseOrder(int seat);

  // the computer opponents' seats and what the log has told them
  std::array<std::optional<ComputerOpponent>, seatCount> opponents_;
  LogDigest opponentNews_;

  GameState &state_;
  Platform &platform_;
  Folders folders_;
  GameWindowModel window_;
  GameLog log_;
  // where each seat's time away began: the log's size when its last turn ended
  std::array<std::size_t, seatCount> awaySince_{};
  WindowModel handOver_;
  WindowModel logWindow_;
  bool logShown_ = false;
  bool autosaveOn_ = false;
  bool autosaved_ = false; // the current turn's start is in the autosave
  bool autosaveFailureTold_ = false;
  bool ending_ = false;
  std::int64_t latest_ = 0;    // the clock's time line, as the front end counts it
  std::int64_t heldFrom_ = -1; // when the hand-over screen began to hold the clock, or -1
  std::int64_t heldFor_ = 0;   // how long the clock has stood still in all
  // "Return" added a move for the step its restarted moveTimer takes next; true until that step
  bool returnMoveOwed_ = false;
};

} // namespace udderfall
