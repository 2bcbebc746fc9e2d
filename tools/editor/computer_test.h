#pragma once

#include "map_checks.h"

#include <filesystem>
#include <vector>

// "Test with the computer": games of four computer seats on the map, each played headless by the
// simulator with every event checked and every seat watched for getting stuck.
namespace udderfall::editor {

struct ComputerGame {
  int seed = 0;
  int rounds = 0; // rounds completed
  bool ended = false;
  std::string error; // the map could not be read
  std::string fault; // the first broken rule of the game
  std::vector<std::string>
      stuck; // "player 2 (blue) ends every turn on the same cell from round 40"
};

// Plays one game of `rounds` rounds on the map file at `map`; the game's saved games go to a
// folder of its own below `scratch`, removed afterwards. Games of different seeds may be played
// at once on different threads.
ComputerGame playComputerGame(const std::filesystem::path &map, int seed, int rounds,
                              const std::filesystem::path &scratch);

// The games as findings: an error for every fault and stuck seat, and a note of what was played.
std::vector<Finding> summarize(const std::vector<ComputerGame> &games);

} // namespace udderfall::editor
