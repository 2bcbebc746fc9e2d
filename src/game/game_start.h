#pragma once

#include "rules_unit.h"

#include <string>

// Opening the game window: a new game from a map, or a saved game.
namespace udderfall {

class GameStart : public RulesUnit {
public:
  using RulesUnit::RulesUnit;

  // Returns the message of a map or saved game that cannot be read; the game state is then as
  // it was and the window must not be shown.
  [[nodiscard]] std::string startGame();

private:
  [[nodiscard]] std::string startNewGame();
  [[nodiscard]] std::string startSavedGame();
  // The heroes whose start cell the first view shows stand on it.
  void placeHeroesOnStarts();
};

} // namespace udderfall
