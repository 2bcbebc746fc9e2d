#include "files/map_source.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const auto parsed =
      udderfall::parseMapSource(std::string_view(reinterpret_cast<const char *>(data), size));
  if (parsed.error.empty()) {
    const auto decoded = udderfall::decodeMapFile(udderfall::encodeMapFile(parsed.codes), "x");
    if (!decoded.error.empty()) {
      __builtin_trap(); // a source the compiler accepts must make a playable map
    }
  }
  return 0;
}
