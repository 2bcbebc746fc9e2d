// Opening the game window: a new game from a map, or a saved game.
#include "game_start.h"

#include "files/map_file.h"
#include "files/save_file.h"
#include "rules.h"
#include "state/codes.h"
#include "state/names.h"

namespace udderfall {

namespace {

constexpr std::array<const char *, seatCount> classNames = {"zombie", "northlander", "hunstress",
                                                            "giant"};

} // namespace

std::string GameStart::startGame() {
  window_.reset();
  rules_.view.forgetDrawnCells();
  rules_.movement.forgetReturnMove(false);
  // the map or saved game is read before anything changes, so a refused file leaves the game
  // state as it was
  std::string error = state_.saveName == "new" ? startNewGame() : startSavedGame();
  if (!error.empty()) {
    window_.reset();
    rules_.view.forgetDrawnCells();
    return error;
  }
  // the first step of every start, taken once the file is known to be sound
  rules_.economy.countCows();
  for (int seat = 0; seat < seatCount; ++seat) {
    state_.heroClassName[seat] = classNames[seat];
  }
  rules_.hotSeat.beginGame();
  if (!isPlayedByComputer(state_, cur())) {
    if (state_.saveName == "new") {
      rules_.hotSeat.autosave();
    } else {
      // a loaded game opens behind the hand-over screen when the table has players to hand to
      rules_.hotSeat.beginHumanTurn(cur());
    }
  }
  return {};
}

std::string GameStart::startNewGame() {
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
  rules_.panel.writeMilkLine();
  for (int seat = 0; seat < seatCount; ++seat) {
    state_.hp[seat] = 40;
    state_.lastLevel[seat] = 1;
    state_.level[seat] = 1;
    state_.mana[seat] = 30;
  }
  std::string unexploredRow;
  for (int x = 0; x < mapColumns; ++x) {
    unexploredRow += twoDigitCode(tile::unexplored);
  }
  state_.shownMap.fill(unexploredRow);
  placeStarts(state_);
  rules_.view.placeViewOn(state_.heroX[cur()], state_.heroY[cur()], false);

  rules_.experience.writeLevelLine(cur());
  window_.setCaption(ctl::Label1, shownName(state_.heroName[cur()]));
  rules_.panel.writeHitPointsAndMana();

  // the 3 by 3 block round every start cell is explored for everyone
  for (int y = 0; y < mapRows; ++y) {
    for (int x = 0; x < mapColumns; ++x) {
      for (const std::string_view code : baseCodeTexts) {
        if (sameCodeText(cellCode(state_.worldMap, x, y), code)) {
          rules_.movement.uncoverAround(x, y);
        }
      }
    }
  }

  rules_.view.drawView();
  placeHeroesOnStarts();
  rules_.panel.setSpellIcons(cur());
  if (isPlayedByComputer(state_, cur())) {
    rules_.turns.handOverToComputer();
  }
  return {};
}

void GameStart::placeHeroesOnStarts() {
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
}

std::string GameStart::startSavedGame() {
  if (std::string error = readSaveFile(state_, rules_.folders.save, state_.saveName);
      !error.empty()) {
    return error;
  }
  for (int seat = 0; seat < seatCount; ++seat) {
    rules_.panel.setHeroLook(seat, state_.heroLook[seat]);
  }
  rules_.panel.setSpellIcons(cur());
  rules_.panel.showHero();
  rules_.panel.writeMilkLine();
  if (rules_.turns.isBaseDestroyed(cur())) {
    window_.setEnabled(ctl::btn1, false); // as the turn change does: a ruin cannot be viewed
  }
  // a game saved during a computer's turn goes on with the computer's turn
  if (isPlayedByComputer(state_, cur())) {
    rules_.turns.handOverToComputer();
  }
  return {};
}

} // namespace udderfall
