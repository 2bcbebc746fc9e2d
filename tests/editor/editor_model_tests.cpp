/*
 * Tests the map editor's model without any window. Painting tools turn a drag into an Edit that
 * applyEdit plays and revertEdit undoes, and mergeInto folds several edits into one stroke. With
 * the auto flag, painting also picks shore and bridge pieces. Other tests cover saving and opening
 * maps, the map checks and their command-line wrapper, computer-played test games run on threads
 * and summarized into findings, and the tile palette. Most cases start from blankMap or
 * paintSampleMap and change a few cells through at.
 */
#include "check_command.h"
#include "computer_test.h"
#include "files/map_source.h"
#include "map_check.h"
#include "map_checks.h"
#include "sample_map.h"
#include "state/codes.h"
#include "tiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>

namespace udderfall::editor {
namespace {

namespace fs = std::filesystem;

std::string &at(MapCodes &codes, int x, int y) {
  // Returns a reference, so tests can write a code into a cell directly.
  return codes[static_cast<std::size_t>(cellIndex(x, y))];
}

// The map drawn as rows of values, for a readable failure.
std::string region(const MapCodes &codes, Cell from, Cell to) {
  // Both corners are included. Values in a row are split by spaces, and each row ends in a
  // newline, for example "7 3 3\n6 2 2\n".
  std::string text;
  for (int y = from.y; y <= to.y; ++y) {
    for (int x = from.x; x <= to.x; ++x) {
      text += std::to_string(valueAt(codes, x, y)) + (x < to.x ? " " : "\n");
    }
  }
  return text;
}

TEST(PaintingTest, EachToolChangesItsCellsAndUndoRestoresThem) {
  MapCodes codes = blankMap();
  at(codes, 10, 10) = "01";
  // The other three forest cells touch side by side, so a flood started on (11, 10) reaches all
  // four.
  at(codes, 11, 11) = "01"; // joined to (10, 10) only corner to corner
  at(codes, 11, 10) = "01";
  at(codes, 12, 10) = "01";
  struct Case {
    Tool tool;
    Cell from, to;
    std::vector<Cell> changed;
  };
  const Case cases[] = {
      {Tool::brush, {3, 4}, {3, 4}, {{3, 4}}},
      // a rectangle spans the two cells whichever way it is dragged
      {Tool::rectangle, {2, 2}, {1, 1}, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}},
      {Tool::flood, {11, 10}, {11, 10}, {{10, 10}, {11, 10}, {12, 10}, {11, 11}}},
  };
  for (const Case &c : cases) {
    // Each case paints a fresh copy, so one tool's edit does not carry into the next case.
    MapCodes painted = codes;
    const Edit edit = paint(painted, c.tool, c.from, c.to, "41", false);
    applyEdit(painted, edit);
    int changed = 0;
    // Counts every cell that differs from the starting map, so the tool changed exactly its listed
    // cells and nothing else.
    for (int cell = 0; cell < static_cast<int>(mapRecordCount); ++cell) {
      changed += painted[static_cast<std::size_t>(cell)] != codes[static_cast<std::size_t>(cell)];
    }
    EXPECT_EQ(changed, static_cast<int>(c.changed.size())) << static_cast<int>(c.tool);
    for (const Cell cell : c.changed) {
      EXPECT_EQ(valueAt(painted, cell.x, cell.y), 41) << cell.x << "," << cell.y;
    }
    // Undoing must give back the starting map exactly.
    revertEdit(painted, edit);
    EXPECT_EQ(painted, codes);
  }
  // the flood keeps to what it started on: the grass all round is not forest
  MapCodes flooded = codes;
  // A flood from (0, 0) covers grass as far as the opposite corner (47, 26) but leaves the forest
  // cell (11, 11) at 1.
  applyEdit(flooded, paint(flooded, Tool::flood, {0, 0}, {0, 0}, "16", false));
  EXPECT_EQ(valueAt(flooded, 47, 26), 16);
  EXPECT_EQ(valueAt(flooded, 11, 11), 1);
}

TEST(PaintingTest, AStrokeIsUndoneAsOneAndPaintingTheSameTileChangesNothing) {
  const MapCodes blank = blankMap();
  MapCodes codes = blank;
  Edit stroke;
  // (1, 1) is painted twice with "15", so the third step changes nothing.
  for (const Cell cell : {Cell{1, 1}, Cell{2, 1}, Cell{1, 1}}) {
    const Edit step = paint(codes, Tool::brush, cell, cell, cell.x == 1 ? "15" : "16", false);
    applyEdit(codes, step);
    mergeInto(stroke, step);
  }
  // The stroke holds one change per changed cell: two in all.
  ASSERT_EQ(stroke.changes.size(), 2u);
  // A change records the cell, its old code and its new code.
  EXPECT_EQ(stroke.changes[0], (CellChange{cellIndex(1, 1), "00", "15"}));
  revertEdit(codes, stroke);
  EXPECT_EQ(codes, blank);
  // Painting the blank map with its own grass code gives an empty edit.
  EXPECT_TRUE(paint(codes, Tool::rectangle, {0, 0}, {47, 26}, "00", true).empty());
}

TEST(PaintingTest, ABaseMovesAndNeverSpreads) {
  MapCodes codes = blankMap();
  applyEdit(codes, paint(codes, Tool::brush, {5, 5}, {5, 5}, "19", false));
  // a rectangle or flood of a base places it once, where the pointer was let go
  const Edit moved = paint(codes, Tool::rectangle, {0, 0}, {9, 9}, "19", true);
  applyEdit(codes, moved);
  int bases = 0;
  for (const std::string &code : codes) {
    bases += code == "19";
  }
  EXPECT_EQ(bases, 1);
  EXPECT_EQ(at(codes, 9, 9), "19");
  EXPECT_EQ(at(codes, 5, 5), "00");
  revertEdit(codes, moved);
  EXPECT_EQ(at(codes, 5, 5), "19");
  EXPECT_EQ(at(codes, 9, 9), "00");
}

TEST(AutoPiecesTest, AnIslandInALakeGetsItsShoresAndRemovingItTakesThemAway) {
  MapCodes codes = blankMap();
  // With auto pieces on, painting water also rewrites the lake's rim as shore pieces, values 3 to
  // 14.
  applyEdit(codes, paint(codes, Tool::rectangle, {10, 10}, {20, 18}, "02", true));
  const MapCodes lake = codes;
  // the lake's own rim: inner corners and sides
  EXPECT_EQ(region(codes, {10, 10}, {12, 11}), "7 3 3\n6 2 2\n");
  EXPECT_EQ(region(codes, {18, 17}, {20, 18}), "2 2 4\n5 5 9\n");
  const Edit island = paint(codes, Tool::brush, {15, 14}, {15, 14}, "00", true);
  applyEdit(codes, island);
  // The grass cell at (15, 14) keeps 0, and the eight water cells around it become the island's
  // shore pieces.
  EXPECT_EQ(region(codes, {14, 13}, {16, 15}), "13 5 14\n4 0 6\n12 3 11\n");
  revertEdit(codes, island);
  // Undoing the island also undoes the shore pieces it added.
  EXPECT_EQ(codes, lake);
  // drying up a shore cell reshapes the shore beside it
  applyEdit(codes, paint(codes, Tool::brush, {12, 10}, {12, 10}, "00", true));
  // With (12, 10) now grass, its neighbours change to the pieces "8" and "7" on either side.
  EXPECT_EQ(region(codes, {11, 10}, {13, 11}), "8 0 7\n12 3 11\n");
}

TEST(AutoPiecesTest, ARoadOverWaterIsTheBridgeAcrossIt) {
  MapCodes codes = blankMap();
  applyEdit(codes,
            paint(codes, Tool::rectangle, {0, 10}, {47, 12}, "02", true)); // a river to the east
  applyEdit(codes, paint(codes, Tool::rectangle, {20, 0}, {22, 9}, "02", true)); // one to the south
  // A north-south road across the east-west river.
  applyEdit(codes, paint(codes, Tool::rectangle, {5, 9}, {5, 13}, "42", true));
  // A bridge code painted across the north-south water.
  applyEdit(codes, paint(codes, Tool::rectangle, {19, 4}, {23, 4}, "35", true));
  // Over water the road becomes bridge 35, and its ends on land stay road 42.
  EXPECT_EQ(region(codes, {5, 9}, {5, 13}), "42\n35\n35\n35\n42\n");
  // Across the north-south river the bridge piece is 36, and the land cells at either end become
  // road 42.
  EXPECT_EQ(region(codes, {19, 4}, {23, 4}), "42 36 36 36 42\n");
  // the bridges leave the rivers' shores as they were
  EXPECT_EQ(region(codes, {4, 10}, {6, 10}), "3 35 3\n");
}

// The shores of the shipped maps are the pieces the auto brush picks: a map painted by the editor
// looks like them.
TEST(AutoPiecesTest, PicksTheShippedMapsShorePieces) {
  int shores = 0;
  // UDDERFALL_MAPS is the folder of shipped maps, set when the tests are built.
  for (const auto &entry : fs::directory_iterator(UDDERFALL_MAPS)) {
    const OpenedMap map = openMap(entry.path());
    ASSERT_EQ(map.error, "");
    for (int y = 0; y < mapRows; ++y) {
      for (int x = 0; x < mapColumns; ++x) {
        const int value = valueAt(map.codes, x, y);
        // Values 3 to 14 are the shore pieces, and each one is checked against what shorePiece
        // would pick for that cell.
        if (value >= 3 && value <= 14) {
          ++shores;
          EXPECT_EQ(shorePiece(map.codes, x, y), value)
              << entry.path().filename() << " column " << x << ", row " << y << "\n"
              << region(map.codes, {std::max(x - 1, 0), std::max(y - 1, 0)},
                        {std::min(x + 1, 47), std::min(y + 1, 26)});
        }
      }
    }
  }
  // More than 100 shore cells must be checked, so the test cannot pass by finding none.
  EXPECT_GT(shores, 100);
}

TEST(MapFilesTest, SavedMapsOpenAgainAsEitherFile) {
  const fs::path folder = fs::temp_directory_path() / "udderfall-editor-model-test";
  fs::remove_all(folder);
  MapCodes codes = paintSampleMap();
  at(codes, 0, 26) = "7"; // a map file's one-character code is kept as it is
  // One save writes both a .ufm and a .txt file, which the loop opens one after the other.
  ASSERT_EQ(saveMap(codes, "Painted Meadow\nby a test", folder / "maps", "meadow"), "");
  for (const char *file : {"meadow.ufm", "meadow.txt"}) {
    const OpenedMap opened = openMap(folder / "maps" / file);
    EXPECT_EQ(opened.error, "");
    EXPECT_EQ(opened.codes, codes) << file;
  }
  // The comment is read back from the .txt file.
  EXPECT_EQ(openMap(folder / "maps" / "meadow.txt").comment, "Painted Meadow\nby a test");
  // a map without its bases opens, so that they can be placed; an unreadable one does not
  ASSERT_EQ(saveMap(blankMap(), "", folder, "blank"), "");
  EXPECT_EQ(openMap(folder / "blank.ufm").codes, blankMap());
  std::ofstream(folder / "short.txt") << "00 00\n";
  // The error names the file, the line, the column and how many of the 48 cells the row has.
  EXPECT_EQ(openMap(folder / "short.txt").error,
            "The map \"short.txt\" cannot be read: line 1, column 3: the row has 2 of 48 cells");
  // A file that does not exist fails to open.
  EXPECT_NE(openMap(folder / "none.ufm").error, "");
  fs::remove_all(folder);
}

// Each check, on the sample map changed to fail it: the severity, a part of its text and the
// cell it shows.
TEST(MapChecksTest, EachCheckFindsTheMapMadeToFailIt) {
  // The sample map is expected to raise no error, so its first finding is a note.
  ASSERT_EQ(checkMap(paintSampleMap()).front().severity, Severity::note)
      << describe(checkMap(paintSampleMap()).front());
  struct Case {
    const char *name;
    std::function<void(MapCodes &)> spoil;
    Severity severity;
    std::string text;
    // {-1, -1}: no cell.
    Cell cell; // {-1, -1}: no cell
  };
  auto set = [](int x, int y, const char *code) {
    // The returned function holds the cell and code by value, so each case can spoil its own copy
    // of the map later.
    return [=](MapCodes &codes) { at(codes, x, y) = code; };
  };
  const Case cases[] = {
      {"unexplored tile", set(30, 20, "17"), Severity::error, "\"17\" is no tile", {30, 20}},
      {"code past the tiles", set(30, 20, "77"), Severity::error, "\"77\" is no tile", {30, 20}},
      {"no base", set(41, 5, "00"), Severity::error, "no base of player 2 (blue)", {-1, -1}},
      {"second base", set(30, 20, "21"), Severity::error, "a second base of player 4", {41, 21}},
      {"blocked walk home",
       set(20, 20, "15"),
       Severity::error,
       "stopped here by the mountain",
       {20, 20}},
      {"walled in",
       [](MapCodes &codes) {
         // Forest around player 1's base at (6, 5), with one grass cell at (7, 6) left inside the
         // forest.
         applyEdit(codes, paint(codes, Tool::rectangle, {4, 3}, {10, 9}, "01", false));
         at(codes, 6, 5) = "18";
         at(codes, 7, 6) = "00";
       },
       Severity::error,
       "player 1 (red) is walled in",
       {6, 5}},
      {"split in two",
       [](MapCodes &codes) {
         // A line of forest across row 13, from column 3 to 44, cuts the map in two.
         applyEdit(codes, paint(codes, Tool::rectangle, {3, 13}, {44, 13}, "41", false));
       },
       Severity::error,
       "player 1 (red) cannot reach the base of player 3 (green) and player 4 (yellow)",
       {6, 5}},
      {"few cows",
       [](MapCodes &codes) {
         for (std::string &code : codes) {
           if (isCowTile(codeValue(code))) {
             code = "00";
           }
         }
         // Leaves one cow, at (8, 6), near player 1's base.
         at(codes, 8, 6) = "25";
       },
       Severity::warning,
       "player 1 (red) can reach only 1 cow",
       {6, 5}},
      {"no cow near a base",
       set(39, 20, "00"),
       Severity::warning,
       "no cow within two cells of the base of player 4 (yellow)",
       {41, 21}},
      {"web in reach", set(25, 5, "34"), Severity::warning, "a web within reach", {25, 5}},
      {"roads touching", set(34, 14, "43"), Severity::warning, "corner to corner", {33, 13}},
      {"unfair start",
       [](MapCodes &codes) {
         at(codes, 7, 7) = "25";
         // Together with the sample map's one cow, these two give player 1 three cows within 6
         // steps against player 2's one.
         at(codes, 5, 7) = "37";
       },
       Severity::warning,
       "an unfair start: player 2 (blue) has 1 cow within 6 steps, player 1 (red) 3",
       {41, 5}},
  };
  for (const Case &c : cases) {
    MapCodes codes = paintSampleMap();
    c.spoil(codes);
    const auto findings = checkMap(codes);
    // Takes the first finding whose text contains the expected part.
    const auto found = std::find_if(findings.begin(), findings.end(), [&](const Finding &f) {
      return f.text.find(c.text) != std::string::npos;
    });
    ASSERT_NE(found, findings.end()) << c.name;
    EXPECT_EQ(found->severity, c.severity) << c.name;
    EXPECT_EQ((Cell{found->x, found->y}), c.cell) << c.name << ": " << describe(*found);
    // A map spoiled only by a warning must not report any error.
    EXPECT_EQ(hasError(findings), c.severity == Severity::error) << c.name;
  }
}

TEST(MapChecksTest, TheSampleMapNotesEachStartAndTheCompilerAgrees) {
  const auto findings = checkMap(paintSampleMap());
  // The sample map gives exactly four findings, one note for each base.
  ASSERT_EQ(findings.size(), 4u);
  EXPECT_EQ(describe(findings[0]),
            "note: column 7, row 6: player 1 (red) has 1 cow and 1 monster (strength 8 in all) "
            "within 6 steps of the base");
  // what the map compiler checks, it finds sound
  const MapCodes codes = paintSampleMap();
  // Writing the map as source and parsing it back must raise no error.
  EXPECT_EQ(parseMapSource(formatMapSource(codes)).error, "");
  EXPECT_TRUE(sim::strandedWalks(codes).empty());
}

TEST(CheckCommandTest, PrintsEveryFindingAndFailsOnAnError) {
  const fs::path folder = fs::temp_directory_path() / "udderfall-editor-check-test";
  fs::remove_all(folder);
  MapCodes walled = paintSampleMap();
  // The forest rectangle covers player 1's base at (6, 5), so the bad map has no base for player
  // 1.
  applyEdit(walled, paint(walled, Tool::rectangle, {3, 3}, {9, 9}, "16", false));
  ASSERT_EQ(saveMap(paintSampleMap(), "", folder, "good"), "");
  ASSERT_EQ(saveMap(walled, "", folder, "bad"), "");
  std::ostringstream good;
  // checkCommand returns 0 when there is no error and 1 when there is an error or the file cannot
  // be opened.
  EXPECT_EQ(checkCommand(folder / "good.txt", good), 0);
  EXPECT_EQ(good.str().find("error"), std::string::npos) << good.str();
  std::ostringstream bad;
  EXPECT_EQ(checkCommand(folder / "bad.ufm", bad), 1);
  // Each printed line starts with the map's file name and the finding's severity.
  EXPECT_NE(bad.str().find("bad.ufm: error: the map has no base of player 1 (red)\n"),
            std::string::npos)
      << bad.str();
  std::ostringstream missing;
  EXPECT_EQ(checkCommand(folder / "missing.ufm", missing), 1);
  fs::remove_all(folder);
}

// "Test with the computer": games on several threads at once, each checked; a web beside a base
// holds that seat's roaming hero, which the games find stuck.
TEST(ComputerTestTest, GamesOnThreadsFindAStuckSeat) {
  const fs::path folder = fs::temp_directory_path() / "udderfall-editor-computer-test";
  fs::remove_all(folder);
  MapCodes webbed = paintSampleMap();
  // A web beside player 1's base at (6, 5).
  at(webbed, 7, 4) = "34";
  ASSERT_EQ(saveMap(paintSampleMap(), "", folder, "sound"), "");
  ASSERT_EQ(saveMap(webbed, "", folder, "webbed"), "");
  std::vector<std::future<ComputerGame>> games;
  for (const char *map : {"sound.ufm", "sound.ufm", "webbed.ufm"}) {
    // Each seed is taken when the lambda is made, so the three games get seeds 1, 2 and 3. folder
    // is captured by reference and stays alive until every future is read.
    games.push_back(std::async(std::launch::async, [&folder, map, seed = games.size() + 1] {
      return playComputerGame(folder / map, static_cast<int>(seed), 120, folder / "scratch");
    }));
  }
  std::vector<ComputerGame> played;
  for (auto &game : games) {
    played.push_back(game.get());
  }
  // The first two games ran on the sound map and must play all 120 rounds without a fault or a
  // stuck seat.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(played[i].rounds, 120);
    EXPECT_EQ(played[i].fault, "");
    EXPECT_TRUE(played[i].stuck.empty()) << played[i].stuck.front();
  }
  ASSERT_FALSE(played[2].stuck.empty());
  EXPECT_EQ(played[2].stuck.front().substr(0, 16), "player 1 (red) e");
  // The first finding reports game 3's stuck seat as an error. The last sums up the games: 3 games
  // of 120 rounds each gives 360 rounds.
  const auto findings = summarize(played);
  EXPECT_TRUE(hasError(findings));
  EXPECT_EQ(describe(findings.front()).substr(0, 46),
            "error: game 3: a computer got stuck: player 1 ");
  EXPECT_EQ(describe(findings.back()),
            "note: the computer played 3 games of four computer seats, 360 rounds in all; 0 "
            "reached the end screen");
  fs::remove_all(folder);
}

TEST(TilesTest, ThePaletteHoldsEveryTileAMapMayHold) {
  int count = 0;
  // Every value from 0 to the last pictured tile has an entry, except the unexplored value.
  for (int value = 0; value <= tile::lastPictured; ++value) {
    count += findTile(value) != nullptr;
    EXPECT_EQ(findTile(value) == nullptr, value == tile::unexplored) << value;
  }
  // The count equals the palette's size, so the palette has no entry beyond those values.
  EXPECT_EQ(count, static_cast<int>(mapTiles().size()));
  EXPECT_EQ(describeTile(23), "Green brute (code 23): a monster of strength 12");
  EXPECT_EQ(describeTile(1), "Forest (code 01): a hero cannot enter it");
}

} // namespace
} // namespace udderfall::editor
