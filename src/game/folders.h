#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace udderfall {

// Where the rules find the game's files: the saved games, the maps and the player's manual.
struct Folders {
  std::filesystem::path save;
  // Maps are listed from every folder, in this order: a map in an earlier folder hides one of the
  // same name in a later one, so the player's own maps come before the shipped ones.
  std::vector<std::filesystem::path> maps;
  std::filesystem::path manual;
};

// Folders as a message names them: the folder "A", or the folders "A" and "B".
std::string describeFolders(const std::vector<std::filesystem::path> &folders);

} // namespace udderfall
