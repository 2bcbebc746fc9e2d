// Opening the game window: a new game from a map, or a saved game.
#include "files/map_file.h"
#include "files/save_file.h"
#include "game.h"
#include "state/codes.h"

namespace udderfall {

namespace {

constexpr std::array<const char *, seatCount> classNames = {"zombie", "northlander", "hunstress",
                                                            "giant"};

} // namespace

std::string Game::startGame() {
  window_.reset();
  returnMoveOwed_ = false;
  // the map or saved game is read before anything changes, so a refused file leaves the game
  // state as it was
  std::string error = state_.saveName == "new" ? startNewGame() : startSavedGame();
  if (!error.empty()) {
    window_.reset();
    return error;
  }
  // the first step of every start, taken once the file is known to be sound
  for (int seat = 0; seat < seatCount; ++seat) {
    state_.heroClassName[seat] = classNames[seat];
  }
  if (!isPlayedByComputer(state_, cur())) {
    autosave();
  }
  return {};
}

std::string Game::startNewGame() {
  GameState loaded = state_;
  if (std::string error = readMapFile(loaded, state_.mapPath); !error.empty()) {
    return error;
  }
  state_.aiStepDone = 0;
  state_.aiReserved = 0;
  state_.aiStep = 1;
  state_.worldMap = std::move(loaded.worldMap);
  state_.heroY = loaded.heroY;
  state_.viewX = 0;
  state_.viewY = 0;
  state_.curPlayer = 0;
  state_.movesLeft = 10;
  for (int seat = 0; seat < seatCount; ++seat) {
    state_.milk[seat] = 20;
    state_.buildings[seat] = "000000";
    state_.baseOrder[seat] = noOrder;
    state_.heroArmy[seat] = "0000000000";
    state_.baseArmy[seat] = "0700000000";
  }
  writeMilkLine();
  for (int seat = 0; seat < seatCount; ++seat) {
    state_.hp[seat] = 40;
    state_.lastLevel[seat] = 1;
    state_.level[seat] = 1;
    state_.mana[seat] = 30;
  }
  std::string unexploredRow;
  for (int x = 0; x < mapColumns; ++x) {
    unexploredRow += "17";
  }
  state_.shownMap.fill(unexploredRow);
  placeStarts(state_);
  placeViewOn(state_.heroX[cur()], state_.heroY[cur()], false);

  writeLevelLine(cur());
  window_.setCaption(ctl::Label1, state_.heroName[cur()]);
  writeHitPointsAndMana();

  // the 3 by 3 block round every start cell is explored for everyone
  for (int y = 0; y < mapRows; ++y) {
    for (int x = 0; x < mapColumns; ++x) {
      for (const std::string_view code : baseCodeTexts) {
        if (sameCodeText(cellCode(state_.worldMap, x, y), code)) {
          uncoverAround(x, y);
        }
      }
    }
  }

  drawView();
  // the heroes whose start cell the first view shows stand on it
  for (int k = 0; k < viewCells; ++k) {
    const int value =
        cellValue(state_.shownMap, state_.viewX + k % viewColumns, state_.viewY + k / viewColumns);
    if (isBaseTile(value)) {
      Control &hero = window_[ctl::hero(value - tile::firstBase)];
      hero.x = window_[ctl::map(k)].x;
      hero.y = window_[ctl::map(k)].y - heroRise;
      hero.visible = true;
    }
  }
  setSpellIcons(cur());
  if (isPlayedByComputer(state_, cur())) {
    handOverToComputer();
  }
  return {};
}

std::string Game::startSavedGame() {
  if (std::string error = readSaveFile(state_, folders_.save, state_.saveName); !error.empty()) {
    return error;
  }
  for (int seat = 0; seat < seatCount; ++seat) {
    setHeroLook(seat, state_.heroLook[seat]);
  }
  setSpellIcons(cur());
  showHero();
  writeMilkLine();
  if (isBaseDestroyed(cur())) {
    window_.setEnabled(ctl::btn1, false); // as the turn change does: a ruin cannot be viewed
  }
  // a game saved during a computer's turn goes on with the computer's turn
  if (isPlayedByComputer(state_, cur())) {
    handOverToComputer();
  }
  return {};
}

void Game::handOverToComputer() {
  window_.clock.start(TimerId::ai);
  window_.setEnabled(ctl::btn1, false);
  window_.setEnabled(ctl::btn2, false);
  if (isComputerSeat(state_, cur())) {
    // the script casts nothing; an opponent's icons follow the rule, as a human's do
    window_.hide(ctl::spell(0));
    window_.hide(ctl::spell(1));
  }
  window_.show(ctl::Label6);
  window_.bringToFront(ctl::Label6);
}

} // namespace udderfall
