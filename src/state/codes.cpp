/*
 * Reads and writes the two-character numeric codes that map rows and army strings are made of, and
 * sorts the resulting numbers into tile, cow, base, monster and unit kinds. Cells and slots share
 * one pair of helpers that read or write the code at position `index`, found at character `2 *
 * index`. codeValue turns a code into its number for every query.
 */
#include "codes.h"

#include <array>
#include <limits>

namespace udderfall {

namespace {

constexpr std::array<int, 14> unitStrengths = {0, 3, 5, 2, 7, 5, 15, 8, 30, 3, 20, 8, 10, 40};

// Returns an empty view when the pair starts past the end; a text of odd length gives a last pair
// of one character, e.g. index 3 of a 7-character text gives just its last character.
std::string_view twoCharsAt(std::string_view text, int index) {
  const auto start = static_cast<std::size_t>(2 * index);
  if (start >= text.size()) {
    return {};
  }
  return text.substr(start, 2);
}

// Never grows `text`. A code shorter than two is padded with spaces and a longer one cut to two
// characters.
void writeTwoCharsAt(std::string &text, int index, std::string_view code) {
  const auto start = static_cast<std::size_t>(2 * index);
  for (std::size_t i = 0; i < 2 && start + i < text.size(); ++i) {
    text[start + i] = i < code.size() ? code[i] : ' ';
  }
}

} // namespace

int codeValue(std::string_view code) {
  // the common case, read on every cell of every scan: two digits
  if (code.size() == 2 && code[0] >= '0' && code[0] <= '9' && code[1] >= '0' && code[1] <= '9') {
    return 10 * (code[0] - '0') + (code[1] - '0');
  }
  // Off the fast path, leading spaces are skipped and digits are read up to the first non-digit: "
  // 7x" gives 7, and an empty or non-numeric code gives 0.
  std::size_t i = 0;
  while (i < code.size() && code[i] == ' ') {
    ++i;
  }
  // a text of more digits than a code has (a typed or fuzzed cell) stops at the largest int
  // instead of overflowing
  constexpr int largest = std::numeric_limits<int>::max();
  int value = 0;
  for (; i < code.size() && code[i] >= '0' && code[i] <= '9'; ++i) {
    const int digit = code[i] - '0';
    // Once `value` reaches `largest`, this test stays true, so every further digit keeps it there.
    value = value > (largest - digit) / 10 ? largest : value * 10 + digit;
  }
  return value;
}

bool isDigits(std::string_view text) {
  if (text.empty()) {
    return false;
  }
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

std::string twoDigitCode(int value) {
  // Negatives become "00" and larger values keep their last two digits: 123 gives "23", 7 gives
  // "07".
  const int clamped = value < 0 ? 0 : value % 100;
  return {static_cast<char>('0' + clamped / 10), static_cast<char>('0' + clamped % 10)};
}

std::string_view shortRowCellCode(const std::string &row, int x) {
  return twoCharsAt(row, x);
}

void setCellOfAnyLength(std::string &row, int x, std::string_view code) {
  writeTwoCharsAt(row, x, code);
}

std::string_view slotCode(const std::string &army, int slot) {
  return twoCharsAt(army, slot);
}

int slotValue(const std::string &army, int slot) {
  return codeValue(slotCode(army, slot));
}

void setSlot(std::string &army, int slot, std::string_view code) {
  writeTwoCharsAt(army, slot, code);
}

// A blank slot reads 0 and counts as empty, and so does a slot past the string's end. Returns -1
// when every one of `armySlots` holds a nonzero code.
int firstEmptySlot(const std::string &army) {
  for (int slot = 0; slot < armySlots; ++slot) {
    if (slotValue(army, slot) == 0) {
      return slot;
    }
  }
  return -1;
}

bool isRefusedTile(int value) {
  return (value >= 1 && value <= 16) || value == 39 || value == 40 || value == 41 ||
         (value >= 44 && value <= 46) || (value >= 48 && value <= 54);
}

bool isMonsterTile(int value) {
  return monsterStrength(value) > 0;
}

// Linear search of `monsters`. An unknown value gives no monster, and so a strength of 0 and no
// monster tile.
const Monster *findMonster(int value) {
  for (const Monster &monster : monsters) {
    if (monster.value == value) {
      return &monster;
    }
  }
  return nullptr;
}

int monsterStrength(int value) {
  const Monster *monster = findMonster(value);
  return monster != nullptr ? monster->strength : 0;
}

// Gives the owning seat as the offset from `tile::firstOwnedCow`, or -1 outside the `seatCount`
// values from there.
int cowOwner(int value) {
  return value >= tile::firstOwnedCow && value < tile::firstOwnedCow + seatCount
             ? value - tile::firstOwnedCow
             : -1;
}

bool isCowTile(int value) {
  return value == tile::brownCow || value == tile::whiteRingCow || cowOwner(value) >= 0;
}

// True where the seat's base cell still shows that seat's own base code or the ruins code.
bool holdsBaseOrRuins(const GameState &state, int seat) {
  const auto cell = cellCode(state.worldMap, state.baseX[seat], state.baseY[seat]);
  return cell == baseCodeTexts[static_cast<std::size_t>(seat)] || cell == twoDigitCode(tile::ruins);
}

bool isBaseTile(int value) {
  return value >= tile::firstBase && value < tile::firstBase + seatCount;
}

bool isRoadOrBridge(int value) {
  return value == tile::bridgeUpright || value == tile::bridgeCrosswise || value == tile::stones ||
         value == tile::otherStones;
}

int unitStrength(int value) {
  if (value < 0 || value >= static_cast<int>(unitStrengths.size())) {
    return 0;
  }
  return unitStrengths[static_cast<std::size_t>(value)];
}

// Clamps to the int16 range: 40000 gives 32767 and -40000 gives -32768.
std::int16_t saturate16(long value) {
  constexpr long low = std::numeric_limits<std::int16_t>::min();
  constexpr long high = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(value < low ? low : (value > high ? high : value));
}

} // namespace udderfall
