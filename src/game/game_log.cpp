/*
 * Collects, oldest first, the lines of events whose affected seat matches, starting at index
 * since; a since at or past the end gives none.
 */
#include "game_log.h"

namespace udderfall {

std::vector<std::string> GameLog::doneTo(int seat, std::size_t since) const {
  std::vector<std::string> lines;
  for (std::size_t i = since; i < events_.size(); ++i) {
    if (events_[i].affected == seat) {
      lines.push_back(events_[i].text);
    }
  }
  return lines;
}

} // namespace udderfall
