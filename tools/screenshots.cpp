// Grabs the screens a player meets first, each into a PNG: the intro, the menu, the setup of a
// new game, the game window's first frame, the open base panel, the open in-game menu and the end
// screen. Taken before and after a change to the front end, two folders of them compare pixel for
// pixel, so a change meant to be invisible can be shown to be.
//
// Usage: screenshots [--zoom PERCENT] FOLDER MAP   grabs the screens of a new game on MAP into
//                                                 FOLDER, the windows at the zoom (100 if none)
//        screenshots --compare BEFORE AFTER
// Runs without a display; QT_SCALE_FACTOR=2 grabs the screens at twice the pixels. Uses the
// picture cache of the game (XDG_CACHE_HOME moves it), so that pictures drawn afresh and pictures
// read back can both be compared.
#include "qt/game_session.h"
#include "qt/game_window.h"
#include "qt/start_menu_window.h"
#include "state/codes.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace udderfall;

namespace {

const QStringList screenNames = {"intro",      "menu",   "setup",        "first_frame",
                                 "base_panel", "heroes", "in_game_menu", "end_screen"};

// A click on a control, as the window's projection reports it to the rules.
void click(WindowProjection &projection, int id) {
  emit projection.controlClicked(id);
  QApplication::processEvents();
}

bool save(QWidget &window, const QDir &folder, const QString &name) {
  QApplication::processEvents();
  const QString file = folder.filePath(name + ".png");
  if (!window.grab().toImage().save(file)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
  }
  return true;
}

// The four heroes side by side on the map, in a row for each look: their own, frozen, immortal,
// dead and demonic; the last three look the same for every seat but for their markers.
QImage heroesInEveryLook(GameWindow &window, qreal zoom) {
  GameWindowModel &model = window.game().window();
  const std::vector<PictureRef> looksOfSeat0 = {{PictureTable::heroP2, 0},
                                                {PictureTable::heroP, 0},
                                                {PictureTable::heroP, lookImmortal},
                                                {PictureTable::heroP, lookDead},
                                                {PictureTable::heroP, lookDemonic}};
  const QRect band(4 * cellPitch, 3 * cellPitch - heroRise, 5 * cellPitch, 2 * cellPitch);
  const QRect zoomedBand(qRound(band.x() * zoom), qRound(band.y() * zoom),
                         qRound(band.width() * zoom), qRound(band.height() * zoom));
  const qreal density = window.devicePixelRatioF();
  const QSize rowPixels = (QSizeF(zoomedBand.size()) * density).toSize();
  QImage sheet(rowPixels.width(), rowPixels.height() * static_cast<int>(looksOfSeat0.size()),
               QImage::Format_ARGB32);
  QPainter painter(&sheet);
  int row = 0;
  for (const PictureRef look : looksOfSeat0) {
    for (int seat = 0; seat < seatCount; ++seat) {
      Control &hero = model[ctl::hero(seat)];
      // each seat's own and frozen pictures are its own; the others are shared
      hero.picture = look.index == 0 ? PictureRef{look.table, seat} : look;
      hero.x = band.x() + seat * 36;
      hero.y = band.y() + cellPitch / 2;
      hero.visible = true;
    }
    window.refreshScreen();
    QApplication::processEvents();
    const QImage part = window.grab(zoomedBand).toImage();
    // pixel for pixel, whatever the density of the grab
    painter.drawImage(QRectF(QPointF(0, rowPixels.height() * row), part.size()), part);
    ++row;
  }
  return sheet;
}

// Three seats lose their hero and their base: the game is won.
void endTheGame(Game &game) {
  GameState &state = game.state();
  for (int seat = 1; seat < seatCount; ++seat) {
    state.hp[seat] = 0;
    setCell(state.worldMap, state.baseX[seat], state.baseY[seat], "33");
  }
  game.rules().ending.checkVictory();
  game.rules().ending.afterMessage();
}

int grab(const QDir &folder, const QString &map, qreal zoom) {
  if (!folder.mkpath(".")) {
    std::fprintf(stderr, "cannot make %s\n", qPrintable(folder.path()));
    return 1;
  }
  // the map alone in a maps folder of its own, so that the setup lists the same every time
  QTemporaryDir beside;
  const QDir maps(beside.filePath("maps"));
  if (!maps.mkpath(".") || !QFile::copy(map, maps.filePath("map.ufm"))) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(map));
    return 1;
  }
  GameState state;
  GameSession session(state, foldersBeside(beside.path()), pictureCacheFolder());
  session.showStartMenu();
  StartMenuWindow &startMenu = *session.startMenuWindow();
  // straight to the zoom, whether the screen has room for it or not
  startMenu.projection().setZoom(zoom);
  bool saved = save(startMenu, folder, "intro");

  WindowProjection &menu = startMenu.projection();
  click(menu, startMenuCtl::splashbox);
  // the title's animation has come to its last frame
  QTest::qWait(1200);
  saved = save(startMenu, folder, "menu") && saved;

  click(menu, startMenuCtl::btn(0));
  qobject_cast<QListWidget *>(menu.widget(startMenuCtl::File2))->setCurrentRow(0);
  saved = save(startMenu, folder, "setup") && saved;

  click(menu, startMenuCtl::izvO);
  GameWindow *window = session.gameWindow();
  if (window == nullptr) {
    std::fprintf(stderr, "no game window on %s\n", qPrintable(map));
    return 1;
  }
  WindowProjection &game = window->projection();
  game.setZoom(zoom);
  window->handOverProjection().setZoom(zoom);
  saved = save(*window, folder, "first_frame") && saved;

  click(game, ctl::btn1);
  saved = save(*window, folder, "base_panel") && saved;
  click(game, ctl::baz8);

  const QString heroes = folder.filePath("heroes.png");
  if (!heroesInEveryLook(*window, zoom).save(heroes)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(heroes));
    saved = false;
  }

  click(game, ctl::menu);
  saved = save(*window, folder, "in_game_menu") && saved;
  click(game, ctl::mn(3));

  endTheGame(window->game());
  window->refreshScreen();
  saved = save(*window, folder, "end_screen") && saved;
  return saved ? 0 : 1;
}

