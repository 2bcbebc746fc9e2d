#pragma once

#include "menus/start_menu.h"
#include "rules_runner.h"
#include "window_projection.h"
#include "window_zoom.h"

#include <QWidget>

namespace udderfall {

class PictureRenderer;

// The about box: a borderless window over the start menu, out of the task bar.
class AboutWindow : public QWidget {
  Q_OBJECT

public:
  AboutWindow(QWidget *startMenu, WindowModel &model, PictureRenderer &renderer);

  WindowProjection &projection() { return projection_; }

private:
  WindowProjection projection_;
};

// The start menu window: the intro, the menu, the setup and the list of saved games, with the
// about box beside it. Forwards clicks and ticks to the start menu's rules and shows both models
// after each of them.
class StartMenuWindow : public QWidget {
  Q_OBJECT

public:
  StartMenuWindow(GameState &state, Platform &platform, Folders folders, PictureRenderer &renderer);

  StartMenu &menu() { return menu_; }
  WindowProjection &projection() { return projection_; }
  AboutWindow &aboutWindow() { return about_; }

  // Draws what the rules changed at once, before a slow step such as opening the game window.
  void showChangesNow();

signals:
  // The game window is open: the start menu is gone for the rest of the run.
  void closedForGood();

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  void showChanges();

  StartMenu menu_;
  WindowProjection projection_;
  AboutWindow about_;
  RulesRunner runner_;
  WindowZoom zoom_;
  int aboutRaisesShown_ = 0;
  bool fontsLoaded_ = false;
};

} // namespace udderfall
