#pragma once

#include "platform.h"
#include "state/game_state.h"
#include "view/window_model.h"

namespace udderfall {

struct Rules;

// What every unit of the rules holds: the shared context, and the game state, window model and
// outside world it names, under the short names the rules are written with.
class RulesUnit {
public:
  explicit RulesUnit(Rules &rules);

protected:
  int cur() const { return state_.curPlayer; }

  Rules &rules_;
  GameState &state_;
  GameWindowModel &window_;
  Platform &platform_;
};

} // namespace udderfall
