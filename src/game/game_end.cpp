// The end of a message, the end of the game and its scores.
#include "game.h"
#include "state/codes.h"

namespace udderfall {

void Game::afterMessage() {
  const int seat = cur();
  writeLevelLine(seat);
  writeNameLine(); // a base panel opened while the message showed keeps its lines
  showPanelArmy();
  window_.setEnabled(ctl::btn3, true);
  window_.clock.stop(TimerId::msgTimer);
  window_.hide(ctl::msgl);
  if (seatsOut() >= 3) {
    showEndScreen();
  }
}

void Game::checkVictory() {
  endIfThreeOut();
  window_.clock.stop(TimerId::victory);
}

bool Game::isGameOver() const {
  return window_[ctl::end1].visible;
}

// The third seat out ends the game, however it went out. A human to play reads "Victory!" (or
// the message already showing) and its end shows the end screen; a computer's turn shows no
// message, so the end screen comes at once.
void Game::endIfThreeOut() {
  if (isGameOver() || seatsOut() < 3) {
    return;
  }
  if (isPlayedByComputer(state_, cur())) {
    showEndScreen();
  } else if (!window_.clock.isRunning(TimerId::msgTimer)) {
    showMessage("Victory!");
  }
}

void Game::showEndScreen() {
  // no tick moves the game on from here
  for (const TimerId timer :
       {TimerId::victory, TimerId::ai, TimerId::moveTimer, TimerId::msgTimer}) {
    window_.clock.stop(timer);
  }
  window_.show(ctl::end1);
  window_.bringToFront(ctl::end1);
  for (int seat = 0; seat < seatCount; ++seat) {
    int research = 0;
    for (int building = 0; building < 5; ++building) {
      research += digitAt(state_.buildings[seat], building);
    }
    const int scores[] = {state_.xp[seat] * 10, 100 * cowsOf(seat), 10 * research};
    for (int row = 0; row < 3; ++row) {
      window_.setCaption(ctl::score(row, seat), std::to_string(scores[row]));
    }
    window_.setCaption(ctl::score(3, seat), std::to_string(scores[0] + scores[1] + scores[2]));
  }
}

void Game::leaveGame() {
  endProgram();
}

} // namespace udderfall
