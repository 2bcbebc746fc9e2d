#pragma once

#include "records.h"
#include "state/game_state.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace udderfall {

constexpr std::size_t mapRecordCount = mapColumns * mapRows;

// What a map file puts into the game state: the 27 rows as read, and the row of every start
// code met (the last occurrence wins).
struct MapContents {
  MapRows rows;
  std::array<std::optional<std::int16_t>, seatCount> startRow;
};

// Decodes a map file's bytes. A map that cannot be played gives an error message naming the
// file and the fault; extra bytes after the last record are ignored.
struct MapDecodeResult {
  MapContents contents;
  std::string error; // empty when the map is sound
};
MapDecodeResult decodeMapFile(records::ByteView bytes, const std::string &fileName);

// Encodes 1296 tile code texts (row by row) as a map file.
records::Bytes encodeMapFile(const std::array<std::string, mapRecordCount> &codes);

// Reads the map at path into worldMap and the start rows. On a fault the state is left exactly
// as it was and the message is returned; empty on success.
[[nodiscard]] std::string readMapFile(GameState &state, const std::filesystem::path &path);

// Puts every seat's base, hero, destination, previous and turn-start cell on its start code.
void placeStarts(GameState &state);

} // namespace udderfall
