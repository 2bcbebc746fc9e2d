/*
 * Turns a map file of one text record per cell into game state, and writes that layout back.
 * decodeMapFile reads the cells row by row, checks that each is a tile code, and notes the row of
 * each seat's start code. readMapFile reads the file and decodes it, and only then replaces
 * worldMap and the hero rows, so a bad map changes nothing. placeStarts must run after
 * readMapFile, because it takes each start's column from worldMap and its row from heroY.
 * encodeMapFile writes the same record layout without checks.
 */
#include "map_file.h"

#include "file_access.h"
#include "state/codes.h"

namespace udderfall {

namespace {

std::string fault(const std::string &fileName, const std::string &what) {
  return "The map \"" + fileName + "\" cannot be played: " + what;
}

} // namespace

// Records count from 1 in row-major order, so row index 1, column index 2 is record 1 + 48 + 2 =
// 51. Only the first error is kept, but the walk goes on to the end. The missing-start check runs
// only when every cell was sound.
MapDecodeResult decodeMapFile(records::ByteView bytes, const std::string &fileName) {
  MapDecodeResult result;
  const std::size_t count = records::recordCount(bytes);
  if (count < mapRecordCount) {
    result.error = fault(fileName, "it holds " + std::to_string(count) + " of the " +
                                       std::to_string(mapRecordCount) + " cells a map needs.");
    return result;
  }
  for (std::size_t r = 0; r < mapRows; ++r) {
    std::string &row = result.contents.rows[r];
    for (std::size_t c = 0; c < mapColumns; ++c) {
      const std::size_t number = 1 + mapColumns * r + c;
      // A missing record, or one whose length runs past it, reads as the empty text, and the
      // tile-code check then refuses it.
      const std::string text = records::readText(records::record(bytes, number)).value_or("");
      if (!isTileCodeText(text) && result.error.empty()) {
        result.error = fault(fileName, "the cell in row " + std::to_string(r + 1) + ", column " +
                                           std::to_string(c + 1) +
                                           " is not a tile code of one or two digits.");
      }
      for (std::size_t seat = 0; seat < seatCount; ++seat) {
        if (sameCodeText(text, baseCodeTexts[seat])) {
          result.contents.startRow[seat] = static_cast<std::int16_t>(r);
        }
      }
      // a one-character code becomes the digit and a blank; other lengths add no cell
      if (text.size() == 1) {
        row += text + ' ';
      } else if (text.size() == 2) {
        row += text;
      }
    }
  }
  if (!result.error.empty()) {
    return result;
  }
  for (std::size_t seat = 0; seat < seatCount; ++seat) {
    // decodeMapFile fails unless every seat has at least one start code.
    if (!result.contents.startRow[seat]) {
      result.error = fault(fileName, "it has no start for player " + std::to_string(seat + 1) +
                                         " (code " + std::string(baseCodeTexts[seat]) + ").");
      return result;
    }
  }
  return result;
}

// Writes one fixed-size record per code, so the reserve is exact. Codes are not checked, and
// appendText would cut any text over 126 characters.
records::Bytes encodeMapFile(const std::array<std::string, mapRecordCount> &codes) {
  records::Bytes bytes;
  bytes.reserve(mapRecordCount * records::recordSize);
  for (const auto &code : codes) {
    records::appendText(bytes, code);
  }
  return bytes;
}

std::string readMapFile(GameState &state, const std::filesystem::path &path) {
  const std::string fileName = files::displayName(path);
  // Only the bytes the map's records fill are read; anything after them is never looked at.
  const auto file = files::readFilePrefix(path, mapRecordCount * records::recordSize);
  if (!file.error.empty()) {
    return "The map " + file.error;
  }
  auto decoded = decodeMapFile(file.bytes, fileName);
  if (!decoded.error.empty()) {
    return decoded.error;
  }
  // Reached only with a sound map, so every fault above leaves the state untouched.
  state.worldMap = std::move(decoded.contents.rows);
  // decodeMapFile succeeds only when every seat has a start row, so each seat's heroY is set here.
  for (std::size_t seat = 0; seat < seatCount; ++seat) {
    if (decoded.contents.startRow[seat]) {
      state.heroY[seat] = *decoded.contents.startRow[seat];
    }
  }
  return {};
}

// Scans in row-major order like decodeMapFile. When a start code appears more than once, the
// column taken here belongs to the same last cell whose row heroY already holds.
void placeStarts(GameState &state) {
  for (int y = 0; y < mapRows; ++y) {
    for (int x = 0; x < mapColumns; ++x) {
      const auto code = cellCode(state.worldMap, x, y);
      for (std::size_t k = 0; k < seatCount; ++k) {
        if (!sameCodeText(code, baseCodeTexts[k])) {
          continue;
        }
        const auto column = static_cast<std::int16_t>(x);
        state.baseX[k] = column;
        // The base row comes from heroY, which readMapFile set; without that call it keeps
        // whatever value it held before.
        state.baseY[k] = state.heroY[k];
        state.heroX[k] = column;
        state.destX[k] = state.heroX[k];
        state.destY[k] = state.heroY[k];
        state.prevX[k] = state.heroX[k];
        state.prevY[k] = state.heroY[k];
        state.turnStartX[k] = state.heroX[k];
        state.turnStartY[k] = state.heroY[k];
      }
    }
  }
}

} // namespace udderfall
