/*
 * Tests reading and writing the game's files: map files of 128-byte records, the text source of a
 * map, saved games and the listing and lookup of files across folders. Each test that touches the
 * disk works in its own TempFolder, which is removed when the test ends. MapFixture gives a map
 * that loads as it stands and that tests change cell by cell, and playedGame gives a state with
 * every saved field set to a value of its own. Read tests check the exact message of each refusal
 * and that a refused read leaves the state as it was. Write tests check the bytes, the files left
 * in the folder, and that anything written loads again.
 */
#include "files/file_access.h"
#include "files/map_file.h"
#include "files/map_source.h"
#include "files/records.h"
#include "files/save_file.h"
#include "state/codes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <set>
#include <thread>

namespace udderfall {
namespace {

namespace fs = std::filesystem;
using records::Bytes;

// A scratch folder for one test, removed by the destructor; write and read move raw bytes in
// binary mode, with no conversion of line ends.
class TempFolder {
public:
  TempFolder() {
    // The name joins the run's random seed and the test's name, so each test of this file gets a
    // folder of its own, and remove_all first clears what an earlier run with the same seed may
    // have left.
    path_ = fs::temp_directory_path() /
            ("udderfall-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path &path() const { return path_; }

  // Creates or truncates the file and returns its full path, so the path can go straight to the
  // reader under test; a name with a slash writes into a subfolder, which must already exist.
  fs::path write(const std::string &name, const Bytes &bytes) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path_ / name;
  }
  Bytes read(const std::string &name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    // The iterator pair reads every byte up to the end of the file.
    return {std::istreambuf_iterator<char>(in), {}};
  }

private:
  fs::path path_;
};

// A map of grass with the four starts in a row, cells changed by the test.
struct MapFixture {
  // One code per record in row-major order, so cell (x, y) sits at index y * mapColumns + x.
  std::array<std::string, mapRecordCount> codes;
  MapFixture() {
    // All grass, then the four starts 18 to 21 on row 1, so that the fixture loads as it stands;
    // without code 18 the reader refuses the map, as the bad-maps test shows.
    codes.fill("00");
    set(2, 1, "18");
    set(10, 1, "19");
    set(20, 1, "20");
    set(30, 1, "21");
  }
  // Example: (0, 1) goes to index 1 * 48 + 0 = 48, which is record 49 of the file, since records
  // count from 1.
  void set(int x, int y, std::string code) {
    codes[static_cast<std::size_t>(y * mapColumns + x)] = std::move(code);
  }
  Bytes bytes() const { return encodeMapFile(codes); }
};

// Each decoded row holds 48 cells of two characters, 96 in all, whatever the length of the codes
// in the file.
TEST(MapFileTest, RecordsFillTheRowsOfFortyEightCells) {
  MapFixture map;
  map.set(0, 1, "41"); // record 49 is column 0 of row 1
  map.set(47, 0, "42");
  const auto decoded = decodeMapFile(map.bytes(), "test.ufm");
  ASSERT_EQ(decoded.error, "");
  for (const auto &row : decoded.contents.rows) {
    EXPECT_EQ(row.size(), 96U);
  }
  EXPECT_EQ(cellCode(decoded.contents.rows, 0, 1), "41");
  EXPECT_EQ(cellCode(decoded.contents.rows, 47, 0), "42");
}

// A record is 128 bytes: the text's length in two bytes, low byte first, then the text's own
// bytes, then zeros up to the next record.
TEST(MapFileTest, EncodedRecordsAreByteExact) {
  Bytes bytes;
  records::appendText(bytes, "23");
  records::appendText(bytes, "5");
  // Two texts give two records, 2 * 128 = 256 bytes.
  ASSERT_EQ(bytes.size(), 256U);
  EXPECT_EQ((Bytes{bytes.begin(), bytes.begin() + 4}), (Bytes{0x02, 0x00, 0x32, 0x33}));
  EXPECT_EQ((Bytes{bytes.begin() + 128, bytes.begin() + 131}), (Bytes{0x01, 0x00, 0x35}));
  // Everything after the four bytes of "23" is padding and must be zero.
  for (std::size_t i = 4; i < 128; ++i) {
    EXPECT_EQ(bytes[i], 0) << i;
  }
}

// A code of one character gets a blank after it, so every cell keeps its two characters and the
// row its 96.
TEST(MapFileTest, OneCharacterCodesBecomeDigitAndBlank) {
  MapFixture map;
  map.set(3, 4, "7");
  map.set(4, 4, "07");
  map.set(5, 4, "8"); // "8" is no start code
  const auto decoded = decodeMapFile(map.bytes(), "test.ufm");
  ASSERT_EQ(decoded.error, "");
  EXPECT_EQ(cellCode(decoded.contents.rows, 3, 4), "7 ");
  EXPECT_EQ(cellCode(decoded.contents.rows, 4, 4), "07");
  EXPECT_EQ(cellCode(decoded.contents.rows, 5, 4), "8 ");
  EXPECT_EQ(decoded.contents.rows[4].size(), 96U);
}

// A text of three characters is dropped rather than cut, so the row comes out short and the whole
// map is refused.
TEST(MapFileTest, ATextOfOtherLengthAddsNoCellAndRefusesTheMap) {
  MapFixture map;
  map.set(5, 6, "123");
  map.set(6, 6, "15");
  const auto decoded = decodeMapFile(map.bytes(), "test.ufm");
  // 48 cells less the dropped one leave 47, at two characters each 94.
  EXPECT_EQ(decoded.contents.rows[6].size(), 94U);
  EXPECT_EQ(cellCode(decoded.contents.rows, 5, 6), "15"); // the rest moved one cell left
  // Rows and columns in the message count from 1: cell x = 5, y = 6 becomes row 7, column 6.
  EXPECT_EQ(decoded.error, "The map \"test.ufm\" cannot be played: the cell in row 7, column 6 is "
                           "not a tile code of one or two digits.");
}

// Seat 0's start is moved from (2, 1) to (12, 5), and seat 1's start is written twice, so the test
// sees which cell the reader takes.
TEST(MapFileTest, StartsTakeTheRowFromTheFileAndTheColumnFromTheMap) {
  MapFixture map;
  // Clears the fixture's starts of seats 0 and 1, so that only the cells set below hold their
  // codes.
  map.set(2, 1, "00");
  map.set(12, 5, "18");
  map.set(10, 1, "00");
  map.set(40, 2, "19");
  map.set(3, 20, "19"); // the last occurrence wins
  TempFolder folder;
  GameState state;
  ASSERT_EQ(readMapFile(state, folder.write("m.ufm", map.bytes())), "");
  // placeStarts copies each seat's start cell into the hero, base, destination, previous and
  // turn-start positions, as checked here for seat 0.
  placeStarts(state);
  EXPECT_EQ(state.heroX[0], 12);
  EXPECT_EQ(state.baseX[0], 12);
  EXPECT_EQ(state.destX[0], 12);
  EXPECT_EQ(state.prevX[0], 12);
  EXPECT_EQ(state.turnStartX[0], 12);
  EXPECT_EQ(state.heroY[0], 5);
  EXPECT_EQ(state.baseY[0], 5);
  EXPECT_EQ(state.destY[0], 5);
  EXPECT_EQ(state.prevY[0], 5);
  EXPECT_EQ(state.turnStartY[0], 5);
  // (40, 2) comes before (3, 20) in row-major order, so the later cell is the one kept.
  EXPECT_EQ(state.heroX[1], 3);
  EXPECT_EQ(state.heroY[1], 20);
  EXPECT_EQ(state.baseX[1], 3);
  EXPECT_EQ(state.baseY[1], 20);
}

// The world is filled directly rather than read from a file, so placeStarts runs on a map that
// holds only seat 0's start.
TEST(MapFileTest, PlaceStartsLeavesASeatWithoutStartCodeWhereItWas) {
  GameState state;
  state.worldMap.fill(std::string(mapRowLength, '0'));
  setCell(state.worldMap, 4, 0, "18");
  setCell(state.worldMap, 5, 0, "8 "); // no start code
  placeStarts(state);
  EXPECT_EQ(state.heroX[0], 4);
  // Seat 3 finds no code 21 and keeps the zero coordinates of a default state.
  EXPECT_EQ(state.heroX[3], 0);
  EXPECT_EQ(state.heroY[3], 0);
  EXPECT_EQ(state.baseX[3], 0);
}

// 1000 bytes past the last of the 1296 records, a partial record included, leave the map valid.
TEST(MapFileTest, ExtraBytesAfterTheLastRecordAreIgnored) {
  auto bytes = MapFixture().bytes();
  bytes.resize(bytes.size() + 1000, 0xAB);
  EXPECT_EQ(decodeMapFile(bytes, "big.ufm").error, "");
}

TEST(MapFileTest, BadMapsAreRefusedWithTheirMessageAndTheStateUnchanged) {
  // Overwrites the start of a record with the given bytes; number counts from 1, so record n
  // begins at byte (n - 1) * 128.
  auto withRecord = [](std::size_t number, Bytes record) {
    auto bytes = MapFixture().bytes();
    std::copy(record.begin(), record.end(), bytes.begin() + (number - 1) * 128);
    return bytes;
  };
  MapFixture noRedStart;
  noRedStart.set(2, 1, "00");
  auto shortMap = MapFixture().bytes();
  // 1295 whole records and 127 bytes of the next: a partial record is not counted, so the message
  // says 1295.
  shortMap.resize(1295 * 128 + 127);
  const struct {
    const char *name;
    Bytes bytes;
    const char *message;
  } cases[] = {
      {"empty.ufm",
       {},
       "The map \"empty.ufm\" cannot be played: it holds 0 of the 1296 cells a map needs."},
      {"short.ufm", shortMap,
       "The map \"short.ufm\" cannot be played: it holds 1295 of the 1296 cells a map needs."},
      {"letters.ufm", withRecord(50, {2, 0, 'a', 'b'}),
       "The map \"letters.ufm\" cannot be played: the cell in row 2, column 2 is not a tile code "
       "of one or two digits."},
      {"blank.ufm", withRecord(1, {2, 0, '1', ' '}),
       "The map \"blank.ufm\" cannot be played: the cell in row 1, column 1 is not a tile code of "
       "one or two digits."},
      {"empty-text.ufm", withRecord(1296, {0, 0}),
       "The map \"empty-text.ufm\" cannot be played: the cell in row 27, column 48 is not a tile "
       "code of one or two digits."},
      {"long.ufm", withRecord(7, {0xFF, 0xFF, '1', '2'}),
       "The map \"long.ufm\" cannot be played: the cell in row 1, column 7 is not a tile code of "
       "one or two digits."},
      {"nostart.ufm", noRedStart.bytes(),
       "The map \"nostart.ufm\" cannot be played: it has no start for player 1 (code 18)."},
  };
  TempFolder folder;
  for (const auto &c : cases) {
    GameState state;
    // Values no read of a map would leave, so the comparison after a refused read shows that
    // nothing was written.
    state.worldMap[0] = "kept";
    state.heroY[0] = 9;
    const GameState before = state;
    EXPECT_EQ(readMapFile(state, folder.write(c.name, c.bytes)), c.message);
    // Each refusal, a check of the starts included, comes before any field of the state is
    // changed.
    EXPECT_EQ(state, before) << c.name;
  }
  GameState state;
  EXPECT_EQ(readMapFile(state, folder.path() / "missing.ufm"),
            "The map \"missing.ufm\" cannot be opened.");
  // Opening a folder where a map belongs is refused with a message of its own, naming only the
  // folder's last part.
  EXPECT_EQ(readMapFile(state, folder.path()),
            "The map \"" + folder.path().filename().string() + "\" is a folder, not a file.");
  // The failed opens left the state equal to a default one.
  EXPECT_EQ(state, GameState());
}

// The source is text: a comment line starting with #, a blank line, then one line per row of codes
// separated by blanks.
TEST(MapSourceTest, ASourceCompilesToTheSameCodes) {
  std::string source = "# a test map\n\n";
  for (int y = 0; y < mapRows; ++y) {
    for (int x = 0; x < mapColumns; ++x) {
      std::string code = "00";
      if (y == 3 && x < 4) {
        code = std::to_string(18 + x);
      }
      if (y == 4 && x == 0) {
        code = "7";
      }
      source += code + (x + 1 < mapColumns ? " " : "\n");
    }
  }
  const auto parsed = parseMapSource(source);
  ASSERT_EQ(parsed.error, "");
  // Row 3 holds the starts 18 to 21 in columns 0 to 3, so index 3 * 48 + 2 holds 18 + 2, that is
  // "20".
  EXPECT_EQ(parsed.codes[3 * 48 + 2], "20");
  // The parsed code keeps its single character; only the map file's rows pad it to "7 ", as the
  // decode below shows.
  EXPECT_EQ(parsed.codes[4 * 48], "7");
  const auto decoded = decodeMapFile(encodeMapFile(parsed.codes), "x.ufm");
  EXPECT_EQ(decoded.error, "");
  EXPECT_EQ(cellCode(decoded.contents.rows, 0, 4), "7 ");
}

// What the map editor writes: every shipped map's codes, one-character codes and a comment of
// several lines (an empty one among them) come back from the source unchanged.
TEST(MapSourceTest, AWrittenSourceReadsBackToTheSameCodes) {
  std::vector<std::array<std::string, mapRecordCount>> maps;
  // Every entry of the shipped maps folder is read as a map, the extension not checked, with
  // records taken straight from the bytes.
  for (const auto &entry : fs::directory_iterator(UDDERFALL_MAPS)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::array<std::string, mapRecordCount> codes;
    for (std::size_t i = 0; i < mapRecordCount; ++i) {
      // Record i + 1 holds cell i; a record that is no readable text becomes an empty code.
      codes[i] = records::readText(records::record(bytes, i + 1)).value_or("");
    }
    maps.push_back(codes);
  }
  ASSERT_FALSE(maps.empty());
  // Cell 100 of the first map gets a one-character code, so the round trip covers that case too.
  maps.front()[100] = "7";
  for (const auto &codes : maps) {
    // Each line of the comment becomes a line starting with "#", the empty one a "#" alone, and a
    // "#" inside a line stays part of its text.
    const std::string source = formatMapSource(codes, "Twin Lakes\n\nTwo lakes, # and a hill.");
    // The header ends with a blank line before the first row of codes.
    const std::string header = "# Twin Lakes\n#\n# Two lakes, # and a hill.\n\n";
    EXPECT_EQ(source.substr(0, header.size()), header);
    const auto parsed = parseMapSource(source);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.codes, codes);
  }
}

TEST(MapSourceTest, BadSourcesNameTheLineAndColumn) {
  // Builds a source of the given size whose first row holds the starts 18 to 21, with one code put
  // at row 3, column 5 when patchAt3x5 is not empty.
  auto grid = [](int rows, int columns, const std::string &patchAt3x5) {
    std::string source = "# title\n";
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < columns; ++x) {
        std::string code = "00";
        if (y == 0 && x < 4) {
          code = std::to_string(18 + x);
        }
        if (y == 3 && x == 5 && !patchAt3x5.empty()) {
          code = patchAt3x5;
        }
        source += code + (x + 1 < columns ? " " : "\n");
      }
    }
    return source;
  };
  const struct {
    std::string source;
    std::string error;
  } cases[] = {
      {grid(27, 48, "17"), "line 5, column 6: \"17\" is no tile code of a map"},
      {grid(27, 48, "55"), "line 5, column 6: \"55\" is no tile code of a map"},
      {grid(27, 48, "x1"), "line 5, column 6: \"x1\" is no tile code of a map"},
      {grid(27, 48, "007"), "line 5, column 6: \"007\" is no tile code of a map"},
      // more digits than an int holds: refused like any long text, without reading its value
      {grid(27, 48, "99999999999999999999"),
       "line 5, column 6: \"99999999999999999999\" is no tile code of a map"},
      {grid(27, 48, "19"), "line 5, column 6: a second start 19 (the first is on line 2)"},
      {grid(27, 47, ""), "line 2, column 48: the row has 47 of 48 cells"},
      {grid(27, 49, ""), "line 2, column 49: a row has only 48 cells"},
      {grid(26, 48, ""), "line 28, column 1: the map has 26 of 27 rows"},
      {grid(28, 48, ""), "line 29, column 1: a map has only 27 rows"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(parseMapSource(c.source).error, c.error);
  }
}

// Every shipped map must load, and the maps together must use each tile value from 0 to
// tile::lastPictured, all but tile::unexplored, which no map may hold.
TEST(ShippedMapsTest, EveryShippedMapLoadsAndTogetherTheyUseEveryTile) {
  std::set<int> used;
  int maps = 0;
  for (const auto &entry : fs::directory_iterator(UDDERFALL_MAPS)) {
    // Only files ending in .ufm count as maps here, unlike the source round trip above.
    if (entry.path().extension() != ".ufm") {
      continue;
    }
    ++maps;
    GameState state;
    ASSERT_EQ(readMapFile(state, entry.path()), "") << entry.path();
    for (int y = 0; y < mapRows; ++y) {
      for (int x = 0; x < mapColumns; ++x) {
        used.insert(cellValue(state.worldMap, x, y));
      }
    }
  }
  // At least three maps must be found, so that an empty or wrong folder does not pass.
  EXPECT_GE(maps, 3);
  for (int value = 0; value <= tile::lastPictured; ++value) {
    EXPECT_EQ(used.count(value), value == tile::unexplored ? 0U : 1U) << "tile " << value;
  }
}

// A game in the middle of play, with every saved field set.
GameState playedGame() {
  GameState state;
  for (int y = 0; y < mapRows; ++y) {
    // Each row starts plain: world rows all "0", explored rows all "1", then one cell on the
    // diagonal gets a code of its own.
    state.worldMap[y] = std::string(mapRowLength, '0');
    state.shownMap[y] = std::string(mapRowLength, '1');
    // Row y gets code y + 20 at column y, so rows 0 to 26 hold codes 20 to 46 and each world row
    // differs from the others.
    setCell(state.worldMap, y, y, twoDigitCode(y + 20));
    setCell(state.shownMap, y, y, "7 ");
  }
  // The kinds differ in case and one is empty, so the round trip must keep each text exactly as
  // written.
  state.playerKind = {"Human", "Computer", "computer", ""};
  state.heroName = {"The Death", "Simply Eric", "Joanna of Arc", "McRonald"};
  state.buildings = {"120000", "123640", "000002", "100000"};
  state.heroArmy = {"0102030405", "0000000000", "1300000000", "0607080910"};
  state.baseArmy = {"0700000000", "1112000000", "0000000000", "0700000001"};
  state.curPlayer = 2;
  state.movesLeft = 7;
  state.orderMovesLeft = 3;
  state.aiStep = 21;
  state.aiStepDone = 1;
  state.aiReserved = 0;
  state.baseOrder = {99, 0, 7, 5};
  // Each seat gets values of its own, so a field read into the wrong seat or the wrong record
  // makes the comparison fail.
  for (int k = 0; k < seatCount; ++k) {
    state.baseX[k] = static_cast<std::int16_t>(3 + 10 * k);
    state.baseY[k] = static_cast<std::int16_t>(2 + 5 * k);
    state.milk[k] = static_cast<std::int16_t>(20 + 100 * k);
    state.heroX[k] = static_cast<std::int16_t>(47 - k);
    state.heroY[k] = static_cast<std::int16_t>(26 - k);
    state.destX[k] = static_cast<std::int16_t>(k);
    state.destY[k] = static_cast<std::int16_t>(k + 1);
    state.prevX[k] = static_cast<std::int16_t>(k + 2);
    state.prevY[k] = static_cast<std::int16_t>(k + 3);
    state.turnStartX[k] = static_cast<std::int16_t>(k + 4);
    state.turnStartY[k] = static_cast<std::int16_t>(k + 5);
    // Mana of seats 0 and 1 (-10 and -9) and hp of seat 0 (-5) are negative, so the file must hold
    // signed values.
    state.mana[k] = static_cast<std::int16_t>(-10 + k);
    state.xp[k] = static_cast<std::int16_t>(85 * k);
    state.level[k] = static_cast<std::int16_t>(k + 1);
    state.lastLevel[k] = static_cast<std::int16_t>(k);
    state.hp[k] = static_cast<std::int16_t>(-5 + 15 * k);
    state.heroLook[k] = static_cast<std::int16_t>(3 + k);
  }
  return state;
}

// The bytes of record number, counting from 1: record 40 covers bytes 39 * 128 to 40 * 128.
Bytes recordOf(const Bytes &file, std::size_t number) {
  return {file.begin() + static_cast<std::ptrdiff_t>((number - 1) * 128),
          file.begin() + static_cast<std::ptrdiff_t>(number * 128)};
}

// A full record of 128 bytes with the given head and zeros after it, for comparing whole records.
Bytes recordStartingWith(Bytes head) {
  head.resize(128, 0);
  return head;
}

TEST(SaveFileTest, RecordsAreByteExact) {
  GameState state = playedGame();
  state.heroName[1] = "Ann";
  state.heroLook = {6, 4, 6, 6};
  // A saved game is 152 records, 152 * 128 = 19456 bytes.
  const auto encoded = encodeSaveFile(state);
  ASSERT_EQ(encoded.error, "");
  ASSERT_EQ(encoded.bytes.size(), 19456U);
  // Record 40 holds the current player, 2, and record 41 the moves left, 7, each as two bytes low
  // first; record 75 holds seat 1's name "Ann" with its length 3; record 102 holds -10 as F6 FF.
  EXPECT_EQ(recordOf(encoded.bytes, 40), recordStartingWith({0x02, 0x00}));
  EXPECT_EQ(recordOf(encoded.bytes, 41), recordStartingWith({0x07, 0x00}));
  EXPECT_EQ(recordOf(encoded.bytes, 75), recordStartingWith({0x03, 0x00, 0x41, 0x6E, 0x6E}));
  // Records 149 and 150 hold the looks of seats 0 and 1, 6 and 4, as a text of length 2 whose two
  // bytes are the number, low byte first.
  EXPECT_EQ(recordOf(encoded.bytes, 149), recordStartingWith({0x02, 0x00, 0x06, 0x00}));
  EXPECT_EQ(recordOf(encoded.bytes, 150), recordStartingWith({0x02, 0x00, 0x04, 0x00}));
  // negative numbers in two's complement, the map rows where their records say
  EXPECT_EQ(recordOf(encoded.bytes, 102), recordStartingWith({0xF6, 0xFF}));
  // Record 1 holds an explored row, whose text length is 96.
  EXPECT_EQ(recordOf(encoded.bytes, 1)[0], 96);
  // Record 122 is world row 0, whose first cell is code 20 from the diagonal; record 148 is row
  // 26, whose diagonal cell lies at its end, so it begins with '0'; byte 2 is the first byte after
  // the length.
  EXPECT_EQ(recordOf(encoded.bytes, 122)[2], '2');
  EXPECT_EQ(recordOf(encoded.bytes, 148)[2], '0');
}

TEST(SaveFileTest, WritingAndReadingGivesBackEverySavedField) {
  TempFolder folder;
  const GameState saved = playedGame();
  // The name is given without its extension; the file written is middle.ufs.
  ASSERT_EQ(writeSaveFile(saved, folder.path(), "middle"), "");
  EXPECT_EQ(fs::file_size(folder.path() / "middle.ufs"), 19456U);

  GameState loaded;
  loaded.pendingSpell = "pyro"; // not in the file: kept as it was
  loaded.mapPath = "/somewhere/plains.ufm";
  loaded.viewX = 12;
  ASSERT_EQ(readSaveFile(loaded, folder.path(), "middle.ufs"), "");
  // The fields the file does not hold come back as they were before the read, so they are set
  // alike in the expected state.
  GameState expected = saved;
  expected.pendingSpell = "pyro";
  expected.mapPath = "/somewhere/plains.ufm";
  expected.viewX = 12;
  EXPECT_EQ(loaded, expected);
}

// Names are written with one byte per character in Latin-1, not in UTF-8.
TEST(SaveFileTest, NamesBeyondAsciiRoundTripInLatin1) {
  TempFolder folder;
  GameState state = playedGame();
  state.heroName = {"Zoë", "Åsa Øberg", "Ünal", "Ōkami 日本"};
  ASSERT_EQ(writeSaveFile(state, folder.path(), "names"), "");
  const auto bytes = folder.read("names.ufs");
  // "Zoë" is three characters and three bytes, ë written as EB; in UTF-8 it would take four.
  EXPECT_EQ(recordOf(bytes, 74), recordStartingWith({3, 0, 'Z', 'o', 0xEB}));
  GameState loaded;
  ASSERT_EQ(readSaveFile(loaded, folder.path(), "names.ufs"), "");
  EXPECT_EQ(loaded.heroName[0], "Zoë");
  EXPECT_EQ(loaded.heroName[1], "Åsa Øberg");
  EXPECT_EQ(loaded.heroName[2], "Ünal");
  EXPECT_EQ(loaded.heroName[3], "?kami ??"); // outside Latin-1
}

// The names in a folder, sorted.
std::vector<std::string> namesIn(const fs::path &folder) {
  // Directory order is not fixed, so the names are sorted before they are compared.
  std::vector<std::string> names;
  for (const auto &entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The maps of the player's own folder and the shipped ones make one list in name order; a name in
// an earlier folder hides the same name in a later one, and each file keeps the folder it was
// found in, so that the map chosen is opened from there.
TEST(FileListTest, FoldersListedTogetherGiveEachNameOnceFromTheEarliestFolder) {
  TempFolder folder;
  const fs::path mine = folder.path() / "mine";
  const fs::path shipped = folder.path() / "shipped";
  // A folder named like a map in the first folder is not listed, so the file of that name in the
  // shipped folder shows instead.
  fs::create_directories(mine / "folder.ufm");
  fs::create_directories(shipped);
  for (const char *name : {"mine/b.ufm", "mine/meadow.ufm", "mine/notes.txt", "shipped/a.ufm",
                           "shipped/meadow.ufm", "shipped/C.UFM", "shipped/folder.ufm"}) {
    // Three bytes are enough: listing and lookup only look at names and kinds of entries, never at
    // contents.
    folder.write(name, Bytes(3, 1));
  }

  // The names are sorted byte by byte, so "C.UFM" comes before "a.ufm", and the pattern matches it
  // whatever the case. The missing folder is skipped yet still counts in the index, so the shipped
  // folder is 2; notes.txt does not match.
  EXPECT_EQ(files::listFilesAcross({mine, folder.path() / "missing", shipped}, "*.ufm"),
            (std::vector<files::FoundFile>{
                {"C.UFM", 2}, {"a.ufm", 2}, {"b.ufm", 0}, {"folder.ufm", 2}, {"meadow.ufm", 0}}));
  // With the folders swapped, meadow.ufm comes from the shipped folder, now index 0.
  EXPECT_EQ(files::listFilesAcross({shipped, mine}, "*.ufm")[4],
            (files::FoundFile{"meadow.ufm", 0}));
  EXPECT_TRUE(files::listFilesAcross({}, "*.ufm").empty());

  const struct {
    const char *name;
    std::optional<fs::path> found;
  } lookups[] = {{"meadow.ufm", mine / "meadow.ufm"},
                 {"a.ufm", shipped / "a.ufm"},
                 {"folder.ufm", shipped / "folder.ufm"}, // a folder of that name is no map
                 {"gone.ufm", std::nullopt}};
  for (const auto &lookup : lookups) {
    // findFile gives the path in the earliest folder that holds a file of that name, and nothing
    // when no folder does.
    EXPECT_EQ(files::findFile({mine, shipped}, lookup.name), lookup.found) << lookup.name;
  }
}

TEST(SaveFileTest, PlainNamesAreValidAndReplaceAnOlderSave) {
  TempFolder folder;
  // A longer file of the same name, which the save must replace whole.
  folder.write("file name.ufs", Bytes(30000, 0x55));
  const GameState state = playedGame();
  // The folder save does not exist yet and is created by the save.
  ASSERT_EQ(writeSaveFile(state, folder.path() / "save", "file name"), "");
  ASSERT_EQ(writeSaveFile(state, folder.path(), "file name"), "");
  // An empty name gives the file ".ufs".
  ASSERT_EQ(writeSaveFile(state, folder.path(), ""), "");
  // the files of "." and "..", "..ufs" and "...ufs", are plain files of the folder
  ASSERT_EQ(writeSaveFile(state, folder.path(), "."), "");
  ASSERT_EQ(writeSaveFile(state, folder.path(), ".."), "");
  EXPECT_EQ(fs::file_size(folder.path() / "..ufs"), 19456U);
  EXPECT_EQ(fs::file_size(folder.path() / "...ufs"), 19456U);
  // 243 characters plus the four of ".ufs" make 247.
  ASSERT_EQ(writeSaveFile(state, folder.path(), std::string(243, 'n')), ""); // the longest name
  EXPECT_EQ(fs::file_size(folder.path() / "file name.ufs"), 19456U);
  EXPECT_EQ(fs::file_size(folder.path() / ".ufs"), 19456U);
  EXPECT_TRUE(fs::exists(folder.path() / "save" / "file name.ufs")); // folder created
  // Only the saves and the created folder are left: the planted file was replaced and the save
  // leaves no temporary name behind.
  EXPECT_EQ(namesIn(folder.path()),
            (std::vector<std::string>{"...ufs", "..ufs", ".ufs", "file name.ufs",
                                      std::string(243, 'n') + ".ufs", "save"}))
      << "no temporary file is left";
}

TEST(SaveFileTest, ASaveFollowsNoLinkPlantedBesideItAndLeavesNoStrayFile) {
  TempFolder folder;
  const fs::path outside = folder.write("outside", Bytes(5, 9));
  fs::create_directory(folder.path() / "save");
  // links at the temporary names the save has ever used or might use
  for (const char *planted : {"game.ufs.writing", "game.ufs.tmp", "game.ufs~"}) {
    // Each link points at a file outside the save folder, whose bytes must come through the save
    // unchanged.
    fs::create_symlink(outside, folder.path() / "save" / planted);
  }
  // The save succeeds with all three links in place.
  ASSERT_EQ(writeSaveFile(playedGame(), folder.path() / "save", "game"), "");
  // The file the links point to still holds its five bytes, so the save wrote through none of
  // them.
  EXPECT_EQ(folder.read("outside"), Bytes(5, 9));
  EXPECT_EQ(fs::file_size(folder.path() / "save" / "game.ufs"), 19456U);
  // The links stay where they were; the only new name is game.ufs itself.
  EXPECT_EQ(
      namesIn(folder.path() / "save"),
      (std::vector<std::string>{"game.ufs", "game.ufs.tmp", "game.ufs.writing", "game.ufs~"}));

  // a save that fails at its last step leaves the folder as it was
  fs::create_directories(folder.path() / "save" / "blocked.ufs" / "inside");
  // blocked.ufs is a folder that holds another folder, so the final step of putting the file in
  // its place fails.
  const auto before = namesIn(folder.path() / "save");
  // The message names the file, the folder it belongs in and the system's reason in brackets.
  EXPECT_EQ(writeSaveFile(playedGame(), folder.path() / "save", "blocked"),
            "\"blocked.ufs\" cannot be written: a folder of the same name stands in its place in "
            "\"" +
                (folder.path() / "save").string() + "\" (Is a directory).");
  // A failed save leaves the folder's names exactly as they were before it.
  EXPECT_EQ(namesIn(folder.path() / "save"), before);
}

TEST(SaveFileTest, HostileNamesAndLongTextsAreRefusedAndNothingIsWritten) {
  TempFolder folder;
  folder.write("keep.ufs", Bytes(10, 1));
  GameState longName = playedGame();
  // 127 characters is one more than a hero's name may hold.
  longName.heroName[2] = std::string(127, 'x');
  const struct {
    std::string name;
    GameState state;
    std::string message;
  } cases[] = {
      {"../escape", playedGame(),
       "\"../escape\" is not a plain file name; the game was not saved. Use a name without / or "
       "\\."},
      {"a/b", playedGame(),
       "\"a/b\" is not a plain file name; the game was not saved. Use a name without / or \\."},
      {"..\\up", playedGame(),
       "\"..\\up\" is not a plain file name; the game was not saved. Use a name without / or \\."},
      {"bell\a", playedGame(),
       "The name holds a control character (code 7); the game was not saved. Use a name without "
       "control characters."},
      {"tab\tbed", playedGame(),
       "The name holds a control character (code 9); the game was not saved. Use a name without "
       "control characters."},
      {"rub\x7F", playedGame(),
       "The name holds a control character (code 127); the game was not saved. Use a name "
       "without control characters."},
      {std::string(300, 'n'), playedGame(), "The name is too long; the game was not saved."},
      {std::string(244, 'n'), playedGame(), "The name is too long; the game was not saved."},
      {"keep", longName, "The game cannot be saved: a hero's name is longer than 126 characters."},
  };
  // Each case is refused with its own message before anything is written.
  for (const auto &c : cases) {
    EXPECT_EQ(writeSaveFile(c.state, folder.path(), c.name), c.message);
  }
  // Only keep.ufs may be in the folder: no refused save left a file, temporary or other.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto &entry : fs::directory_iterator(folder.path())) {
    ++files;
  }
  EXPECT_EQ(files, 1U);
  EXPECT_EQ(folder.read("keep.ufs"), Bytes(10, 1));
  // The name ../escape would have put its file in the parent of the test's folder.
  EXPECT_FALSE(fs::exists(folder.path().parent_path() / "escape.ufs"));
}

TEST(SaveFileTest, AGameItsOwnLoadingWouldRefuseIsNotSaved) {
  // The spoiling functions are lambdas without captures, so each converts to a plain function
  // pointer.
  const struct {
    const char *what;
    void (*spoil)(GameState &);
    const char *message;
  } cases[] = {
      {"a hero off the map", [](GameState &s) { s.heroX[2] = 48; },
       "a hero's column is out of range (48)"},
      {"a destination above the map", [](GameState &s) { s.destY[0] = -1; },
       "a hero's destination is out of range (-1)"},
      {"a fifth seat", [](GameState &s) { s.curPlayer = 4; },
       "the current player is out of range (4)"},
      {"an unknown order", [](GameState &s) { s.baseOrder[1] = 8; },
       "a base's order is unknown (8)"},
      {"an unknown look", [](GameState &s) { s.heroLook[3] = 7; },
       "a hero's picture is unknown (7)"},
      {"five building counters", [](GameState &s) { s.buildings[0] = "12000"; },
       "a base's buildings is damaged"},
      {"a unit without a picture", [](GameState &s) { s.baseArmy[1] = "0014000000"; },
       "a base's army is damaged"},
      {"a letter in the map", [](GameState &s) { s.worldMap[3][7] = 'x'; },
       "a row of the map is damaged"},
      {"a short explored row", [](GameState &s) { s.shownMap[0].pop_back(); },
       "a row of the explored map is damaged"},
  };
  TempFolder folder;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    GameState state = playedGame();
    c.spoil(state);
    // A save runs the checks the loader runs and refuses a state that would not load, with the
    // same wording.
    EXPECT_EQ(writeSaveFile(state, folder.path(), "spoilt"),
              "The game cannot be saved: " + std::string(c.message) + ".");
    // A refused save leaves no file behind under the name it was given.
    EXPECT_FALSE(fs::exists(folder.path() / "spoilt.ufs"));
  }
  // and whatever is saved loads
  ASSERT_EQ(writeSaveFile(playedGame(), folder.path(), "sound"), "");
  GameState loaded;
  EXPECT_EQ(readSaveFile(loaded, folder.path(), "sound.ufs"), "");
}

TEST(SaveFileTest, BadSavesAreRefusedWithTheirMessageAndTheStateUnchanged) {
  const auto good = encodeSaveFile(playedGame()).bytes;
  // Copies a spoiled head over the start of one record of a good file, record numbers counting
  // from 1.
  auto patched = [&](std::size_t number, Bytes head) {
    auto bytes = good;
    std::copy(head.begin(), head.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>((number - 1) * 128));
    return bytes;
  };
  // A text record's head: the length in the first byte, a zero high byte, then the characters;
  // only texts under 256 characters fit.
  auto text = [](const std::string &t) {
    Bytes head(2 + t.size(), 0);
    head[0] = static_cast<std::uint8_t>(t.size());
    std::copy(t.begin(), t.end(), head.begin() + 2);
    return head;
  };
  Bytes shortFile = good;
  // 151 whole records and 100 bytes of the next: only the 151 whole ones count.
  shortFile.resize(151 * 128 + 100);
  Bytes extended = good;
  // 40 000 bytes is more than the 19 456 a save needs; the extra bytes are not read, as the read
  // of long.ufs below shows.
  extended.resize(40000, 7);
  const struct {
    const char *name;
    Bytes bytes;
    std::string message;
  } cases[] = {
      {"empty.ufs", {}, "it holds 0 of the 152 records of a saved game."},
      {"short.ufs", shortFile, "it holds 151 of the 152 records of a saved game."},
      {"row.ufs", patched(3, text(std::string(95, '0'))),
       "record 3, a row of the explored map is damaged."},
      {"rowchars.ufs", patched(130, text(std::string(94, '0') + "x0")),
       "record 130, a row of the map is damaged."},
      {"tile.ufs", patched(130, text(std::string(94, '0') + "77")),
       "record 130, a row of the map is damaged."},
      {"unexplored.ufs", patched(130, text(std::string(94, '0') + "17")),
       "record 130, a row of the map is damaged."},
      {"exploredtile.ufs", patched(3, text(std::string(94, '0') + "55")),
       "record 3, a row of the explored map is damaged."},
      {"length.ufs", patched(74, {200, 0, 'A'}),
       "record 74, a hero's name is longer than its record."},
      {"army.ufs", patched(54, text("07000000AA")), "record 54, a hero's army is damaged."},
      {"unit.ufs", patched(58, text("9900000000")), "record 58, a base's army is damaged."},
      {"shortarmy.ufs", patched(55, text("0700")), "record 55, a hero's army is damaged."},
      {"buildings.ufs", patched(46, text("00000x")), "record 46, a base's buildings is damaged."},
      {"seat.ufs", patched(40, {4, 0}), "record 40, the current player is out of range (4)."},
      {"column.ufs", patched(66, {48, 0}), "record 66, a hero's column is out of range (48)."},
      {"row27.ufs", patched(37, {27, 0}), "record 37, a base row is out of range (27)."},
      {"negative.ufs", patched(82, {0xFF, 0xFF}),
       "record 82, a hero's destination is out of range (-1)."},
      {"order.ufs", patched(51, {8, 0}), "record 51, a base's order is unknown (8)."},
      {"look.ufs", patched(150, {2, 0, 7, 0}), "record 150, a hero's picture is unknown (7)."},
      {"tag.ufs", patched(152, {3, 0, 6, 0}), "record 152, a hero's picture is damaged."},
  };
  TempFolder folder;
  for (const auto &c : cases) {
    // The state is marked before each read, so any field a refused read had changed would show in
    // the comparison.
    GameState state = playedGame();
    state.heroName[0] = "before";
    const GameState before = state;
    folder.write(c.name, c.bytes);
    // Each message names the file and, for damage, the number of the first record found to be
    // wrong.
    EXPECT_EQ(readSaveFile(state, folder.path(), c.name),
              "The saved game \"" + std::string(c.name) + "\" cannot be loaded: " + c.message);
    EXPECT_EQ(state, before) << c.name;
  }
  GameState state;
  folder.write("long.ufs", extended);
  EXPECT_EQ(readSaveFile(state, folder.path(), "long.ufs"), "");
  EXPECT_EQ(readSaveFile(state, folder.path(), "gone.ufs"),
            "The saved game \"gone.ufs\" cannot be opened.");
  // A name that leaves the folder is refused before the file is opened.
  EXPECT_EQ(readSaveFile(state, folder.path(), "../x.ufs"),
            "The saved game \"../x.ufs\" cannot be loaded: it is not a plain file name.");
}

// Runs a call that opens `fifo` and tells whether it returned without waiting. A call still
// waiting after five seconds is woken by a writer opening the pipe, so that the test ends.
template <typename Call> bool returnsWithoutWaiting(const fs::path &fifo, Call call) {
  // The call runs on its own thread, so the test can stop waiting for it after five seconds.
  auto done = std::async(std::launch::async, call);
  if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
    return true;
  }
  // Opening the write end with O_NONBLOCK succeeds while a reader is blocked opening the pipe, and
  // that open lets the reader go on.
  const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  ::close(writer);
  // Waits for the call to end before returning, so it is done before the test's locals it refers
  // to go away.
  done.wait();
  return false;
}

