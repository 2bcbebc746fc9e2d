/*
 * For each seat, finds every cell its hero can reach from the base whose straight walk home meets
 * a refused cell. strandedWalks floods from the base over passable neighbours and walks home from
 * each cell taken off the queue; describe turns one finding into a line.
 */
#include "map_check.h"

#include "state/codes.h"

#include <deque>

namespace udderfall::sim {

namespace {

// -1, 0 or 1: the step along one axis that brings a coordinate closer to the base's.
int sign(int value) {
  return (value > 0) - (value < 0);
}

} // namespace

std::vector<StrandedWalk> strandedWalks(const std::array<std::string, mapRecordCount> &codes) {
  auto at = [&](int x, int y) {
    return codeValue(codes[static_cast<std::size_t>(y * mapColumns + x)]);
  };
  auto passable = [&](int x, int y) { return isOnMap(x, y) && !isRefusedTile(at(x, y)); };
  std::vector<StrandedWalk> stranded;
  for (int seat = 0; seat < seatCount; ++seat) {
    int baseX = -1;
    int baseY = -1;
    // If the base code appears more than once the last match is kept; with none the seat is
    // skipped.
    for (std::size_t i = 0; i < codes.size(); ++i) {
      if (codes[i] == baseCodeTexts[static_cast<std::size_t>(seat)]) {
        baseX = static_cast<int>(i) % mapColumns;
        baseY = static_cast<int>(i) / mapColumns;
      }
    }
    if (baseX < 0) {
      continue;
    }
    std::vector<bool> reached(mapRecordCount, false);
    std::deque<std::pair<int, int>> frontier = {{baseX, baseY}};
    reached[static_cast<std::size_t>(baseY * mapColumns + baseX)] = true;
    while (!frontier.empty()) {
      const auto [x, y] = frontier.front();
      frontier.pop_front();
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          // For off-map neighbours this index is meaningless, but it is read only after passable
          // has ruled them out.
          const auto next = static_cast<std::size_t>((y + dy) * mapColumns + x + dx);
          if (passable(x + dx, y + dy) && !reached[next]) {
            reached[next] = true;
            frontier.emplace_back(x + dx, y + dy);
          }
        }
      }
      // the walk home from here, step by step as the hero takes it
      for (int stepX = x, stepY = y; stepX != baseX || stepY != baseY;) {
        // Both coordinates move at once while they differ, e.g. from (3, 7) to a base at (5, 4):
        // (4, 6), (5, 5), (5, 4); reaching the base cell ends the loop.
        stepX += sign(baseX - stepX);
        stepY += sign(baseY - stepY);
        if (!passable(stepX, stepY)) {
          stranded.push_back({seat, x, y, stepX, stepY, at(stepX, stepY)});
          break;
        }
      }
    }
  }
  return stranded;
}

std::string describe(const StrandedWalk &walk) {
  return "seat " + std::to_string(walk.seat) + " (start " +
         std::to_string(tile::firstBase + walk.seat) + "): from column " +
         std::to_string(walk.fromX) + ", row " + std::to_string(walk.fromY) +
         " the walk home meets code " + std::to_string(walk.blockCode) + " at column " +
         std::to_string(walk.blockX) + ", row " + std::to_string(walk.blockY);
}

} // namespace udderfall::sim
