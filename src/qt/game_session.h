#pragma once

#include "game/game.h"
#include "picture_renderer.h"
#include "qt_platform.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

namespace udderfall {

class GameWindow;
class StartMenuWindow;

// The maps, the saved games and the manual, found beside the program in `programFolder`.
Folders foldersBeside(const QString &programFolder);

// Where the pictures drawn by one run are kept for the next ones: in the user's cache folder.
QString pictureCacheFolder();

// One run of the program: the start menu, then the game window on the one game state, and what
// the rules ask of the desktop.
class GameSession : public QObject {
  Q_OBJECT

public:
  // Without a picture cache folder, pictures are drawn afresh by every run.
  GameSession(GameState &state, Folders folders, const QString &pictureCache = {});
  ~GameSession() override;

  // Opens the start menu at its intro.
  void showStartMenu();

  // Opens a game window on the game the state names and shows it. Returns the message of a map
  // or saved game that cannot be read; no window is then shown and a running game goes on.
  std::string openGameWindow();

  StartMenuWindow *startMenuWindow() const { return startMenu_.get(); }
  GameWindow *gameWindow() const { return window_.get(); }
  PictureRenderer &renderer() { return renderer_; }
  Platform &platform() { return platform_; }

private:
  // Replaces the game window by a fresh one, once the rules that asked for it have returned.
  void reopenGameWindow();

  GameState &state_;
  Folders folders_;
  PictureRenderer renderer_;
  QtPlatform platform_;
  std::unique_ptr<StartMenuWindow> startMenu_;
  std::unique_ptr<GameWindow> window_;
};

} // namespace udderfall