// A named pipe put where a map or a saved game belongs would keep the game waiting for ever,
// with no window: it is refused at once, as what it is.
TEST(FileSafetyTest, ANamedPipeWhereAFileBelongsIsRefusedWithoutWaiting) {
  TempFolder folder;
  for (const char *name : {"pipe.ufm", "pipe.ufs"}) {
    // Both pipes are made with owner read and write only; the test stops if either cannot be made.
    ASSERT_EQ(::mkfifo((folder.path() / name).c_str(), 0600), 0);
  }
  std::string mapMessage;
  std::string saveMessage;
  GameState state;
  EXPECT_TRUE(returnsWithoutWaiting(folder.path() / "pipe.ufm", [&] {
    mapMessage = readMapFile(state, folder.path() / "pipe.ufm");
  }));
  EXPECT_TRUE(returnsWithoutWaiting(folder.path() / "pipe.ufs", [&] {
    saveMessage = readSaveFile(state, folder.path(), "pipe.ufs");
  }));
  EXPECT_EQ(mapMessage, "The map \"pipe.ufm\" is a named pipe, not a file.");
  EXPECT_EQ(saveMessage, "The saved game \"pipe.ufs\" is a named pipe, not a file.");
  // Both refusals left the state as a default one.
  EXPECT_EQ(state, GameState());
  // nor is a pipe listed among the saved games
  EXPECT_TRUE(files::listFiles(folder.path(), "*.ufs").empty());
}

