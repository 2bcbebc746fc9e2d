#pragma once

#include "rules_unit.h"

// The in-game menu: save, load, end the program or return to the game. While it is open nothing
// moves the game on.
namespace udderfall {

class InGameMenu : public RulesUnit {
public:
  using RulesUnit::RulesUnit;

  // "Menu".
  void openMenu();
  // A click on the menu's command i: "Save Game", "Load Game", "End Game", "Return", "Save",
  // "Load".
  void menuCommand(int i);

private:
  void returnToGame();
  void saveGame();
  void loadGame();
};

} // namespace udderfall
