#include "files/file_access.h"
#include "game_fixture.h"
#include "qt/game_session.h"
#include "qt/game_window.h"
#include "qt/qt_platform.h"
#include "qt/window_watch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>

using namespace udderfall;
using udderfall::testing::answerNextBox;
using udderfall::testing::shownGameWindows;

class SessionTests : public QObject {
  Q_OBJECT

private slots:
  // remembered settings go to a folder of the tests' own
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void init() {
    state_ = GameState();
    state_.playerKind.fill("Human");
    state_.heroName = {"The Death", "Simply Eric", "Joanna of Arc", "McRonald"};
    state_.saveName = "new";
    const std::filesystem::path map = folder().filePath("test.ufm").toStdString();
    QCOMPARE(files::writeFileAtomically(map, encodeMapFile(testing::TestMap().codes())),
             std::string());
    state_.mapPath = map.string();
  }

  void aMapThatCannotBeReadOpensNoWindow() {
    state_.mapPath = folder().filePath("missing.ufm").toStdString();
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

  // A game loaded in the game window opens where the window stood, not back in the middle.
  void aLoadedGameOpensWhereTheWindowStood() {
    GameSession session(state_, folders());
    QCOMPARE(session.openGameWindow(), std::string());
    QPointer<GameWindow> old = shownGameWindows().first();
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
    old->game().clickCell(0);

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
    old->game().clickCell(0);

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

private:
  QTemporaryDir &folder() { return folder_; }
  Folders folders() {
    const std::filesystem::path path = folder_.path().toStdString();
    return {path / "save", path / "maps", path / "manual.html"};
  }

  QTemporaryDir folder_;
  GameState state_;
};

QTEST_MAIN(SessionTests)
#include "session_tests.moc"
