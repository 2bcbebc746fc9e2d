/*
 * Plays a planned way on a private copy of the game through the real movement rules, on a silent
 * platform, counting the cells reached.
 */
#include "turn_lookahead.h"

#include "rules.h"
#include "state/codes.h"

namespace udderfall {

WalkAhead walkAhead(const GameState &known, const std::vector<int> &way) {
  WalkAhead ahead{known, 0};
  GameState &state = ahead.state;
  SilentPlatform platform;
  Rules rules(state, platform, Folders{});
  const int seat = state.curPlayer;
  for (const int cell : way) {
    const int x = cell % mapColumns;
    const int y = cell / mapColumns;
    if (state.movesLeft <= 0 || state.hp[seat] <= 0 || rules.ending.isGameOver()) {
      break;
    }
    rules.movement.setOut(x, y);
    rules.movement.stepHero();
    // A step that leaves him off the planned cell is not counted and ends the walk.
    if (state.heroX[seat] != x || state.heroY[seat] != y) {
      break;
    }
    ++ahead.steps;
  }
  return ahead;
}

} // namespace udderfall