// A save folder that cannot be made says why, naming what stands in the way.
TEST(FileSafetyTest, ASaveFolderThatCannotBeMadeSaysWhatStandsInItsWay) {
  TempFolder folder;
  // A link to a name that does not exist, a plain file and a named pipe, each standing where a
  // save folder should be made.
  fs::create_symlink(folder.path() / "gone", folder.path() / "dangling");
  folder.write("file", Bytes(1, 1));
  ASSERT_EQ(::mkfifo((folder.path() / "pipe").c_str(), 0600), 0);
  const auto quoted = [&folder](const char *name) {
    return "\"" + (folder.path() / name).string() + "\"";
  };
  const struct {
    fs::path saveFolder;
    std::string why;
  } cases[] = {
      {folder.path() / "dangling",
       quoted("dangling") + " is a link to " + quoted("gone") + ", which is not there"},
      {folder.path() / "file", quoted("file") + " is a file, not a folder"},
      {folder.path() / "file" / "save", quoted("file") + " is a file, not a folder"},
      {folder.path() / "pipe" / "save", quoted("pipe") + " is a named pipe, not a folder"},
  };
  for (const auto &c : cases) {
    // makeFolder returns the reason the folder cannot be made, naming the entry that stands in the
    // way, even when it is a parent of the folder asked for.
    EXPECT_EQ(files::makeFolder(c.saveFolder), c.why);
    // The save puts the same reason into its own message, so the player learns what stands in the
    // way.
    EXPECT_EQ(writeSaveFile(playedGame(), c.saveFolder, "game"),
              "\"game.ufs\" cannot be written: " + c.why + ".");
  }
}

