/*
 * Keeps a map as an array of code texts and builds every change to it as an Edit, a list of cells
 * with their codes before and after, without touching the map itself. paint picks the cells for a
 * tool, or moves a base, and setCells keeps only the cells that really change. withAutoPieces may
 * then add bridges, stones and shore pieces around those cells. applyEdit and revertEdit carry an
 * Edit out or back, and mergeInto folds a stroke's later edits into one. openMap and saveMap move
 * the codes between the map file, its text source and the editor.
 */
#include "map_document.h"

#include "files/file_access.h"
#include "files/map_source.h"
#include "state/codes.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <sstream>

namespace udderfall::editor {

namespace {

// Water as the shore pieces see it: a neighbour that is no land. Bridges, serpents and the
// waterfall lie in water, so the water beside them keeps no shore; the broken bridge is a bank,
// as on the shipped maps.
bool isWet(int value) {
  // By the tile table, 35 and 36 are the bridges, 41 deep water, 44 to 46 the serpent and 50 and
  // 51 the waterfall; 40, the broken bridge, is left out, so it counts as land.
  return (value >= 2 && value <= 14) || value == 35 || value == 36 || value == 41 ||
         (value >= 44 && value <= 46) || value == 50 || value == 51;
}

// Only plain water and the twelve shore pieces are re-pieced; deep water, bridges, serpents and
// the waterfall count as wet but keep their code.
bool isShoreOrWater(int value) {
  return value >= 2 && value <= 14;
}

// Both bridges and both stone patterns count as road. So a bridge beside a bridge or stones steers
// the new bridge's direction, and stones painted onto water become a bridge too.
bool isRoad(int value) {
  return value == 35 || value == 36 || value == 42 || value == 43;
}

constexpr int bridgeNorthSouth = 35;
constexpr int bridgeWestEast = 36;
constexpr int stones = 42;

// Every cell between the two corners, whichever way the drag went, row by row; e.g. from (3,2) to
// (1,1) gives (1,1), (2,1), (3,1), (1,2), (2,2), (3,2).
std::vector<int> rectangleCells(Cell from, Cell to) {
  std::vector<int> cells;
  for (int y = std::min(from.y, to.y); y <= std::max(from.y, to.y); ++y) {
    for (int x = std::min(from.x, to.x); x <= std::max(from.x, to.x); ++x) {
      cells.push_back(cellIndex(x, y));
    }
  }
  return cells;
}

// The cells joined to `start` side by side (not corner to corner, as a player sees an area)
// that show the same tile value.
std::vector<int> floodCells(const MapCodes &codes, Cell start) {
  const int value = valueAt(codes, start.x, start.y);
  std::vector<bool> seen(mapRecordCount, false);
  std::vector<int> cells;
  // A breadth-first walk. A cell is marked seen when it is queued, so it enters the queue and the
  // result once, and the start cell is in the result too.
  std::deque<Cell> frontier = {start};
  seen[static_cast<std::size_t>(cellIndex(start.x, start.y))] = true;
  while (!frontier.empty()) {
    const Cell cell = frontier.front();
    frontier.pop_front();
    cells.push_back(cellIndex(cell.x, cell.y));
    for (const Cell step : {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}}) {
      const Cell next{cell.x + step.x, cell.y + step.y};
      if (!isOnMap(next.x, next.y) || valueAt(codes, next.x, next.y) != value) {
        continue;
      }
      // vector<bool> hands back a proxy, so `auto` holds a reference into `seen`, and setting mark
      // writes there.
      auto mark = seen[static_cast<std::size_t>(cellIndex(next.x, next.y))];
      if (!mark) {
        mark = true;
        frontier.push_back(next);
      }
    }
  }
  return cells;
}

// Cells that already show the code are left out, so painting a tile over itself gives an empty
// edit (Edit::empty).
Edit setCells(const MapCodes &codes, const std::vector<int> &cells, const std::string &code) {
  Edit edit;
  for (const int cell : cells) {
    const std::string &before = codes[static_cast<std::size_t>(cell)];
    if (before != code) {
      edit.changes.push_back({cell, before, code});
    }
  }
  return edit;
}

// The code an edit leaves in a cell that it may already have changed.
void setIn(Edit &edit, const MapCodes &original, int cell, const std::string &code) {
  // Keeps one change per cell. A cell already changed only gets a new after, and its before stays
  // the code from before the whole edit; a new cell takes its before from `original`.
  for (CellChange &change : edit.changes) {
    if (change.cell == cell) {
      change.after = code;
      return;
    }
  }
  edit.changes.push_back({cell, original[static_cast<std::size_t>(cell)], code});
}

// Removes cells that end with the code they began with, e.g. a shore set back to its old piece, or
// a stroke that painted a cell and then painted it back.
void dropUnchanged(Edit &edit) {
  std::erase_if(edit.changes,
                [](const CellChange &change) { return change.before == change.after; });
}

} // namespace

