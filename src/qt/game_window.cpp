#include "game_window.h"

#include <QScreen>
#include <QWindow>

namespace udderfall {

GameWindow::GameWindow(GameState &state, Platform &platform, Folders folders,
                       PictureRenderer &renderer)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      game_(state, platform, std::move(folders)),
      projection_(*this, {windowWidth, windowHeight}, game_.window(), renderer,
                  {named(NamedPicture::backgroundGrass), {}}),
      runner_({[this](std::int64_t now) { game_.advanceClock(now); },
               [this] { return game_.window().clock.nextDue(); }, [this] { refreshScreen(); }}) {
  setWindowTitle("Udderfall");
  move(screen()->availableGeometry().center() - rect().center());
  connect(&projection_, &WindowProjection::controlClicked, this, &GameWindow::click);
}

std::string GameWindow::start() {
  runner_.startClock();
  std::string error = game_.startGame();
  if (error.empty()) {
    runner_.run([] {});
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
  if (game_.isClickable(id)) {
    // one of the ticks due before the click may hide or disable what was clicked
    runner_.runClick([this, id] { game_.click(id); });
  }
}

} // namespace udderfall
