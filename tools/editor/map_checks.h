#pragma once

#include "map_document.h"

#include <string>
#include <vector>

// What the editor says of a map before it is saved: errors (the map cannot be played, and the
// map compiler would refuse it), warnings (it can be played, but a player may not like it) and
// notes (each seat's start, for the maker to compare).
namespace udderfall::editor {

enum class Severity { error, warning, note };

struct Finding {
  Severity severity;
  std::string text;
  // the cell the finding is about, when there is one
  int x = -1;
  int y = -1;
  bool hasCell() const { return x >= 0; }
};

// The distance, in a hero's steps, within which a start's cows and monsters count as its own.
constexpr int nearSteps = 6;
// Fewer cows than this within a seat's reach are too few to play for.
constexpr int fewCows = 3;

// Every check, errors first: the tiles and the starts; every check of the map compiler,
// the computer's straight walk home included; that every seat reaches every other seat's base
// and a few cows; what the computer's script needs near its start and on its roams; and the
// balance of the starts, seat by seat.
std::vector<Finding> checkMap(const MapCodes &codes);

bool hasError(const std::vector<Finding> &findings);

// "error: column 5, row 3: ..." (columns and rows counted from 1, as the status line shows them).
std::string describe(const Finding &finding);

} // namespace udderfall::editor
