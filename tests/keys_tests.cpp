// The game window's keys: the click of their control, and nothing while it cannot be clicked.
#include "game_fixture.h"

#include <gtest/gtest.h>

namespace udderfall {
namespace {

using namespace testing;

// A press of `key` that lasts `down` milliseconds, then `up` with the key up.
void tap(GameFixture &f, GameKey key, std::int64_t down = 80, std::int64_t up = 100) {
  f.game.pressKey(key);
  // The waits run the fixture's clock. With the defaults a tap takes 180 ms, so the next tap's
  // press comes 180 ms after this one's.
  f.wait(down);
  f.game.releaseKey(key);
  f.wait(up);
}

// For each key two fixtures start alike. One gets the key press and the other gets the rules call
// that the key's control makes when clicked. After that, the view position, current player, log
// state and every window control must match.
TEST(Keys, EachKeyDoesWhatItsControlsClickDoes) {
  struct Case {
    GameKey key;
    std::function<void(Game &)> click;
  };
  // The arrows map to scrollView directions 0 to 3 in the order up, left, right, down. This is the
  // same order as the move(0) to move(3) tooltips checked in the last test.
  const std::vector<Case> cases = {
      {GameKey::scrollUp, [](Game &g) { g.rules().view.scrollView(0); }},
      {GameKey::scrollLeft, [](Game &g) { g.rules().view.scrollView(1); }},
      {GameKey::scrollRight, [](Game &g) { g.rules().view.scrollView(2); }},
      {GameKey::scrollDown, [](Game &g) { g.rules().view.scrollView(3); }},
      {GameKey::viewBase, [](Game &g) { g.rules().economy.showBase(); }},
      {GameKey::viewHero, [](Game &g) { g.rules().panel.showHero(); }},
      {GameKey::endTurn, [](Game &g) { g.rules().turns.endTurn(); }},
      {GameKey::menu, [](Game &g) { g.rules().menu.openMenu(); }},
      {GameKey::log, [](Game &g) { g.hotSeat().toggleLog(); }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    // Fresh fixtures for each case keep one key's effect out of the next comparison.
    GameFixture byKey;
    GameFixture byClick;
    for (GameFixture *f : {&byKey, &byClick}) {
      ASSERT_EQ(f->start(), "");
      f->placeHero(0, 20, 12); // room to scroll every way
      // Both fixtures show the hero panel before the action, so the base and hero cases start from
      // the same panel.
      f->game.rules().panel.showHero();
      f->wait(1000); // the first turn has been seen
    }
    // The key is pressed and never released, and the comparison runs at once, without any wait on
    // the clock.
    byKey.game.pressKey(c.key);
    c.click(byClick.game);
    EXPECT_EQ(byKey.state.viewX, byClick.state.viewX);
    EXPECT_EQ(byKey.state.viewY, byClick.state.viewY);
    EXPECT_EQ(byKey.state.curPlayer, byClick.state.curPlayer);
    EXPECT_EQ(byKey.game.hotSeat().isLogShown(), byClick.game.hotSeat().isLogShown());
    // Each id of the game window is compared, and the layout row's name is printed on a mismatch.
    for (int id = 0; id < ctl::count; ++id) {
      EXPECT_EQ(byKey.control(id), byClick.control(id)) << gameWindowLayout()[id].name;
    }
  }
}

// Each Escape is a full tap. The base panel, opened alone, closes; then the menu, opened alone,
// closes. A third Escape with nothing open must not bring the base panel back.
TEST(Keys, EscapeClosesTheMenuFirstThenTheBasePanel) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.game.rules().economy.showBase();
  tap(f, GameKey::escape);
  EXPECT_FALSE(f.visible(ctl::baz1));
  f.game.rules().menu.openMenu();
  tap(f, GameKey::escape);
  EXPECT_FALSE(f.visible(ctl::ingamemnu));
  tap(f, GameKey::escape); // nothing open: nothing happens
  EXPECT_FALSE(f.visible(ctl::baz1));
}

TEST(Keys, AKeyDoesNothingWhileItsControlIsHiddenOrDisabled) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.game.rules().menu.openMenu(); // End Turn and Menu disabled, the base and hero buttons hidden
  // The state is copied so the current player and move count can be compared after the four
  // presses.
  const GameState before = f.state;
  for (const GameKey key :
       {GameKey::endTurn, GameKey::menu, GameKey::viewBase, GameKey::viewHero}) {
    f.game.pressKey(key);
  }
  EXPECT_EQ(f.state.curPlayer, before.curPlayer);
  EXPECT_EQ(f.state.movesLeft, before.movesLeft);
  EXPECT_FALSE(f.visible(ctl::baz1));
  EXPECT_TRUE(f.visible(ctl::ingamemnu));

