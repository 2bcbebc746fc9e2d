// The end of a turn: income, mana, the hand-over and the progress of base orders.
#include "game.h"
#include "state/codes.h"
#include "state/orders.h"

namespace udderfall {

namespace {

constexpr int milkPerCow = 5;
constexpr int aiStepLimit = 1000;

} // namespace

void Game::endTurn() {
  const int ending = cur();
  awaySince_[ending] = log_.size();
  state_.turnStartX[ending] = state_.heroX[ending];
  state_.turnStartY[ending] = state_.heroY[ending];
  window_.clock.stop(TimerId::ai);
  state_.milk[ending] = saturate16(state_.milk[ending] + long{milkPerCow} * cowsOf(ending));
  state_.mana[ending] =
      state_.mana[ending] > 25 ? std::int16_t{30} : saturate16(state_.mana[ending] + 5);
  if (state_.heroLook[ending] >= 0 && state_.heroLook[ending] <= 3) {
    setHeroLook(ending, lookNormal); // frozen and immortal looks end with their bearer's turn
  }
  state_.pendingSpell.clear();
  pointCells(false);
  hideBasePanel();
  window_.clock.stop(TimerId::moveTimer);

  const int seat = ending >= 3 ? 0 : ending + 1;
  state_.curPlayer = static_cast<std::int16_t>(seat);
  state_.movesLeft = 10;
  returnMoveOwed_ = false;
  window_.setCaption(ctl::btn3, "End Turn (" + std::to_string(state_.movesLeft) + "/10)");
  window_.setCaption(ctl::Label1, state_.heroName[seat]);
  refreshView();
  showArmy(state_.heroArmy[seat]);
  advanceBaseOrder(seat);
  placeViewOn(state_.heroX[seat], state_.heroY[seat], true);
  window_.setCaption(ctl::Label1, state_.heroName[seat]);
  refreshView();

  setSpellIcons(seat);
  applySpellIconRule(true);
  if (seat == 0 && state_.aiStep < aiStepLimit) {
    ++state_.aiStep;
  }
  if (state_.aiStep == 22) {
    state_.aiStep = 19; // the script's last three rounds repeat
  }
  if (isPlayedByComputer(state_, seat)) {
    window_.setEnabled(ctl::btn3, false);
    state_.aiStepDone = 0;
    state_.aiReserved = 0;
    handOverToComputer();
  } else {
    window_.setEnabled(ctl::btn1, true);
    window_.setEnabled(ctl::btn2, true);
    window_.setEnabled(ctl::btn3, true);
    window_.hide(ctl::Label6);
  }
  writeMilkLine();
  if (state_.hp[seat] < 1) {
    setHeroLook(seat, lookDead);
  }
  if (isBaseDestroyed(seat)) {
    window_.setEnabled(ctl::btn1, false);
  }
  if (!isOut(seat) && !isPlayedByComputer(state_, seat)) {
    beginHumanTurn(seat);
  }
  if (isOut(seat)) {
    if (seatsOut() == seatCount) {
      // nobody is left to play: the game ends here instead of skipping for ever
      showEndScreen();
      return;
    }
    endTurn();
  }
}

void Game::advanceBaseOrder(int seat) {
  const int order = state_.baseOrder[seat];
  if (order < 0 || order >= orderCount) {
    return;
  }
  const Order details = orderFor(order, seat);
  std::string &progress = state_.buildings[seat];
  auto counter = progress.begin() + details.counterIndex;
  const int advanced = digitAt(progress, details.counterIndex) + 1;
  *counter = std::to_string(advanced).front(); // one character, as the counter holds
  const int written = digitAt(progress, details.counterIndex);
  state_.orderMovesLeft = static_cast<std::int16_t>(details.buildTime - written);
  if (written == details.buildTime) {
    if (!details.building) {
      makeARMY();
      *counter = '0';
    }
    state_.baseOrder[seat] = noOrder;
    noteFinished(seat, order);
  }
}

} // namespace udderfall
