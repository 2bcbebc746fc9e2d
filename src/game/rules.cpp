/*
 * Builds the shared context and hands it to each unit, which binds its state, window and platform.
 */
#include "rules.h"

namespace udderfall {

RulesUnit::RulesUnit(Rules &rules)
    : rules_(rules), state_(rules.state), window_(rules.window), platform_(rules.platform) {}

// Members start in declaration order, so these exist before any unit binds them.
Rules::Rules(GameState &state, Platform &platform, Folders folders)
    : state(state), platform(platform), folders(std::move(folders)), events(*this), view(*this),
      panel(*this), experience(*this), movement(*this), encounters(*this), economy(*this),
      spells(*this), turns(*this), ending(*this), computer(*this), hotSeat(*this), menu(*this),
      start(*this) {}

} // namespace udderfall
