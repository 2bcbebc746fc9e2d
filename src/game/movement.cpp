// Choosing a destination and the hero's steps.
#include "game.h"
#include "state/codes.h"

namespace udderfall {

namespace {

bool isFrozenLook(int look) {
  return look == 0 || look == 2 || look == 3;
}

bool isOpenGround(int tileCode) {
  return tileCode == 0 || tileCode == 35 || tileCode == 36 || tileCode == 42 || tileCode == 43;
}

bool isFeature(int tileCode) {
  return (tileCode >= 22 && tileCode <= 32) || tileCode == 37 || tileCode == 38 || tileCode == 47;
}

} // namespace

void Game::clickCell(int k) {
  if (k < 0 || k >= ctl::viewCellCount) {
    return; // no such view cell
  }
  if (!state_.pendingSpell.empty()) {
    castOnCell(k); // with a spell armed a map click never moves the hero
    return;
  }
  const int seat = cur();
  if (isFrozenLook(state_.heroLook[seat])) {
    return;
  }
  // what the view cell shows decides, not the map behind it
  const int tileCode = window_.viewCellTile(k);
  const bool ready = isHeroNameShown() && state_.movesLeft > 0;
  const bool alive = state_.hp[seat] > 0;
  bool accepted = false;
  if (isBaseTile(tileCode) && tileCode != tile::firstBase + seat) {
    accepted = true;
  } else if (tileCode == tile::firstBase + seat || isOpenGround(tileCode) ||
             tileCode == tile::ruins) {
    accepted = ready;
  } else if (tileCode == tile::web || isFeature(tileCode)) {
    accepted = ready && alive;
  }
  if (!accepted) {
    return;
  }
  state_.destX[seat] = static_cast<std::int16_t>(state_.viewX + k % viewColumns);
  state_.destY[seat] = static_cast<std::int16_t>(state_.viewY + k / viewColumns);
  window_.clock.start(TimerId::moveTimer);
}

void Game::uncoverAround(int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (isOnMap(x + dx, y + dy)) {
        setCell(state_.shownMap, x + dx, y + dy, cellCode(state_.worldMap, x + dx, y + dy));
      }
    }
  }
}

int Game::movesOfHisOwn() const {
  return state_.movesLeft - (returnMoveOwed_ ? 1 : 0);
}

void Game::reviveAtHome() {
  const int seat = cur();
  if (cellValue(state_.worldMap, state_.heroX[seat], state_.heroY[seat]) ==
          tile::firstBase + seat &&
      state_.hp[seat] <= 0) {
    setHeroLook(seat, lookNormal);
    state_.hp[seat] = 40;
    state_.mana[seat] = 30;
    noteRevival(seat);
  }
}

void Game::stepHero() {
  const int seat = cur();
  auto &heroX = state_.heroX[seat];
  auto &heroY = state_.heroY[seat];
  auto here = [&] { return cellValue(state_.worldMap, heroX, heroY); };
  returnMoveOwed_ = false; // this is the step Return's move was for
  // a fight that ends the game ends the step with it
  auto fight = [this](int kind, int strength, int foe) {
    resolveEncounter(kind, strength, foe);
    return !isGameOver();
  };

  if (state_.movesLeft > 0) {
    writeMilkLine();
    state_.prevX[seat] = heroX;
    state_.prevY[seat] = heroY;
    // diagonally while both coordinates differ, then straight on
    if (heroX < state_.destX[seat]) {
      ++heroX;
    }
    if (heroX > state_.destX[seat]) {
      --heroX;
    }
    if (heroY < state_.destY[seat]) {
      ++heroY;
    }
    if (heroY > state_.destY[seat]) {
      --heroY;
    }
    if (heroX == state_.destX[seat] && heroY == state_.destY[seat]) {
      window_.clock.stop(TimerId::moveTimer);
    }
    const int entered = here();
    if (isRefusedTile(entered)) {
      // a refused step puts the hero back where the tick began
      heroX = state_.prevX[seat];
      heroY = state_.prevY[seat];
      state_.destX[seat] = state_.prevX[seat];
      state_.destY[seat] = state_.prevY[seat];
      window_.clock.stop(TimerId::moveTimer);
    }
    if (isCowTile(entered) && entered != tile::firstOwnedCow + seat) {
      noteCapture(cowOwner(entered));
    }
    if (isCowTile(entered)) {
      setCell(state_.worldMap, heroX, heroY, twoDigitCode(tile::firstOwnedCow + seat));
    }
    // a fight that sends the hero back onto his own base ends there: he never fights it
    for (int owner = 0; owner < seatCount; ++owner) {
      if (here() != tile::firstBase + seat &&
          sameCodeText(cellCode(state_.worldMap, heroX, heroY), baseCodeTexts[owner])) {
        if (!fight(2, 0, owner)) {
          return;
        }
      }
    }
    uncoverAround(heroX, heroY);
    drawView();
    placeHeroes();
    stackHeroes();
    --state_.movesLeft;
    window_.setCaption(ctl::btn3, "End Turn (" + std::to_string(state_.movesLeft) + "/10)");
  }

  for (const Monster &monster : monsters) {
    if (here() == monster.value) {
      if (!fight(0, monster.strength, 0)) {
        return;
      }
    }
  }
  if (here() == tile::web && state_.hp[seat] > 0) {
    setHeroLook(seat, lookDemonic);
  }
  reviveAtHome();
  writeHitPointsAndMana();
  for (int k = 0; k < seatCount; ++k) {
    if (k != seat && state_.hp[k] > 0 && state_.heroX[k] == heroX && state_.heroY[k] == heroY) {
      if (!fight(1, 0, k)) {
        return;
      }
    }
  }
}

} // namespace udderfall