// The temporary files in a folder: the game's own, and those named like them.
std::vector<std::string> temporaryNamesIn(const fs::path &folder) {
  // Any name holding a "~" counts, so the game's own temporary files and the player's files named
  // like them are both found.
  std::vector<std::string> names = namesIn(folder);
  // erase_if drops each name without a "~".
  std::erase_if(names, [](const std::string &name) { return name.find("~") == name.npos; });
  return names;
}

// Saves killed part-way lose nothing and leave their temporary files, which the next save sweeps
// once they are old enough to belong to no save still running; a player's file is never swept,
// whatever its name.
TEST(InterruptedSaveTest, AKilledSaveLosesNothingAndItsTemporaryFileGoesAtTheNextSave) {
  TempFolder folder;
  const fs::path save = folder.path() / "save";
  const GameState game = playedGame();
  // A complete game.ufs exists before the first kill, so each later read must find either it or a
  // complete newer one.
  ASSERT_EQ(writeSaveFile(game, save, "game"), "");
  // Seeded from the test run's seed, so a run that fails can be repeated with the same sleeps.
  std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
  std::size_t leftBehind = 0;
  int kills = 0;
  // Stops after 400 kills, or once three temporary files are left, which is enough to test the
  // sweep.
  for (; kills < 400 && leftBehind < 3; ++kills) {
    // A forked child saves in a loop until it is killed, so a kill can land at any step of a save.
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
      for (;;) {
        // the child saves until it is killed; a failed save only means another try
        static_cast<void>(writeSaveFile(game, save, "game"));
      }
    }
    // A random wait of 0.5 to 4.5 milliseconds, so the kills fall at different points of the save.
    std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 4000));
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    GameState loaded;
    // After every kill game.ufs still loads: a killed save never leaves it half written.
    ASSERT_EQ(readSaveFile(loaded, save, "game.ufs"), "") << "after kill " << kills;
    // A kill part-way leaves its temporary file, which the sweep below must remove.
    leftBehind = temporaryNamesIn(save).size();
  }
  // The test needs at least one kill to have caught a save part-way, or the sweep below checks
  // nothing.
  ASSERT_GT(leftBehind, 0U) << "no kill caught a save part-way";
  RecordProperty("kills", kills);
  RecordProperty("temporaryFilesLeft", static_cast<int>(leftBehind));

  // files of the player's, named almost as the game names its own, and as old
  const fs::path outside = folder.write("outside", Bytes(2, 7));
  // Names like the game's temporary files but not of the same form; they must survive every sweep,
  // whatever their age.
  for (const char *name :
       {"game.ufs~abcdef", ".game.ufs~abcde", ".game.ufs~ABCDEF", ".game.ufs~abcdefg"}) {
    folder.write("save/" + std::string(name), Bytes(1, 1));
  }
  fs::create_directory(save / ".folder~abcdef");
  fs::create_symlink(outside, save / ".link.ufs~abcdef");
  // a save still running in another game is young, and stays
  ASSERT_EQ(writeSaveFile(game, save, "game"), "");
  // The temporary files left by the killed saves are younger than temporaryFileAge, so this save
  // keeps them, along with the six planted entries.
  EXPECT_EQ(temporaryNamesIn(save).size(), leftBehind + 6);

  // A minute older than temporaryFileAge, so the sweep takes every temporary file of the game's
  // own.
  const auto old =
      fs::file_time_type::clock::now() - files::temporaryFileAge - std::chrono::minutes(1);
  for (const fs::directory_entry &entry : fs::directory_iterator(save)) {
    // Links are skipped, since setting their time would set the time of the outside file they
    // point to.
    if (!entry.is_symlink()) {
      fs::last_write_time(entry.path(), old);
    }
  }
  // This save sweeps the files left by the killed saves and keeps the six planted entries.
  ASSERT_EQ(writeSaveFile(game, save, "game"), "");
  EXPECT_EQ(temporaryNamesIn(save),
            (std::vector<std::string>{".folder~abcdef", ".game.ufs~ABCDEF", ".game.ufs~abcde",
                                      ".game.ufs~abcdefg", ".link.ufs~abcdef", "game.ufs~abcdef"}));
  // The sweep neither followed nor removed the link, so the outside file keeps its bytes.
  EXPECT_EQ(folder.read("outside"), Bytes(2, 7));
  GameState loaded;
  // The save that swept still wrote a game that loads.
  EXPECT_EQ(readSaveFile(loaded, save, "game.ufs"), "");
}

