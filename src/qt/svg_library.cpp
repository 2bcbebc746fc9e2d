/*
 * Loads the SVG library once, on the first call, keeping it in a function-local static.
 */
#include "svg_library.h"

namespace udderfall {

const SvgLibrary &svgLibrary() {
  static const SvgLibrary library = withEntryType<DrawSvg>(loadOwnLibraryOfThisRun(
      UDDERFALL_SVG_LIBRARY, "udderfallDrawSvg", "Pictures cannot be drawn"));
  return library;
}

} // namespace udderfall
