#pragma once

#include "files/map_file.h"

#include <string>
#include <vector>

// What a map must offer the computer player, whose script walks a dead hero home in a straight
// line: diagonally while both coordinates differ, then straight on, with no way round anything.
namespace udderfall::sim {

// A cell from which a seat's hero can be stranded: the walk home from it meets a cell no hero
// may enter, and a dead hero stays there for good.
struct StrandedWalk {
  int seat;
  int fromX, fromY;   // a cell the hero can reach from his base
  int blockX, blockY; // the first refused cell of the walk home
  int blockCode;
};

// Every cell that a seat's hero can reach from his base (stepping to any of the eight
// neighbours that is not refused) and from which the straight walk home is blocked, seat by seat.
std::vector<StrandedWalk> strandedWalks(const std::array<std::string, mapRecordCount> &codes);

// "seat 1 (start 19): from column 20, row 10 the walk home meets code 15 at column 21, row 9".
std::string describe(const StrandedWalk &walk);

} // namespace udderfall::sim
