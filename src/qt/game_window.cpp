#include "game_window.h"

#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace udderfall {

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

void GameWindow::retire() {
  retired_ = true;
  clockTimer_.stop();
  hide();
}

void GameWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // pictures are drawn anew for the density of a screen the window moves to
  connect(windowHandle(), &QWindow::screenChanged, this, &GameWindow::refreshScreen,
          Qt::UniqueConnection);
}

void GameWindow::click(int id) {
  if (retired_ || !game_.isClickable(id)) {
    return;
  }
  runRules([&] {
    // the click happens now: ticks due before it run first, and the timers it starts count
    // from now rather than from the last tick; one of those ticks may have hidden or disabled
    // what was clicked
    game_.advanceClock(sinceOpen_.elapsed());
    game_.click(id);
  });
}

void GameWindow::onClockDue() {
  // a box the rules opened keeps its own event loop; the clock catches up once it closes
  if (inRules_ || retired_) {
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
