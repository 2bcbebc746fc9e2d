/*
 * Holds the editor's table of map tiles, each with its value, name and palette group, and answers
 * questions about them: a group's name, the whole table, the entry for a value, a one-line
 * description of a value and a seat's name. describeTile joins the table to the game's tile rules
 * to say what a hero meets on a tile.
 */
#include "tiles.h"

#include "state/codes.h"

#include <array>

namespace udderfall::editor {

namespace {

using enum TileGroup;

// Sorted by value. There is no entry for 17, so findTile gives null for it and describeTile calls
// it no tile of a map.
constexpr std::array<TileInfo, 54> tiles = {{
    {0, "Grass", ground},
    {1, "Forest", ground},
    {2, "Water", water},
    {3, "Shore, land to the north", water},
    {4, "Shore, land to the east", water},
    {5, "Shore, land to the south", water},
    {6, "Shore, land to the west", water},
    {7, "Shore, land to the north and west", water},
    {8, "Shore, land to the north and east", water},
    {9, "Shore, land to the south and east", water},
    {10, "Shore, land to the south and west", water},
    {11, "Shore, land at the north-west corner", water},
    {12, "Shore, land at the north-east corner", water},
    {13, "Shore, land at the south-east corner", water},
    {14, "Shore, land at the south-west corner", water},
    {15, "Mountain", ground},
    {16, "Snowy mountain", ground},
    {18, "Base of player 1 (red)", bases},
    {19, "Base of player 2 (blue)", bases},
    {20, "Base of player 3 (green)", bases},
    {21, "Base of player 4 (yellow)", bases},
    {22, "Red dragon", monsters},
    {23, "Green brute", monsters},
    {24, "Skeleton remains", monsters},
    {25, "Brown cow", cows},
    {26, "Cow of player 1 (red ring)", cows},
    {27, "Cow of player 2 (blue ring)", cows},
    {28, "Cow of player 3 (green ring)", cows},
    {29, "Cow of player 4 (yellow ring)", cows},
    {30, "Ghost", monsters},
    {31, "Berry bush", monsters},
    {32, "White rabbit", monsters},
    {33, "Ruins", ground},
    {34, "Web", ground},
    {35, "Bridge, road north to south", roads},
    {36, "Bridge, road west to east", roads},
    {37, "Cow with a white ring", cows},
    {38, "Pig-man", monsters},
    {39, "Banner", ground},
    {40, "Broken bridge", roads},
    {41, "Deep water", water},
    {42, "Stones", roads},
    {43, "Stones, another pattern", roads},
    {44, "Sea serpent's head", water},
    {45, "Sea serpent's coil", water},
    {46, "Sea serpent's tail", water},
    {47, "Goblin", monsters},
    {48, "Tower, left half", ground},
    {49, "Tower, right half", ground},
    {50, "Waterfall, left half", water},
    {51, "Waterfall, right half", water},
    {52, "Spider", ground},
    {53, "Flowers", ground},
    {54, "Toadstool", ground},
}};

constexpr std::array<const char *, seatCount> seatColours = {"red", "blue", "green", "yellow"};

} // namespace

const char *groupName(TileGroup group) {
  switch (group) {
  case ground:
    return "Ground";
  case water:
    return "Water and shores";
  case roads:
    return "Roads and bridges";
  case monsters:
    return "Monsters";
  case cows:
    return "Cows";
  case bases:
    return "Bases";
  }
  // Reached only for a value outside the enum.
  return "";
}

std::span<const TileInfo> mapTiles() {
  return tiles;
}

// A linear search; null for a value with no entry in the table.
const TileInfo *findTile(int value) {
  for (const TileInfo &tile : tiles) {
    if (tile.value == value) {
      return &tile;
    }
  }
  return nullptr;
}

std::string describeTile(int value) {
  const TileInfo *tile = findTile(value);
  // A value with no entry still shows its code, so an unlisted code still reads as something.
  std::string text =
      std::string(tile ? tile->name : "No tile of a map") + " (code " + twoDigitCode(value) + ")";
  if (!tile) {
    return text;
  }
  // Tested in this order, so a value that passes several tests gets the first; a tile a hero
  // cannot enter is never described as a monster.
  if (isRefusedTile(value)) {
    return text + ": a hero cannot enter it";
  }
  if (isMonsterTile(value)) {
    return text + ": a monster of strength " + std::to_string(monsterStrength(value));
  }
  if (isBaseTile(value)) {
    return text + ": where the player's hero and base start";
  }
  if (isCowTile(value)) {
    return text + ": a hero who steps on it takes it, and it gives 5 milk a turn";
  }
  if (value == tile::web) {
    return text + ": a hero standing on it takes the demonic look";
  }
  return text + ": a hero may walk here";
}

std::string seatName(int seat) {
  // Seat 0 gives "player 1 (red)"; the seat must be 0 to seatCount - 1, since it indexes the
  // colours directly.
  return "player " + std::to_string(seat + 1) + " (" + seatColours[static_cast<std::size_t>(seat)] +
         ")";
}

} // namespace udderfall::editor
