// The map view: following the hero, the view cells and the hero images.
#include "map_view.h"

#include "rules.h"
#include "state/codes.h"

#include <algorithm>
#include <vector>

namespace udderfall {

namespace {

int clampView(int value, int highest) {
  return value > highest ? highest : value;
}

} // namespace

void MapView::placeViewOn(int x, int y, bool fromOrigin) {
  if (fromOrigin) {
    state_.viewX = 0;
    state_.viewY = 0;
  }
  if (y >= 4) {
    state_.viewY = static_cast<std::int16_t>(y - 4);
  }
  if (x >= 7) {
    state_.viewX = static_cast<std::int16_t>(x - 7);
  }
  state_.viewX = static_cast<std::int16_t>(clampView(state_.viewX, maxViewX));
  state_.viewY = static_cast<std::int16_t>(clampView(state_.viewY, maxViewY));
}

void MapView::refreshView() {
  const int seat = cur();
  placeViewOn(state_.heroX[seat], state_.heroY[seat], false);
  rules_.panel.showPanelArmy();
  rules_.experience.writeLevelLine(seat);
  rules_.experience.announceLevelUp();
  rules_.panel.writeHitPointsAndMana();
  rules_.panel.applySpellIconRule(false);
  drawView();
  for (int other = 0; other < seatCount; ++other) {
    if (other != seat) {
      state_.heroX[other] = state_.turnStartX[other];
      state_.heroY[other] = state_.turnStartY[other];
    }
  }
  placeHeroes();
  window_.setCaption(ctl::btn3, "End Turn (" + std::to_string(state_.movesLeft) + "/10)");
  window_.bringToFront(ctl::msgl);
}

void MapView::drawView() {
  int k = 0;
  for (int y = state_.viewY; y < state_.viewY + viewRows; ++y) {
    for (int x = state_.viewX; x < state_.viewX + viewColumns; ++x) {
      const int value = cellValue(state_.shownMap, x, y);
      if (value <= tile::lastPictured) {
        window_.setPicture(ctl::map(k), {PictureTable::pal1, value});
      }
      ++k;
    }
  }
}

void MapView::placeHeroes() {
  for (int k = 0; k < seatCount; ++k) {
    Control &hero = window_[ctl::hero(k)];
    hero.x = (state_.heroX[k] - state_.viewX) * cellPitch;
    hero.y = (state_.heroY[k] - state_.viewY) * cellPitch - heroRise;
    hero.visible = !(state_.heroX[k] > state_.viewX + 15 || state_.heroX[k] < state_.viewX - 2 ||
                     state_.heroY[k] < state_.viewY || state_.heroY[k] > state_.viewY + 8);
  }
}

void MapView::stackHeroes() {
  // the heroes as they stand now, from the bottom
  std::vector<int> heroes;
  for (int k = 0; k < seatCount; ++k) {
    heroes.push_back(ctl::hero(k));
  }
  std::sort(heroes.begin(), heroes.end(),
            [this](int a, int b) { return window_[a].z < window_[b].z; });
  // a hero in view row 1 to 8 comes in front of the heroes before him, row by row: lower ones
  // cover the heads of those in the row above
  for (int row = 1; row < viewRows; ++row) {
    for (int k = 0; k < seatCount; ++k) {
      if (window_[ctl::hero(k)].y == row * cellPitch - heroRise) {
        std::erase(heroes, ctl::hero(k));
        heroes.push_back(ctl::hero(k));
      }
    }
  }
  // among themselves only: the base panel, the message and the menu stay above every hero
  window_.restack(heroes);
}

void MapView::scrollView(int direction) {
  switch (direction) {
  case 0:
    if (state_.viewY > 0) {
      --state_.viewY;
    }
    break;
  case 1:
    if (state_.viewX > 0) {
      --state_.viewX;
    }
    break;
  case 2:
    if (state_.viewX < maxViewX) {
      ++state_.viewX;
    }
    break;
  case 3:
    if (state_.viewY < maxViewY) {
      ++state_.viewY;
    }
    break;
  default:
    return;
  }
  drawView();
  placeHeroes();
}

} // namespace udderfall