// The number of pixels that differ, or -1 when the two pictures differ in size or are missing.
qsizetype differingPixels(const QString &before, const QString &after) {
  const QImage a = QImage(before).convertToFormat(QImage::Format_ARGB32);
  const QImage b = QImage(after).convertToFormat(QImage::Format_ARGB32);
  if (a.isNull() || b.isNull() || a.size() != b.size()) {
    return -1;
  }
  qsizetype differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
  }
  return differing;
}

int compare(const QDir &before, const QDir &after) {
  bool same = true;
  for (const QString &name : screenNames) {
    const qsizetype differing =
        differingPixels(before.filePath(name + ".png"), after.filePath(name + ".png"));
    if (differing < 0) {
      std::printf("%-13s missing or of another size\n", qPrintable(name));
    } else {
      std::printf("%-13s %lld pixels differ\n", qPrintable(name),
                  static_cast<long long>(differing));
    }
    same = same && differing == 0;
  }
  return same ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
  // the screens are grabbed off screen, the same on every machine
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName("Udderfall");
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() == 4 && arguments[1] == "--compare") {
    return compare(QDir(arguments[2]), QDir(arguments[3]));
  }
  if (arguments.size() == 3) {
    return grab(QDir(arguments[1]), arguments[2], 1);
  }
  bool isPercent = false;
  const int percent =
      arguments.size() == 5 && arguments[1] == "--zoom" ? arguments[2].toInt(&isPercent) : 0;
  if (isPercent && percent > 0) {
    return grab(QDir(arguments[3]), arguments[4], percent / 100.0);
  }
  std::fprintf(stderr, "usage: screenshots [--zoom PERCENT] FOLDER MAP | screenshots --compare "
                       "BEFORE AFTER\n");
  return 2;
}