MapCodes blankMap() {
  MapCodes codes;
  codes.fill(twoDigitCode(tile::grass));
  return codes;
}

int valueAt(const MapCodes &codes, int x, int y) {
  // Reads without a bounds check, so x and y must be on the map; the lambdas in this file test
  // isOnMap before calling it.
  return codeValue(codes[static_cast<std::size_t>(cellIndex(x, y))]);
}

void applyEdit(MapCodes &codes, const Edit &edit) {
  for (const CellChange &change : edit.changes) {
    codes[static_cast<std::size_t>(change.cell)] = change.after;
  }
}

void revertEdit(MapCodes &codes, const Edit &edit) {
  // Undone from last to first, so if a cell appeared twice, its earliest before is the code that
  // remains.
  for (auto change = edit.changes.rbegin(); change != edit.changes.rend(); ++change) {
    codes[static_cast<std::size_t>(change->cell)] = change->before;
  }
}

void mergeInto(Edit &stroke, const Edit &later) {
  for (const CellChange &change : later.changes) {
    // A cell already in the stroke keeps its before and takes the later after; e.g. grass painted
    // forest and then grass again ends grass to grass and is dropped below.
    auto same = std::find_if(stroke.changes.begin(), stroke.changes.end(),
                             [&](const CellChange &c) { return c.cell == change.cell; });
    if (same == stroke.changes.end()) {
      stroke.changes.push_back(change);
    } else {
      same->after = change.after;
    }
  }
  dropUnchanged(stroke);
}

int shorePiece(const MapCodes &codes, int x, int y) {
  // off the map counts as water, so a lake may run to the map's edge without a shore there
  auto land = [&](int dx, int dy) {
    return isOnMap(x + dx, y + dy) && !isWet(valueAt(codes, x + dx, y + dy));
  };
  const bool north = land(0, -1);
  const bool east = land(1, 0);
  const bool south = land(0, 1);
  const bool west = land(-1, 0);
  // Two neighbouring sides of land give an inner corner piece, 7 to 10. With land on three sides
  // the first pair checked wins, e.g. north, east and south gives 8.
  if (north && west) {
    return 7;
  }
  if (north && east) {
    return 8;
  }
  if (south && east) {
    return 9;
  }
  if (south && west) {
    return 10;
  }
  // One side, or two opposite sides, gives a straight shore, north first: land north and south
  // gives 3, and land east and west gives 4.
  if (north || east || south || west) {
    return north ? 3 : east ? 4 : south ? 5 : 6;
  }
  // No side is land: a corner piece, 11 to 14, where land touches only diagonally, or else open
  // water, 2.
  if (land(-1, -1)) {
    return 11;
  }
  if (land(1, -1)) {
    return 12;
  }
  if (land(1, 1)) {
    return 13;
  }
  if (land(-1, 1)) {
    return 14;
  }
  return 2;
}

