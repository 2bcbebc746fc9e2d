// The façade: which rule a click, a key or a tick runs.
#include "game.h"

#include "fight_forecast.h"

#include <functional>
#include <vector>

namespace udderfall {

namespace {

// a press this soon after its key came up is the keyboard repeating a held key, not a new press
constexpr std::int64_t repeatGap = 30;

using ClickHandler = std::function<void(Rules &)>;

// The rule behind each control a click reaches; empty for controls without one.
const std::vector<ClickHandler> &clickHandlers() {
  static const std::vector<ClickHandler> handlers = [] {
    std::vector<ClickHandler> table(static_cast<std::size_t>(ctl::count));
    auto on = [&table](int id, ClickHandler handler) {
      table[static_cast<std::size_t>(id)] = std::move(handler);
    };
    for (int k = 0; k < ctl::viewCellCount; ++k) {
      on(ctl::map(k), [k](Rules &rules) { rules.movement.clickCell(k); });
    }
    for (int k = 0; k < seatCount; ++k) {
      on(ctl::hero(k), [k](Rules &rules) { rules.panel.clickHero(k); });
      on(ctl::move(k), [k](Rules &rules) { rules.view.scrollView(k); });
      on(ctl::spell(k), [k](Rules &rules) { rules.spells.clickSpell(k); });
    }
    for (int k = 0; k < armySlots; ++k) {
      on(ctl::arm(k), [k](Rules &rules) { rules.economy.transferUnit(k); });
    }
    for (int i = 0; i < 8; ++i) {
      on(ctl::upgradebtn(i), [i](Rules &rules) { rules.economy.placeOrder(i); });
    }
    on(ctl::btn1, [](Rules &rules) { rules.economy.showBase(); });
    on(ctl::btn2, [](Rules &rules) { rules.panel.showHero(); });
    on(ctl::btn3, [](Rules &rules) { rules.turns.endTurn(); });
    on(ctl::baz8, [](Rules &rules) { rules.economy.closeBase(); });
    on(ctl::menu, [](Rules &rules) { rules.menu.openMenu(); });
    on(ctl::end3, [](Rules &rules) { rules.ending.leaveGame(); });
    on(ctl::logButton, [](Rules &rules) { rules.hotSeat.toggleLog(); });
    for (int i = 0; i < 6; ++i) {
      on(ctl::mn(i), [i](Rules &rules) { rules.menu.menuCommand(i); });
    }
    return table;
  }();
  return handlers;
}

// The controls that act for the current seat's hero or base: the map, the heroes, the spells,
// the army slots and the base's orders. A human never steers a computer's hero.
const std::vector<bool> &actsForTheSeat() {
  static const std::vector<bool> acting = [] {
    std::vector<bool> table(static_cast<std::size_t>(ctl::count));
    const auto mark = [&table](int id) { table[static_cast<std::size_t>(id)] = true; };
    for (int k = 0; k < ctl::viewCellCount; ++k) {
      mark(ctl::map(k));
    }
    for (int k = 0; k < seatCount; ++k) {
      mark(ctl::hero(k));
      mark(ctl::spell(k));
    }
    for (int k = 0; k < armySlots; ++k) {
      mark(ctl::arm(k));
    }
    for (int i = 0; i < 8; ++i) {
      mark(ctl::upgradebtn(i));
    }
    return table;
  }();
  return acting;
}

} // namespace

Game::Game(GameState &state, Platform &platform, Folders folders)
    : rules_(state, platform, std::move(folders)) {
  keyUpAt_.fill(-repeatGap);
}

void Game::advanceClock(std::int64_t time) {
  rules_.hotSeat.advanceClock(time, [this](TimerId timer) { tick(timer); });
}

void Game::tick(TimerId timer) {
  // a tick due in the same moment the hand-over screen came up waits until the player is in
  if (rules_.hotSeat.isHandOverShown()) {
    return;
  }
  switch (timer) {
  case TimerId::victory:
    rules_.ending.checkVictory();
    break;
  case TimerId::ai:
    if (isComputerSeat(rules_.state, rules_.cur())) {
      rules_.computer.aiTick();
    } else {
      opponentTick();
    }
    break;
  case TimerId::moveTimer:
    rules_.movement.stepHero();
    break;
  case TimerId::msgTimer:
    rules_.ending.afterMessage();
    break;
  }
  showForecast();
}

bool Game::isClickable(int id) const {
  return mayTake(id, false);
}

bool Game::mayTake(int id, bool bySeatsComputer) const {
  const GameWindowModel &window = rules_.window;
  // the hand-over screen covers the whole window
  if (rules_.hotSeat.isHandOverShown()) {
    return false;
  }
  if (id < 0 || id >= ctl::count || !clickHandlers()[static_cast<std::size_t>(id)]) {
    return false;
  }
  if (isGameOver() && id != ctl::end3) {
    return false;
  }
  // a computer's turn is played by the computer alone: a human never steers its hero
  if (!bySeatsComputer && isPlayedByComputer(rules_.state, rules_.cur()) &&
      actsForTheSeat()[static_cast<std::size_t>(id)]) {
    return false;
  }
  // the menu's picture lies over the whole scene
  if (window[ctl::ingamemnu].visible && window.layerOf(id) == Layer::scene) {
    return false;
  }
  // a control inside a hidden panel is hidden with it
  return window.isShown(id) && window[id].enabled;
}

void Game::click(int id) {
  // End Turn takes only a click the turn's player made after seeing the turn
  if (id == ctl::btn3 && !rules_.hotSeat.mayEndTurn()) {
    return;
  }
  if (isClickable(id)) {
    clickHandlers()[static_cast<std::size_t>(id)](rules_);
  }
  showForecast();
}

void Game::pressForComputer(int id) {
  const bool turnButton = id == ctl::btn1 || id == ctl::btn2 || id == ctl::btn3;
  if (!turnButton || !isPlayedByComputer(rules_.state, rules_.cur()) || rules_.window[id].enabled) {
    if (mayTake(id, true)) {
      clickHandlers()[static_cast<std::size_t>(id)](rules_);
    }
    return;
  }
  GameWindowModel &window = rules_.window;
  window.setEnabled(id, true);
  const bool clickable = mayTake(id, true);
  window.setEnabled(id, false);
  if (clickable) {
    clickHandlers()[static_cast<std::size_t>(id)](rules_);
  }
}

// Each key does what a click on its control does, through the same rule, and nothing while that
// control is hidden or disabled.
void Game::pressKey(GameKey key, bool repeated) {
  actOnKey(key, repeated);
  showForecast();
}

void Game::actOnKey(GameKey key, bool repeated) {
  const auto k = static_cast<std::size_t>(key);
  const bool held = repeated || keyDown_[k] || now() - keyUpAt_[k] < repeatGap;
  keyDown_[k] = true;
  if (rules_.hotSeat.isHandOverShown()) {
    if (!held) {
      pressOnHandOver(key);
    }
    return;
  }
  if (held && key > GameKey::scrollDown) {
    return; // a held key acts once, but the view scrolls on
  }
  switch (key) {
  case GameKey::scrollUp:
  case GameKey::scrollLeft:
  case GameKey::scrollRight:
  case GameKey::scrollDown:
    click(ctl::move(static_cast<int>(key) - static_cast<int>(GameKey::scrollUp)));
    break;
  case GameKey::viewHero:
    click(ctl::btn2);
    break;
  case GameKey::viewBase:
    click(ctl::btn1);
    break;
  case GameKey::endTurn:
    click(ctl::btn3);
    break;
  case GameKey::menu:
    click(ctl::menu);
    break;
  case GameKey::log:
    click(ctl::logButton);
    break;
  case GameKey::watch:
  case GameKey::replayNormal:
  case GameKey::replayFast:
  case GameKey::replayInstant:
  case GameKey::other:
    break;
  case GameKey::escape:
    // the topmost of what can be closed: the menu, else the base panel
    if (rules_.window[ctl::ingamemnu].visible) {
      click(ctl::mn(3));
    } else {
      click(ctl::baz8);
    }
    break;
  }
}

void Game::pressOnHandOver(GameKey key) {
  HotSeat &hotSeat = rules_.hotSeat;
  if (hotSeat.isWatching()) {
    // the speeds' keys choose a speed; any other ends the replay and lets the player in
    switch (key) {
    case GameKey::replayNormal:
    case GameKey::replayFast:
    case GameKey::replayInstant:
      hotSeat.setReplaySpeed(static_cast<int>(key) - static_cast<int>(GameKey::replayNormal));
      break;
    default:
      hotSeat.skipReplay();
      break;
    }
  } else if (key == GameKey::watch && hotSeat.hasTurnsToWatch()) {
    hotSeat.watchTheirTurns();
  } else {
    hotSeat.dismissHandOver(); // any other new key lets the coming player in
  }
}

void Game::releaseKey(GameKey key) {
  const auto k = static_cast<std::size_t>(key);
  keyDown_[k] = false;
  keyUpAt_[k] = now();
}

void Game::clickHandOver(int id) {
  rules_.hotSeat.clickHandOver(id);
  showForecast();
}

void Game::pointAt(int id) {
  pointed_ = id;
  showForecast();
}

void Game::showForecast() {
  std::string text = forecastFor(pointed_);
  if (text != rules_.window[ctl::forecast].caption) {
    rules_.window.setCaption(ctl::forecast, std::move(text));
  }
}

std::string Game::forecastFor(int id) const {
  const GameState &state = rules_.state;
  const int seat = rules_.cur();
  // only a click of the people at the table that would attack: no spell armed, nothing covering
  // the target, the current seat played at the table
  if (!isClickable(id) || !state.pendingSpell.empty()) {
    return {};
  }
  std::optional<FightForecast> forecast;
  if (id >= ctl::hero(0) && id < ctl::hero(seatCount) && id != ctl::hero(seat)) {
    // a click on another hero sends the current one to his cell with no further test
    const int k = id - ctl::hero(0);
    forecast = forecastFightAt(state, seat, state.heroX[k], state.heroY[k]);
  } else if (id >= ctl::map(0) && id < ctl::map(ctl::viewCellCount)) {
    const int k = id - ctl::map(0);
    if (rules_.movement.takesDestination(k)) {
      forecast = forecastFightAt(state, seat, state.viewX + k % viewColumns,
                                 state.viewY + k / viewColumns);
    }
  }
  return forecast ? forecastText(state, *forecast) : std::string();
}

} // namespace udderfall
