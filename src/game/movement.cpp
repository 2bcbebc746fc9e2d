// Choosing a destination and the hero's steps.
#include "movement.h"

#include "rules.h"
#include "state/codes.h"

namespace udderfall {

namespace {

bool isFrozenLook(int look) {
  return look == 0 || look == 2 || look == 3;
}

bool isOpenGround(int tileCode) {
  return tileCode == tile::grass || isRoadOrBridge(tileCode);
}

bool isFeature(int tileCode) {
  return (tileCode >= 22 && tileCode <= 32) || tileCode == 37 || tileCode == 38 || tileCode == 47;
}

// One cell nearer the target along one axis.
void stepTowards(std::int16_t &coordinate, int target) {
  if (coordinate < target) {
    ++coordinate;
  } else if (coordinate > target) {
    --coordinate;
  }
}

} // namespace

void Movement::clickCell(int k) {
  if (k < 0 || k >= ctl::viewCellCount) {
    return; // no such view cell
  }
  if (!state_.pendingSpell.empty()) {
    rules_.spells.castOnCell(k); // with a spell armed a map click never moves the hero
    return;
  }
  if (takesDestination(k)) {
    setOut(state_.viewX + k % viewColumns, state_.viewY + k / viewColumns);
  }
}

bool Movement::takesDestination(int k) const {
  const int seat = cur();
  if (isFrozenLook(state_.heroLook[seat])) {
    return false;
  }
  // what the view cell shows decides, not the map behind it
  const int tileCode = window_.viewCellTile(k);
  const bool ready = rules_.panel.isHeroNameShown() && state_.movesLeft > 0;
  const bool alive = state_.hp[seat] > 0;
  if (isBaseTile(tileCode) && tileCode != tile::firstBase + seat) {
    return true;
  }
  if (tileCode == tile::firstBase + seat || isOpenGround(tileCode) || tileCode == tile::ruins) {
    return ready;
  }
  if (tileCode == tile::web || isFeature(tileCode)) {
    return ready && alive;
  }
  return false;
}

void Movement::setOut(int x, int y) {
  state_.destX[cur()] = static_cast<std::int16_t>(x);
  state_.destY[cur()] = static_cast<std::int16_t>(y);
  window_.clock.start(TimerId::moveTimer);
}

void Movement::uncoverAround(int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (isOnMap(x + dx, y + dy)) {
        setCell(state_.shownMap, x + dx, y + dy, cellCode(state_.worldMap, x + dx, y + dy));
      }
    }
  }
}

int Movement::movesOfHisOwn() const {
  return state_.movesLeft - (returnMoveOwed_ ? 1 : 0);
}

void Movement::forgetReturnMove(bool takeBack) {
  if (takeBack && returnMoveOwed_ && state_.movesLeft > 0) {
    --state_.movesLeft;
  }
  returnMoveOwed_ = false;
}

void Movement::reviveAtHome() {
  const int seat = cur();
  if (cellValue(state_.worldMap, state_.heroX[seat], state_.heroY[seat]) ==
          tile::firstBase + seat &&
      state_.hp[seat] <= 0) {
    rules_.panel.setHeroLook(seat, lookNormal);
    state_.hp[seat] = 40;
    state_.mana[seat] = 30;
    rules_.events.noteRevival(seat);
  }
}

void Movement::stepHero() {
  returnMoveOwed_ = false; // this is the step Return's move was for
  if (state_.movesLeft > 0 && !walkOneStep()) {
    return;
  }
  meetWhatIsHere();
  // a fight may have sent the hero back to the cell he came from
  rules_.events.noteStep(cur());
}

bool Movement::fight(FightKind kind, int strength, int foe) {
  rules_.encounters.resolveEncounter(kind, strength, foe);
  return !rules_.ending.isGameOver();
}

bool Movement::walkOneStep() {
  const int seat = cur();
  auto &heroX = state_.heroX[seat];
  auto &heroY = state_.heroY[seat];
  rules_.panel.writeMilkLine();
  state_.prevX[seat] = heroX;
  state_.prevY[seat] = heroY;
  // diagonally while both coordinates differ, then straight on
  stepTowards(heroX, state_.destX[seat]);
  stepTowards(heroY, state_.destY[seat]);
  if (heroX == state_.destX[seat] && heroY == state_.destY[seat]) {
    window_.clock.stop(TimerId::moveTimer);
  }
  const int entered = cellValue(state_.worldMap, heroX, heroY);
  if (isRefusedTile(entered)) {
    // a refused step puts the hero back where the tick began
    heroX = state_.destX[seat] = state_.prevX[seat];
    heroY = state_.destY[seat] = state_.prevY[seat];
    window_.clock.stop(TimerId::moveTimer);
  }
  rules_.events.noteStep(seat);
  if (isCowTile(entered)) {
    if (entered != tile::firstOwnedCow + seat) {
      rules_.events.noteCapture(cowOwner(entered));
    }
    rules_.economy.setWorldCell(heroX, heroY, twoDigitCode(tile::firstOwnedCow + seat));
  }
  for (int owner = 0; owner < seatCount; ++owner) {
    if (isBaseFight(state_, seat, owner, heroX, heroY) && !fight(FightKind::base, 0, owner)) {
      return false;
    }
  }
  uncoverAround(heroX, heroY);
  rules_.view.drawView();
  rules_.view.placeHeroes();
  rules_.view.stackHeroes();
  --state_.movesLeft;
  rules_.panel.writeEndTurnCaption();
  return true;
}

bool Movement::meetWhatIsHere() {
  const int seat = cur();
  // the monsters' values differ: a cell holds one of them at most
  const Monster *monster = monsterAt(state_, state_.heroX[seat], state_.heroY[seat]);
  if (monster != nullptr && !fight(FightKind::monster, monster->strength, 0)) {
    return false;
  }
  if (cellValue(state_.worldMap, state_.heroX[seat], state_.heroY[seat]) == tile::web &&
      state_.hp[seat] > 0) {
    rules_.panel.setHeroLook(seat, lookDemonic);
  }
  reviveAtHome();
  rules_.panel.writeHitPointsAndMana();
  for (int k = 0; k < seatCount; ++k) {
    if (isHeroFight(state_, seat, k, state_.heroX[seat], state_.heroY[seat]) &&
        !fight(FightKind::hero, 0, k)) {
      return false;
    }
  }
  return true;
}

} // namespace udderfall
