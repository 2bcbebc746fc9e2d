// The replay of "Watch their turns" over the game window, and the charts of a game beside its end
// screen with its replay: what the player sees and clicks; the charts library found where the
// program looks for it, and the story without it.
#include "game_fixture.h"
#include "qt/control_look.h"
#include "qt/game_window.h"
#include "qt/picture_renderer.h"
#include "qt/story_window.h"
#include "qt/test_game_files.h"
#include "qt/window_watch.h"
#include "view/hand_over_layout.h"

#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace udderfall;

namespace {

// Searches every descendant of parent, not only direct children, and returns the first push button
// whose text matches exactly and that is visible; hidden buttons are skipped so a screen that has
// been hidden no longer answers; nullptr when none matches.
QPushButton *buttonNamed(QWidget &parent, const QString &text) {
  for (QPushButton *button : parent.findChildren<QPushButton *>()) {
    if (button->text() == text && button->isVisible()) {
      return button;
    }
  }
  return nullptr;
}

// A record of three rounds: the milk grows, seat 2's base falls in round 2 and seat 3's hero dies
// in round 3.
GameRecord threeRounds(GameState &state) {
  testing::GameFixture f;
  // start() returns an error text that is empty on success; without a started map no record can be
  // built, so the whole test program stops.
  if (!f.start().empty()) {
    qFatal("the test map did not start");
  }
  state = f.state;
  GameRecord record;
  for (int round = 1; round <= 3; ++round) {
    for (int seat = 0; seat < seatCount; ++seat) {
      // Milk is set to 100 * round + seat, so seat 1 in round 2 holds 201, seat 2 holds 202, and
      // seat 3 in round 3 holds 303, the values the chart test compares against.
      state.milk[seat] = static_cast<std::int16_t>(100 * round + seat);
      state.curPlayer = static_cast<std::int16_t>(seat);
      // The keyframe is taken before the step, so each (round, seat) point carries the milk just
      // set; three rounds give three keyframes per seat.
      record.addKeyframe(RecordKind::turn, seat, round, state);
      record.add({.kind = RecordKind::step,
                  .seat = seat,
                  .x = state.heroX[seat] + 1,
                  .y = state.heroY[seat]});
      // The hero is moved after its step is recorded, so the next round's step lands one cell
      // further right.
      state.heroX[seat] = static_cast<std::int16_t>(state.heroX[seat] + 1);
      if (round == 2 && seat == 1) {
        // Added after seat 1's turn in round 2, so the base loss falls in round 2 against seat 2,
        // with seat 1 as the other side.
        record.add({.kind = RecordKind::baseLost, .seat = 2, .other = 1});
      }
      if (round == 3 && seat == 0) {
        // Added after seat 0's turn in round 3, so seat 3's death falls in round 3.
        record.add({.kind = RecordKind::death, .seat = 3});
      }
    }
  }
  return record;
}

} // namespace

class StoryTests : public QObject {
  Q_OBJECT

private slots:
  // Runs before every test, so a zoom or hand-over choice remembered by one run never reaches
  // another.
  void initTestCase() { udderfall::testing::keepSettingsApart(); }

