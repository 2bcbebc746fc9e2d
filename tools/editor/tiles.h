#pragma once

#include <span>
#include <string>

// The tiles a map may hold, as the editor's palette offers them: every tile the game draws but
// the black of unexplored land, each with a name and the palette group it sits in.
namespace udderfall::editor {

enum class TileGroup { ground, water, roads, monsters, cows, bases };
constexpr int tileGroupCount = 6;
// "Ground", "Water and shores", "Roads and bridges", "Monsters", "Cows", "Bases"
const char *groupName(TileGroup group);

struct TileInfo {
  int value;
  const char *name;
  TileGroup group;
};

// In the order of their values.
std::span<const TileInfo> mapTiles();
// The tile of a value, or nullptr for a value no map may hold (17, above 54, below 0).
const TileInfo *findTile(int value);

// What a tile does in the game, for tooltips and the status line: "Green brute (code 23): a
// monster of strength 12", "Forest (code 01): a hero cannot enter it".
std::string describeTile(int value);

// The seat's name as the editor shows it: "player 2 (blue)".
std::string seatName(int seat);

} // namespace udderfall::editor