Edit withAutoPieces(const MapCodes &codes, const Edit &edit) {
  Edit result = edit;
  // `after` is the map as the edit leaves it. The bridge direction reads roads from it, but reads
  // water from `codes`, the map before the edit.
  MapCodes after = codes;
  applyEdit(after, result);
  // a road onto water is the bridge across it, running on with the road beside it, or else
  // across the water; a bridge onto land is a road of stones
  for (CellChange &change : result.changes) {
    const int x = change.cell % mapColumns;
    const int y = change.cell / mapColumns;
    if (!isRoad(codeValue(change.after))) {
      continue;
    }
    auto is = [&](const MapCodes &map, int dx, int dy, bool (*test)(int)) {
      return isOnMap(x + dx, y + dy) && test(valueAt(map, x + dx, y + dy));
    };
    // Only a road painted where there was water becomes a bridge.
    if (isWet(codeValue(change.before))) {
      const bool roadWestEast = is(after, -1, 0, isRoad) || is(after, 1, 0, isRoad);
      const bool roadNorthSouth = is(after, 0, -1, isRoad) || is(after, 0, 1, isRoad);
      const bool waterNorthSouth = is(codes, 0, -1, isWet) && is(codes, 0, 1, isWet);
      const bool waterWestEast = is(codes, -1, 0, isWet) && is(codes, 1, 0, isWet);
      // Roads on one axis only decide: e.g. road to the west and none north or south gives the
      // west-east bridge. With roads on both axes or on neither, water above and below but not
      // beside marks a north-south river, so the bridge runs west to east; otherwise it runs north
      // to south.
      const bool westEast =
          roadWestEast != roadNorthSouth ? roadWestEast : waterNorthSouth && !waterWestEast;
      change.after = twoDigitCode(westEast ? bridgeWestEast : bridgeNorthSouth);
    } else if (codeValue(change.after) == bridgeNorthSouth ||
               codeValue(change.after) == bridgeWestEast) {
      change.after = twoDigitCode(stones);
    }
  }
  // Applied again so that the bridges and stones just chosen are what the shore pieces see.
  applyEdit(after, result);
  // Every on-map cell in the 3×3 square around each change; sort and unique keep each cell once,
  // since neighbouring changes share neighbours.
  std::vector<int> around;
  for (const CellChange &change : result.changes) {
    const int x = change.cell % mapColumns;
    const int y = change.cell / mapColumns;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (isOnMap(x + dx, y + dy)) {
          around.push_back(cellIndex(x + dx, y + dy));
        }
      }
    }
  }
  std::sort(around.begin(), around.end());
  around.erase(std::unique(around.begin(), around.end()), around.end());
  // pieces are chosen on the map as the edit leaves it, land and water alike, so the order of
  // the cells does not matter: a shore piece never turns land into water or back
  MapCodes pieces = after;
  for (const int cell : around) {
    const int x = cell % mapColumns;
    const int y = cell / mapColumns;
    // Only plain water and shores in the square are re-pieced; land, deep water and bridges keep
    // their code.
    if (isShoreOrWater(valueAt(after, x, y))) {
      pieces[static_cast<std::size_t>(cell)] = twoDigitCode(shorePiece(after, x, y));
    }
  }
  for (const int cell : around) {
    if (pieces[static_cast<std::size_t>(cell)] != after[static_cast<std::size_t>(cell)]) {
      // Merged with the code from before the edit as its before, so undo restores the old shore as
      // well.
      setIn(result, codes, cell, pieces[static_cast<std::size_t>(cell)]);
    }
  }
  dropUnchanged(result);
  return result;
}

