#include "game_session.h"

#include "control_look.h"
#include "game_window.h"
#include "start_menu_window.h"

#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

namespace udderfall {

Folders foldersBeside(const QString &programFolder) {
  const QDir beside(programFolder);
  return {beside.filePath("save").toStdString(), beside.filePath("maps").toStdString(),
          beside.filePath("docs/manual.html").toStdString()};
}

QString pictureCacheFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath("pictures");
}

GameSession::GameSession(GameState &state, Folders folders, const QString &pictureCache)
    : state_(state), folders_(std::move(folders)),
      renderer_(pictureCache.isEmpty() ? PictureRenderer() : PictureRenderer(pictureCache)),
      platform_({[this] { return openGameWindow(); },
                 [this] {
                   QMetaObject::invokeMethod(this, &GameSession::reopenGameWindow,
                                             Qt::QueuedConnection);
                 }}) {}

GameSession::~GameSession() = default;

void GameSession::showStartMenu() {
  startMenu_ = std::make_unique<StartMenuWindow>(state_, platform_, folders_, renderer_);
  connect(startMenu_.get(), &StartMenuWindow::closedForGood, this, [this] {
    // its rules are still on the stack: the window goes once they have returned
    startMenu_.release()->deleteLater();
  });
  startMenu_->show();
}

std::string GameSession::openGameWindow() {
  if (startMenu_) {
    // "Loading...please wait!" is on screen while the game window is made
    startMenu_->showChangesNow();
  }
  auto window = std::make_unique<GameWindow>(state_, platform_, folders_, renderer_);
  std::string error = window->start();
  if (!error.empty()) {
    return error;
  }
  if (window_) {
    window->zoom().place(window_->pos()); // a loaded game opens where the last one stood
  }
  window->show();
  // the old window goes once the new one stands, so the program never runs out of windows
  if (window_) {
    window_->retire();
    window_.release()->deleteLater();
  }
  window_ = std::move(window);
  return {};
}

void GameSession::reopenGameWindow() {
  // a saved game that cannot be loaded is reported and the running game goes on
  if (const std::string error = openGameWindow(); !error.empty()) {
    QMessageBox::critical(nullptr, "Udderfall", toQString(error));
  }
}

} // namespace udderfall
