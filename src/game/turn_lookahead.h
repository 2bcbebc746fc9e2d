#pragma once

#include "state/game_state.h"

#include <vector>

// A way played ahead: the seat's hero walks it on a copy of the game as the seat knows it, by
// the rules themselves (steps, cows, fights, webs, revival at home), so that a plan is judged by
// what the rules would make of it and never by a second copy of them.
namespace udderfall {

struct WalkAhead {
  GameState state; // the game as the walk leaves it
  int steps = 0;   // the cells of the way the hero reached
};

// Walks the current seat's hero along `way` (map cells as y * mapColumns + x, each next to the one
// before), one step a cell, until the way ends, a step is refused or sends him back, his moves
// run out or he dies. `known` is the game as the seat knows it; nothing of it changes.
WalkAhead walkAhead(const GameState &known, const std::vector<int> &way);

} // namespace udderfall
