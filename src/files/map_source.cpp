/*
 * Parses and writes the text form of a map, where each non-comment line is one row of
 * blank-separated tile codes. parseMapSource walks the lines in order and counts every line,
 * comments and blanks included, so each error names the line and column a reader would look at. It
 * stops at the first fault. formatMapSource writes text in the layout parseMapSource accepts.
 */
#include "map_source.h"

#include "state/codes.h"

#include <sstream>

namespace udderfall {

namespace {

std::string at(int line, int column, const std::string &what) {
  return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

} // namespace

MapSourceResult parseMapSource(std::string_view source) {
  MapSourceResult result;
  // Holds the line of each seat's start code. 0 means not yet seen, since lines count from 1.
  std::array<int, seatCount> startLine{};
  std::istringstream lines{std::string(source)};
  std::string line;
  int lineNumber = 0;
  int row = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    const auto first = line.find_first_not_of(" \t\r");
    // Blank lines, and lines whose first non-blank character is #, carry no row wherever they
    // stand.
    if (first == std::string::npos || line[first] == '#') {
      continue;
    }
    // A 28th row is refused at the line that holds it, before any of its cells is read.
    if (row == mapRows) {
      result.error = at(lineNumber, 1, "a map has only " + std::to_string(mapRows) + " rows");
      return result;
    }
    std::istringstream cells(line);
    std::string code;
    int column = 0;
    // Cells are split on any whitespace, so several blanks or tabs between codes are fine.
    while (cells >> code) {
      ++column;
      if (column > mapColumns) {
        result.error =
            at(lineNumber, column, "a row has only " + std::to_string(mapColumns) + " cells");
        return result;
      }
      // only a text of one or two digits has a value worth reading: a long run of digits is
      // refused before it is read as a number
      const int value = isTileCodeText(code) ? codeValue(code) : -1;
      if (value < 0 || value > tile::lastPictured || value == tile::unexplored) {
        result.error = at(lineNumber, column, "\"" + code + "\" is no tile code of a map");
        return result;
      }
      // A start counts only when written with two digits. Its value minus firstBase gives the
      // seat, and a second one for the same seat is refused with the line of the first.
      if (code.size() == 2 && isBaseTile(value)) {
        auto &seen = startLine[static_cast<std::size_t>(value - tile::firstBase)];
        if (seen != 0) {
          result.error =
              at(lineNumber, column,
                 "a second start " + code + " (the first is on line " + std::to_string(seen) + ")");
          return result;
        }
        seen = lineNumber;
      }
      // Third row (row 2), fifth cell (column 5) goes to index 2 * 48 + 4 = 100.
      result.codes[static_cast<std::size_t>(row * mapColumns + column - 1)] = code;
    }
    if (column < mapColumns) {
      // Reported at the first missing cell: a row of 40 codes points at column 41.
      result.error = at(lineNumber, column + 1,
                        "the row has " + std::to_string(column) + " of " +
                            std::to_string(mapColumns) + " cells");
      return result;
    }
    ++row;
  }
  if (row < mapRows) {
    // The missing rows lie past the last line, so the fault is told at the line after it.
    result.error =
        at(lineNumber + 1, 1,
           "the map has " + std::to_string(row) + " of " + std::to_string(mapRows) + " rows");
    return result;
  }
  for (std::size_t seat = 0; seat < seatCount; ++seat) {
    if (startLine[seat] == 0) {
      // Reported at the last line read, since a missing start belongs to no line of its own.
      result.error = at(lineNumber, 1,
                        "no start " + std::to_string(tile::firstBase + seat) + " for player " +
                            std::to_string(seat + 1));
      return result;
    }
  }
  return result;
}

std::string formatMapSource(const std::array<std::string, mapRecordCount> &codes,
                            std::string_view comment) {
  std::string source;
  std::istringstream comments{std::string(comment)};
  for (std::string line; std::getline(comments, line);) {
    // An empty comment line becomes a bare # so that no trailing blank is written.
    source += line.empty() ? "#\n" : "# " + line + "\n";
  }
  if (!source.empty()) {
    // A blank line parts the comment from the rows; no comment means no blank line.
    source += '\n';
  }
  for (std::size_t row = 0; row < mapRows; ++row) {
    for (std::size_t column = 0; column < mapColumns; ++column) {
      source += codes[row * mapColumns + column];
      source += column + 1 < mapColumns ? ' ' : '\n';
    }
  }
  return source;
}

} // namespace udderfall
