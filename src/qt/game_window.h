#pragma once

#include "game/game.h"
#include "replay_screen.h"
#include "rules_runner.h"
#include "story_window.h"
#include "window_projection.h"
#include "window_zoom.h"

#include <QWidget>

#include <memory>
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
  [[nodiscard]] std::string start();

  Game &game() { return game_; }
  WindowProjection &projection() { return projection_; }
  WindowZoom &zoom() { return zoom_; }

  // The window is on its way out: it hides, and from now on no click and no tick reaches the
  // rules, which the next window plays on the same game state.
  void retire();
  bool isClockRunning() const { return runner_.isClockRunning(); }

  // Shows what the rules changed in the window model.
  void refreshScreen();

  WindowProjection &handOverProjection() { return handOverProjection_; }
  QWidget &logWindow() { return logWindow_; }
  WindowProjection &logProjection() { return logProjection_; }
  // The replay of the others' turns while the coming player watches it, once watched.
  ReplayScreen *replayScreen() { return replayScreen_.get(); }
  // The charts of the game beside its end screen, once it ended.
  StoryWindow *storyWindow() { return story_.get(); }

protected:
  void showEvent(QShowEvent *event) override;
  void moveEvent(QMoveEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;

private:
  void click(int id);
  // F1: the player's manual in the desktop's browser.
  void openManual();
  // The map view, in the game and in its replays: its cells drawn as one item, each hero on a
  // disc of his seat's colour and emblem.
  void drawMapView(WindowProjection &projection);
  // The replay of "Watch their turns" over the window while it shows.
  void showReplay();
  // The end screen brings the charts of the game beside it.
  void showStory();

  Game game_;
  WindowProjection projection_;
  QWidget handOverScreen_;
  WindowProjection handOverProjection_;
  QWidget logWindow_;
  WindowProjection logProjection_;
  RulesRunner runner_;
  WindowZoom zoom_;
  std::filesystem::path manual_;
  PictureRenderer &renderer_;
  std::unique_ptr<ReplayScreen> replayScreen_;
  std::unique_ptr<StoryWindow> story_;
};

} // namespace udderfall
