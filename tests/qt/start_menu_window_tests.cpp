#include "files/file_access.h"
#include "files/save_notes.h"
#include "game_fixture.h"
#include "qt/control_look.h"
#include "qt/game_session.h"
#include "qt/game_view.h"
#include "qt/game_window.h"
#include "qt/start_menu_window.h"
#include "qt/window_watch.h"
#include "view/hand_over_layout.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace udderfall;
using udderfall::testing::answerNextBox;
using udderfall::testing::shownGameWindows;

namespace {

namespace sm = startMenuCtl;

template <typename Widget> Widget *widgetOf(WindowProjection &projection, int id) {
  auto *widget = qobject_cast<Widget *>(projection.widget(id));
  if (widget == nullptr) {
    qFatal("control %d is not the expected widget", id);
  }
  return widget;
}

void clickWidget(WindowProjection &projection, int id) {
  QWidget *widget = projection.widget(id);
  QVERIFY2(widget->isVisible() && widget->isEnabled(), qPrintable(QString::number(id)));
  QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

void chooseInList(WindowProjection &projection, int id, const QString &name) {
  auto *list = widgetOf<QListWidget>(projection, id);
  // a saved game's entry tells more on the lines under its name
  const QList<QListWidgetItem *> found =
      list->findItems(name, Qt::MatchExactly) + list->findItems(name + "\n", Qt::MatchStartsWith);
  QCOMPARE(found.size(), 1);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(found.first()).center());
}

} // namespace

