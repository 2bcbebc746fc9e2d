#include "files/file_access.h"
#include "game_fixture.h"
#include "qt/game_view.h"
#include "qt/game_window.h"
#include "qt/label_item.h"
#include "qt/picture_grid_item.h"
#include "qt/picture_renderer.h"
#include "qt/test_game_files.h"
#include "qt/window_watch.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QToolTip>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using namespace udderfall;

using ModelChange = std::function<void(WindowModel &)>;
Q_DECLARE_METATYPE(ModelChange)

namespace {

// Seat 0 starts at (5, 4) and seat 1 at (8, 4): both in the first view, on explored ground.
constexpr QPoint ownStart(5, 4);
constexpr QPoint neighbourStart(8, 4);

QPoint cellCentre(int x, int y) {
  return {x * 32 + 16, y * 32 + 16};
}
// A point on a hero's head, which rises into the cell above the hero's own.
QPoint headOfHeroOn(QPoint cell) {
  return {cell.x() * 32 + 16, cell.y() * 32 - 10};
}

// A game window on a new game on a small map written by the test.
class OpenWindow {
public:
  OpenWindow() : files_(mapWithTwoNeighbours()) {
    files_.setUpNewGame(state);
    window = std::make_unique<GameWindow>(state, platform, files_.folders(), renderer);
    startMessage = window->start();
    window->show();
  }

  GameWindowModel &model() { return window->game().window(); }
  WindowProjection &projection() { return window->projection(); }
  QWidget *viewport() { return projection().view().viewport(); }
  void click(QPoint point, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(viewport(), button, {}, point);
  }
  std::filesystem::path saveFolder() const { return files_.folders().save; }
  void change(const ModelChange &change) {
    change(model());
    window->refreshScreen();
  }

private:
  static testing::TestMap mapWithTwoNeighbours() {
    testing::TestMap map;
    map.start(0, ownStart.x(), ownStart.y()).start(1, neighbourStart.x(), neighbourStart.y());
    return map;
  }

  testing::TestGameFiles files_;

public:
  GameState state;
  testing::FakePlatform platform;
  PictureRenderer renderer;
  std::unique_ptr<GameWindow> window;
  std::string startMessage;
};

QString captionShownBy(QWidget *widget) {
  if (auto *button = qobject_cast<QPushButton *>(widget)) {
    return button->text();
  }
  if (auto *label = qobject_cast<QLabel *>(widget)) {
    return label->text();
  }
  if (auto *box = qobject_cast<QLineEdit *>(widget)) {
    return box->text();
  }
  return {};
}

} // namespace

class GameWindowTests : public QObject {
  Q_OBJECT

private:
  // The captions of the window's push buttons, as the buttons hold them.
  static QStringList buttonCaptions(OpenWindow &open) {
    QStringList captions;
    for (const QPushButton *button : open.window->findChildren<QPushButton *>()) {
      captions.append(button->text());
    }
    return captions;
  }

  // Every control on screen as its record in the model says.
  void verifyScreenShowsModel(OpenWindow &open) {
    WindowModel &model = open.model();
    const qreal density = open.window->devicePixelRatioF();
    for (int id = 0; id < model.size(); ++id) {
      const Control &control = model[id];
      const QByteArray name(gameWindowLayout()[static_cast<std::size_t>(id)].name.c_str());
      QGraphicsItem *item = open.projection().item(id);
      // a view cell is one picture of the item that draws them all
      if (auto *grid = dynamic_cast<PictureGridItem *>(item)) {
        const int cell = id - ctl::map(0);
        QVERIFY2(cell >= 0 && cell < ctl::viewCellCount, name);
        QVERIFY2(grid->isShown(cell) == control.visible, name);
        QVERIFY2(grid->position(cell) == QPointF(control.x, control.y), name);
        QVERIFY2(grid->zValue() == model[ctl::map(0)].z, name);
        if (control.visible) {
          QVERIFY2(grid->picture(cell).cacheKey() ==
                       open.renderer.pixmap(control.picture, density).cacheKey(),
                   name);
        }
        continue;
      }
      if (item != nullptr) {
        QVERIFY2(item->isVisible() == control.visible, name);
        QVERIFY2(item->isEnabled() == control.enabled, name);
        QVERIFY2(item->pos() == QPointF(control.x, control.y), name);
        QVERIFY2(item->zValue() == control.z, name);
        QVERIFY2(item->toolTip().toStdString() == control.tooltip, name);
        // a hidden control's picture is drawn once the control shows
        if (auto *image = dynamic_cast<QGraphicsPixmapItem *>(item); image && control.visible) {
          QVERIFY2(image->pixmap().cacheKey() ==
                       open.renderer.pixmap(control.picture, density).cacheKey(),
                   name);
        }
        if (auto *label = dynamic_cast<LabelItem *>(item)) {
          QVERIFY2(label->text().toStdString() == control.caption, name);
        }
        continue;
      }
      QWidget *widget = open.projection().widget(id);
      QVERIFY2(widget->isHidden() == !control.visible, name);
      QVERIFY2(widget->isEnabledTo(widget->parentWidget()) == control.enabled, name);
      QVERIFY2(widget->pos() == QPoint(control.x, control.y), name);
      QVERIFY2(widget->toolTip().toStdString() == control.tooltip, name);
      QVERIFY2((widget->cursor().shape() == Qt::CrossCursor) == control.crosshair, name);
      if (qobject_cast<QPushButton *>(widget) || qobject_cast<QLineEdit *>(widget) ||
          (qobject_cast<QLabel *>(widget) && control.picture.table == PictureTable::none)) {
        QVERIFY2(captionShownBy(widget).toStdString() == control.caption, name);
      }
    }
    verifyWidgetsStackedByZ(open);
  }

