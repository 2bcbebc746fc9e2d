/*
 * Checks a freshly built GameState and the helpers for the game's two-character codes: reading a
 * code's value, reading and writing map cells and army slots, and the tables that classify tile
 * and unit values.
 */
#include "state/codes.h"
#include "state/game_state.h"

#include <gtest/gtest.h>

#include <string>

namespace udderfall {
namespace {

// A new state starts with zero counters and milk, empty texts, rows and buildings, and every hero
// in the normal look.
TEST(GameStateTest, ProgramStartValuesAreZeroEmptyAndNormalLooks) {
  const GameState state;
  EXPECT_EQ(state.curPlayer, 0);
  EXPECT_EQ(state.movesLeft, 0);
  EXPECT_EQ(state.aiStep, 0);
  EXPECT_TRUE(state.pendingSpell.empty());
  EXPECT_TRUE(state.saveName.empty());
  for (int k = 0; k < seatCount; ++k) {
    EXPECT_EQ(state.milk[k], 0);
    EXPECT_EQ(state.hp[k], 0);
    EXPECT_EQ(state.heroLook[k], lookNormal);
    EXPECT_TRUE(state.heroName[k].empty());
    EXPECT_TRUE(state.buildings[k].empty());
  }
  for (const auto &row : state.worldMap) {
    EXPECT_TRUE(row.empty());
  }
}

// Only the exact text "Computer" counts; other case and empty text do not.
TEST(GameStateTest, OnlyTheExactTextComputerMakesAComputerSeat) {
  GameState state;
  state.playerKind = {"Computer", "computer", "Human", ""};
  EXPECT_TRUE(isComputerSeat(state, 0));
  EXPECT_FALSE(isComputerSeat(state, 1));
  EXPECT_FALSE(isComputerSeat(state, 2));
  EXPECT_FALSE(isComputerSeat(state, 3));
}

// Blanks and leading zeros are skipped, two blanks read as 0, and values past 2147483647, the
// largest 32-bit int, stay at that number.
TEST(CodesTest, ValueIgnoresBlanksAndLeadingZeros) {
  const struct {
    const char *code;
    int value;
  } cases[] = {{"07", 7},
               {"7 ", 7},
               {" 7", 7},
               {"00", 0},
               {"54", 54},
               {"60", 60},
               {"  ", 0},
               {"2147483647", 2147483647},
               // past the largest int the value stays there instead of overflowing
               {"2147483648", 2147483647},
               {"99999999999999999999", 2147483647}};
  for (const auto &c : cases) {
    EXPECT_EQ(codeValue(c.code), c.value) << '"' << c.code << '"';
  }
}

// "5 " and "05" differ as text but both read as 5, a refused tile value.
TEST(CodesTest, TextComparisonTellsDigitAndBlankFromTwoDigits) {
  EXPECT_TRUE(sameCodeText("05", "05"));
  EXPECT_FALSE(sameCodeText("5 ", "05"));
  EXPECT_EQ(codeValue("5 "), codeValue("05"));
  EXPECT_TRUE(isRefusedTile(codeValue("5 ")));
}

TEST(CodesTest, TwoDigitCodesAreWrittenWithALeadingZero) {
  EXPECT_EQ(twoDigitCode(0), "00");
  EXPECT_EQ(twoDigitCode(7), "07");
  EXPECT_EQ(twoDigitCode(26), "26");
}

// Column x sits at offset 2x of its row: column 47 at 94, column 10 at 20. A write replaces just
// those two characters and keeps the row's length.
TEST(CodesTest, CellsReadAndWriteTwoCharactersAndKeepTheRow) {
  MapRows rows;
  rows.fill(std::string(mapRowLength, '0'));
  rows[3].replace(94, 2, "47");
  EXPECT_EQ(cellCode(rows, 47, 3), "47");
  EXPECT_EQ(cellValue(rows, 47, 3), 47);

  setCell(rows, 10, 3, "33");
  EXPECT_EQ(rows[3].size(), static_cast<std::size_t>(mapRowLength));
  EXPECT_EQ(rows[3].substr(20, 2), "33");
  EXPECT_EQ(rows[3].substr(18, 2), "00");
  EXPECT_EQ(rows[3].substr(22, 2), "00");

  // outside the map nothing is read or written
  setCell(rows, 48, 3, "99");
  setCell(rows, -1, 3, "99");
  EXPECT_EQ(cellCode(rows, 48, 3), "");
  EXPECT_EQ(rows[3].size(), static_cast<std::size_t>(mapRowLength));
}

// Five slots of two characters each: slot 4 starts at offset 8, and a full army has no empty slot,
// which reads as -1.
TEST(CodesTest, ArmySlotsHoldFiveTwoCharacterCodes) {
  std::string army = "0700000000";
  EXPECT_EQ(slotValue(army, 0), 7);
  for (int slot = 1; slot < armySlots; ++slot) {
    EXPECT_EQ(slotValue(army, slot), 0);
  }
  EXPECT_EQ(firstEmptySlot(army), 1);
  setSlot(army, 4, "13");
  EXPECT_EQ(army, "0700000013");
  EXPECT_EQ(army.size(), static_cast<std::size_t>(armyLength));
  EXPECT_EQ(firstEmptySlot("0102030405"), -1);
}

// Within 0 to 60, the refused values are 1 to 16, 39 to 41, 44 to 46 and 48 to 54.
TEST(CodesTest, RefusedTilesAreExactlyTheImpassableTerrain) {
  std::string refused;
  for (int value = 0; value <= 60; ++value) {
    if (isRefusedTile(value)) {
      refused += std::to_string(value) + " ";
    }
  }
  EXPECT_EQ(refused,
            "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 39 40 41 44 45 46 48 49 50 51 52 53 54 ");
}

// Exactly eight values from 0 to 60 are monsters; a value that is not one, like cow 25, has
// strength 0.
TEST(CodesTest, MonstersHaveTheirStrengths) {
  const struct {
    int value;
    int strength;
  } monsters[] = {{22, 15}, {23, 12}, {24, 8}, {30, 35}, {31, 6}, {32, 2}, {38, 22}, {47, 10}};
  int count = 0;
  for (int value = 0; value <= 60; ++value) {
    count += isMonsterTile(value) ? 1 : 0;
  }
  EXPECT_EQ(count, 8);
  for (const auto &m : monsters) {
    EXPECT_EQ(monsterStrength(m.value), m.strength) << m.value;
  }
  EXPECT_EQ(monsterStrength(25), 0);
}

TEST(CodesTest, CowsAndBasesByValue) {
  for (int value = 0; value <= 60; ++value) {
    const bool cow = value == 25 || value == 37 || (value >= 26 && value <= 29);
    EXPECT_EQ(isCowTile(value), cow) << value;
    EXPECT_EQ(isBaseTile(value), value >= 18 && value <= 21) << value;
  }
}

// The table covers values 0 to 13; 14 and -1 lie outside it and give 0.
TEST(CodesTest, UnitStrengthsAndUnknownUnitsCountNothing) {
  const int expected[] = {0, 3, 5, 2, 7, 5, 15, 8, 30, 3, 20, 8, 10, 40};
  for (int value = 0; value <= 13; ++value) {
    EXPECT_EQ(unitStrength(value), expected[value]) << value;
  }
  EXPECT_EQ(unitStrength(14), 0);
  EXPECT_EQ(unitStrength(-1), 0);
}

// Sums past either 16-bit bound clamp to 32767 or -32768; values inside pass unchanged.
TEST(CodesTest, SixteenBitArithmeticStopsAtTheBounds) {
  EXPECT_EQ(saturate16(32767L + 5), 32767);
  EXPECT_EQ(saturate16(-32768L - 15), -32768);
  EXPECT_EQ(saturate16(-5), -5);
}

} // namespace
} // namespace udderfall
