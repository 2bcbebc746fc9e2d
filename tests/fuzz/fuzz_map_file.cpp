/*
 * Decodes raw bytes as a map and, when the decoder accepts them, places the starts on the decoded
 * rows.
 */
#include "files/map_file.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const auto decoded = udderfall::decodeMapFile({data, size}, "fuzz.ufm");
  if (decoded.error.empty()) {
    udderfall::GameState state;
    state.worldMap = decoded.contents.rows;
    udderfall::placeStarts(state);
  }
  return 0;
}