// Folders listed together cost about what listing them one by one costs, whatever the number of
// files: 10 000 saved games listed across two folders, against the same folder listed alone.
TEST(FileListTest, ListingFoldersTogetherGrowsNoFasterThanListingThem) {
  TempFolder folder;
  const fs::path many = folder.path() / "many";
  fs::create_directory(many);
  // 10 000 empty files, enough that time spent on each name outweighs the reading of the folder.
  for (int i = 0; i < 10000; ++i) {
    const std::string name = "game " + std::to_string(i) + ".ufs";
    ::close(::open((many / name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  }
  using Clock = std::chrono::steady_clock;
  const auto timed = [](auto list) {
    const auto start = Clock::now();
    list();
    return Clock::now() - start;
  };
  // the best of several runs of each, taken by turns, so that a machine busy for a while weighs
  // on both alike
  auto alone = Clock::duration::max();
  auto together = Clock::duration::max();
  // Seven runs of each, each followed by the other, and the shortest time of each is kept.
  for (int run = 0; run < 7; ++run) {
    alone =
        std::min(alone, timed([&] { EXPECT_EQ(files::listFiles(many, "*.ufs").size(), 10000U); }));
    together = std::min(
        together, timed([&] {
          // The folder listed twice and a missing folder between: each name counts once, so the
          // list still holds 10 000 names.
          EXPECT_EQ(files::listFilesAcross({many, folder.path() / "missing", many}, "*.ufs").size(),
                    10000U);
        }));
  }
  // twice the folder read, plus the merge; the old check of each name against every name found
  // before it took twenty times as long
  const auto seconds = [](Clock::duration time) {
    // Converts a duration to seconds for the message printed when the check fails.
    return std::chrono::duration<double>(time).count();
  };
  // Listing together reads the folder twice and merges the names, which stays well under eight
  // times listing it once.
  EXPECT_LT(together, 8 * alone) << seconds(together) << " s together, " << seconds(alone)
                                 << " s alone";
}

} // namespace
} // namespace udderfall
