#pragma once

#include "own_library.h"

class QByteArray;
class QImage;

// The drawing of the game's pictures from their SVG files. Qt SVG lives only in the library that
// draws them, loaded the first time a picture is not in the picture cache, so that a game whose
// pictures are all kept there starts without it.
namespace udderfall {

// Draws an SVG file's bytes over the whole of `image`, which the caller makes at the size wanted.
// False, with the image untouched, for bytes that are no SVG.
using DrawSvg = bool (*)(const QByteArray &drawing, QImage &image);

using SvgLibrary = OwnLibrary<DrawSvg>;

// The SVG library of this run, loaded on the first call: beside the program (the build tree) or in
// the installed game's library folder.
const SvgLibrary &svgLibrary();

} // namespace udderfall
