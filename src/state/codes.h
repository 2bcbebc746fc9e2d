#pragma once

#include "game_state.h"

#include <cstdint>
#include <string>
#include <string_view>

// Tile codes (map cells) and unit codes (army slots): two characters each, compared either by
// their value or by their exact text, as each rule says.
namespace udderfall {

namespace tile {
constexpr int grass = 0;
constexpr int mountain = 15;
constexpr int snowyMountain = 16;
constexpr int unexplored = 17;
constexpr int firstBase = 18; // 18 + seat
constexpr int skeletonRemains = 24;
constexpr int brownCow = 25;
constexpr int firstOwnedCow = 26; // 26 + seat
constexpr int berryBush = 31;
constexpr int whiteRabbit = 32;
constexpr int ruins = 33;
constexpr int web = 34;
constexpr int bridgeUpright = 35;
constexpr int bridgeCrosswise = 36;
constexpr int whiteRingCow = 37;
constexpr int stones = 42;
constexpr int otherStones = 43;
constexpr int spider = 52;
constexpr int lastPictured = 54;
} // namespace tile

namespace unit {
constexpr int empty = 0;
constexpr int zombieClassUnit = 3;
constexpr int mountainSpirit = 8;
constexpr int ghost = 10;
constexpr int skeleton = 11;
constexpr int zombie = 12;
constexpr int golem = 13;
constexpr int lastPictured = 13;
} // namespace unit

// The base codes as texts, "18" for seat 0 to "21" for seat 3: start cells and base fights
// compare the exact text.
inline constexpr std::array<std::string_view, seatCount> baseCodeTexts = {"18", "19", "20", "21"};

struct Monster {
  int value;
  int strength;
  const char *name; // as the game log tells a fight with it
};
// The monsters, in the order a hero's cell is tested for them.
inline constexpr std::array<Monster, 8> monsters = {{
    {22, 15, "a red dragon"},
    {23, 12, "a green brute"},
    {24, 8, "skeleton remains"},
    {30, 35, "a ghost"},
    {31, 6, "a berry bush"},
    {32, 2, "a white rabbit"},
    {38, 22, "a pig-man"},
    {47, 10, "a goblin"},
}};

// The value of a code: the decimal number its characters spell, blanks ignored ("7 " and "07"
// are both 7). Anything that is no digit ends the number; a number past the largest int stays
// there.
int codeValue(std::string_view code);

// A text comparison: "5 " is not the same code as "05".
inline bool sameCodeText(std::string_view code, std::string_view text) {
  // a cell's code is two characters: compared in place rather than by a call
  if (code.size() == 2 && text.size() == 2) {
    return code[0] == text[0] && code[1] == text[1];
  }
  return code == text;
}

// Whether a text is one or more decimal digits and nothing else.
bool isDigits(std::string_view text);

// The value of one character of a text of digits, such as a building counter; 0 past its end.
inline int digitAt(std::string_view text, int index) {
  return index >= 0 && index < static_cast<int>(text.size()) ? codeValue(text.substr(index, 1)) : 0;
}

// The value of a cell's code as the game writes it (two digits) or as a map file may hold it (a
// digit and a blank), or -1 for any other text.
inline int codeTextValue(char first, char second) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (!isDigit(first)) {
    return -1;
  }
  if (second == ' ') {
    return first - '0';
  }
  return isDigit(second) ? 10 * (first - '0') + (second - '0') : -1;
}

// Whether a text is a tile code as a map file holds it: one or two digits.
inline bool isTileCodeText(std::string_view text) {
  return text.size() <= 2 && isDigits(text);
}

// The two-digit text the game itself writes for a value ("07", "26").
std::string twoDigitCode(int value);

inline bool isOnMap(int x, int y) {
  return x >= 0 && x < mapColumns && y >= 0 && y < mapRows;
}
// A row too short for the cell, or a code not two characters long, in the slow way below.
std::string_view shortRowCellCode(const std::string &row, int x);
void setCellOfAnyLength(std::string &row, int x, std::string_view code);

// Map cells: column x of a row is characters 2x+1 and 2x+2. A write keeps the row's length.
// Both are read and written at every step of every hero, so a whole cell is taken in place.
inline std::string_view cellCode(const MapRows &rows, int x, int y) {
  if (!isOnMap(x, y)) {
    return {};
  }
  const std::string &row = rows[static_cast<std::size_t>(y)];
  const auto at = static_cast<std::size_t>(2 * x);
  return at + 2 <= row.size() ? std::string_view(row.data() + at, 2) : shortRowCellCode(row, x);
}
inline void setCell(MapRows &rows, int x, int y, std::string_view code) {
  if (!isOnMap(x, y)) {
    return;
  }
  std::string &row = rows[static_cast<std::size_t>(y)];
  const auto at = static_cast<std::size_t>(2 * x);
  if (at + 2 <= row.size() && code.size() == 2) {
    row[at] = code[0];
    row[at + 1] = code[1];
    return;
  }
  setCellOfAnyLength(row, x, code);
}
// The value of a cell: read on every cell of every scan and every step, so two digits are read
// in place; any other text goes through codeValue.
inline int cellValue(const MapRows &rows, int x, int y) {
  if (isOnMap(x, y)) {
    const std::string &row = rows[static_cast<std::size_t>(y)];
    const auto at = static_cast<std::size_t>(2 * x);
    if (at + 1 < row.size()) {
      const char tens = row[at];
      const char ones = row[at + 1];
      if (tens >= '0' && tens <= '9' && ones >= '0' && ones <= '9') {
        return 10 * (tens - '0') + (ones - '0');
      }
    }
  }
  return codeValue(cellCode(rows, x, y));
}

// Army slots: slot s of an army is characters 2s+1 and 2s+2.
std::string_view slotCode(const std::string &army, int slot);
int slotValue(const std::string &army, int slot);
void setSlot(std::string &army, int slot, std::string_view code);
// The first slot whose value is 0, or -1 when the army is full.
int firstEmptySlot(const std::string &army);

// Groups of tile values.
bool isRefusedTile(int value);
bool isMonsterTile(int value);
int monsterStrength(int value); // 0 for a value that is no monster
// The monster a tile value shows, or nothing.
const Monster *findMonster(int value);
bool isCowTile(int value);
// The seat whose cow a tile value shows, or -1 for a cow of nobody's and for any other tile.
int cowOwner(int value);
bool isBaseTile(int value);
// The seat's base cell holds its base or its ruins, as every game the rules play keeps it.
bool holdsBaseOrRuins(const GameState &state, int seat);
// The bridges and stones: the roads a hero walks.
bool isRoadOrBridge(int value);

// The fighting strength of a unit code's value; 0 for any other value.
int unitStrength(int value);

// Numbers of the game state are 16-bit; arithmetic that would leave the range stops at its bound.
std::int16_t saturate16(long value);

} // namespace udderfall
