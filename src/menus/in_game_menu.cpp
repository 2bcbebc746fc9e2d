// The in-game menu: save, load, end the program or go back to the game.
#include "files/file_access.h"
#include "files/save_file.h"
#include "game/game.h"
#include "state/codes.h"

namespace udderfall {

void Game::openMenu() {
  window_.show(ctl::ingamemnu);
  for (int i = 0; i < 4; ++i) {
    window_.show(ctl::mn(i));
  }
  closeBase();
  window_.hide(ctl::btn1);
  window_.hide(ctl::btn2);
  window_.setEnabled(ctl::btn3, false);
  window_.setEnabled(ctl::menu, false);
  // the step that Return's move was for will not come now: the move goes back
  if (returnMoveOwed_ && state_.movesLeft > 0) {
    --state_.movesLeft;
  }
  returnMoveOwed_ = false;
  // nothing moves the game on while the menu is open
  window_.clock.stop(TimerId::msgTimer);
  window_.clock.stop(TimerId::ai);
  window_.clock.stop(TimerId::moveTimer);
}

void Game::menuCommand(int i) {
  switch (i) {
  case 0: // "Save Game"
    window_[ctl::Tex1].tooltip = "Saved in " + describeFolders({folders_.save}) + ".";
    window_.hide(ctl::mn(0));
    window_.show(ctl::mn(4));
    window_.show(ctl::Tex1);
    break;
  case 1: // "Load Game": pointing the list at the save folder lists it afresh
    window_.setItems(ctl::File1, files::listFiles(folders_.save, window_[ctl::File1].caption));
    window_[ctl::File1].tooltip = "Listed from " + describeFolders({folders_.save}) + ".";
    window_.show(ctl::File1);
    window_.show(ctl::mn(5));
    window_.hide(ctl::mn(0));
    break;
  case 2: // "End Game"
    if (platform_.askYesNo("Are you sure want to end this game?")) {
      endProgram();
    }
    break;
  case 3: // "Return"
    window_.hide(ctl::ingamemnu);
    for (int k = 0; k < 6; ++k) {
      window_.hide(ctl::mn(k));
    }
    window_.hide(ctl::Tex1);
    window_.hide(ctl::File1);
    closeBase();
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
    returnMoveOwed_ = true;
    break;
  case 4: { // "Save"
    const std::string &name = window_[ctl::Tex1].caption;
    if (savedGameExists(folders_.save, name) &&
        !platform_.askYesNo("A saved game named \"" + name + "\" exists already. Replace it?")) {
      break; // the entry stays open for another name
    }
    const std::string error = writeSaveFile(state_, folders_.save, name);
    if (!error.empty()) {
      platform_.showMessageBox(error); // the entry stays open for another name
      break;
    }
    window_.show(ctl::mn(0));
    window_.hide(ctl::mn(4));
    window_.hide(ctl::Tex1);
    break;
  }
  case 5: // "Load"
    if (window_.selectedItem(ctl::File1).empty()) {
      break;
    }
    window_.hide(ctl::File1);
    window_.hide(ctl::mn(5));
    window_.show(ctl::mn(0));
    state_.saveName = window_.selectedItem(ctl::File1);
    platform_.reopenGameWindow();
    break;
  default:
    break;
  }
}

} // namespace udderfall
