/*
 * Builds an English phrase that quotes each folder path, as in the folders "a", "b" and "c", or
 * the folder "a" for one path.
 */
#include "folders.h"

namespace udderfall {

std::string describeFolders(const std::vector<std::filesystem::path> &folders) {
  std::string text = folders.size() == 1 ? "the folder " : "the folders ";
  for (std::size_t i = 0; i < folders.size(); ++i) {
    if (i > 0) {
      // Commas separate the paths and " and " goes before the last one; an empty list leaves just
      // "the folders ".
      text += i + 1 == folders.size() ? " and " : ", ";
    }
    text += "\"" + folders[i].string() + "\"";
  }
  return text;
}

} // namespace udderfall
