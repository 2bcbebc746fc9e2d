#pragma once

#include "game/game.h"
#include "window_projection.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

namespace udderfall {

class PictureRenderer;

// The game window: forwards clicks and the ticks of its clock to the rules and shows the window
// model after each of them. It decides nothing about the game itself.
class GameWindow : public QWidget {
  Q_OBJECT

public:
  GameWindow(GameState &state, Platform &platform, Folders folders, PictureRenderer &renderer);

  // Opens the game the state names. Returns the message of a map or saved game that cannot be
  // read; the window must then not be shown.
  std::string start();

  Game &game() { return game_; }
  WindowProjection &projection() { return projection_; }

  // The window is on its way out: from now on no click and no tick reaches the rules, which
  // the next window plays on the same game state.
  void retire();
  bool isClockRunning() const { return clockTimer_.isActive(); }

  // Shows what the rules changed in the window model.
  void refreshScreen() { projection_.sync(); }

protected:
  void showEvent(QShowEvent *event) override;

private:
  void click(int id);
  void onClockDue();
  void runRules(const std::function<void()> &rules);
  void armClock();

  Game game_;
  WindowProjection projection_;
  QElapsedTimer sinceOpen_;
  QTimer clockTimer_;
  bool inRules_ = false;
  bool retired_ = false;
};

} // namespace udderfall
