#pragma once

#include "game/game.h"
#include "picture_renderer.h"
#include "qt_platform.h"

#include <QObject>

#include <memory>

namespace udderfall {

class GameWindow;

// One run of the program: the game window on the one game state, and what the rules ask of the
// desktop.
class GameSession : public QObject {
  Q_OBJECT

public:
  GameSession(GameState &state, Folders folders);
  ~GameSession() override;

  // Opens a game window on the game the state names. When the map or saved game cannot be
  // read, tells the player why and returns false; no window is then shown.
  bool openGameWindow();

  PictureRenderer &renderer() { return renderer_; }
  Platform &platform() { return platform_; }

private:
  // Replaces the game window by a fresh one, once the rules that asked for it have returned.
  void reopenGameWindow();

  GameState &state_;
  Folders folders_;
  PictureRenderer renderer_;
  QtPlatform platform_;
  std::unique_ptr<GameWindow> window_;
};

} // namespace udderfall
