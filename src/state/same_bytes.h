#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace udderfall {

// Whether two runs of N bytes hold the same bytes, compared eight at a time in place: the rows of
// the map are compared so at every step and at every turn change, where a call to memcmp for a
// few dozen bytes costs more than the comparison.
template <std::size_t N> bool sameBytes(const void *a, const void *b) {
  static_assert(N % 8 == 0, "compared in words of eight bytes");
  const auto *left = static_cast<const unsigned char *>(a);
  const auto *right = static_cast<const unsigned char *>(b);
  std::uint64_t differ = 0;
  for (std::size_t at = 0; at < N; at += 8) {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    std::memcpy(&first, left + at, sizeof first);
    std::memcpy(&second, right + at, sizeof second);
    differ |= first ^ second;
  }
  return differ == 0;
}

} // namespace udderfall