Edit paint(const MapCodes &codes, Tool tool, Cell from, Cell to, const std::string &code,
           bool autoPieces) {
  const int value = codeValue(code);
  Edit edit;
  // A base code ignores the tool and `from`.
  if (code.size() == 2 && isBaseTile(value)) {
    // a base is placed where the pointer is let go, and moves there from its old cell
    std::vector<int> others;
    // Every other cell showing this same base code turns to grass. So dropping a base on its own
    // cell changes nothing, and a map holding the base twice is left with one.
    for (int cell = 0; cell < static_cast<int>(mapRecordCount); ++cell) {
      if (codes[static_cast<std::size_t>(cell)] == code && cell != cellIndex(to.x, to.y)) {
        others.push_back(cell);
      }
    }
    edit = setCells(codes, others, twoDigitCode(tile::grass));
    mergeInto(edit, setCells(codes, {cellIndex(to.x, to.y)}, code));
  } else if (tool == Tool::rectangle) {
    edit = setCells(codes, rectangleCells(from, to), code);
  } else if (tool == Tool::flood) {
    edit = setCells(codes, floodCells(codes, from), code);
  } else {
    edit = setCells(codes, {cellIndex(to.x, to.y)}, code);
  }
  // Cells are chosen before pieces are added, so the flood sees the map as it was before the edit.
  return autoPieces ? withAutoPieces(codes, edit) : edit;
}

OpenedMap openMap(const std::filesystem::path &path) {
  OpenedMap opened;
  const bool mapFile = path.extension() == ".ufm";
  // A map file is read only up to its fixed size, one record per cell; any other file up to 1 MiB
  // (1 << 20 bytes).
  const auto file = files::readFilePrefix(path, mapFile ? mapRecordCount * records::recordSize
                                                        : std::size_t{1} << 20);
  if (!file.error.empty()) {
    opened.error = "The map " + file.error;
    return opened;
  }
  if (mapFile) {
    const auto decoded = decodeMapFile(file.bytes, files::displayName(path));
    for (std::size_t y = 0; y < mapRows; ++y) {
      // A row of the wrong length means decoding failed; the decoder's error is returned with
      // whatever rows were already copied.
      if (decoded.contents.rows[y].size() != 2 * mapColumns) {
        opened.error = decoded.error;
        return opened;
      }
      for (std::size_t x = 0; x < mapColumns; ++x) {
        // the game's "7 " is the record "7"
        std::string code = decoded.contents.rows[y].substr(2 * x, 2);
        if (code[1] == ' ') {
          code.pop_back();
        }
        opened.codes[y * mapColumns + x] = code;
      }
    }
    return opened;
  }
  const std::string text(file.bytes.begin(), file.bytes.end());
  auto parsed = parseMapSource(text);
  // An empty code marks a cell the parser could not read. One such cell refuses the whole source,
  // while a map lacking a start still opens.
  if (std::any_of(parsed.codes.begin(), parsed.codes.end(),
                  [](const std::string &code) { return code.empty(); })) {
    opened.error = "The map \"" + files::displayName(path) + "\" cannot be read: " + parsed.error;
    return opened;
  }
  opened.codes = std::move(parsed.codes);
  // the comment is the source's first lines behind "#"
  std::istringstream lines(text);
  // Only the unbroken run of '#' lines at the top counts, and the first other line ends it; "# x"
  // and "#x" both give "x".
  for (std::string line; std::getline(lines, line) && line.starts_with('#');) {
    const std::size_t start = line.starts_with("# ") ? 2 : 1;
    opened.comment += line.substr(start) + "\n";
  }
  if (!opened.comment.empty()) {
    // Drops the newline after the last comment line.
    opened.comment.pop_back();
  }
  return opened;
}

std::string saveMap(const MapCodes &codes, const std::string &comment,
                    const std::filesystem::path &folder, const std::string &name, SaveAs what) {
  std::error_code made;
  // With an error_code, create_directories reports failure there instead of throwing; a folder
  // that already exists is no error.
  std::filesystem::create_directories(folder, made);
  if (made) {
    return "The folder \"" + folder.string() + "\" cannot be made: " + made.message() + ".";
  }
  const std::string source = formatMapSource(codes, comment);
  // The text source is written first, and the map file only if that worked and this is not a
  // draft. The first error is what is returned.
  std::string error = files::writeFileAtomically(folder / (name + ".txt"),
                                                 records::Bytes(source.begin(), source.end()));
  if (error.empty() && what == SaveAs::mapAndSource) {
    error = files::writeFileAtomically(folder / (name + ".ufm"), encodeMapFile(codes));
  }
  return error;
}

} // namespace udderfall::editor
