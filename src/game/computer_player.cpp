// The computer player: a fixed script of game rounds, played through the same operations as a
// human's clicks.
#include "computer_player.h"

#include "rules.h"
#include "state/codes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace udderfall {

namespace {

enum class Recurring { none, seekCow, roam, goHome };

struct ScriptRow {
  std::array<int, 2> orders; // placed in this order; -1 for none
  bool takeFirstUnit;        // base slot 0 to the hero, after the orders
  Recurring recurring;
};

// The script, by aiStep 1 to 21.
ScriptRow scriptRow(int step) {
  constexpr std::array<int, 2> noOrders = {-1, -1};
  switch (step) {
  case 1:
    return {{0, -1}, true, Recurring::seekCow}; // milk mill
  case 2:
    return {{1, -1}, false, Recurring::seekCow}; // barracks
  case 6:
    return {{4, -1}, false, Recurring::roam}; // planetarium
  case 8:
    return {{5, -1}, false, Recurring::goHome}; // footman
  case 9:
  case 10:
    return {noOrders, false, Recurring::goHome};
  case 11:
    return {noOrders, true, Recurring::none};
  case 12:
    return {{2, -1}, false, Recurring::none}; // better barracks
  case 19:
    return {{6, -1}, false, Recurring::goHome}; // elite footman
  default:
    break;
  }
  if ((step >= 3 && step <= 7) || (step >= 13 && step <= 18) || step == 20 || step == 21) {
    return {noOrders, false, Recurring::roam};
  }
  return {noOrders, false, Recurring::none};
}

bool hasOneTimeAction(const ScriptRow &row) {
  return row.orders[0] >= 0 || row.takeFirstUnit;
}

// the round counter stops here: the script repeats its last rounds long before
constexpr int aiStepLimit = 1000;

// A fair source lands on the map within a few draws even from a corner; one that does not is
// given up on rather than drawn from for ever.
constexpr int roamDraws = 100;

bool isDiagonalNeighbour(int x, int y, int heroX, int heroY) {
  return std::abs(y - heroY) == 1 && std::abs(x - heroX) == 1;
}

// Visits the map cells within `reach` rows and columns of (x, y), row by row and left to right,
// as a scan of the whole map would meet them.
template <typename Visit> void forEachCellAround(int x, int y, int reach, Visit visit) {
  for (int row = std::max(y - reach, 0); row <= std::min(y + reach, mapRows - 1); ++row) {
    for (int column = std::max(x - reach, 0); column <= std::min(x + reach, mapColumns - 1);
         ++column) {
      visit(column, row);
    }
  }
}

} // namespace

int roamOffset(double uniform) {
  return static_cast<int>(std::floor(7 * uniform)) - 3;
}

void ScriptedPlayer::aiTick() {
  const int seat = cur();
  window_.setEnabled(ctl::btn3, false);
  bool moves = true;
  if (state_.heroLook[seat] == lookDead) {
    playDeadHero(seat);
  } else {
    moves = playScriptRow();
  }
  if (rules_.ending.isGameOver()) {
    return; // the turn ended above handed the game to seats that are all out
  }
  // whoever has the turn now: a turn ended above hands these tests to the next seat
  const int now = cur();
  if (isComputerSeat(state_, now) && state_.heroX[now] == state_.destX[now] &&
      state_.heroY[now] == state_.destY[now]) {
    endComputerTurn();
  } else if (state_.movesLeft <= 0 || (!moves && now == seat)) {
    // a round that sets no destination would leave a hero short of its old one standing for
    // ever, so such a turn ends at its first tick
    endComputerTurn();
  }
}

void ScriptedPlayer::playDeadHero(int seat) {
  if (rules_.turns.isBaseDestroyed(seat)) {
    rules_.turns.endTurn();
    return;
  }
  goHome();
  // a hero already at home stands on his destination and ends the turn in this tick, before
  // any step could revive him: he is revived here, as his step would
  rules_.movement.reviveAtHome();
}

