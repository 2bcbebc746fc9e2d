// The map view: following the hero, the view cells and the hero images.
#include "map_view.h"

#include "rules.h"
#include "state/codes.h"
#include "state/same_bytes.h"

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
  rules_.panel.writeEndTurnCaption();
  window_.bringToFront(ctl::msgl);
}

MapView::DrawingHold::~DrawingHold() {
  view_.held_ = false;
  if (view_.drawingWaits_) {
    view_.drawView();
  }
}

void MapView::drawView() {
  drawingWaits_ = held_;
  if (held_) {
    return;
  }
  const bool samePlace = drawnValid_ && drawnViewX_ == state_.viewX && drawnViewY_ == state_.viewY;
  for (int row = 0; row < viewRows; ++row) {
    const int y = state_.viewY + row;
    const std::string_view shown =
        y >= 0 && y < mapRows ? std::string_view(state_.shownMap[static_cast<std::size_t>(y)])
                              : std::string_view();
    const std::string_view under = shown.substr(
        std::min(shown.size(), static_cast<std::size_t>(std::max(0, 2 * state_.viewX))),
        2 * viewColumns);
    std::string &drawn = drawnRows_[static_cast<std::size_t>(row)];
    const bool sameRow =
        drawn.size() == under.size() &&
        (under.size() == 2 * viewColumns ? sameBytes<2 * viewColumns>(drawn.data(), under.data())
                                         : drawn == under);
    if (samePlace && sameRow) {
      continue;
    }
    drawn.assign(under);
    // a whole row of two-digit codes is read in place; any other row goes the long way
    const bool allDigits =
        state_.viewX >= 0 && under.size() == 2 * viewColumns &&
        std::all_of(under.begin(), under.end(), [](char c) { return c >= '0' && c <= '9'; });
    for (int column = 0; column < viewColumns; ++column) {
      const auto at = static_cast<std::size_t>(2 * column);
      const int value = allDigits ? 10 * (under[at] - '0') + (under[at + 1] - '0')
                                  : cellValue(state_.shownMap, state_.viewX + column, y);
      if (value <= tile::lastPictured) {
        window_.setPicture(ctl::map(row * viewColumns + column), {PictureTable::pal1, value});
      }
    }
  }
  drawnValid_ = true;
  drawnViewX_ = state_.viewX;
  drawnViewY_ = state_.viewY;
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
  // a hero in view row 1 to 8 comes in front of the heroes before him, row by row, and of the
  // others (row 0, or out of view), which keep their order: lower ones cover the heads of those
  // in the row above
  std::array<int, seatCount> heroes{};
  std::array<int, seatCount> viewRow{};
  for (int k = 0; k < seatCount; ++k) {
    heroes[static_cast<std::size_t>(k)] = ctl::hero(k);
    const int top = window_[ctl::hero(k)].y + heroRise;
    const bool inRow = top % cellPitch == 0 && top / cellPitch >= 1 && top / cellPitch < viewRows;
    viewRow[static_cast<std::size_t>(k)] = inRow ? top / cellPitch : 0;
  }
  auto rowOf = [&](int id) { return viewRow[static_cast<std::size_t>(id - ctl::hero(0))]; };
  auto below = [&](int a, int b) {
    const int rowA = rowOf(a);
    const int rowB = rowOf(b);
    if (rowA != rowB) {
      return rowA < rowB;
    }
    // within a row by seat; the others as they stood
    return rowA > 0 ? a < b : window_[a].z < window_[b].z;
  };
  std::sort(heroes.begin(), heroes.end(), below);
  const bool stacked = std::is_sorted(heroes.begin(), heroes.end(),
                                      [&](int a, int b) { return window_[a].z < window_[b].z; });
  if (!stacked) {
    // among themselves only: the base panel, the message and the menu stay above every hero
    window_.restack(heroes);
  }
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
