#pragma once

#include <QImage>

namespace udderfall::testing {

// How many pixels of two images of one size differ.
inline qsizetype differingPixels(const QImage &a, const QImage &b) {
  qsizetype differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
  }
  return differing;
}

} // namespace udderfall::testing