bool ScriptedPlayer::playScriptRow() {
  const ScriptRow row = scriptRow(state_.aiStep);
  if (hasOneTimeAction(row) && state_.aiStepDone == 0) {
    const MapView::DrawingHold visit(rules_.view);
    rules_.economy.showBase();
    for (const int order : row.orders) {
      if (order >= 0) {
        rules_.economy.placeOrder(order);
      }
    }
    if (row.takeFirstUnit) {
      rules_.economy.transferUnit(0);
    }
    rules_.economy.closeBase();
    state_.aiStepDone = 1;
  }
  switch (row.recurring) {
  case Recurring::seekCow:
    seekCow();
    return true;
  case Recurring::roam:
    roam();
    return true;
  case Recurring::goHome:
    goHome();
    return true;
  case Recurring::none:
    break;
  }
  return false;
}

void ScriptedPlayer::countRound(int seat) {
  if (seat == 0 && state_.aiStep < aiStepLimit) {
    ++state_.aiStep;
  }
  if (state_.aiStep == 22) {
    state_.aiStep = 19; // the script's last three rounds repeat
  }
}

void ScriptedPlayer::beginTurn() {
  state_.aiStepDone = 0;
  state_.aiReserved = 0;
}

void ScriptedPlayer::endComputerTurn() {
  window_.clock.stop(TimerId::ai);
  window_.setEnabled(ctl::btn3, true);
  rules_.turns.endTurn();
}

void ScriptedPlayer::goHome() {
  rules_.movement.setOut(state_.baseX[cur()], state_.baseY[cur()]);
}

void ScriptedPlayer::seekCow() {
  const int seat = cur();
  // the cells within two rows and columns, in the map's row-by-row order: the last cow wins
  forEachCellAround(state_.heroX[seat], state_.heroY[seat], 2, [&](int x, int y) {
    if (isCowTile(cellValue(state_.worldMap, x, y))) {
      state_.destX[seat] = static_cast<std::int16_t>(x);
      state_.destY[seat] = static_cast<std::int16_t>(y);
    }
  });
  window_.clock.start(TimerId::moveTimer);
}

void ScriptedPlayer::roam() {
  const int seat = cur();
  auto &heroX = state_.heroX[seat];
  auto &heroY = state_.heroY[seat];
  // a target off the map is drawn again, unloading at home again first; without a target
  // after many draws the hero stays where he stands
  state_.destX[seat] = heroX;
  state_.destY[seat] = heroY;
  for (int draw = 0; draw < roamDraws; ++draw) {
    if (cellValue(state_.worldMap, heroX, heroY) == tile::firstBase + seat) {
      const MapView::DrawingHold visit(rules_.view);
      rules_.economy.showBase();
      for (int slot = 0; slot < armySlots; ++slot) {
        rules_.economy.transferUnit(slot);
      }
      rules_.economy.closeBase();
    }
    const int dx = roamOffset(platform_.random());
    const int dy = roamOffset(platform_.random());
    if (isOnMap(heroX + dx, heroY + dy)) {
      state_.destX[seat] = static_cast<std::int16_t>(heroX + dx);
      state_.destY[seat] = static_cast<std::int16_t>(heroY + dy);
      break;
    }
  }
  auto headFor = [&](int x, int y) {
    state_.destX[seat] = static_cast<std::int16_t>(x);
    state_.destY[seat] = static_cast<std::int16_t>(y);
    state_.aiStepDone = 1;
  };
  // roads and bridges, then cows to take, then prey: each kind overrides the one before, and
  // within a kind the last cell in the map's row-by-row order wins; only the cells next to the
  // hero can match, each read once
  std::optional<std::array<int, 2>> road;
  std::optional<std::array<int, 2>> cow;
  std::optional<std::array<int, 2>> prey;
  forEachCellAround(heroX, heroY, 1, [&](int x, int y) {
    const int value = cellValue(state_.worldMap, x, y);
    const bool diagonal = isDiagonalNeighbour(x, y, heroX, heroY);
    if (diagonal && isRoadOrBridge(value)) {
      road = {x, y};
    }
    if (diagonal && value == tile::brownCow + seat) {
      cow = {x, y};
    }
    if (value == tile::skeletonRemains || value == tile::berryBush || value == tile::whiteRabbit ||
        value == tile::web) {
      prey = {x, y};
    }
  });
  for (const auto &goal : {road, cow, prey}) {
    if (goal) {
      headFor((*goal)[0], (*goal)[1]);
    }
  }
  window_.clock.start(TimerId::moveTimer);
}

} // namespace udderfall
