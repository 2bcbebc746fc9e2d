#include "game_session.h"

#include "control_look.h"
#include "game_window.h"

#include <QMessageBox>

namespace udderfall {

GameSession::GameSession(GameState &state, Folders folders)
    : state_(state), folders_(std::move(folders)), platform_([this] {
        QMetaObject::invokeMethod(this, &GameSession::reopenGameWindow, Qt::QueuedConnection);
      }) {}

GameSession::~GameSession() = default;

bool GameSession::openGameWindow() {
  auto window = std::make_unique<GameWindow>(state_, platform_, folders_, renderer_);
  const std::string error = window->start();
  if (!error.empty()) {
    QMessageBox::critical(nullptr, "Udderfall", toQString(error));
    return false;
  }
  window->show();
  // the old window goes once the new one stands, so the program never runs out of windows
  if (window_) {
    window_->retire();
    window_.release()->deleteLater();
  }
  window_ = std::move(window);
  return true;
}

void GameSession::reopenGameWindow() {
  // a saved game that cannot be loaded is reported and the running game goes on
  openGameWindow();
}

} // namespace udderfall
