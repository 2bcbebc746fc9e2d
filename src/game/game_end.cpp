// The end of a message, the end of the game and its scores.
#include "game_end.h"

#include "economy.h"
#include "rules.h"
#include "state/codes.h"
#include "state/orders.h"

namespace udderfall {

std::array<int, 4> scoresOf(const GameState &state, int seat) {
  int research = 0;
  for (int building = 0; building < buildingCount; ++building) {
    research += digitAt(state.buildings[seat], building);
  }
  const int hero = state.xp[seat] * 10;
  const int cows = 100 * cowsOf(state, seat);
  return {hero, cows, 10 * research, hero + cows + 10 * research};
}

void GameEnd::afterMessage() {
  const int seat = cur();
  rules_.experience.writeLevelLine(seat);
  rules_.panel.writeNameLine(); // a base panel opened while the message showed keeps its lines
  rules_.panel.showPanelArmy();
  window_.setEnabled(ctl::btn3, true);
  window_.clock.stop(TimerId::msgTimer);
  window_.hide(ctl::msgl);
  if (rules_.turns.seatsOut() >= 3) {
    showEndScreen();
  }
}

void GameEnd::checkVictory() {
  endIfThreeOut();
  window_.clock.stop(TimerId::victory);
}

bool GameEnd::isGameOver() const {
  return window_[ctl::end1].visible;
}

// The third seat out ends the game, however it went out. A human to play reads "Victory!" (or
// the message already showing) and its end shows the end screen; a computer's turn shows no
// message, so the end screen comes at once.
void GameEnd::endIfThreeOut() {
  if (isGameOver() || rules_.turns.seatsOut() < 3) {
    return;
  }
  if (isPlayedByComputer(state_, cur())) {
    showEndScreen();
  } else if (!window_.clock.isRunning(TimerId::msgTimer)) {
    rules_.panel.showMessage("Victory!");
  }
}

void GameEnd::showEndScreen() {
  // no tick moves the game on from here
  for (const TimerId timer :
       {TimerId::victory, TimerId::ai, TimerId::moveTimer, TimerId::msgTimer}) {
    window_.clock.stop(timer);
  }
  window_.show(ctl::end1);
  window_.bringToFront(ctl::end1);
  // the seat left in play wins; each column names its hero
  std::string winner = "Nobody is left in play.";
  for (int seat = 0; seat < seatCount; ++seat) {
    window_.setCaption(ctl::endName(seat), state_.heroName[seat]);
    if (!rules_.turns.isOut(seat) && rules_.turns.seatsOut() == seatCount - 1) {
      winner = state_.heroName[seat] + " wins, the last in play!";
    }
  }
  window_.setCaption(ctl::winner, winner);
  for (int seat = 0; seat < seatCount; ++seat) {
    const std::array<int, 4> scores = scoresOf(state_, seat);
    for (int row = 0; row < 4; ++row) {
      window_.setCaption(ctl::score(row, seat), std::to_string(scores[row]));
    }
  }
  rules_.events.noteKeyframe(RecordKind::ended);
}

void GameEnd::leaveGame() {
  endProgram();
}

void GameEnd::endProgram() {
  ending_ = true;
  platform_.endProgram();
}

} // namespace udderfall
