// The map view: following the hero, the status lines, the view cells and the hero images.
#include "game/game.h"
#include "game/spell_book.h"
#include "state/codes.h"
#include "state/orders.h"

#include <algorithm>
#include <vector>

namespace udderfall {

namespace {

// spell(0), spell(1), spell(3), spell(2) appear at levels 2, 3, 4 and 5
constexpr std::array<int, 4> spellIconLevel = {2, 3, 5, 4};

int clampView(int value, int highest) {
  return value > highest ? highest : value;
}

} // namespace

void Game::placeViewOn(int x, int y, bool fromOrigin) {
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

void Game::showArmy(const std::string &army) {
  for (int slot = 0; slot < armySlots; ++slot) {
    window_.setPicture(ctl::arm(slot), {PictureTable::armP, slotValue(army, slot)});
  }
}

void Game::writeLevelLine(int seat) {
  state_.lastLevel[seat] = state_.level[seat];
  const LevelInfo info = levelFor(state_.xp[seat]);
  if (!isBasePanelOpen()) {
    window_.setCaption(ctl::Label2, "Level " + std::to_string(info.level) + " (" +
                                        std::to_string(state_.xp[seat]) + "/" + info.nextThreshold +
                                        ")");
  }
  state_.level[seat] = static_cast<std::int16_t>(info.level);
}

void Game::writeHitPointsAndMana() {
  window_.setCaption(ctl::Label4, "Hp " + std::to_string(state_.hp[cur()]) + "/40");
  window_.setCaption(ctl::Label5, "Mana " + std::to_string(state_.mana[cur()]) + "/30");
}

void Game::applySpellIconRule(bool hideAllFirst) {
  const int seat = cur();
  if (hideAllFirst) {
    for (int icon = 0; icon < 4; ++icon) {
      window_.hide(ctl::spell(icon));
    }
  }
  if (isBuilt(state_, seat, Building::planetarium) && state_.hp[seat] > 0) {
    for (int icon = 0; icon < 4; ++icon) {
      window_[ctl::spell(icon)].visible = state_.level[seat] >= spellIconLevel[icon];
    }
  }
  if (state_.hp[seat] < 1) {
    for (int icon = 0; icon < 4; ++icon) {
      window_.hide(ctl::spell(icon));
    }
  }
}

void Game::setSpellIcons(int seat) {
  for (int icon = 0; icon < 4; ++icon) {
    const int classIcon = seat * 4 + icon;
    window_.setPicture(ctl::spell(icon), {PictureTable::pal2, spellOfIcon(classIcon).picture});
    // the tooltip names the spell and its price, so a player knows it before casting
    window_[ctl::spell(icon)].tooltip = spellTooltip(classIcon);
  }
}

void Game::refreshView() {
  const int seat = cur();
  placeViewOn(state_.heroX[seat], state_.heroY[seat], false);
  showPanelArmy();
  writeLevelLine(seat);
  if (state_.level[seat] > state_.lastLevel[seat]) {
    state_.lastLevel[seat] = state_.level[seat];
    noteLevel(seat);
    showMessage("Level up!");
  }
  writeHitPointsAndMana();
  applySpellIconRule(false);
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

void Game::drawView() {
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

void Game::placeHeroes() {
  for (int k = 0; k < seatCount; ++k) {
    Control &hero = window_[ctl::hero(k)];
    hero.x = (state_.heroX[k] - state_.viewX) * cellPitch;
    hero.y = (state_.heroY[k] - state_.viewY) * cellPitch - heroRise;
    hero.visible = !(state_.heroX[k] > state_.viewX + 15 || state_.heroX[k] < state_.viewX - 2 ||
                     state_.heroY[k] < state_.viewY || state_.heroY[k] > state_.viewY + 8);
  }
}

void Game::stackHeroes() {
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

void Game::scrollView(int direction) {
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

void Game::hideBasePanel() {
  for (const int id : ctl::basePanelPictures) {
    window_.hide(id);
  }
  window_.setCaption(ctl::Label1, "");
  window_.setCaption(ctl::Label2, "");
  window_.hide(ctl::baz9);
  window_.hide(ctl::baz10);
  for (int i = 0; i < 8; ++i) {
    window_.hide(ctl::upgradebtn(i));
  }
  // the army slots belong to the hero again, as the army transfer now takes them to
  showArmy(state_.heroArmy[cur()]);
}

void Game::showMessage(const std::string &text) {
  if (isPlayedByComputer(state_, cur())) {
    return;
  }
  window_.setEnabled(ctl::btn3, false);
  hideBasePanel();
  window_.setCaption(ctl::msgl, text);
  window_.show(ctl::msgl);
  // a message shown while another one runs keeps the first deadline
  window_.clock.start(TimerId::msgTimer);
}

} // namespace udderfall
