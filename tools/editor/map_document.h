#pragma once

#include "files/map_file.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// The map being edited and every change the editor makes to it, without any toolkit: the window
// turns each Edit into an undo command, and the tests paint, undo and fill here directly.
namespace udderfall::editor {

// The 1296 tile code texts of a map, row by row, as a map file holds them.
using MapCodes = std::array<std::string, mapRecordCount>;

constexpr int cellIndex(int x, int y) {
  return y * mapColumns + x;
}

// A new map: grass everywhere, no base yet.
MapCodes blankMap();
int valueAt(const MapCodes &codes, int x, int y);

// One cell changed by an action, with its code before and after.
struct CellChange {
  int cell; // cellIndex(x, y)
  std::string before;
  std::string after;
  bool operator==(const CellChange &) const = default;
};

// One action of the map maker: the cells it changes, each once.
struct Edit {
  std::vector<CellChange> changes;
  bool empty() const { return changes.empty(); }
};

void applyEdit(MapCodes &codes, const Edit &edit);
void revertEdit(MapCodes &codes, const Edit &edit);
// A brush stroke's next cells join the stroke: one undo takes the whole stroke back. A cell
// changed twice keeps its first code before and its last code after.
void mergeInto(Edit &stroke, const Edit &later);

enum class Tool {
  brush,     // the cell under the pointer, and every cell the pointer is dragged over
  rectangle, // every cell of the rectangle spanned from the pressed cell to the released one
  flood,     // the pressed cell and every cell joined to it, side by side, showing the same tile
};

struct Cell {
  int x = 0;
  int y = 0;
  bool operator==(const Cell &) const = default;
};

// What painting `code` with a tool from the cell `from` to the cell `to` changes (for the brush
// both are the same cell). A base is placed, never spread: its seat's base moves to `to`, the old
// one gives way to grass, and the map keeps exactly one base of each seat. With `autoPieces`,
// shores and roads take the piece that fits their neighbours (see withAutoPieces).
Edit paint(const MapCodes &codes, Tool tool, Cell from, Cell to, const std::string &code,
           bool autoPieces);

// Completes an edit so that the map looks seamless where it changed: every water or shore cell
// in or beside a changed cell shows the shore piece for the land around it, and a road painted
// onto water becomes the bridge that crosses it, a bridge painted onto land becomes stones.
Edit withAutoPieces(const MapCodes &codes, const Edit &edit);

// The shore piece (2 to 14) for a water cell with land on the given sides: the four sides first
// (two of them for an inner corner), then the corners. Sides that no piece shows (land on opposite
// sides, or on three) take the first piece that fits.
int shorePiece(const MapCodes &codes, int x, int y);

// A map as opened: its codes and the comment of its text source (empty for a map file).
struct OpenedMap {
  MapCodes codes;
  std::string comment;
  std::string error; // the map could not be opened: the reason
};
// Opens a map file (".ufm") or a map's text source (any other name). A map that lacks a start is
// opened, so that the maker can place it; one whose cells cannot all be read is refused.
OpenedMap openMap(const std::filesystem::path &path);

// Saves the map as `folder`/`name`.ufm and its text source `folder`/`name`.txt, the comment at
// the top of the source; a draft, which the game must not list yet, as its text source alone.
// The error, or empty.
enum class SaveAs { mapAndSource, draft };
std::string saveMap(const MapCodes &codes, const std::string &comment,
                    const std::filesystem::path &folder, const std::string &name,
                    SaveAs what = SaveAs::mapAndSource);

} // namespace udderfall::editor
