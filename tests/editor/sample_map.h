#pragma once

#include "map_document.h"

// A map made only with the editor's tools, as a maker would paint it: a meadow of grass in a
// ring of forest with a lake, the four bases in its corners with a cow beside each, monsters and
// cows about the middle and a straight road of stones across it.
namespace udderfall::editor {

MapCodes paintSampleMap();

} // namespace udderfall::editor
