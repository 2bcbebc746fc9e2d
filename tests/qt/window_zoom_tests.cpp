// The zoom and the place of the game's windows. Run on two screens: a large one on which every
// zoom fits, and a laptop's with the desktop scaled to 2, too small for the window at its size.
#include "qt/game_session.h"
#include "qt/game_view.h"
#include "qt/game_window.h"
#include "qt/picture_grid_item.h"
#include "qt/start_menu_window.h"
#include "qt/test_game_files.h"
#include "qt/window_watch.h"
#include "view/hand_over_layout.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <optional>

using namespace udderfall;
using udderfall::testing::shownGameWindows;

Q_DECLARE_METATYPE(std::optional<QPoint>)

class WindowZoomTests : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { udderfall::testing::keepSettingsApart(); }

  void init() {
    QSettings().clear();
    files_.setUpNewGame(state_);
  }

  void fitOnScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<double>("chosen");
    QTest::addColumn<std::optional<QPoint>>("wanted");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPoint>("topLeft");
    const QMargins frame(8, 40, 8, 8);
    const QRect fullHd(0, 0, 1920, 1040);
    // 1024 x 976 and its frame fill 1040 x 1024
    QTest::newRow("the chosen zoom, centred")
        << fullHd << frame << 2.0 << std::optional<QPoint>() << 2.0 << QPoint(440, 8);
    QTest::newRow("too tall at the chosen zoom: the largest that fits")
        << fullHd << frame << 3.0 << std::optional<QPoint>() << 2.0 << QPoint(440, 8);
    QTest::newRow("where it stood")
        << fullHd << frame << 1.0 << std::optional(QPoint(100, 200)) << 1.0 << QPoint(100, 200);
    QTest::newRow("pulled back from past the bottom right")
        << fullHd << frame << 1.0 << std::optional(QPoint(1800, 900)) << 1.0 << QPoint(1392, 504);
    QTest::newRow("below a panel at the top")
        << QRect(0, 32, 1366, 736) << frame << 1.0 << std::optional(QPoint(10, 0)) << 1.0
        << QPoint(10, 32);
    QTest::newRow("on the second screen") << QRect(1920, 0, 1280, 1024) << frame << 1.0
                                          << std::optional(QPoint(0, 0)) << 1.0 << QPoint(1920, 0);
    // 683 x 360 left of 1366 x 768 scaled by 2: 326 lines of room make 488 into 317
    QTest::newRow("a laptop's screen scaled by 2: smaller than every step")
        << QRect(0, 0, 683, 360) << QMargins(4, 30, 4, 4) << 1.0 << std::optional<QPoint>() << 0.65
        << QPoint(171, 4);
    QTest::newRow("a screen too small for anything: the title bar stays on it")
        << QRect(0, 0, 100, 80) << frame << 1.0 << std::optional(QPoint(50, 50)) << 0.25
        << QPoint(0, 0);
  }

  void fitOnScreen() {
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(double, chosen);
    QFETCH(std::optional<QPoint>, wanted);
    QFETCH(double, zoom);
    QFETCH(QPoint, topLeft);
    const WindowFit fit =
        udderfall::fitOnScreen({windowWidth, windowHeight}, chosen, frame, available, wanted);
    QCOMPARE(fit.zoom, zoom);
    QCOMPARE(fit.frameTopLeft, topLeft);
  }

  // The game log stands beside the game window, never over it: at the game's zoom where the
  // screen has room, moving the game window over where that makes room, smaller where not.
  void fitBeside_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<bool>("mayMoveWindow");
    QTest::addColumn<double>("logZoom");
    QTest::addColumn<QPoint>("logTopLeft");
    QTest::addColumn<QPoint>("windowTopLeft");
    const QRect fullHd(0, 0, 1920, 1040);
    const QRect small(0, 0, 1280, 1040);
    // the game's frame at 100 % centred on a 1920 x 1040 screen, at 150 % and 200 % centred on a
    // 1280 x 1040 one
    const QRect atOne(696, 252, 528, 536);
    const QRect atOneAndHalf(248, 130, 784, 780);
    const QRect atTwo(120, 8, 1040, 1024);
    QTest::newRow("room on the right")
        << atOne << 1.0 << fullHd << true << 1.0 << QPoint(1232, 252) << atOne.topLeft();
    QTest::newRow("the game moves left to make room")
        << atOneAndHalf << 1.5 << small << true << 1.25 << QPoint(814, 130) << QPoint(22, 130);
    QTest::newRow("little room: smaller, still readable")
        << atTwo << 2.0 << small << true << 0.55 << QPoint(1066, 8) << QPoint(18, 8);
    QTest::newRow("moved by the player to the right edge: on the left")
        << atOne.translated(696, 0) << 1.0 << fullHd << false << 1.0 << QPoint(1008, 252)
        << QPoint(1392, 252);
    const QRect narrow(0, 0, 1100, 1040);
    QTest::newRow("no readable room: none, the game must show smaller")
        << atTwo.translated(-90, 0) << 2.0 << narrow << true << 0.0 << QPoint() << QPoint(30, 8);
    QTest::newRow("no readable room while the player drags: past the screen's edge")
        << atTwo.translated(-90, 0) << 2.0 << narrow << false << 0.5 << QPoint(1078, 8)
        << QPoint(30, 8);
  }

  void fitBeside() {
    QFETCH(QRect, window);
    QFETCH(double, zoom);
    QFETCH(QRect, available);
    QFETCH(bool, mayMoveWindow);
    QFETCH(double, logZoom);
    QFETCH(QPoint, logTopLeft);
    QFETCH(QPoint, windowTopLeft);
    const QMargins frame(8, 40, 8, 8);
    const CompanionFit fit = udderfall::fitBeside(window, zoom, {logWindowWidth, logWindowHeight},
                                                  frame, available, mayMoveWindow);
    QCOMPARE(fit.zoom, logZoom);
    QCOMPARE(fit.windowFrameTopLeft, windowTopLeft);
    if (logZoom > 0) {
      QCOMPARE(fit.frameTopLeft, logTopLeft);
      const QRect log(fit.frameTopLeft,
                      QSize(qRound(logWindowWidth * logZoom), qRound(logWindowHeight * logZoom))
                          .grownBy(frame));
      QVERIFY(!log.intersects(QRect(fit.windowFrameTopLeft, window.size())));
      QVERIFY(!mayMoveWindow || available.contains(log));
    }
  }

  // The start menu and the game window open wholly on the screen, whatever its size and scale.
  void everyWindowOpensWhollyOnTheScreen() {
    GameSession session(state_, folders());
    session.showStartMenu();
    const QRect available = QApplication::primaryScreen()->availableGeometry();
    QWidget &menu = *session.startMenuWindow();
    QVERIFY2(available.contains(menu.frameGeometry()), qPrintable(describe(menu, available)));

    QCOMPARE(session.openGameWindow(), std::string());
    GameWindow &window = *shownGameWindows().first();
    QVERIFY2(available.contains(window.frameGeometry()), qPrintable(describe(window, available)));
    // at its own size where there is room, smaller where there is not
    if (available.height() > windowHeight + 100) {
      QCOMPARE(window.zoom().shown(), 1.0);
    } else {
      QVERIFY(window.zoom().shown() < 1.0);
    }
  }

  // At every zoom the screen fits, a click on the middle of a control reaches that control, and
  // that is where the control is drawn, each picture with as many pixels as it covers.
  void clicksLandOnWhatIsDrawnAtEveryZoom() {
    GameSession session(state_, folders());
    QCOMPARE(session.openGameWindow(), std::string());
    GameWindow &window = *shownGameWindows().first();
    QList<double> zoomsTried;
    for (const double step : zoomSteps) {
      window.zoom().choose(step);
      const double zoom = window.zoom().shown();
      if (zoomsTried.contains(zoom)) {
        continue; // the screen has no room for this step
      }
      zoomsTried.append(zoom);
      QCOMPARE(window.size(), QSize(qRound(windowWidth * zoom), qRound(windowHeight * zoom)));
      clickThroughTheWindow(window, zoom);
    }
    const QRect available = QApplication::primaryScreen()->availableGeometry();
    if (available.height() > 4 * windowHeight) {
      QCOMPARE(zoomsTried, QList<double>(zoomSteps.begin(), zoomSteps.end()));
    }
  }

  // The player's zoom is kept for the next window and the next run, and Ctrl+Plus, Ctrl+Minus
  // and Ctrl+0 change it.
  void theZoomIsRememberedAndTheKeysChangeIt() {
    const QRect available = QApplication::primaryScreen()->availableGeometry();
    if (available.height() < 2 * windowHeight) {
      QSKIP("the screen has no room for a larger window");
    }
    {
      GameSession session(state_, folders());
      QCOMPARE(session.openGameWindow(), std::string());
      GameWindow &window = *shownGameWindows().first();
      window.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&window));
      QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
      QCOMPARE(window.zoom().shown(), 1.5);
      QTest::keyClick(&window, Qt::Key_Equal, Qt::ControlModifier);
      QCOMPARE(window.zoom().shown(), 2.0);
      QTest::keyClick(&window, Qt::Key_Minus, Qt::ControlModifier);
      QCOMPARE(window.zoom().shown(), 1.5);
    }
    GameSession next(state_, folders());
    next.showStartMenu();
    QCOMPARE(next.startMenuWindow()->projection().zoom(), 1.5);
    QCOMPARE(next.openGameWindow(), std::string());
    GameWindow &window = *shownGameWindows().first();
    QCOMPARE(window.zoom().shown(), 1.5);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(window.zoom().shown(), 1.0);
    QCOMPARE(window.size(), QSize(windowWidth, windowHeight));
  }

