// Which rule a click on a control runs.
#include "game.h"

#include <functional>
#include <vector>

namespace udderfall {

namespace {

using ClickHandler = std::function<void(Game &)>;

// The rule behind each control a click reaches; empty for controls without one.
const std::vector<ClickHandler> &clickHandlers() {
  static const std::vector<ClickHandler> handlers = [] {
    std::vector<ClickHandler> table(static_cast<std::size_t>(ctl::count));
    auto on = [&table](int id, ClickHandler handler) {
      table[static_cast<std::size_t>(id)] = std::move(handler);
    };
    for (int k = 0; k < ctl::viewCellCount; ++k) {
      on(ctl::map(k), [k](Game &game) { game.clickCell(k); });
    }
    for (int k = 0; k < seatCount; ++k) {
      on(ctl::hero(k), [k](Game &game) { game.clickHero(k); });
      on(ctl::move(k), [k](Game &game) { game.scrollView(k); });
      on(ctl::spell(k), [k](Game &game) { game.clickSpell(k); });
    }
    for (int k = 0; k < armySlots; ++k) {
      on(ctl::arm(k), [k](Game &game) { game.transferUnit(k); });
    }
    for (int i = 0; i < 8; ++i) {
      on(ctl::upgradebtn(i), [i](Game &game) { game.placeOrder(i); });
    }
    on(ctl::btn1, &Game::showBase);
    on(ctl::btn2, &Game::showHero);
    on(ctl::btn3, &Game::endTurn);
    on(ctl::baz8, &Game::closeBase);
    on(ctl::menu, &Game::openMenu);
    on(ctl::end3, &Game::leaveGame);
    on(ctl::logButton, &Game::toggleLog);
    for (int i = 0; i < 6; ++i) {
      on(ctl::mn(i), [i](Game &game) { game.menuCommand(i); });
    }
    return table;
  }();
  return handlers;
}

} // namespace

bool Game::isClickable(int id) const {
  // the hand-over screen covers the whole window
  if (isHandOverShown()) {
    return false;
  }
  if (id < 0 || id >= ctl::count || !clickHandlers()[static_cast<std::size_t>(id)]) {
    return false;
  }
  if (isGameOver() && id != ctl::end3) {
    return false;
  }
  // the menu's picture lies over the whole scene
  if (window_[ctl::ingamemnu].visible && window_.layerOf(id) == Layer::scene) {
    return false;
  }
  // a control inside a hidden panel is hidden with it
  return window_.isShown(id) && window_[id].enabled;
}

void Game::click(int id) {
  if (isClickable(id)) {
    clickHandlers()[static_cast<std::size_t>(id)](*this);
  }
}

void Game::pressForComputer(int id) {
  const bool turnButton = id == ctl::btn1 || id == ctl::btn2 || id == ctl::btn3;
  if (!turnButton || !isPlayedByComputer(state_, cur()) || window_[id].enabled) {
    click(id);
    return;
  }
  window_.setEnabled(id, true);
  const bool clickable = isClickable(id);
  window_.setEnabled(id, false);
  if (clickable) {
    clickHandlers()[static_cast<std::size_t>(id)](*this);
  }
}

} // namespace udderfall
