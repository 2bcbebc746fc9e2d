/*
 * Shows the start menu and its about box as windows, each drawn by a projection of one of the
 * menu's window models. Clicks go through the rules runner, which advances the clock before the
 * click's rules and then calls showChanges. showChanges syncs the projections, then hides, shows
 * or raises the about box to match the menu. The zoom sizes the about box as a companion of the
 * menu, and the menu's fonts are loaded once the window is first exposed.
 */
#include "start_menu_window.h"

#include "control_look.h"

#include <QCloseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace udderfall {

AboutWindow::AboutWindow(QWidget *startMenu, WindowModel &model, PictureRenderer &renderer)
    : QWidget(startMenu, Qt::Tool | Qt::FramelessWindowHint),
      projection_(*this, {aboutBoxWidth, aboutBoxHeight}, model, renderer, {{}, {255, 255, 255}}) {
  setWindowTitle("author...");
}

StartMenuWindow::StartMenuWindow(GameState &state, Platform &platform, Folders folders,
                                 PictureRenderer &renderer)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      menu_(state, platform, std::move(folders)),
      projection_(*this, {windowWidth, windowHeight}, menu_.window(), renderer, {{}, {}}),
      about_(this, menu_.aboutBox(), renderer),
      runner_({[this](std::int64_t now) { menu_.advanceClock(now); },
               [this] { return menu_.clock().nextDue(); }, [this] { showChanges(); },
               [this] { return menu_.describeMoreSaves(); }}),
      zoom_(*this, {windowWidth, windowHeight}, projection_) {
  setWindowTitle("Udderfall");
  zoom_.addCompanion(about_, {aboutBoxWidth, aboutBoxHeight}, about_.projection());
  zoom_.place();
  connect(&projection_, &WindowProjection::controlClicked, this, [this](int id) {
    if (menu_.isClickable(id)) {
      runner_.runClick([this, id] { menu_.click(id); });
    }
  });
  // a double click on a saved game loads it
  connect(&projection_, &WindowProjection::itemChosen, this, [this](int id) {
    // Only a double click on File1 loads, and only while the load control would take a plain click
    // too.
    if (id == startMenuCtl::File1 && menu_.isClickable(startMenuCtl::izvL)) {
      runner_.runClick([this] { menu_.click(startMenuCtl::izvL); });
    }
  });
  connect(&about_.projection(), &WindowProjection::controlClicked, this,
          [this](int id) { runner_.runClick([this, id] { menu_.clickAboutBox(id); }); });
  runner_.startClock();
}

void StartMenuWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  showChanges();
  if (!fontsLoaded_) {
    // Watches the native window, whose Expose event tells that the window is on screen; the filter
    // stays only until the fonts are loaded.
    windowHandle()->installEventFilter(this);
  }
}

bool StartMenuWindow::eventFilter(QObject *watched, QEvent *event) {
  // the intro shows no text: the menu's fonts are loaded once it is on screen, while the player
  // looks at it, and not before its first frame nor on the click that ends it
  if (watched == windowHandle() && event->type() == QEvent::Expose && !fontsLoaded_) {
    fontsLoaded_ = true;
    windowHandle()->removeEventFilter(this);
    // Queued with zero delay, so the load runs after this Expose event is handled.
    QTimer::singleShot(0, this, [] { loadFonts(startMenuLayout()); });
  }
  return QWidget::eventFilter(watched, event);
}

void StartMenuWindow::closeEvent(QCloseEvent *event) {
  // The close goes ahead only when the menu's rules agree; running them through the runner also
  // shows what they changed.
  event->setAccepted(runner_.ask([this] { return menu_.closeRequested(); }));
}

void StartMenuWindow::showChangesNow() {
  showChanges();
  repaint();
}

void StartMenuWindow::showChanges() {
  projection_.sync();
  if (menu_.isClosedForGood()) {
    about_.hide();
    hide();
    emit closedForGood();
    return;
  }
  if (!menu_.isAboutBoxOpen()) {
    about_.hide();
  } else {
    // the about box is drawn only while it is open
    about_.projection().sync();
    // Compared with the last value shown, so the box is raised and activated once for each new
    // value, not at every sync.
    if (menu_.aboutBoxRaises() != aboutRaisesShown_) {
      if (!about_.isVisible()) {
        // centred over the start menu
        about_.move(geometry().center() - about_.rect().center());
        about_.show();
      }
      about_.raise();
      about_.activateWindow();
    }
  }
  aboutRaisesShown_ = menu_.aboutBoxRaises();
}

} // namespace udderfall
