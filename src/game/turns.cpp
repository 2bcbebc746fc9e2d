// The end of a turn: income, mana, the hand-over and the progress of base orders.
#include "turns.h"

#include "rules.h"
#include "state/codes.h"
#include "state/names.h"

namespace udderfall {

bool Turns::isBaseDestroyed(int seat) const {
  return sameCodeText(cellCode(state_.worldMap, state_.baseX[seat], state_.baseY[seat]),
                      twoDigitCode(tile::ruins));
}

// A seat is out only with its base in ruins and its hero at zero hit points or fewer; either alone
// leaves it playing.
bool Turns::isOut(int seat) const {
  return isBaseDestroyed(seat) && state_.hp[seat] < 1;
}

int Turns::seatsOut() const {
  int out = 0;
  for (int seat = 0; seat < seatCount; ++seat) {
    out += isOut(seat) ? 1 : 0;
  }
  return out;
}

void Turns::handOverToComputer() {
  window_.clock.start(TimerId::ai);
  window_.setEnabled(ctl::btn1, false);
  window_.setEnabled(ctl::btn2, false);
  if (isComputerSeat(state_, cur())) {
    // the script casts nothing; an opponent's icons follow the rule, as a human's do
    window_.hide(ctl::spell(0));
    window_.hide(ctl::spell(1));
  }
  window_.show(ctl::Label6);
  window_.bringToFront(ctl::Label6);
}

void Turns::endTurn() {
  const int ending = cur();
  closeTurnOf(ending);
  // Seats rotate in order and seat 3 wraps to 0: ending 1 opens 2, ending 3 opens 0.
  const int seat = ending >= 3 ? 0 : ending + 1;
  state_.curPlayer = static_cast<std::int16_t>(seat);
  openTurnOf(seat);
  if (isOut(seat)) {
    if (seatsOut() == seatCount) {
      // nobody is left to play: the game ends here instead of skipping for ever
      rules_.ending.showEndScreen();
      return;
    }
    // An out seat's turn is opened and then ended at once, so each out seat in a row is passed in
    // turn.
    endTurn();
  }
}

void Turns::closeTurnOf(int seat) {
  rules_.hotSeat.endTurnOf(seat);
  // Where this turn leaves the hero is where the other seats' views place him until his next turn
  // ends.
  state_.turnStartX[seat] = state_.heroX[seat];
  state_.turnStartY[seat] = state_.heroY[seat];
  window_.clock.stop(TimerId::ai);
  rules_.economy.collectIncome(seat);
  if (state_.heroLook[seat] >= 0 && state_.heroLook[seat] <= 3) {
    // frozen and immortal looks end with their bearer's turn
    rules_.panel.setHeroLook(seat, lookNormal);
  }
  // No armed spell or crosshair carries over into the next seat's turn.
  state_.pendingSpell.clear();
  rules_.spells.pointCells(false);
  rules_.economy.hideBasePanel();
  window_.clock.stop(TimerId::moveTimer);
}

void Turns::openTurnOf(int seat) {
  state_.movesLeft = 10;
  rules_.movement.forgetReturnMove(false);
  rules_.panel.writeEndTurnCaption();
  window_.setCaption(ctl::Label1, shownName(state_.heroName[seat]));
  rules_.view.refreshView();
  rules_.panel.showArmy(state_.heroArmy[seat]);
  rules_.economy.advanceBaseOrder(seat);
  rules_.view.placeViewOn(state_.heroX[seat], state_.heroY[seat], true);
  window_.setCaption(ctl::Label1, shownName(state_.heroName[seat]));
  rules_.view.refreshView();

  rules_.panel.setSpellIcons(seat);
  rules_.panel.applySpellIconRule(true);
  rules_.computer.countRound(seat);
  rules_.hotSeat.countRound(seat);
  const bool computer = isPlayedByComputer(state_, seat);
  if (computer) {
    window_.setEnabled(ctl::btn3, false);
    if (isComputerSeat(state_, seat)) {
      rules_.computer.beginTurn();
    }
    handOverToComputer();
  } else {
    // These undo what handOverToComputer disables and shows.
    window_.setEnabled(ctl::btn1, true);
    window_.setEnabled(ctl::btn2, true);
    window_.setEnabled(ctl::btn3, true);
    window_.hide(ctl::Label6);
  }
  rules_.panel.writeMilkLine();
  if (state_.hp[seat] < 1) {
    rules_.panel.setHeroLook(seat, lookDead);
  }
  // This follows the enabling above, so a seat with a destroyed base keeps btn1 off even on a
  // human turn.
  if (isBaseDestroyed(seat)) {
    window_.setEnabled(ctl::btn1, false);
  }
  // The keyframe is noted once the new turn is fully set up.
  rules_.events.noteKeyframe(RecordKind::turn);
  // An out seat is about to be skipped by endTurn, so no human turn begins for it.
  if (!isOut(seat) && !computer) {
    rules_.hotSeat.beginHumanTurn(seat);
  }
}

} // namespace udderfall