class StartMenuWindowTests : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { udderfall::testing::keepSettingsApart(); }

  void init() {
    const std::filesystem::path map = folders().maps.front() / "meadow.ufm";
    QCOMPARE(testing::writeTestMap(map), std::string());
  }

  void theStartMenuOpensAtItsIntroCentredWithoutMaximising() {
    GameState state;
    GameSession session(state, folders());
    session.showStartMenu();
    StartMenuWindow *menu = session.startMenuWindow();
    QVERIFY(menu->isVisible());
    QCOMPARE(menu->windowTitle(), QString("Udderfall"));
    QCOMPARE(menu->size(), QSize(512, 488));
    QVERIFY(!(menu->windowFlags() & Qt::WindowMaximizeButtonHint));
    QWidget *intro = menu->projection().widget(sm::splashbox);
    QVERIFY(intro->isVisible());
    QCOMPARE(menu->childAt(260, 150), intro); // over "New Game"
    // it has no see-through pixel: what lies beneath is not painted until it goes
    QVERIFY(intro->testAttribute(Qt::WA_OpaquePaintEvent));
    clickWidget(menu->projection(), sm::splashbox);
    QCOMPARE(menu->grab().toImage().pixelColor(500, 20), QColor(Qt::black));

    // the title bar's close button asks the Exit question
    QString question;
    answerNextBox(QMessageBox::No, question);
    QVERIFY(!menu->close());
    QCOMPARE(question, QString("Are you sure want to quit?"));
    QVERIFY(menu->isVisible());
  }

  void aDamagedSaveIsToldAndTheStartMenuStays() {
    QCOMPARE(files::writeFileAtomically(folders().save / "damaged.ufs", {1, 2, 3}), std::string());
    GameState state;
    GameSession session(state, folders());
    session.showStartMenu();
    StartMenuWindow *menu = session.startMenuWindow();
    WindowProjection &screen = menu->projection();
    clickWidget(screen, sm::splashbox);
    clickWidget(screen, sm::btn(1));
    chooseInList(screen, sm::File1, "damaged.ufs");
    QString told;
    answerNextBox(QMessageBox::Ok, told);
    clickWidget(screen, sm::izvL);
    QVERIFY2(told.contains("damaged.ufs"), qPrintable(told));
    QVERIFY(shownGameWindows().isEmpty());
    QVERIFY(menu->isVisible());
    QVERIFY(screen.widget(sm::izvL)->isVisible());
    QVERIFY(!screen.item(sm::loadText)->isVisible());
    QCOMPARE(state.saveName, std::string());
  }

  // A player with ten thousand saved games sees them all in the load list at once: the time from
  // the click on "Load Game" to the list drawn, printed for the README's figure, is a frame or
  // two in the release build; a listing that grows with the square of the saves takes seconds.
  // The lines under the names (round, map, time, seats, from the notes beside each save, each
  // with a log of a long game) fill in from the top between events, the list answering all along.
  void tenThousandSavedGamesShowInTheLoadListAtOnce() {
    Folders many = folders();
    many.save = many.save.parent_path() / "many saves";
    std::filesystem::create_directories(many.save);
    SaveNotes notes;
    notes.game = "meadow HHCC 2026-12-13 10:00:00";
    notes.round = 200;
    notes.map = "meadow";
    notes.seats = {"Ann", "Bob", "Cid (computer)", "Dee (computer)"};
    notes.started = "2026-12-13 10:00:00";
    notes.saved = "2026-12-13 12:00:00";
    for (int line = 0; line < 400; ++line) {
      notes.log.push_back({line / 2 + 1, 0, line % 4, -1, "Ann's hero takes a cow at 10, 12."});
    }
    QVERIFY(writeSaveNotes(many.save, "template", notes).empty());
    QFile noted(QString::fromStdString(notesPath(many.save, "template").string()));
    QVERIFY(noted.open(QIODevice::ReadOnly));
    const QByteArray notesText = noted.readAll();
    QVERIFY(noted.remove());
    constexpr int saves = 10000;
    for (int i = 0; i < saves; ++i) {
      const std::string name = "game " + std::to_string(i) + ".ufs";
      QFile(QString::fromStdString((many.save / name).string())).open(QIODevice::WriteOnly);
      QFile beside(QString::fromStdString(notesPath(many.save, name).string()));
      QVERIFY(beside.open(QIODevice::WriteOnly));
      beside.write(notesText);
    }
    GameState state;
    GameSession session(state, many);
    session.showStartMenu();
    StartMenuWindow *menu = session.startMenuWindow();
    WindowProjection &screen = menu->projection();
    clickWidget(screen, sm::splashbox);
    auto *list = widgetOf<QListWidget>(screen, sm::File1);
    // the menu drawn once, as the player saw it before the click, with its fonts
    QVERIFY(!menu->grab().isNull());
    QElapsedTimer shown;
    shown.start();
    clickWidget(screen, sm::btn(1));
    // drawn as the screen would draw it
    const QImage drawn = list->grab().toImage();
    const qint64 milliseconds = shown.elapsed();
    QCOMPARE(list->count(), saves);
    QVERIFY(!drawn.isNull());
    QVERIFY2(list->item(0)->text().contains("Round 200 · meadow"),
             qPrintable(list->item(0)->text()));
    // the rest fills in between events; no wait for the next event is long
    qint64 longestWait = 0;
    while (!list->item(saves - 1)->text().contains("Round 200")) {
      QElapsedTimer wait;
      wait.start();
      QCoreApplication::processEvents(QEventLoop::AllEvents);
      longestWait = std::max(longestWait, wait.elapsed());
      QVERIFY2(shown.elapsed() < 60000, "the descriptions never filled in");
    }
    const qint64 filled = shown.elapsed();
    qInfo("%d saved games listed and drawn in %lld ms, described in %lld ms, the longest wait "
          "between events %lld ms",
          saves, milliseconds, filled, longestWait);
#ifdef UDDERFALL_SLOW_BUILD
    constexpr qint64 limit = 8000;
    constexpr qint64 waitLimit = 2000;
#else
    constexpr qint64 limit = 1000;
    constexpr qint64 waitLimit = 200;
#endif
    QVERIFY2(milliseconds < limit, qPrintable(QString::number(milliseconds)));
    QVERIFY2(longestWait < waitLimit, qPrintable(QString::number(longestWait)));
    // and the list answers: the last save is scrolled to and chosen
    list->scrollToBottom();
    chooseInList(screen, sm::File1, "game 9999.ufs");
    QCOMPARE(list->currentItem()->text().section('\n', 0, 0), QString("game 9999.ufs"));
  }

  void theAboutBoxIsBorderlessOutOfTheTaskBarAndLinksToTheManual() {
    GameState state;
    GameSession session(state, folders());
    session.showStartMenu();
    StartMenuWindow *menu = session.startMenuWindow();
    clickWidget(menu->projection(), sm::splashbox);
    AboutWindow &about = menu->aboutWindow();
    // made and drawn when it first opens: until then its scene holds its backdrop alone
    const QGraphicsScene *scene = about.findChild<QGraphicsView *>()->scene();
    QCOMPARE(scene->items().size(), 1);
    QVERIFY(about.findChildren<QPushButton *>().isEmpty());
    clickWidget(menu->projection(), sm::btn(2));
    QVERIFY(about.isVisible());
    QCOMPARE(scene->items().size(), 4);
    QCOMPARE(about.findChildren<QPushButton *>().size(), 1);
    QCOMPARE(about.size(), QSize(265, 186));
    QVERIFY(about.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(about.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QCOMPARE(about.windowTitle(), QString("author..."));
    QVERIFY(!about.isModal());
    const QPoint offCentre = about.geometry().center() - menu->geometry().center();
    QVERIFY2(offCentre.manhattanLength() <= 2, qPrintable(QString::number(offCentre.x())));
    auto *link = widgetOf<QLabel>(about.projection(), aboutCtl::axsHLink1);
    QVERIFY(link->openExternalLinks());
    QVERIFY2(
        link->text().contains(QUrl::fromLocalFile(toQString(folders().manual.string())).toString()),
        qPrintable(link->text()));
    clickWidget(about.projection(), aboutCtl::Command1);
    QVERIFY(!about.isVisible());
  }

  // The manual that the about box opens ships beside the program, as do the maps.
  void theFoldersBesideTheProgramHoldTheMapsAndTheManual() {
    const Folders beside = foldersBeside(UDDERFALL_BUILD_DIR);
    QVERIFY2(std::filesystem::is_regular_file(beside.manual), beside.manual.c_str());
    QVERIFY(!files::listFilesAcross(beside.maps, "*.ufm").empty());
    QCOMPARE(beside.save, std::filesystem::path(UDDERFALL_BUILD_DIR) / "save");
  }

  // A player's whole way: set up a game, play, save, end; start again and load it. Ending the
  // program leaves no event loop to run a modal box in, so this runs last.
  void aPlayerSetsUpPlaysSavesAndLoadsAGame() {
    GameState state;
    {
      GameSession session(state, folders());
      session.showStartMenu();
      QPointer<StartMenuWindow> menu = session.startMenuWindow();
      WindowProjection &screen = menu->projection();
      clickWidget(screen, sm::splashbox);
      clickWidget(screen, sm::btn(0));

      auto *name = widgetOf<QLineEdit>(screen, sm::izv3(0));
      name->selectAll();
      QTest::keyClicks(name, "Grim Reaper");
      auto *kind = widgetOf<QComboBox>(screen, sm::izv1(2));
      QCOMPARE(kind->currentText(), QString("Human"));
      kind->setCurrentIndex(kind->findText("Computer"));
      chooseInList(screen, sm::File2, "meadow.ufm");
      clickWidget(screen, sm::izvO);

      const QList<GameWindow *> shown = shownGameWindows();
      QCOMPARE(shown.size(), 1);
      QTRY_VERIFY(menu.isNull()); // closed for good
      GameWindow *game = shown.first();
      QCOMPARE(game->game().window()[ctl::Label1].caption, std::string("Grim Reaper"));
      QCOMPARE(state.playerKind, (SeatTexts{"Human", "Human", "Computer", "Human"}));

      // the next human player is let in by a hand-over screen that the end turn's double click
      // does not get past; two End Turns later seat 2 plays by itself and hands the turn on
      WindowProjection &play = game->projection();
      QTest::qWait(turnGrace + 100); // the first turn has been seen
      clickWidget(play, ctl::btn3);
      QVERIFY(game->handOverProjection().view().isVisible());
      QCOMPARE(game->game().hotSeat().handOver()[handOverCtl::title].caption,
               std::string("Simply Eric, your turn"));
      QTest::mouseClick(play.widget(ctl::btn3), Qt::LeftButton); // the second click of a double
      QCOMPARE(state.curPlayer, std::int16_t{1});
      QTest::qWait(600);
      QTest::mouseClick(game->handOverProjection().view().viewport(), Qt::LeftButton);
      QVERIFY(!game->game().hotSeat().isHandOverShown());
      QTest::qWait(turnGrace + 100);
      clickWidget(play, ctl::btn3);
      QCOMPARE(state.curPlayer, std::int16_t{2});
      QVERIFY(!play.widget(ctl::btn3)->isEnabled());
      QTRY_COMPARE_WITH_TIMEOUT(state.curPlayer, std::int16_t{3}, 20000);
      QCOMPARE(game->game().hotSeat().handOver()[handOverCtl::title].caption,
               std::string("McRonald, your turn"));
      QTest::qWait(600);
      QTest::keyClick(game, Qt::Key_Space);
      QVERIFY(!game->game().hotSeat().isHandOverShown());

      clickWidget(play, ctl::menu);
      clickWidget(play, ctl::mn(0));
      clickWidget(play, ctl::mn(4));
      QVERIFY(std::filesystem::exists(folders().save / "file name.ufs"));
      QString question;
      answerNextBox(QMessageBox::Yes, question);
      clickWidget(play, ctl::mn(2));
      QCOMPARE(question, QString("Are you sure want to end this game?"));
      QTRY_VERIFY(shownGameWindows().isEmpty());
    }

    GameState again;
    GameSession session(again, folders());
    session.showStartMenu();
    WindowProjection &screen = session.startMenuWindow()->projection();
    clickWidget(screen, sm::splashbox);
    clickWidget(screen, sm::btn(1));
    chooseInList(screen, sm::File1, "file name.ufs");
    clickWidget(screen, sm::izvL);
    const QList<GameWindow *> shown = shownGameWindows();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(again.saveName, std::string("file name.ufs"));
    QCOMPARE(again.heroName[0], std::string("Grim Reaper"));
    QCOMPARE(again.curPlayer, std::int16_t{3});
    QCOMPARE(shown.first()->game().window()[ctl::Label1].caption, std::string("McRonald"));
  }

private:
  Folders folders() {
    const std::filesystem::path path = folder_.path().toStdString();
    return {path / "save", {path / "maps"}, path / "docs" / "manual.html"};
  }

  QTemporaryDir folder_;
};

QTEST_MAIN(StartMenuWindowTests)
#include "start_menu_window_tests.moc"
