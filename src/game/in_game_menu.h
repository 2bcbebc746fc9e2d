#pragma once

#include "rules_unit.h"

#include "files/save_notes.h"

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

  // Describes a few more saved games of the load list, between events. Returns whether it
  // described any.
  bool describeMoreSaves();

private:
  void returnToGame();
  void saveGame();
  void loadGame();

  SaveDescriber saveDescriber_;
};

} // namespace udderfall