  void watchingShowsTheReplayOverTheWindowAndSkipLetsThePlayerIn() {
    testing::TestGameFiles files;
    GameState state;
    files.setUpNewGame(state);
    // Seats 0 and 2 are human, 1 and 3 computers: once seat 0 and the computer seat 1 have ended,
    // the game is handed to seat 2, who has turns to watch.
    state.playerKind = {"Human", "Computer", "Human", "Computer"};
    testing::FakePlatform platform;
    PictureRenderer renderer;
    GameWindow window(state, platform, files.folders(), renderer);
    QCOMPARE(window.start(), std::string());
    // Without the hand-over screen, ending the turns would go straight to the next player and
    // there would be nothing to watch from.
    window.game().hotSeat().setHandOverScreen(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // seat 0 walks a step and ends; the computer's turn ends; seat 2 is handed the game
    Rules &rules = window.game().rules();
    rules.movement.setOut(state.heroX[0] + 1, state.heroY[0]);
    rules.movement.stepHero();
    // The first endTurn ends seat 0's turn, the second ends the computer seat 1's turn.
    rules.turns.endTurn();
    rules.turns.endTurn();
    // The widgets follow the game state only after a refresh, so the hand-over check comes after
    // it.
    window.refreshScreen();
    QVERIFY(window.game().hotSeat().isHandOverShown());
    // The watch control's parent widget stands for the hand-over screen, so its button and its
    // visibility can be checked.
    QWidget *handOver = window.handOverProjection().widget(handOverCtl::watch)->parentWidget();
    QVERIFY(buttonNamed(*handOver, "Watch their turns (W)"));

    QTest::keyClick(&window, Qt::Key_W);
    QVERIFY(window.game().hotSeat().isWatching());
    QVERIFY(window.replayScreen() != nullptr);
    QVERIFY(window.replayScreen()->isVisible());
    QVERIFY(!handOver->isVisible());
    // the replay's own map view, drawn like the game's: seat 0's hero stands where the replay
    // has him
    const Replay &replay = *window.game().hotSeat().replay();
    // The replay screen draws its own map projection; the hero item must stand where the replay's
    // window control places hero 0.
    QGraphicsItem *hero = window.replayScreen()->mapProjection().item(ctl::hero(0));
    QVERIFY(hero != nullptr);
    QCOMPARE(hero->pos(),
             QPointF(replay.window()[ctl::hero(0)].x, replay.window()[ctl::hero(0)].y));

    QPushButton *skip = buttonNamed(*window.replayScreen(), "Skip (Esc)");
    QVERIFY(skip != nullptr);
    QTest::mouseClick(skip, Qt::LeftButton);
    // Skip ends both the watching and the hand-over, so seat 2 is let straight into the game.
    QVERIFY(!window.game().hotSeat().isWatching());
    QVERIFY(!window.game().hotSeat().isHandOverShown());
    QVERIFY(!window.replayScreen()->isVisible());
  }

  void theChartsDrawEachSeatInItsColourMarkTheTurningPointsAndSaveAsPng() {
    GameState state;
    const GameRecord record = threeRounds(state);
    PictureRenderer renderer;
    GameWindowModel look;
    // the library as the game finds it, beside the program
    QVERIFY2(chartsLibrary().entry, qPrintable(chartsLibrary().error));
    StoryWindow story(record, look, renderer, chartsLibrary(), nullptr);
    story.show();
    QVERIFY(QTest::qWaitForWindowExposed(&story));
    // Stops the test run if a chart widget is not a QChartView, and returns that view's chart.
    const auto chartOf = [&story](int chart) {
      auto *view = qobject_cast<QChartView *>(story.chartView(chart));
      if (!view) {
        qFatal("chart %d is not a chart view", chart);
      }
      return view->chart();
    };
    for (int chart = 0; chart < StoryWindow::chartCount; ++chart) {
      int lines = 0;
      for (QAbstractSeries *series : chartOf(chart)->series()) {
        // Only line series are counted, not scatter markers; the nth line must be in the nth
        // seat's banner colour and hold one point per round.
        if (auto *line = qobject_cast<QLineSeries *>(series);
            line && !qobject_cast<QScatterSeries *>(series)) {
          QCOMPARE(line->pen().color(),
                   toQColor(seatColours[static_cast<std::size_t>(lines)].banner));
          QCOMPARE(line->count(), 3);
          ++lines;
        }
      }
      // One line per seat on every chart.
      QCOMPARE(lines, seatCount);
    }
    // the milk chart: seat 1's milk as round 2 ended, and the lost base marked on seat 2's line
    // in round 2
    QCOMPARE(chartOf(0)->title(), QString("Milk"));
    const auto series = chartOf(0)->series();
    // series[1] is seat 1's line; its point at index 1 is round 2, x = 2, with milk 100 * 2 + 1 =
    // 201.
    QCOMPARE(qobject_cast<QLineSeries *>(series[1])->at(1), QPointF(2, 201));
    // The marker series follow the seatCount seat lines: first the lost bases, then the killed
    // heroes.
    auto *baseLost = qobject_cast<QScatterSeries *>(series[seatCount]);
    QCOMPARE(baseLost->name(), QString("Base lost"));
    QCOMPARE(baseLost->count(), 1);
    // Round 2, at seat 2's milk in round 2 (202), so the marker sits on seat 2's line.
    QCOMPARE(baseLost->at(0), QPointF(2, 202));
    auto *heroKilled = qobject_cast<QScatterSeries *>(series[seatCount + 1]);
    QCOMPARE(heroKilled->count(), 1);
    // Round 3, at seat 3's milk in round 3 (303).
    QCOMPARE(heroKilled->at(0), QPointF(3, 303));

    QTemporaryDir folder;
    const QString path = folder.filePath("charts.png");
    QVERIFY(story.saveCharts(path));
    const QImage saved(path);
    QVERIFY(!saved.isNull());
    // More than 200 pixels each way.
    QVERIFY(saved.width() > 200 && saved.height() > 200);

    // "Replay the game": the whole game, the fog lifted
    QPushButton *replayButton = buttonNamed(story, "Replay the game");
    QVERIFY(replayButton != nullptr);
    QTest::mouseClick(replayButton, Qt::LeftButton);
    QVERIFY(story.replayWindow() != nullptr && story.replayWindow()->isVisible());
    const Replay &replay = story.replayWindow()->replay();
    // The fog is lifted: the shown map is the whole world map.
    QCOMPARE(replay.state().shownMap, replay.state().worldMap);
    QCOMPARE(replay.state().milk[1], std::int16_t{20});      // as the game began
    // QTRY_COMPARE keeps the event loop running until the replay, playing by itself, reaches seat
    // 1's first keyframe (100 * 1 + 1), or it fails after its timeout.
    QTRY_COMPARE(replay.state().milk[1], std::int16_t{101}); // it plays on by itself
    QTest::keyClick(story.replayWindow(), Qt::Key_Escape);
    QVERIFY(!story.replayWindow()->isVisible());
  }

  // The program looks for the charts library beside itself (the build tree), then in the
  // installed game's library folder; a library it cannot load leaves it without charts.
  void theChartsLibraryIsLoadedBesideTheProgramOrFromTheInstalledFolder_data() {
    // place is the folder under the temporary root that gets the file, library chooses between a
    // copy of the built module and a file of text, and loaded is the expected outcome.
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("library");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("beside the program") << "games" << true << true;
    QTest::newRow("installed") << "lib/udderfall" << true << true;
    // An empty place writes no file anywhere.
    QTest::newRow("nowhere") << "" << false << false;
    QTest::newRow("not a library") << "lib/udderfall" << false << false;
  }

  void theChartsLibraryIsLoadedBesideTheProgramOrFromTheInstalledFolder() {
    QFETCH(QString, place);
    QFETCH(bool, library);
    QFETCH(bool, loaded);
    // Only the built module's file name and path are used, to make copies of it.
    const QFileInfo built(UDDERFALL_CHARTS_MODULE);
    QTemporaryDir root;
    // The games folder always exists because it stands for the program's own folder.
    QVERIFY(QDir(root.path()).mkpath("games"));
    if (!place.isEmpty()) {
      const QString path = root.filePath(place + "/" + built.fileName());
      QVERIFY(QDir(root.path()).mkpath(place));
      if (library) {
        QVERIFY(QFile::copy(built.filePath(), path));
      } else {
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a library");
      }
    }
    // From the games folder, the second argument leads to root/lib/udderfall, the installed place
    // in the data rows.
    const ChartsLibrary charts = loadChartsLibrary(root.filePath("games"), "../lib/udderfall");
    QCOMPARE(charts.entry != nullptr, loaded);
    // Loading either gives an entry and no error, or an error and no entry.
    QCOMPARE(charts.error.isEmpty(), loaded);
    if (!loaded) {
      return;
    }
    StoryChart figures;
    figures.title = "Milk";
    figures.rounds = 2;
    // One line with two points; the check below reads the second, (2, 35).
    figures.lines.append({"Seat", Qt::red, {QPointF(1, 20), QPointF(2, 35)}});
    // The returned widget has no parent here, so unique_ptr deletes it at the end of the test.
    std::unique_ptr<QWidget> view(charts.entry(figures));
    auto *chartView = qobject_cast<QChartView *>(view.get());
    QVERIFY(chartView != nullptr);
    QCOMPARE(chartView->chart()->title(), QString("Milk"));
    QCOMPARE(qobject_cast<QLineSeries *>(chartView->chart()->series().at(0))->at(1),
             QPointF(2, 35));
  }

  void withoutTheChartsLibraryTheStorySaysSoAndStillListsTheTurningPoints() {
    GameState state;
    const GameRecord record = threeRounds(state);
    PictureRenderer renderer;
    GameWindowModel look;
    // Stands for a failed load: no entry, and an error text that the story must show.
    const ChartsLibrary missing{nullptr, "udderfall-charts.so is nowhere"};
    StoryWindow story(record, look, renderer, missing, nullptr);
    story.show();
    QVERIFY(QTest::qWaitForWindowExposed(&story));
    bool said = false;
    for (QLabel *label : story.findChildren<QLabel *>()) {
      // Any visible label with exactly this text sets said; it stays true once found.
      said =
          said || (label->isVisible() &&
                   label->text() == "The charts are unavailable: udderfall-charts.so is nowhere");
    }
    QVERIFY(said);
    for (int chart = 0; chart < StoryWindow::chartCount; ++chart) {
      // Without the library no chart view is made at all.
      QCOMPARE(story.chartView(chart), nullptr);
    }
    auto *points = story.findChild<QListWidget *>();
    QVERIFY(points != nullptr && points->isVisible());
    // Two turning points from the record, the base lost in round 2 and the death in round 3,
    // listed in round order.
    QCOMPARE(points->count(), 2);
    QCOMPARE(points->item(0)->text().left(9), QString("Round 2: "));
    QCOMPARE(points->item(1)->text().left(9), QString("Round 3: "));
    QPushButton *save = buttonNamed(story, "Save charts as PNG…");
    // The save button is still shown but cannot be pressed.
    QVERIFY(save != nullptr && !save->isEnabled());
    QPushButton *replayButton = buttonNamed(story, "Replay the game");
    QVERIFY(replayButton != nullptr);
    // The replay does not depend on the charts library.
    QTest::mouseClick(replayButton, Qt::LeftButton);
    QVERIFY(story.replayWindow() != nullptr && story.replayWindow()->isVisible());
  }
};

QTEST_MAIN(StoryTests)
#include "story_tests.moc"
