#include "files/file_access.h"
#include "files/save_file.h"
#include "game_fixture.h"
#include "qt/game_session.h"
#include "qt/game_window.h"
#include "qt/qt_platform.h"
#include "qt/start_menu_window.h"
#include "qt/test_game_files.h"
#include "qt/window_watch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <array>

using namespace udderfall;
using udderfall::testing::answerEveryBox;
using udderfall::testing::answerNextBox;
using udderfall::testing::shownGameWindows;

class SessionTests : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { udderfall::testing::keepSettingsApart(); }

  void init() { files_.setUpNewGame(state_); }

  void aMapThatCannotBeReadOpensNoWindow() {
    state_.mapPath = (files_.path() / "missing.ufm").string();
    GameSession session(state_, folders());

    const std::string told = session.openGameWindow();

    QVERIFY2(told.find("missing.ufm") != std::string::npos, told.c_str());
    QVERIFY(shownGameWindows().isEmpty());
  }

  void theGameWindowOpensCentredAndFixed() {
    GameSession session(state_, folders());
    QCOMPARE(session.openGameWindow(), std::string());
    const QList<GameWindow *> shown = shownGameWindows();
    QCOMPARE(shown.size(), 1);
    GameWindow *window = shown.first();
    QCOMPARE(window->windowTitle(), QString("Udderfall"));
    QCOMPARE(window->minimumSize(), QSize(512, 488));
    QCOMPARE(window->maximumSize(), QSize(512, 488));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    // its frame centred, a title bar of the usual height allowed for when none has been seen
    const QPoint offCentre =
        window->frameGeometry().center() - window->screen()->availableGeometry().center();
    QVERIFY2(std::abs(offCentre.x()) <= 8 && std::abs(offCentre.y()) <= 24,
             qPrintable(QString("%1, %2").arg(offCentre.x()).arg(offCentre.y())));
  }

  // A new game opens where the start menu stood, and a game loaded in the game window where that
  // window stood, not back in the middle.
  void theGameWindowOpensWhereTheLastWindowStood() {
    GameSession session(state_, folders());
    session.showStartMenu();
    session.startMenuWindow()->move(45, 33);
    QCOMPARE(session.openGameWindow(), std::string());
    QPointer<GameWindow> old = shownGameWindows().first();
    QCOMPARE(old->pos(), QPoint(45, 33));
    old->move(37, 21);

    session.platform().reopenGameWindow();

    QTRY_VERIFY(old.isNull());
    QCOMPARE(shownGameWindows().first()->pos(), QPoint(37, 21));
  }

  // The rules ask for it from inside a click: the old window lives until they have returned.
  void reopeningReplacesTheWindowOnceTheRulesReturn() {
    GameSession session(state_, folders());
    QCOMPARE(session.openGameWindow(), std::string());
    QPointer<GameWindow> old = shownGameWindows().first();
    old->game().rules().movement.clickCell(0);

    session.platform().reopenGameWindow();
    QCOMPARE(shownGameWindows(), QList<GameWindow *>{old.data()});

    QTRY_VERIFY(old.isNull());
    const QList<GameWindow *> shown = shownGameWindows();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first()->game().window()[ctl::Label1].caption, state_.heroName[0]);
  }

  // Between the new window opening and the old one going, a click already on its way to the old
  // one, or a tick of its clock, must not play on: both windows share the one game state.
  void theReplacedWindowActsNoMore() {
    GameSession session(state_, folders());
    QCOMPARE(session.openGameWindow(), std::string());
    QPointer<GameWindow> old = shownGameWindows().first();
    old->game().rules().movement.clickCell(0);

    session.platform().reopenGameWindow();
    QCoreApplication::sendPostedEvents(&session, QEvent::MetaCall); // the new window opens
    QCOMPARE(shownGameWindows().size(), 1);
    QVERIFY(shownGameWindows().first() != old.data());
    QVERIFY(!old.isNull()); // not yet gone

    emit old->projection().controlClicked(ctl::btn3); // "End Turn"
    QCOMPARE(state_.curPlayer, 0);
    QCOMPARE(state_.movesLeft, 10);
    QVERIFY(!old->isClockRunning());
    QTRY_VERIFY(old.isNull());
  }

  // Loading a saved game that turns out damaged leaves the running game as it was.
  void aSavedGameThatCannotBeLoadedKeepsTheRunningGame() {
    GameSession session(state_, folders());
    QCOMPARE(session.openGameWindow(), std::string());
    QPointer<GameWindow> running = shownGameWindows().first();
    state_.milk[0] = 55;
    state_.saveName = "damaged.ufs";
    QCOMPARE(files::writeFileAtomically(folders().save / "damaged.ufs", {1, 2, 3}), std::string());
    QString told;
    answerNextBox(QMessageBox::Ok, told);

    session.platform().reopenGameWindow();

    QTRY_VERIFY2(told.contains("damaged.ufs"), qPrintable(told));
    QTest::qWait(50);
    QVERIFY(!running.isNull());
    QCOMPARE(shownGameWindows(), QList<GameWindow *>{running.data()});
    QCOMPARE(state_.milk[0], 55);
  }

  // Seeded once, the source gives the roaming offsets -3 to 3 about equally often, also when
  // drawn many times within one second (a source seeded again from the time of day before
  // every draw would give one offset all that second).
  void theComputersRandomSourceSpreadsEvenlyOverItsOffsets() {
    QtPlatform platform({[] { return std::string(); }, [] {}});
    constexpr int perOffset = 10'000;
    std::array<int, 7> counts{};
    for (int draw = 0; draw < 7 * perOffset; ++draw) {
      const int offset = roamOffset(platform.random());
      QVERIFY2(offset >= -3 && offset <= 3, qPrintable(QString::number(offset)));
      ++counts[static_cast<std::size_t>(offset + 3)];
    }
    // about 93 draws of spread: 600 off would take a source far from even
    for (int i = 0; i < 7; ++i) {
      QVERIFY2(std::abs(counts[static_cast<std::size_t>(i)] - perOffset) < 600,
               qPrintable(QString("offset %1 drawn %2 times").arg(i - 3).arg(counts[i])));
    }
  }

  // Every question ends or throws something away: Enter answers No.
  void enterAnswersNoToEveryQuestion() {
    QtPlatform platform({[] { return std::string(); }, [] {}});
    bool pressed = false;
    QTimer::singleShot(20, [&pressed] {
      if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
        pressed =
            static_cast<QAbstractButton *>(box->defaultButton()) == box->button(QMessageBox::No);
        QTest::keyClick(box, Qt::Key_Return);
      }
    });
    QVERIFY(!platform.askYesNo("Are you sure want to end this game?"));
    QVERIFY(pressed);
  }

  // The window's close button asks the quit question; No keeps the game.
  void closingTheGameWindowAsksFirst() {
    GameSession session(state_, folders());
    QCOMPARE(session.openGameWindow(), std::string());
    GameWindow *window = shownGameWindows().first();
    QString question;
    answerNextBox(QMessageBox::No, question);
    QVERIFY(!window->close());
    QVERIFY2(question.startsWith("Are you sure want to quit?"), qPrintable(question));
    QVERIFY2(question.contains("autosave"), qPrintable(question));
    QVERIFY(window->isVisible());
  }

  // Where the files are: beside a program that has its maps beside it (the build), in the
  // player's folders and the installed data folder for an installed program, and beside the
  // program again when neither is there.
  void theFoldersFollowWhereTheProgramRuns() {
    const QDir root(QString::fromStdString(files_.path().string()));
    const auto path = [&root](const char *relative) {
      return std::filesystem::path(root.filePath(relative).toStdString());
    };
    QVERIFY(root.mkpath("build/maps") && root.mkpath("usr/games") &&
            root.mkpath("usr/share/udderfall/maps") && root.mkpath("opt/bin"));
    const QString installedData = "../share/udderfall";
    const QString player = root.filePath("home/data");

    const Folders built = foldersFor(root.filePath("build"), installedData, player);
    QCOMPARE(built.save, path("build/save"));
    QCOMPARE(built.maps, std::vector<std::filesystem::path>{path("build/maps")});
    QCOMPARE(built.manual, path("build/docs/manual.html"));

    const Folders installed = foldersFor(root.filePath("usr/games"), installedData, player);
    QCOMPARE(installed.save, path("home/data/save"));
    QCOMPARE(installed.maps, (std::vector<std::filesystem::path>{
                                 path("home/data/maps"), path("usr/share/udderfall/maps")}));
    QCOMPARE(installed.manual, path("usr/share/udderfall/docs/manual.html"));

    const Folders neither = foldersFor(root.filePath("opt/bin"), installedData, player);
    QCOMPARE(neither.maps, std::vector<std::filesystem::path>{path("opt/bin/maps")});
    QCOMPARE(neither.save, path("opt/bin/save"));

    // a program with maps beside it runs as built, even where installed data lies near
    QVERIFY(root.mkpath("usr/games/maps"));
    QCOMPARE(foldersFor(root.filePath("usr/games"), installedData, player).save,
             path("usr/games/save"));
  }

  // Started from the command line, a map is a file or the name of a map in the maps folders, the
  // player's own first; a saved game is named as the load list shows it, or without ".ufs".
  void theCommandLineOpensAMapOrASavedGameByItsName() {
    const std::filesystem::path root = files_.path();
    const std::filesystem::path mine = root / "mine";
    const std::filesystem::path shipped = root / "shipped";
    const Folders installed{root / "save", {mine, shipped}, root / "manual.html"};
    for (const std::filesystem::path &map :
         {mine / "meadow.ufm", shipped / "meadow.ufm", shipped / "fords.ufm"}) {
      QCOMPARE(testing::writeTestMap(map), std::string());
    }
    const struct {
      QString given;
      std::filesystem::path opened;
    } maps[] = {
        {"meadow.ufm", mine / "meadow.ufm"},
        {"fords.ufm", shipped / "fords.ufm"},
        {QString::fromStdString((shipped / "meadow.ufm").string()), shipped / "meadow.ufm"}};
    GameState state;
    for (const auto &map : maps) {
      state = GameState();
      GameSession session(state, installed);
      QCOMPARE(session.startNewGameOn(map.given), std::string());
      QCOMPARE(state.mapPath, map.opened.string());
      QCOMPARE(state.saveName, std::string("new"));
      QCOMPARE(state.playerKind, (SeatTexts{"Human", "Human", "Human", "Human"}));
      QCOMPARE(state.heroName[0], std::string("The Death"));
      QCOMPARE(shownGameWindows().size(), 1);
    }

    GameState nowhere;
    GameSession lost(nowhere, installed);
    QCOMPARE(lost.startNewGameOn("gone.ufm"),
             "No map \"gone.ufm\" was found, neither as a file nor in the folders \"" +
                 mine.string() + "\" and \"" + shipped.string() + "\".");
    QVERIFY(lost.gameWindow() == nullptr);

    state.milk[1] = 61;
    QCOMPARE(writeSaveFile(state, installed.save, "evening"), std::string());
    for (const QString name : {"evening", "evening.ufs"}) {
      GameState loaded;
      GameSession session(loaded, installed);
      QCOMPARE(session.continueSavedGame(name), std::string());
      QCOMPARE(loaded.saveName, std::string("evening.ufs"));
      QCOMPARE(loaded.milk[1], 61);
    }
    GameState none;
    GameSession missing(none, installed);
    const std::string told = missing.continueSavedGame("morning");
    QVERIFY2(told.find("morning.ufs") != std::string::npos, told.c_str());
    QVERIFY(missing.gameWindow() == nullptr);
  }

  // The map editor's "Play this map": the setup opens with the map chosen, its folder listed
  // first, so that a draft hides a map of the same name elsewhere; starting plays that map.
  void theSetupOpensWithTheMapChosen() {
    const std::filesystem::path root = files_.path();
    const std::filesystem::path drafts = root / "drafts";
    const std::filesystem::path shipped = root / "shipped";
    std::filesystem::create_directories(drafts);
    std::filesystem::create_directories(shipped);
    for (const std::filesystem::path &map :
         {drafts / "meadow.ufm", shipped / "meadow.ufm", shipped / "fords.ufm"}) {
      QCOMPARE(testing::writeTestMap(map), std::string());
    }
    GameState state;
    GameSession session(state, {root / "save", {shipped}, root / "manual.html"});
    QCOMPARE(session.showSetupOn(QString::fromStdString((drafts / "meadow.ufm").string())),
             std::string());
    StartMenu &menu = session.startMenuWindow()->menu();
    QVERIFY(menu.window()[startMenuCtl::File2].visible);
    QCOMPARE(menu.window()[startMenuCtl::File2].items,
             (std::vector<std::string>{"fords.ufm", "meadow.ufm"}));
    QCOMPARE(menu.window().selectedItem(startMenuCtl::File2), std::string("meadow.ufm"));
    menu.startNewGame();
    QCOMPARE(state.mapPath, (drafts / "meadow.ufm").string());

    GameState none;
    GameSession lost(none, {root / "save", {shipped}, root / "manual.html"});
    QCOMPARE(lost.showSetupOn("gone.ufm"),
             "No map \"gone.ufm\" was found, neither as a file nor in the folder \"" +
                 shipped.string() + "\".");
    QVERIFY(lost.startMenuWindow() == nullptr);
  }

  // A save folder that cannot be made is told once; the game windows of the run then keep no
  // autosave, which would fail and be told again in every window.
  void aSaveFolderThatCannotBeMadeIsToldOnce() {
    Folders blocked = folders();
    blocked.save = blocked.save.parent_path() / "in the way" / "save";
    // a file where its folder would be
    QCOMPARE(files::writeFileAtomically(blocked.save.parent_path(), {1}), std::string());
    QStringList told;
    QTimer answering;
    answerEveryBox(answering, told);
    GameSession session(state_, blocked);

    session.prepareSaveFolder();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().startsWith("The folder for saved games, \"" +
                                     QString::fromStdString(blocked.save.string()) +
                                     "\", cannot be created: "),
             qPrintable(told.first()));
    QVERIFY2(told.first().endsWith("Games cannot be saved in this run."), qPrintable(told.first()));

    QCOMPARE(session.openGameWindow(), std::string());
    QPointer<GameWindow> first = session.gameWindow();
    session.platform().reopenGameWindow();
    QTRY_VERIFY(first.isNull());
    QVERIFY(session.gameWindow() != nullptr);
    QTest::qWait(50);
    QCOMPARE(told.size(), 1);
  }

  // Without the SVG library and with no picture kept from an earlier run, the game window still
  // opens, and the player is told once, after it stands, why its pictures are blank.
  void picturesThatCannotBeDrawnAreToldOnce() {
    QStringList told;
    QTimer answering;
    answerEveryBox(answering, told);
    const auto noSvgLibrary = []() -> const SvgLibrary & {
      static const SvgLibrary missing{nullptr, "udderfall-svg.so is nowhere"};
      return missing;
    };
    GameSession session(state_, folders(), {}, noSvgLibrary);

    QCOMPARE(session.openGameWindow(), std::string());
    QVERIFY(told.isEmpty());
    QVERIFY(session.gameWindow()->isVisible());
    QTRY_COMPARE(told.size(), 1);
    QCOMPARE(told.first(), "Udderfall cannot draw some of its pictures, which stay blank: "
                           "udderfall-svg.so is nowhere. Installing the game again brings them "
                           "back.");
    session.platform().reopenGameWindow();
    QTest::qWait(100);
    QCOMPARE(told.size(), 1);
  }

private:
  Folders folders() const { return files_.folders(); }

  testing::TestGameFiles files_;
  GameState state_;
};

QTEST_MAIN(SessionTests)
#include "session_tests.moc"
