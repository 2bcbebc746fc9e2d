#include "game_window.h"

#include <QScreen>
#include <QWindow>

#include <algorithm>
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
    for (int i = 0; i < 6; ++i) {
      on(ctl::mn(i), [i](Game &game) { game.menuCommand(i); });
    }
    return table;
  }();
  return handlers;
}

} // namespace

GameWindow::GameWindow(GameState &state, Platform &platform, Folders folders,
                       PictureRenderer &renderer)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      game_(state, platform, folders), projection_(*this, game_.window(), renderer, folders.save) {
  setWindowTitle("Udderfall");
  setFixedSize(windowWidth, windowHeight);
  move(screen()->availableGeometry().center() - rect().center());
  clockTimer_.setSingleShot(true);
  clockTimer_.setTimerType(Qt::PreciseTimer);
  connect(&clockTimer_, &QTimer::timeout, this, &GameWindow::onClockDue);
  connect(&projection_, &WindowProjection::controlClicked, this, &GameWindow::click);
}

std::string GameWindow::start() {
  sinceOpen_.start();
  std::string error = game_.startGame();
  if (error.empty()) {
    refreshScreen();
    armClock();
  }
  return error;
}

void GameWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // pictures are drawn anew for the density of a screen the window moves to
  connect(windowHandle(), &QWindow::screenChanged, this, &GameWindow::refreshScreen,
          Qt::UniqueConnection);
}

void GameWindow::click(int id) {
  // the menu's picture takes every click aimed at the scene, at heroes raised above it too
  if (game_.window()[ctl::ingamemnu].visible && WindowModel::layerOf(id) == Layer::scene) {
    return;
  }
  if (const ClickHandler &handler = clickHandlers()[static_cast<std::size_t>(id)]) {
    runRules([&] {
      // the click happens now: ticks due before it run first, and the timers it starts count
      // from now rather than from the last tick
      game_.advanceClock(sinceOpen_.elapsed());
      // one of those ticks may have hidden or disabled what was clicked
      const Control &clicked = game_.window()[id];
      if (clicked.visible && clicked.enabled) {
        handler(game_);
      }
    });
  }
}

void GameWindow::onClockDue() {
  // a box the rules opened keeps its own event loop; the clock catches up once it closes
  if (inRules_) {
    return;
  }
  runRules([this] { game_.advanceClock(sinceOpen_.elapsed()); });
}

void GameWindow::runRules(const std::function<void()> &rules) {
  inRules_ = true;
  rules();
  inRules_ = false;
  refreshScreen();
  // the rules may have started or stopped timers
  armClock();
}

void GameWindow::armClock() {
  const Clock::Milliseconds due = game_.window().clock.nextDue();
  if (due < 0) {
    clockTimer_.stop();
    return;
  }
  clockTimer_.start(static_cast<int>(std::max<qint64>(0, due - sinceOpen_.elapsed())));
}

} // namespace udderfall