  // The hand-over screen is switched on before start. After the turn ends and 600 ms pass, End
  // Turn must only dismiss the hand-over and leave seat 1 as the current player.
  GameFixture handOver;
  handOver.game.hotSeat().setHandOverScreen(true);
  ASSERT_EQ(handOver.start(), "");
  handOver.game.rules().turns.endTurn();
  handOver.wait(600);
  handOver.game.pressKey(GameKey::endTurn); // lets the player in, ends nothing
  EXPECT_FALSE(handOver.game.hotSeat().isHandOverShown());
  EXPECT_EQ(handOver.state.curPlayer, 1);
}

// seatAfter counts the turns ended from seat 0: 1 means the later presses were ignored, 2 means a
// second turn ended. In a double Enter the second press comes 80 + 150 = 230 ms after the first
// and is ignored. After a pause it comes 80 + 800 = 880 ms later and ends seat 1's turn too.
TEST(Keys, ATurnEndsOnlyByAPressThatBeganAfterItsPlayerSawTheTurn) {
  enum Screen { withHandOver, withoutHandOver };
  struct Case {
    const char *what;
    Screen screen;
    std::function<void(GameFixture &)> play; // from the first turn seen, with Enter up
    int seatAfter;
  };
  // the keyboard's repeat: presses every 40 ms for two seconds, without or with releases between
  const auto holdEnter = [](GameFixture &f, bool releases) {
    f.game.pressKey(GameKey::endTurn);
    for (int repeat = 0; repeat < 50; ++repeat) {
      f.wait(40);
      if (releases) {
        f.game.releaseKey(GameKey::endTurn);
      }
      f.game.pressKey(GameKey::endTurn);
    }
    f.game.releaseKey(GameKey::endTurn);
  };
  const std::vector<Case> cases = {
      {"one Enter", withoutHandOver, [](GameFixture &f) { tap(f, GameKey::endTurn); }, 1},
      {"a double Enter", withoutHandOver,
       [](GameFixture &f) {
         tap(f, GameKey::endTurn, 80, 150);
         tap(f, GameKey::endTurn);
       },
       1},
      {"Enter, a pause, Enter", withoutHandOver,
       [](GameFixture &f) {
         tap(f, GameKey::endTurn, 80, 800);
         tap(f, GameKey::endTurn);
       },
       2},
      {"a held Enter", withoutHandOver, [&](GameFixture &f) { holdEnter(f, false); }, 1},
      {"a held Enter whose repeats come with releases", withoutHandOver,
       [&](GameFixture &f) { holdEnter(f, true); }, 1},
      {"a held Enter at the hand-over", withHandOver, [&](GameFixture &f) { holdEnter(f, true); },
       1},
      {"Enter, Enter at the hand-over, Enter at once", withHandOver,
       [](GameFixture &f) {
         // The first tap ends seat 0's turn, and the second, 680 ms later, only lets seat 1 in.
         // The third follows the second by 380 ms and must end nothing.
         tap(f, GameKey::endTurn, 80, 600);
         tap(f, GameKey::endTurn, 80, 300);
         tap(f, GameKey::endTurn);
       },
       1},
      {"Enter, Enter at the hand-over, a pause, Enter", withHandOver,
       [](GameFixture &f) {
         // Like the case above, but the third press comes 880 ms after the second, so seat 1's
         // turn ends as well.
         tap(f, GameKey::endTurn, 80, 600);
         tap(f, GameKey::endTurn, 80, 800);
         tap(f, GameKey::endTurn);
       },
       2},
      {"End Turn clicked twice", withoutHandOver,
       [](GameFixture &f) {
         // Clicks on End Turn keep the same rule: a second click 300 ms after the first ends no
         // second turn.
         f.game.click(ctl::btn3);
         f.wait(300);
         f.game.click(ctl::btn3);
       },
       1},
      {"a click on End Turn soon after the hand-over", withHandOver,
       [](GameFixture &f) {
         f.game.click(ctl::btn3);
         f.wait(600);
         f.game.hotSeat().dismissHandOver(); // a click on the hand-over screen
         f.wait(300);
         f.game.click(ctl::btn3);
       },
       1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    // The hand-over setting is made before start. The 1000 ms wait lets seat 0 see its first turn
    // before any press.
    f.game.hotSeat().setHandOverScreen(c.screen == withHandOver);
    ASSERT_EQ(f.start(), "");
    f.wait(1000);
    c.play(f);
    EXPECT_EQ(f.state.curPlayer, c.seatAfter);
  }
}

// An arrow pressed before the turn ends keeps repeating every 40 ms for 800 ms while the hand-over
// is up, and it must not dismiss it. Only after the release does a tap of another key let seat 1
// in.
TEST(Keys, AKeyHeldFromTheTurnBeforeDoesNotLetTheNextPlayerIn) {
  GameFixture f;
  f.game.hotSeat().setHandOverScreen(true);
  ASSERT_EQ(f.start(), "");
  f.wait(1000);
  f.game.pressKey(GameKey::scrollUp); // an arrow held through the end of the turn
  tap(f, GameKey::endTurn, 80, 600);
  for (int repeat = 0; repeat < 20; ++repeat) {
    f.game.pressKey(GameKey::scrollUp);
    f.wait(40);
  }
  EXPECT_TRUE(f.game.hotSeat().isHandOverShown());
  f.game.releaseKey(GameKey::scrollUp);
  f.wait(200);
  tap(f, GameKey::other);
  EXPECT_FALSE(f.game.hotSeat().isHandOverShown());
}

// Two presses of the right arrow without a release scroll the view two columns. Two presses of the
// log key without a release toggle the log once, leaving it shown.
TEST(Keys, AHeldArrowScrollsOnWhileOtherHeldKeysActOnce) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.placeHero(0, 20, 12);
  f.game.rules().panel.showHero();
  const int viewX = f.state.viewX;
  f.game.pressKey(GameKey::scrollRight);
  f.wait(40);
  f.game.pressKey(GameKey::scrollRight);
  EXPECT_EQ(f.state.viewX, viewX + 2);
  f.game.pressKey(GameKey::log);
  f.game.pressKey(GameKey::log);
  EXPECT_TRUE(f.game.hotSeat().isLogShown());
}

// Each key's control must have a tooltip that ends with the key's name in parentheses. The arrows
// follow the scrollView order of the first test.
TEST(Keys, TheTooltipOfEachKeysControlNamesTheKey) {
  const struct {
    int control;
    const char *key;
  } cases[] = {
      {ctl::move(0), "(Up arrow)"},
      {ctl::move(1), "(Left arrow)"},
      {ctl::move(2), "(Right arrow)"},
      {ctl::move(3), "(Down arrow)"},
      {ctl::btn2, "(H)"},
      {ctl::btn1, "(B)"},
      {ctl::btn3, "(Enter)"},
      {ctl::menu, "(M)"},
      {ctl::logButton, "(L)"},
      {ctl::mn(3), "(Esc)"},
      {ctl::baz8, "(Esc)"},
  };
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  for (const auto &c : cases) {
    const std::string &tooltip = f.control(c.control).tooltip;
    // ends_with needs C++20. On failure, the row name and the whole tooltip are printed.
    EXPECT_TRUE(tooltip.ends_with(c.key)) << gameWindowLayout()[c.control].name << ": " << tooltip;
  }
}

} // namespace
} // namespace udderfall
