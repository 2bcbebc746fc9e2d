// A table of players sharing one computer: the hand-over between human seats, the autosave at
// the start of a human seat's turn, and a close that asks first.
#include "files/save_file.h"
#include "game.h"
#include "state/codes.h"
#include "view/hand_over_layout.h"

namespace udderfall {

namespace {

// a click or key this soon after the hand-over screen appeared belongs to what brought it
constexpr std::int64_t handOverGrace = 500;
constexpr const char *autosaveName = "autosave";

int humanSeats(const GameState &state) {
  int humans = 0;
  for (int seat = 0; seat < seatCount; ++seat) {
    humans += isPlayedByComputer(state, seat) ? 0 : 1;
  }
  return humans;
}

} // namespace

// the game log's check box holds the switch
bool Game::isHandOverScreenOn() const {
  return logWindow_[logCtl::handOverSwitch].checked;
}

void Game::setHandOverScreen(bool on) {
  logWindow_[logCtl::handOverSwitch].checked = on;
}

void Game::clickLog(int id) {
  if (id == logCtl::handOverSwitch) {
    setHandOverScreen(!isHandOverScreenOn());
  }
}

void Game::beginHumanTurn(int seat) {
  autosave();
  if (isHandOverScreenOn() && humanSeats(state_) >= 2) {
    showHandOver(seat);
  }
}

void Game::autosave() {
  autosaved_ = false;
  if (!autosaveOn_) {
    return;
  }
  const std::string error = writeSaveFile(state_, folders_.save, autosaveName);
  autosaved_ = error.empty();
  if (!autosaved_ && !autosaveFailureTold_) {
    // told once; the game goes on without
    autosaveFailureTold_ = true;
    platform_.showMessageBox("The game cannot be saved automatically: " + error);
  }
}

void Game::showHandOver(int seat) {
  namespace ho = handOverCtl;
  for (int other = 0; other < seatCount; ++other) {
    handOver_[ho::field(other)].visible = other == seat;
  }
  handOver_.setPicture(ho::hero, {PictureTable::heroP2, seat});
  handOver_.setCaption(ho::title, state_.heroName[seat] + ", your turn");
  std::string away;
  for (const std::string &line : log_.doneTo(seat, awaySince_[seat])) {
    away += (away.empty() ? "While you were away:\n" : "\n") + line;
  }
  if (away.empty()) {
    away = "Nobody did anything to you while you were away.";
  }
  handOver_.setCaption(ho::away, away);
  heldFrom_ = latest_;
}

bool Game::isHandOverShown() const {
  return heldFrom_ >= 0;
}

void Game::dismissHandOver() {
  if (heldFrom_ < 0 || latest_ - heldFrom_ < handOverGrace) {
    return;
  }
  heldFor_ += latest_ - heldFrom_;
  heldFrom_ = -1;
  for (int seat = 0; seat < seatCount; ++seat) {
    handOver_.hide(handOverCtl::field(seat));
  }
}

bool Game::closeRequested() {
  if (!ending_) {
    std::string question = "Are you sure want to quit?";
    if (autosaved_) {
      question += "\n\nThe game was saved as \"" + std::string(autosaveName) +
                  "\" at the start of this turn.";
    }
    if (platform_.askYesNo(question)) {
      endProgram();
    }
  }
  return ending_;
}

void Game::endProgram() {
  ending_ = true;
  platform_.endProgram();
}

} // namespace udderfall