  // Among the widgets of one parent, a higher z lies later in the stacking (children) order.
  void verifyWidgetsStackedByZ(OpenWindow &open) {
    WindowModel &model = open.model();
    for (int lower = ctl::firstWidget; lower < model.size(); ++lower) {
      for (int upper = ctl::firstWidget; upper < model.size(); ++upper) {
        QWidget *a = open.projection().widget(lower);
        QWidget *b = open.projection().widget(upper);
        // the labels added after the widgets, on the menu, are scene items
        if (a == nullptr || b == nullptr) {
          continue;
        }
        if (model[lower].z < model[upper].z && a->parent() == b->parent()) {
          const QObjectList &siblings = a->parent()->children();
          QVERIFY2(siblings.indexOf(a) < siblings.indexOf(b),
                   gameWindowLayout()[static_cast<std::size_t>(lower)].name.c_str());
        }
      }
    }
  }

private slots:
  void initTestCase() { udderfall::testing::keepSettingsApart(); }

  void init() { QToolTip::hideText(); }

  void clicksReachTheRulesOfTheControlUnderThem_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("destination");
    QTest::addColumn<bool>("walking");
    QTest::newRow("open ground beside the hero") << cellCentre(6, 5) << QPoint(6, 5) << true;
    QTest::newRow("open ground above the hero's head") << cellCentre(4, 3) << QPoint(4, 3) << true;
    QTest::newRow("another hero's head") << headOfHeroOn(neighbourStart) << neighbourStart << true;
    QTest::newRow("the own hero's head") << headOfHeroOn(ownStart) << ownStart << false;
    QTest::newRow("unexplored ground") << cellCentre(12, 1) << ownStart << false;
  }
  void clicksReachTheRulesOfTheControlUnderThem() {
    QFETCH(QPoint, point);
    QFETCH(QPoint, destination);
    QFETCH(bool, walking);
    OpenWindow open;
    QCOMPARE(open.startMessage, std::string());

    open.click(point);

    QCOMPARE(QPoint(open.state.destX[0], open.state.destY[0]), destination);
    QCOMPARE(open.model().clock.isRunning(TimerId::moveTimer), walking);
  }

  // The window hands its keys to the rules: a held Enter ends one turn only, the keypad's Enter
  // is Enter, and with Ctrl, Alt or the system key a letter is no game key.
  void keysReachTheRulesOnlyAsTheGamesKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("menuOpens");
    QTest::addColumn<int>("nextSeat");
    QTest::newRow("M") << int(Qt::Key_M) << int(Qt::NoModifier) << false << true << 0;
    QTest::newRow("Ctrl+M") << int(Qt::Key_M) << int(Qt::ControlModifier) << false << false << 0;
    QTest::newRow("Alt+M") << int(Qt::Key_M) << int(Qt::AltModifier) << false << false << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << false << 1;
    QTest::newRow("Enter held down")
        << int(Qt::Key_Return) << int(Qt::NoModifier) << true << false << 0;
    QTest::newRow("the keypad's Enter")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << false << 1;
  }
  void keysReachTheRulesOnlyAsTheGamesKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(bool, menuOpens);
    QFETCH(int, nextSeat);
    OpenWindow open;
    QTest::qWait(turnGrace + 100); // the turn has been seen
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
    QApplication::sendEvent(open.window.get(), &press);
    QCOMPARE(open.model()[ctl::ingamemnu].visible, menuOpens);
    QCOMPARE(int(open.state.curPlayer), nextSeat);
  }

  void theClockWalksTheHeroInRealTime() {
    OpenWindow open;
    // two steps, the second onto ground the neighbour's start uncovered
    open.click(cellCentre(7, 5));
    QTRY_COMPARE_WITH_TIMEOUT(QPoint(open.state.heroX[0], open.state.heroY[0]), QPoint(7, 5), 3000);
    QCOMPARE(open.model()[ctl::btn3].caption, std::string("End Turn (8/10)"));
    QVERIFY(!open.model().clock.isRunning(TimerId::moveTimer));
    verifyScreenShowsModel(open);
  }

  void aClickAfterAPauseStartsItsTimersFromNow() {
    OpenWindow open;
    QTest::qWait(1500); // the victory tick at 500 ms is the last one before the click
    open.click(cellCentre(6, 5));
    const Clock &clock = open.model().clock;
    QVERIFY(clock.now() >= 1500);
    QCOMPARE(clock.nextDue() - clock.now(), Clock::Milliseconds{600});
    QCOMPARE(QPoint(open.state.heroX[0], open.state.heroY[0]), ownStart);
  }

  void theTopmostVisibleControlTakesTheClick_data() {
    QTest::addColumn<ModelChange>("change");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("clicked"); // -1: no control takes the click

    const ModelChange asOpened = [](WindowModel &) {};
    QTest::newRow("a view cell") << asOpened << cellCentre(6, 5) << Qt::LeftButton
                                 << ctl::map(5 * 16 + 6);
    QTest::newRow("a hero's head over the cell above")
        << asOpened << headOfHeroOn(neighbourStart) << Qt::LeftButton << ctl::hero(1);
    QTest::newRow("the cell above a hidden hero")
        << ModelChange([](WindowModel &model) { model.hide(ctl::hero(1)); })
        << headOfHeroOn(neighbourStart) << Qt::LeftButton << ctl::map(3 * 16 + 8);
    QTest::newRow("the base panel over the view")
        << ModelChange([](WindowModel &model) { model.show(ctl::baz1); }) << cellCentre(6, 5)
        << Qt::LeftButton << ctl::baz1;
    // a label sized by its caption has no place of its own: the cell under the text takes it
    QTest::newRow("the message line over the view") << ModelChange([](WindowModel &model) {
      model.setCaption(ctl::msgl, "Level up!");
      model.show(ctl::msgl);
    }) << QPoint(100, 50) << Qt::LeftButton << ctl::map(1 * 16 + 3);
    QTest::newRow("a hero brought in front of another") << ModelChange([](WindowModel &model) {
      model[ctl::hero(0)].x = model[ctl::hero(1)].x;
      model[ctl::hero(0)].y = model[ctl::hero(1)].y;
      model.show(ctl::hero(0));
      model.bringToFront(ctl::hero(0));
    }) << headOfHeroOn(neighbourStart) << Qt::LeftButton << ctl::hero(0);
    QTest::newRow("the in-game menu over everything")
        << ModelChange([](WindowModel &model) { model.show(ctl::ingamemnu); }) << QPoint(100, 470)
        << Qt::LeftButton << ctl::ingamemnu;
    QTest::newRow("a disabled view cell")
        << ModelChange([](WindowModel &model) { model.setEnabled(ctl::map(5 * 16 + 6), false); })
        << cellCentre(6, 5) << Qt::LeftButton << -1;
    QTest::newRow("the right button") << asOpened << cellCentre(6, 5) << Qt::RightButton << -1;
  }
  void theTopmostVisibleControlTakesTheClick() {
    QFETCH(ModelChange, change);
    QFETCH(QPoint, point);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, clicked);
    OpenWindow open;
    open.change(change);
    QSignalSpy clicks(&open.projection(), &WindowProjection::controlClicked);

    open.click(point, button);

    if (clicked < 0) {
      QCOMPARE(clicks.count(), 0);
    } else {
      QCOMPARE(clicks.count(), 1);
      QCOMPARE(clicks.first().first().toInt(), clicked);
    }
  }

  void buttonsReachTheirRules() {
    OpenWindow open;
    const auto button = [&open](int id) { return open.projection().widget(id); };

    QTest::mouseClick(button(ctl::move(2)), Qt::LeftButton);
    QCOMPARE(open.state.viewX, 1);
    QTest::mouseClick(button(ctl::btn1), Qt::LeftButton);
    QVERIFY(open.model()[ctl::baz1].visible);
    QVERIFY(!button(ctl::upgradebtn(0))->isHidden());

    // the rules draw the base panel over the view; a click there reaches no view cell
    open.click(cellCentre(6, 5));
    QCOMPARE(QPoint(open.state.destX[0], open.state.destY[0]), ownStart);
    open.click(QPoint(450, 30)); // the close mark
    QVERIFY(!open.model()[ctl::baz1].visible);
    QTest::mouseClick(button(ctl::btn2), Qt::LeftButton);
    QCOMPARE(open.model()[ctl::Label1].caption, open.state.heroName[0]);

    open.change([](WindowModel &model) { model.setEnabled(ctl::btn3, false); });
    QTest::mouseClick(button(ctl::btn3), Qt::LeftButton);
    QCOMPARE(open.state.curPlayer, 0);
    open.change([](WindowModel &model) { model.setEnabled(ctl::btn3, true); });
    QTest::qWait(turnGrace + 100); // the turn has been seen
    QTest::mouseClick(button(ctl::btn3), Qt::LeftButton);
    QCOMPARE(open.state.curPlayer, 1);
    verifyScreenShowsModel(open);
  }

  // A tick due before the click runs first; when it disables what was clicked, nothing happens.
  void aClickOnAControlThatAnOverdueTickDisabledDoesNothing() {
    OpenWindow open;
    for (const int seat : {1, 2, 3}) { // three seats out: the victory tick shows "Victory!"
      setCell(open.state.worldMap, open.state.baseX[seat], open.state.baseY[seat], "33");
      open.state.hp[seat] = 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(600)); // the tick is due, not yet run
    QVERIFY(open.model()[ctl::btn3].enabled);

    // the press and release already reached the button; the click comes before the tick runs
    emit open.projection().controlClicked(ctl::btn3);

    QCOMPARE(open.model()[ctl::msgl].caption, std::string("Victory!"));
    QCOMPARE(open.state.aiStep, 1); // no round went by: the turn did not end
  }

  // Heroes raised by their steps stand above the menu's picture, which still takes the clicks.
  // Steps restack the heroes; the base panel opened before them and the menu opened after them
  // still cover the heroes, on screen and for the clicks aimed at them.
  void theOpenMenuAndBasePanelCoverTheHeroes_data() {
    QTest::addColumn<int>("opener");
    QTest::addColumn<QList<int>>("covers"); // the pictures that may lie on top
    QTest::newRow("the base panel, then steps")
        << ctl::btn1 << QList<int>{ctl::baz1, ctl::baz2, ctl::baz3, ctl::baz4, ctl::baz5,
                                   ctl::baz6, ctl::baz7, ctl::baz8, ctl::baz9, ctl::baz10};
    QTest::newRow("steps, then the menu") << ctl::menu << QList<int>{ctl::ingamemnu};
  }
  void theOpenMenuAndBasePanelCoverTheHeroes() {
    QFETCH(int, opener);
    QFETCH(QList<int>, covers);
    OpenWindow open;
    const QPoint arrival(7, 5); // two steps, on ground the starts uncovered
    open.click(cellCentre(arrival.x(), arrival.y()));
    if (opener == ctl::btn1) {
      QTest::mouseClick(open.projection().widget(opener), Qt::LeftButton);
    }
    QTRY_COMPARE_WITH_TIMEOUT(QPoint(open.state.heroX[0], open.state.heroY[0]), arrival, 3000);
    if (opener == ctl::menu) {
      QTest::mouseClick(open.projection().widget(opener), Qt::LeftButton);
    }
    const std::string status = open.model()[ctl::Label1].caption;

    for (const QPoint hero : {headOfHeroOn(neighbourStart), headOfHeroOn(arrival)}) {
      const QList<QGraphicsItem *> drawn = open.projection().view().items(hero);
      QVERIFY(!drawn.isEmpty());
      QVERIFY(std::any_of(covers.begin(), covers.end(),
                          [&](int id) { return open.projection().item(id) == drawn.first(); }));
      open.click(hero);
    }
    QCOMPARE(QPoint(open.state.destX[0], open.state.destY[0]), arrival);
    QVERIFY(!open.model().clock.isRunning(TimerId::moveTimer));
    QCOMPARE(open.model()[ctl::Label1].caption, status);
    QTest::mouseClick(open.projection().widget(ctl::move(2)), Qt::LeftButton); // arrows still work
    QCOMPARE(open.state.viewX, 1);
  }

  void theChosenSavedGameIsTheSelectedOne() {
    OpenWindow open;
    QCOMPARE(files::writeFileAtomically(open.saveFolder() / "old.ufs", {1}), std::string());
    QTest::mouseClick(open.projection().widget(ctl::menu), Qt::LeftButton);
    QTest::mouseClick(open.projection().widget(ctl::mn(1)), Qt::LeftButton);
    auto *list = qobject_cast<QListWidget *>(open.projection().widget(ctl::File1));
    QVERIFY(list != nullptr);
    QCOMPARE(list->count(), 2); // the autosave of the first turn, and the old game
    QCOMPARE(list->item(1)->text(), QString("old.ufs"));
    QCOMPARE(open.model().selectedItem(ctl::File1), std::string());
    list->item(1)->setSelected(true);
    QCOMPARE(open.model().selectedItem(ctl::File1), std::string("old.ufs"));
    list->clearSelection(); // the current item stays, but nothing is chosen
    QCOMPARE(open.model().selectedItem(ctl::File1), std::string());
    QTest::mouseClick(open.projection().widget(ctl::mn(5)), Qt::LeftButton);
    QCOMPARE(open.state.saveName, std::string("new"));
    // a double click on a saved game loads it: a press, then a press that Qt tells as a double
    const QPoint onOld = list->visualItemRect(list->item(1)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, onOld);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, onOld);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onOld);
    QCOMPARE(open.state.saveName, std::string("old.ufs"));
  }

  // Names starting with a dot, the empty one too, make files the system calls hidden.
  void everyGameTheMenuSavesIsInTheLoadList() {
    OpenWindow open;
    auto *nameBox = qobject_cast<QLineEdit *>(open.projection().widget(ctl::Tex1));
    QTest::mouseClick(open.projection().widget(ctl::menu), Qt::LeftButton);
    for (const char *name : {"", ".secret", ".", "plain"}) {
      QTest::mouseClick(open.projection().widget(ctl::mn(0)), Qt::LeftButton);
      // a click in the box selects its text, which the name typed replaces, or a key erases
      QTest::mouseClick(nameBox, Qt::LeftButton, {}, nameBox->rect().center());
      QTRY_COMPARE(nameBox->selectedText(), nameBox->text());
      QTest::keyClick(nameBox, Qt::Key_Backspace);
      QTest::keyClicks(nameBox, name);
      QTest::mouseClick(open.projection().widget(ctl::mn(4)), Qt::LeftButton);
      QVERIFY2(open.platform.messageBoxes.empty(), name);
      // the menu tells where the game went
      QCOMPARE(open.model()[ctl::savedNote].caption, "Saved as \"" + std::string(name) + "\".");
      QVERIFY(open.model()[ctl::savedNote].visible);
      nameBox->clearFocus();
    }
    QTest::mouseClick(open.projection().widget(ctl::mn(1)), Qt::LeftButton);
    auto *list = qobject_cast<QListWidget *>(open.projection().widget(ctl::File1));
    QStringList listed;
    for (int row = 0; row < list->count(); ++row) {
      // each under its name tells its round, map, time and seats
      const QStringList lines = list->item(row)->text().split('\n');
      QCOMPARE(lines.size(), 3);
      QVERIFY2(lines[1].startsWith("Round 1 · test · "), qPrintable(lines[1]));
      if (!lines[0].startsWith("autosave-")) {
        listed.append(lines[0]);
      }
    }
    QCOMPARE(listed, (QStringList{"..ufs", ".secret.ufs", ".ufs", "plain.ufs"}));
  }

  void theScreenShowsTheModel() {
    OpenWindow open;
    verifyScreenShowsModel(open);

    QTest::mouseClick(open.projection().widget(ctl::move(3)), Qt::LeftButton);
    verifyScreenShowsModel(open);

    open.change([](WindowModel &model) {
      model.setPicture(ctl::map(0), {PictureTable::pal1, 15});
      model.hide(ctl::Label2);
      model.setCaption(ctl::Label1, "Somebody else");
      model[ctl::map(1)].tooltip = "a cell";
      model[ctl::map(1)].crosshair = true;
      model[ctl::btn1].crosshair = true;
      model.setEnabled(ctl::btn2, false);
      model.setPicture(ctl::upgradebtn(7), {PictureTable::armP, 4});
      model.show(ctl::upgradebtn(7));
      model.bringToFront(ctl::hero(0));
      model.bringToFront(ctl::move(0));
      model.setCaption(ctl::Tex1, "my game");
      model.show(ctl::end1);
      model.bringToFront(ctl::end1);
      model.setCaption(ctl::score(3, 2), "1230");
      model.bringToFront(ctl::score(0, 0));
    });
    verifyScreenShowsModel(open);
    const QSize unitSize(33, 33);
    QCOMPARE(qobject_cast<QPushButton *>(open.projection().widget(ctl::upgradebtn(7)))->iconSize(),
             unitSize);
  }

  // The window's first frame shows before any text is measured; the captions follow it.
  void captionsFollowTheFirstFrame() {
    OpenWindow open;
    QVERIFY(!buttonCaptions(open).contains("Menu"));
    QVERIFY(QTest::qWaitForWindowExposed(open.window.get()));
    QTRY_VERIFY(buttonCaptions(open).contains("Menu"));
  }

  // So does the first turn's autosave, whose disk writes would hold the frame back; a click that
  // comes first has it written before its rules run.
  void theFirstAutosaveFollowsTheFirstFrameOrTheFirstClick() {
    OpenWindow shown;
    const HotSeat &table = shown.window->game().hotSeat();
    QVERIFY(table.lastAutosave().empty());
    QVERIFY(QTest::qWaitForWindowExposed(shown.window.get()));
    QTRY_VERIFY(!table.lastAutosave().empty());
    QVERIFY(std::filesystem::is_regular_file(shown.saveFolder() / (table.lastAutosave() + ".ufs")));

    OpenWindow clicked;
    QVERIFY(clicked.window->game().hotSeat().lastAutosave().empty());
    clicked.click(cellCentre(ownStart.x(), ownStart.y()));
    QVERIFY(!clicked.window->game().hotSeat().lastAutosave().empty());
  }

  void hiddenControlsAreMadeWhenTheyFirstShow() {
    OpenWindow open;
    const auto captions = [&open] { return buttonCaptions(open); };
    QTRY_VERIFY(captions().contains("Menu"));
    // the in-game menu's text box and the end screen's button wait until they show
    QVERIFY(open.window->findChildren<QLineEdit *>().isEmpty());
    QVERIFY(!captions().contains("End"));

    open.change([](WindowModel &model) {
      model.show(ctl::Tex1);
      model.show(ctl::end1);
      model.bringToFront(ctl::end1);
    });
    const QList<QLineEdit *> boxes = open.window->findChildren<QLineEdit *>();
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes.first()->isVisible());
    QVERIFY(captions().contains("End"));
    verifyScreenShowsModel(open);
  }

  void picturesAreDrawnWhenTheirControlFirstShows() {
    OpenWindow open;
    const qreal density = open.window->devicePixelRatioF();
    auto *hall = dynamic_cast<QGraphicsPixmapItem *>(open.projection().item(ctl::baz2));
    auto *endScreen = qobject_cast<QLabel *>(open.projection().widget(ctl::end1));
    auto *firstHero = qobject_cast<QLabel *>(open.projection().widget(ctl::endHero(0)));
    QVERIFY(hall->pixmap().isNull());
    QVERIFY(endScreen->pixmap().isNull());
    QVERIFY(firstHero->pixmap().isNull());
    const int drawn = open.renderer.renderCount();
    open.renderer.pixmap(named(NamedPicture::endScreen), density);
    QCOMPARE(open.renderer.renderCount(), drawn + 1);

    // a picture changed while its control was hidden shows as it is now
    open.change(
        [](WindowModel &model) { model.setPicture(ctl::baz2, named(NamedPicture::cannon)); });
    QVERIFY(hall->pixmap().isNull());
    open.change([](WindowModel &model) {
      model.show(ctl::baz2);
      model.show(ctl::end1);
    });
    const auto drawing = [&](PictureRef picture) {
      return open.renderer.pixmap(picture, density).cacheKey();
    };
    QCOMPARE(hall->pixmap().cacheKey(), drawing(named(NamedPicture::cannon)));
    QCOMPARE(endScreen->pixmap().cacheKey(), drawing(named(NamedPicture::endScreen)));
    // the pictures inside the end screen show with it
    QCOMPARE(firstHero->pixmap().cacheKey(), drawing(open.model()[ctl::endHero(0)].picture));
  }

  void onlyChangedControlsAreTouched() {
    OpenWindow open;
    auto *cells = dynamic_cast<PictureGridItem *>(open.projection().item(ctl::map(0)));
    QVERIFY(cells != nullptr);
    const int renders = open.renderer.renderCount();

    cells->setShown(0, false); // behind the model's back
    open.window->refreshScreen();
    QVERIFY(!cells->isShown(0));
    QCOMPARE(open.renderer.renderCount(), renders);

    open.change([](WindowModel &model) { model.hide(ctl::map(0)); });
    open.change([](WindowModel &model) { model.show(ctl::map(0)); });
    QVERIFY(cells->isShown(0));
  }

  // A repaint of a few pixels, as under a hero who steps, draws there what a repaint of the whole
  // view draws, at a zoom where the cells land between whole pixels too; a hidden cell shows
  // what lies beneath it.
  void partOfTheViewRepaintsAsTheWhole_data() {
    QTest::addColumn<double>("zoom");
    QTest::newRow("100%") << 1.0;
    QTest::newRow("150%") << 1.5;
  }
  void partOfTheViewRepaintsAsTheWhole() {
    QFETCH(double, zoom);
    OpenWindow open;
    open.projection().setZoom(zoom);
    const int hidden = ctl::map(viewColumns + 1);
    open.change([&](WindowModel &model) { model.hide(hidden); });
    QWidget &viewport = *open.viewport();
    QImage whole(viewport.size(), QImage::Format_ARGB32_Premultiplied);
    viewport.render(&whole);
    // the corners of the hidden cell and of one beside it, where neighbours overlap
    for (const int cell : {hidden, hidden + 1}) {
      const Control &control = open.model()[cell];
      for (const QPointF corner :
           {QPointF(control.x, control.y), QPointF(control.x + 33, control.y + 33)}) {
        const QRect part((corner * zoom).toPoint() - QPoint(3, 3), QSize(7, 7));
        QImage repainted(part.size(), QImage::Format_ARGB32_Premultiplied);
        repainted.fill(Qt::magenta);
        viewport.render(&repainted, QPoint(), QRegion(part));
        QCOMPARE(repainted, whole.copy(part));
      }
    }
  }

  // The view scrolled away and back repaints what its first paint showed, at every zoom: the
  // captions and the heroes' marks copied back from what was kept are those drawn afresh.
  void theViewScrolledAwayAndBackRepaintsAsAtFirst_data() {
    QTest::addColumn<double>("zoom");
    for (const double zoom : {1.0, 1.5, 2.0, 3.0}) {
      QTest::newRow(QByteArray::number(zoom * 100) + "%") << zoom;
    }
  }
  void theViewScrolledAwayAndBackRepaintsAsAtFirst() {
    QFETCH(double, zoom);
    OpenWindow open;
    open.projection().setZoom(zoom);
    // the captions come on the event loop's turn after the first frame
    QTRY_VERIFY(
        std::ranges::any_of(open.projection().view().scene()->items(), [](QGraphicsItem *item) {
          const auto *label = dynamic_cast<LabelItem *>(item);
          return label != nullptr && !label->text().isEmpty();
        }));
    QWidget &viewport = *open.viewport();
    const auto painted = [&viewport] {
      QImage image(viewport.size(), QImage::Format_ARGB32_Premultiplied);
      viewport.render(&image);
      return image;
    };
    const QImage first = painted();
    MapView &view = open.window->game().rules().view;
    view.scrollView(2);
    open.window->refreshScreen();
    QVERIFY(painted() != first);
    view.scrollView(1);
    open.window->refreshScreen();
    for (int paint = 0; paint < 2; ++paint) {
      QCOMPARE(painted(), first);
    }
  }

  void typingInTheTextBoxWritesItsCaption() {
    OpenWindow open;
    open.change([](WindowModel &model) { model.show(ctl::Tex1); });
    auto *box = qobject_cast<QLineEdit *>(open.projection().widget(ctl::Tex1));
    box->clear();
    QTest::keyClicks(box, "meadow");
    QCOMPARE(open.model()[ctl::Tex1].caption, std::string("meadow"));
    open.window->refreshScreen();
    QCOMPARE(box->text(), QString("meadow"));
  }

  void theEndScreenHoldsItsScoresAndButton() {
    OpenWindow open;
    QWidget *endScreen = open.projection().widget(ctl::end1);
    QWidget *score = open.projection().widget(ctl::score(0, 0));
    QWidget *end3 = open.projection().widget(ctl::end3);
    QCOMPARE(score->parentWidget(), endScreen);
    QCOMPARE(end3->parentWidget(), endScreen);
    QVERIFY(!score->isVisible());

    open.change([](WindowModel &model) {
      model.show(ctl::end1);
      model.bringToFront(ctl::end1);
    });
    QVERIFY(score->isVisible());
    QVERIFY(endScreen->geometry().contains(score->geometry()));
    // each hero's name stays in its column: a long one is cut short and told whole by its tooltip
    const std::string longName = "Joanna of Arc, Maid of Orleans";
    open.change([&](WindowModel &model) {
      model.setCaption(ctl::endName(2), longName);
      model.setCaption(ctl::endName(3), "McRonald");
    });
    auto *cut = qobject_cast<QLabel *>(open.projection().widget(ctl::endName(2)));
    auto *whole = qobject_cast<QLabel *>(open.projection().widget(ctl::endName(3)));
    QVERIFY(cut->text().endsWith(QChar(0x2026)));
    QCOMPARE(cut->toolTip(), QString::fromStdString(longName));
    QVERIFY(cut->fontMetrics().horizontalAdvance(cut->text()) <= cut->width());
    QVERIFY(!cut->geometry().intersects(whole->geometry()));
    QCOMPARE(whole->text(), QString("McRonald"));
    QCOMPARE(whole->toolTip(), QString());
    QTest::mouseClick(end3, Qt::LeftButton);
    QVERIFY(open.platform.ended);
  }

  void theForecastFollowsThePointerAndDrawsNothingElse() {
    OpenWindow open;
    const auto forecastOnScreen = [&open] {
      return dynamic_cast<LabelItem *>(open.projection().item(ctl::forecast))->text();
    };
    QSignalSpy pointed(&open.projection().view(), &GameView::pointedControlChanged);
    const int renders = open.renderer.renderCount();

    // the neighbour stands on his base: the base is fought first
    QTest::mouseMove(open.viewport(), cellCentre(neighbourStart.x(), neighbourStart.y()));
    QTRY_VERIFY(forecastOnScreen().startsWith(
        QString::fromStdString(open.state.heroName[1] + "'s base\nAttack 2 against defence 40")));
    QCOMPARE(open.model()[ctl::forecast].caption, forecastOnScreen().toStdString());
    // moving within the same control tells the rules nothing
    const qsizetype told = pointed.count();
    QTest::mouseMove(open.viewport(),
                     cellCentre(neighbourStart.x(), neighbourStart.y()) + QPoint(5, 3));
    QCOMPARE(pointed.count(), told);

    QTest::mouseMove(open.viewport(), cellCentre(6, 5));
    QTRY_VERIFY(forecastOnScreen().isEmpty());
    QCOMPARE(open.renderer.renderCount(), renders); // no picture was drawn anew
  }

  void pointerAndTooltipComeFromTheTopmostControl() {
    OpenWindow open;
    const QPoint cell = cellCentre(6, 5);
    open.change([](WindowModel &model) {
      model[ctl::map(5 * 16 + 6)].crosshair = true;
      model[ctl::map(5 * 16 + 6)].tooltip = "Go there";
    });
    const auto askForTooltipAt = [&open](QPoint point) {
      QHelpEvent help(QEvent::ToolTip, point, open.viewport()->mapToGlobal(point));
      QCoreApplication::sendEvent(open.viewport(), &help);
    };

    QTest::mouseMove(open.viewport(), cell);
    QCOMPARE(open.viewport()->cursor().shape(), Qt::CrossCursor);
    askForTooltipAt(cell);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("Go there"));

    open.change([](WindowModel &model) { model.show(ctl::baz1); });
    QTest::mouseMove(open.viewport(), cell + QPoint(1, 0));
    QCOMPARE(open.viewport()->cursor().shape(), Qt::ArrowCursor);
    askForTooltipAt(cell);
    QTRY_VERIFY(!QToolTip::isVisible());
  }
};

QTEST_MAIN(GameWindowTests)
#include "game_window_tests.moc"
