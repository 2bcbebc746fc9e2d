#include "game.h"

#include "state/codes.h"
#include "view/hand_over_layout.h"

#include <algorithm>

namespace udderfall {

LevelInfo levelFor(int xp) {
  if (xp >= 80) {
    return {5, "..."};
  }
  if (xp >= 50) {
    return {4, "80"};
  }
  if (xp >= 25) {
    return {3, "50"};
  }
  if (xp >= 10) {
    return {2, "25"};
  }
  return {1, "10"};
}

Game::Game(GameState &state, Platform &platform, Folders folders)
    : state_(state), platform_(platform), folders_(std::move(folders)), handOver_(handOverLayout()),
      logWindow_(logWindowLayout()) {}

void Game::advanceClock(std::int64_t time) {
  latest_ = std::max(latest_, time);
  if (heldFrom_ < 0) {
    window_.clock.advanceTo(latest_ - heldFor_, [this](TimerId timer) { tick(timer); });
  }
}

std::int64_t Game::nextDue() const {
  const std::int64_t due = window_.clock.nextDue();
  return heldFrom_ >= 0 || due < 0 ? -1 : due + heldFor_;
}

void Game::tick(TimerId timer) {
  // a tick due in the same moment the hand-over screen came up waits until the player is in
  if (heldFrom_ >= 0) {
    return;
  }
  switch (timer) {
  case TimerId::victory:
    checkVictory();
    break;
  case TimerId::ai:
    if (isComputerSeat(state_, cur())) {
      aiTick();
    } else {
      opponentTick();
    }
    break;
  case TimerId::moveTimer:
    stepHero();
    break;
  case TimerId::msgTimer:
    afterMessage();
    break;
  }
}

void Game::setHeroLook(int seat, int look) {
  state_.heroLook[seat] = static_cast<std::int16_t>(look);
  window_.setPicture(ctl::hero(seat), look == lookNormal ? PictureRef{PictureTable::heroP2, seat}
                                                         : PictureRef{PictureTable::heroP, look});
}

bool Game::isHeroNameShown() const {
  return window_[ctl::Label1].caption == state_.heroName[cur()];
}

bool Game::isBasePanelOpen() const {
  return window_[ctl::baz1].visible;
}

void Game::writeNameLine() {
  if (!isBasePanelOpen()) {
    window_.setCaption(ctl::Label1, state_.heroName[cur()]);
  }
}

void Game::showPanelArmy() {
  showArmy(isBasePanelOpen() ? state_.baseArmy[cur()] : state_.heroArmy[cur()]);
}

void Game::writeMilkLine() {
  window_.setCaption(ctl::Label3, "Milk: " + std::to_string(state_.milk[cur()]));
}

bool Game::isBaseDestroyed(int seat) const {
  return sameCodeText(cellCode(state_.worldMap, state_.baseX[seat], state_.baseY[seat]), "33");
}

bool Game::isOut(int seat) const {
  return isBaseDestroyed(seat) && state_.hp[seat] < 1;
}

int Game::cowsOf(int seat) const {
  int cows = 0;
  for (int y = 0; y < mapRows; ++y) {
    for (int x = 0; x < mapColumns; ++x) {
      cows += cellValue(state_.worldMap, x, y) == tile::firstOwnedCow + seat ? 1 : 0;
    }
  }
  return cows;
}

int Game::seatsOut() const {
  int out = 0;
  for (int seat = 0; seat < seatCount; ++seat) {
    out += isOut(seat) ? 1 : 0;
  }
  return out;
}

} // namespace udderfall
