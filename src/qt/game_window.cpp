#include "game_window.h"

#include "view/hand_over_layout.h"

#include "control_look.h"
#include "game_view.h"
#include "seat_marks.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <map>

namespace udderfall {

GameWindow::GameWindow(GameState &state, Platform &platform, Folders folders,
                       PictureRenderer &renderer)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      game_(state, platform, folders),
      projection_(*this, {windowWidth, windowHeight}, game_.window(), renderer,
                  {named(NamedPicture::backgroundGrass), {}}),
      handOverScreen_(this), handOverProjection_(handOverScreen_, {windowWidth, windowHeight},
                                                 game_.hotSeat().handOver(), renderer, {}),
      logWindow_(this, Qt::Tool),
      logProjection_(logWindow_, {logWindowWidth, logWindowHeight}, game_.hotSeat().logWindow(),
                     renderer, {{}, {255, 255, 255}}),
      runner_({[this](std::int64_t now) {
                 // every click, key and tick comes through here: a held autosave is written
                 // before anything can change the turn's start
                 game_.hotSeat().releaseAutosave();
                 game_.advanceClock(now);
               },
               [this] { return game_.nextDue(); }, [this] { refreshScreen(); },
               [this] { return game_.rules().menu.describeMoreSaves(); }}),
      zoom_(*this, {windowWidth, windowHeight}, projection_), manual_(folders.manual),
      renderer_(renderer) {
  setWindowTitle("Udderfall");
  zoom_.addOverlay(handOverProjection_);
  zoom_.setSideWindow(logWindow_, {logWindowWidth, logWindowHeight}, logProjection_);
  zoom_.place();
  logWindow_.setWindowTitle("Udderfall: game log");
  // every game begins with the hand-over screen; a saved game comes back with the table's choice
  game_.hotSeat().setHandOverScreen(true);
  game_.hotSeat().setAutosave(true);
  drawMapView(projection_);
  handOverProjection_.setItemDecoration([](int id, QGraphicsItem &item) {
    for (int seat = 0; seat < seatCount; ++seat) {
      if (id == handOverCtl::field(seat)) {
        addFieldEmblems(item, seat);
      }
    }
  });
  connect(&projection_, &WindowProjection::controlClicked, this, &GameWindow::click);
  connect(&projection_, &WindowProjection::firstFrameShown, this,
          [this] { game_.hotSeat().releaseAutosave(); });
  // a double click on a saved game loads it
  connect(&projection_, &WindowProjection::itemChosen, this, [this](int id) {
    if (id == ctl::File1) {
      click(ctl::mn(5));
    }
  });
  // the keys, the arrows among them, come to the window, not to the view
  setFocusPolicy(Qt::StrongFocus);
  connect(&handOverProjection_, &WindowProjection::controlClicked, this,
          [this](int id) { runner_.runClick([this, id] { game_.clickHandOver(id); }); });
  // the forecast follows the pointer; told after the event that moved it, never inside a redraw
  connect(
      &projection_.view(), &GameView::pointedControlChanged, this,
      [this](int id) { runner_.run([this, id] { game_.pointAt(id); }); }, Qt::QueuedConnection);
  connect(&logProjection_, &WindowProjection::controlClicked, this,
          [this](int id) { runner_.runClick([this, id] { game_.hotSeat().clickLog(id); }); });
}

void GameWindow::drawMapView(WindowProjection &projection) {
  projection.drawAsOneItem(ctl::map(0), ctl::viewCellCount);
  projection.setItemDecoration([](int id, QGraphicsItem &item) {
    for (int seat = 0; seat < seatCount; ++seat) {
      if (id == ctl::hero(seat)) {
        addSeatMarker(item, seat);
      }
    }
  });
}

std::string GameWindow::start() {
  runner_.startClock();
  // the first turn's autosave waits for the window's first frame, which its writes would delay
  game_.hotSeat().holdAutosave();
  std::string error = game_.startGame();
  if (error.empty()) {
    runner_.run([] {});
  }
  return error;
}

void GameWindow::retire() {
  runner_.retire();
  hide();
}

void GameWindow::refreshScreen() {
  projection_.sync();
  // the hand-over screen and the game log are drawn only while they show
  if (game_.hotSeat().isHandOverShown()) {
    handOverProjection_.sync();
  }
  const bool watching = game_.hotSeat().isWatching();
  handOverScreen_.setVisible(game_.hotSeat().isHandOverShown() && !watching);
  handOverScreen_.raise();
  showReplay();
  showStory();
  // a text box or list that took the keys gives them back to the window as it hides
  if (QWidget *focused = focusWidget(); focused == nullptr || !focused->isVisible()) {
    setFocus();
  }
  if (game_.hotSeat().isLogShown()) {
    logProjection_.sync();
  }
  if (game_.hotSeat().isLogShown() != logWindow_.isVisible()) {
    zoom_.showSideWindow(game_.hotSeat().isLogShown());
  }
}

void GameWindow::showReplay() {
  HotSeat &hotSeat = game_.hotSeat();
  if (hotSeat.isWatching() && !replayScreen_) {
    replayScreen_ = std::make_unique<ReplayScreen>(this, *hotSeat.replay(), renderer_);
    drawMapView(replayScreen_->mapProjection());
    connect(replayScreen_.get(), &ReplayScreen::panelClicked, this,
            [this](int id) { runner_.runClick([this, id] { game_.hotSeat().clickReplay(id); }); });
  }
  if (!replayScreen_) {
    return;
  }
  if (hotSeat.isWatching()) {
    replayScreen_->setZoom(projection_.zoom());
    replayScreen_->sync();
  }
  replayScreen_->setVisible(hotSeat.isWatching());
  replayScreen_->raise();
}

void GameWindow::showStory() {
  if (!game_.isGameOver() || story_) {
    return;
  }
  story_ = std::make_unique<StoryWindow>(game_.rules().events.record(), game_.window(), renderer_,
                                         chartsLibrary(), this);
  // beside the end screen, on the side with more room, as wide as the room there allows
  const QRect screenArea = screen()->availableGeometry();
  const QRect frame = frameGeometry();
  const int gap = 8;
  const int left = frame.left() - gap - screenArea.left();
  const int right = screenArea.right() - frame.right() - gap;
  const int width =
      std::clamp(std::max(left, right) - 16, story_->minimumSizeHint().width(), story_->width());
  story_->resize(width, std::min(story_->height(), screenArea.height() - 48));
  const int x =
      left > right ? frame.left() - gap - story_->frameGeometry().width() : frame.right() + gap;
  story_->move(std::clamp(x, screenArea.left(), screenArea.right() - width),
               std::clamp(frame.top(), screenArea.top(),
                          std::max(screenArea.top(), screenArea.bottom() - 48 - story_->height())));
  story_->show();
}

void GameWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // pictures are drawn anew for the density of a screen the window moves to
  connect(windowHandle(), &QWindow::screenChanged, this, &GameWindow::refreshScreen,
          Qt::UniqueConnection);
}

