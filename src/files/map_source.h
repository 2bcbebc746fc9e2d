#pragma once

#include "map_file.h"

#include <array>
#include <string>
#include <string_view>

// Shipped maps are kept as readable text: 27 lines of 48 tile codes separated by blanks, with
// lines starting with "#" as comments. The build compiles each into a map file.
namespace udderfall {

struct MapSourceResult {
  std::array<std::string, mapRecordCount> codes;
  std::string error; // "line L, column C: ..." for a source that would make a bad map
};
MapSourceResult parseMapSource(std::string_view source);

// Writes 1296 tile codes (row by row) as a source that parseMapSource reads back to the same
// codes: the comment's lines first, each behind "# ", then the 27 rows.
std::string formatMapSource(const std::array<std::string, mapRecordCount> &codes,
                            std::string_view comment = {});

} // namespace udderfall
