#pragma once

#include <string>
#include <string_view>

namespace udderfall {

// A name as the screen shows it: each control character (a line break, a NUL, an escape) becomes
// "?", so that a name read from a save stays on its own line and draws nothing over its
// neighbours. The state and the saves keep the name as it was.
inline std::string shownName(std::string_view name) {
  std::string shown(name);
  for (char &c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      c = '?';
    }
  }
  return shown;
}

} // namespace udderfall
