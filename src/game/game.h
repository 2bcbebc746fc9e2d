#pragma once

#include "game/platform.h"
#include "state/game_state.h"
#include "view/window_model.h"

#include <filesystem>
#include <string>

namespace udderfall {

// The folders beside the program that the rules use, and the player's manual.
struct Folders {
  std::filesystem::path save;
  std::filesystem::path maps;
  std::filesystem::path manual;
};

struct LevelInfo {
  int level;
  const char *nextThreshold;
};
// The level that experience gives, and the next threshold shown in the level line.
LevelInfo levelFor(int xp);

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
  void advanceClock(std::int64_t time);
  void tick(TimerId timer);

  // A click on a control: runs the rule behind it when the control can take the click now
  // (shown, enabled, not under the open menu); otherwise does nothing.
  void click(int id);
  bool isClickable(int id) const;
  // The end screen shows: nothing but "End" acts any more.
  bool isGameOver() const;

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
  int cur() const { return state_.curPlayer; }
  bool isHeroNameShown() const;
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
  void armSpell(const char *code);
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
  bool isOut(int seat) const;
  bool isBaseDestroyed(int seat) const;
  void showEndScreen();
  void endIfThreeOut();
  std::string startNewGame();
  std::string startSavedGame();
  void handOverToComputer();
  void advanceBaseOrder(int seat);

  GameState &state_;
  Platform &platform_;
  Folders folders_;
  GameWindowModel window_;
  // "Return" added a move for the step its restarted moveTimer takes next; true until that step
  bool returnMoveOwed_ = false;
};

} // namespace udderfall
