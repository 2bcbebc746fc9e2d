#pragma once

#include "game/game.h"

#include <string>

// What a running game must keep after every click and tick, whoever plays it. Shared by the
// simulator and the fuzz target of whole games; plain C++, no toolkit.
namespace udderfall::sim {

// The first broken invariant of the game as it stands, or empty when every one holds.
std::string checkInvariants(const Game &game);

// Saving the game, loading the bytes into a fresh state and saving again must give the same bytes,
// and loading must accept what saving wrote. The fault, or empty.
std::string checkSaveRoundTrip(const GameState &state);

} // namespace udderfall::sim
