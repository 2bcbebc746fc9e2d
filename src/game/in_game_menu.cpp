// The in-game menu: save, load, end the program or go back to the game.
#include "in_game_menu.h"

#include "files/file_access.h"
#include "files/save_file.h"
#include "files/save_notes.h"
#include "rules.h"
#include "state/codes.h"

namespace udderfall {

void InGameMenu::openMenu() {
  window_.show(ctl::ingamemnu);
  for (int i = 0; i < 4; ++i) {
    window_.show(ctl::mn(i));
  }
  rules_.economy.closeBase();
  window_.hide(ctl::btn1);
  window_.hide(ctl::btn2);
  window_.setEnabled(ctl::btn3, false);
  window_.setEnabled(ctl::menu, false);
  // the step that Return's move was for will not come now: the move goes back
  rules_.movement.forgetReturnMove(true);
  // nothing moves the game on while the menu is open
  window_.clock.stop(TimerId::msgTimer);
  window_.clock.stop(TimerId::ai);
  window_.clock.stop(TimerId::moveTimer);
}

bool InGameMenu::describeMoreSaves() {
  return saveDescriber_.describeMore(window_[ctl::File1].items, window_[ctl::File1].itemNotes,
                                     SaveDescriber::budget);
}

void InGameMenu::menuCommand(int i) {
  switch (i) {
  case 0: // "Save Game"
    window_.hide(ctl::savedNote);
    window_[ctl::Tex1].tooltip = "Saved in " + describeFolders({rules_.folders.save}) + ".";
    window_.hide(ctl::mn(0));
    window_.show(ctl::mn(4));
    window_.show(ctl::Tex1);
    break;
  case 1: // "Load Game": pointing the list at the save folder lists it afresh
    window_.hide(ctl::savedNote);
    window_.setItems(ctl::File1,
                     files::listFiles(rules_.folders.save, window_[ctl::File1].caption));
    window_[ctl::File1].itemNotes.assign(window_[ctl::File1].items.size(), std::string());
    saveDescriber_.restart(rules_.folders.save, window_[ctl::File1].items.size());
    describeMoreSaves();
    window_[ctl::File1].tooltip = "Listed from " + describeFolders({rules_.folders.save}) + ".";
    window_.show(ctl::File1);
    window_.show(ctl::mn(5));
    window_.hide(ctl::mn(0));
    break;
  case 2: // "End Game"
    if (platform_.askYesNo("Are you sure want to end this game?")) {
      rules_.ending.endProgram();
    }
    break;
  case 3: // "Return"
    returnToGame();
    break;
  case 4: // "Save"
    saveGame();
    break;
  case 5: // "Load"
    loadGame();
    break;
  default:
    break;
  }
}

void InGameMenu::returnToGame() {
  window_.hide(ctl::ingamemnu);
  for (int k = 0; k < 6; ++k) {
    window_.hide(ctl::mn(k));
  }
  window_.hide(ctl::Tex1);
  window_.hide(ctl::File1);
  window_.hide(ctl::savedNote);
  rules_.economy.closeBase();
  window_.show(ctl::btn1);
  window_.show(ctl::btn2);
  window_.setEnabled(ctl::btn3, true);
  window_.setEnabled(ctl::menu, true);
  window_.clock.start(TimerId::msgTimer);
  if (isPlayedByComputer(state_, cur())) {
    window_.clock.start(TimerId::ai);
  }
  window_.clock.start(TimerId::moveTimer);
  // the move the restarted moveTimer's first tick spends
  state_.movesLeft = saturate16(long{state_.movesLeft} + 1);
  rules_.movement.oweReturnMove();
}

void InGameMenu::saveGame() {
  const std::string &name = window_[ctl::Tex1].caption;
  if (savedGameExists(rules_.folders.save, name) &&
      !platform_.askYesNo("A saved game named \"" + name + "\" exists already. Replace it?")) {
    return; // the entry stays open for another name
  }
  const std::string error = rules_.hotSeat.saveAs(name);
  if (!error.empty()) {
    platform_.showMessageBox(error); // the entry stays open for another name
    return;
  }
  window_.show(ctl::mn(0));
  window_.hide(ctl::mn(4));
  window_.hide(ctl::Tex1);
  window_.setCaption(ctl::savedNote, "Saved as \"" + name + "\".");
  window_.show(ctl::savedNote);
}

void InGameMenu::loadGame() {
  if (window_.selectedItem(ctl::File1).empty()) {
    return;
  }
  window_.hide(ctl::File1);
  window_.hide(ctl::mn(5));
  window_.show(ctl::mn(0));
  state_.saveName = window_.selectedItem(ctl::File1);
  platform_.reopenGameWindow();
}

} // namespace udderfall
