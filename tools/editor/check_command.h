#pragma once

#include <filesystem>
#include <ostream>

namespace udderfall::editor {

// `udderfall-editor --check MAP`: opens a map file or a map's text source and prints every
// finding of the checks, one a line. The exit code: 0 when the map has no error, 1 otherwise
// (a map that cannot be opened included).
int checkCommand(const std::filesystem::path &map, std::ostream &out);

} // namespace udderfall::editor
