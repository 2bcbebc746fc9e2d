// The hero panel: "View your hero" and clicks on hero pictures.
#include "game.h"
#include "state/names.h"

namespace udderfall {

void Game::showHero() {
  hideBasePanel(); // "View your hero" leaves an open base panel
  placeViewOn(state_.heroX[cur()], state_.heroY[cur()], true);
  window_.setCaption(ctl::Label1, shownName(state_.heroName[cur()]));
  refreshView();
}

void Game::clickHero(int k) {
  if (k < 0 || k >= seatCount) {
    return; // no such hero
  }
  if (!state_.pendingSpell.empty()) {
    castOnHero(k);
    return;
  }
  if (k == cur()) {
    // the panel is refreshed, the view is not redrawn
    writeNameLine();
    writeLevelLine(cur());
    writeHitPointsAndMana();
    applySpellIconRule(false);
    showPanelArmy();
    return;
  }
  state_.destX[cur()] = state_.heroX[k];
  state_.destY[cur()] = state_.heroY[k];
  window_.clock.start(TimerId::moveTimer);
}

} // namespace udderfall
