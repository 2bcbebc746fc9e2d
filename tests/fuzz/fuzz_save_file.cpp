/*
 * Decodes raw bytes as a save against a default state. Any save that decodes must encode again
 * without error to exactly saveFileSize bytes, or the run aborts.
 */
#include "files/save_file.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const udderfall::GameState current;
  const auto decoded = udderfall::decodeSaveFile({data, size}, current, "fuzz.ufs");
  if (decoded.error.empty()) {
    // a sound file must survive being written again
    const auto encoded = udderfall::encodeSaveFile(decoded.state);
    if (!encoded.error.empty() || encoded.bytes.size() != udderfall::saveFileSize) {
      std::abort();
    }
  }
  return 0;
}