void GameWindow::moveEvent(QMoveEvent *event) {
  QWidget::moveEvent(event);
  zoom_.placeSideWindow();
}

void GameWindow::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  zoom_.placeSideWindow(); // a zoom grew or shrank the window
}

void GameWindow::closeEvent(QCloseEvent *event) {
  event->setAccepted(runner_.ask([this] {
    game_.hotSeat().releaseAutosave(); // the question tells of it
    return game_.hotSeat().closeRequested();
  }));
}

namespace {

// The game's key for a key event: an arrow, a letter, Enter, Esc, or any other key. Ctrl, Alt and
// the system key make other keys (the zoom's, the desktop's).
GameKey gameKeyOf(const QKeyEvent &event) {
  static const std::map<int, GameKey> keys = {{Qt::Key_Up, GameKey::scrollUp},
                                              {Qt::Key_Left, GameKey::scrollLeft},
                                              {Qt::Key_Right, GameKey::scrollRight},
                                              {Qt::Key_Down, GameKey::scrollDown},
                                              {Qt::Key_H, GameKey::viewHero},
                                              {Qt::Key_B, GameKey::viewBase},
                                              {Qt::Key_Return, GameKey::endTurn},
                                              {Qt::Key_Enter, GameKey::endTurn},
                                              {Qt::Key_M, GameKey::menu},
                                              {Qt::Key_Escape, GameKey::escape},
                                              {Qt::Key_L, GameKey::log},
                                              {Qt::Key_W, GameKey::watch},
                                              {Qt::Key_1, GameKey::replayNormal},
                                              {Qt::Key_4, GameKey::replayFast},
                                              {Qt::Key_0, GameKey::replayInstant}};
  constexpr auto otherKeys = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  const auto found = (event.modifiers() & otherKeys) ? keys.end() : keys.find(event.key());
  return found == keys.end() ? GameKey::other : found->second;
}

} // namespace

void GameWindow::keyPressEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_F1) {
    openManual();
    return;
  }
  const GameKey key = gameKeyOf(*event);
  if (key == GameKey::other && !game_.hotSeat().isHandOverShown()) {
    QWidget::keyPressEvent(event);
  }
  // every press goes to the rules, the keyboard's repeats too: they tell a held key
  runner_.runClick(
      [this, key, repeated = event->isAutoRepeat()] { game_.pressKey(key, repeated); });
}

void GameWindow::keyReleaseEvent(QKeyEvent *event) {
  // the release that the keyboard's repeat sends before each repeated press is no release
  if (!event->isAutoRepeat()) {
    const GameKey key = gameKeyOf(*event);
    runner_.runClick([this, key] { game_.releaseKey(key); });
  }
  QWidget::keyReleaseEvent(event);
}

void GameWindow::openManual() {
  const QString manual = toQString(manual_.string());
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(manual))) {
    game_.rules().platform.showMessageBox("No web browser opened the manual. It is the file " +
                                          manual_.string() + ".");
  }
}

void GameWindow::click(int id) {
  if (game_.isClickable(id)) {
    // one of the ticks due before the click may hide or disable what was clicked
    runner_.runClick([this, id] { game_.click(id); });
  }
}

} // namespace udderfall