private:
  // Clicks controls of the game window in the scene and among the widgets, in an order in which
  // each shows when it is clicked.
  void clickThroughTheWindow(GameWindow &window, double zoom) {
    window.game().hotSeat().setHandOverScreen(
        false); // End Turn leaves the window to the next player
    WindowProjection &projection = window.projection();
    QSignalSpy clicked(&projection, &WindowProjection::controlClicked);
    const qreal density = window.devicePixelRatioF();
    const int cell = ctl::map(2 * viewColumns + 3);
    // a picture drawn in the scene has the pixels of the place it covers
    const auto *cells = dynamic_cast<PictureGridItem *>(projection.item(cell));
    QVERIFY(cells != nullptr);
    QCOMPARE(cells->picture(cell - ctl::map(0)).width(),
             static_cast<int>(std::ceil(33 * zoom * density)));
    // a picture on a button has them too
    auto *button = qobject_cast<QPushButton *>(projection.widget(ctl::btn1));
    QVERIFY(button != nullptr);
    const int buttonPixels = static_cast<int>(std::ceil(41 * zoom * density));
    QCOMPARE(button->icon().availableSizes().value(0), QSize(buttonPixels, buttonPixels));

    for (const int id : {cell, ctl::btn1, ctl::baz8, ctl::arm(2), ctl::menu, ctl::mn(3),
                         ctl::logButton, ctl::logButton, ctl::btn3}) {
      const Control &control = window.game().window()[id];
      const ControlLayout &entry = gameWindowLayout()[static_cast<std::size_t>(id)];
      QVERIFY2(window.game().window().isShown(id), entry.name.c_str());
      const QPointF middle(control.x + entry.width / 2.0, control.y + entry.height / 2.0);
      const QPoint point = (middle * zoom).toPoint();
      QWidget *target = window.childAt(point);
      QVERIFY2(target != nullptr, entry.name.c_str());
      // drawn there: a widget covers the point, or a picture of the scene does
      if (QGraphicsItem *item = projection.item(id)) {
        const QRectF drawn =
            item == cells ? cells->area(id - ctl::map(0)) : item->sceneBoundingRect();
        const QPoint inView = projection.view().mapFromScene(drawn.center());
        QVERIFY2((inView - point).manhattanLength() <= 2, entry.name.c_str());
      } else {
        QVERIFY2(projection.widget(id)->geometry().contains(point), entry.name.c_str());
      }
      clicked.clear();
      QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, point));
      QVERIFY2(!clicked.isEmpty(), entry.name.c_str());
      QCOMPARE(clicked.last().first().toInt(), id);
      window.refreshScreen();
    }
  }

  static QString describe(const QWidget &window, const QRect &available) {
    const QRect frame = window.frameGeometry();
    return QString("frame %1,%2 %3x%4 on %5,%6 %7x%8")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(available.x())
        .arg(available.y())
        .arg(available.width())
        .arg(available.height());
  }

  Folders folders() const { return files_.folders(); }

  udderfall::testing::TestGameFiles files_;
  GameState state_;
};

QTEST_MAIN(WindowZoomTests)
#include "window_zoom_tests.moc"
