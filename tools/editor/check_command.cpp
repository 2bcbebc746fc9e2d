/*
 * Opens the map and prints either the opening error or each finding, every line prefixed with the
 * map's path. It returns 1 for an opening error or any error finding, otherwise 0.
 */
#include "check_command.h"

#include "map_checks.h"

namespace udderfall::editor {

int checkCommand(const std::filesystem::path &map, std::ostream &out) {
  const OpenedMap opened = openMap(map);
  if (!opened.error.empty()) {
    out << map.string() << ": error: " << opened.error << "\n";
    return 1;
  }
  const auto findings = checkMap(opened.codes);
  for (const Finding &finding : findings) {
    out << map.string() << ": " << describe(finding) << "\n";
  }
  return hasError(findings) ? 1 : 0;
}

} // namespace udderfall::editor
