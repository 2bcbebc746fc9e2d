/*
 * Builds the sample map through the editor's own paint path: each step asks paint for the edit a
 * tool would make and applies it at once to the same codes, so a later step paints over an earlier
 * one.
 */
#include "sample_map.h"

#include <utility>

namespace udderfall::editor {

MapCodes paintSampleMap() {
  MapCodes codes = blankMap();
  auto use = [&](Tool tool, Cell from, Cell to, const char *code) {
    applyEdit(codes, paint(codes, tool, from, to, code, true));
  };
  auto brush = [&](Cell cell, const char *code) { use(Tool::brush, cell, cell, code); };
  // The order matters: the flood sets every cell, the first rectangle then covers rows 0 and 1,
  // the second clears the inner area, and the brushes place single cells last so nothing covers
  // them.
  use(Tool::flood, {0, 0}, {0, 0}, "01");
  use(Tool::rectangle, {0, 0}, {47, 1}, "02");
  use(Tool::rectangle, {3, 3}, {44, 24}, "00");
  use(Tool::rectangle, {14, 13}, {33, 13}, "42");
  constexpr std::pair<Cell, const char *> things[] = {
      {{6, 5}, "18"},   {{41, 5}, "19"},  {{6, 21}, "20"},  {{41, 21}, "21"}, {{8, 6}, "25"},
      {{39, 6}, "25"},  {{8, 20}, "25"},  {{39, 20}, "25"}, {{20, 9}, "25"},  {{27, 17}, "25"},
      {{15, 6}, "32"},  {{32, 6}, "32"},  {{15, 20}, "32"}, {{32, 20}, "32"}, {{11, 10}, "24"},
      {{36, 10}, "24"}, {{11, 16}, "31"}, {{36, 16}, "31"}, {{23, 8}, "47"},  {{24, 18}, "47"},
      {{18, 11}, "23"}, {{29, 15}, "23"}, {{23, 15}, "22"}, {{42, 13}, "37"}, {{5, 13}, "37"},
  };
  for (const auto &[cell, code] : things) {
    brush(cell, code);
  }
  return codes;
}

} // namespace udderfall::editor
