#pragma once

#include "game/game.h"

#include <string>

// What a running game must keep after every click and tick, whoever plays it. Shared by the
// simulator and the fuzz target of whole games; plain C++, no toolkit.
namespace udderfall::sim {

// Checks a game after each event. It remembers the map rows it found sound, so that an event
// that changes no row of the maps costs no pass over them.
class InvariantChecker {
public:
  // The first broken invariant of the game as it stands, or empty when every one holds.
  std::string check(const Game &game);

private:
  MapRows soundWorldMap_;
  MapRows soundShownMap_;
};

// Saving the game, loading the bytes into a fresh state and saving again must give the same bytes,
// and loading must accept what saving wrote. The fault, or empty.
std::string checkSaveRoundTrip(const GameState &state);

} // namespace udderfall::sim
