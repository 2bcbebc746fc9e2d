// The game window's keys: the click of their control, and nothing while it cannot be clicked.
#include "game_fixture.h"

#include <gtest/gtest.h>

namespace udderfall {
namespace {

using namespace testing;

TEST(Keys, EachKeyDoesWhatItsControlsClickDoes) {
  struct Case {
    GameKey key;
    std::function<void(Game &)> click;
  };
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
    GameFixture byKey;
    GameFixture byClick;
    for (GameFixture *f : {&byKey, &byClick}) {
      ASSERT_EQ(f->start(), "");
      f->placeHero(0, 20, 12); // room to scroll every way
      f->game.rules().panel.showHero();
    }
    byKey.game.pressKey(c.key);
    c.click(byClick.game);
    EXPECT_EQ(byKey.state.viewX, byClick.state.viewX);
    EXPECT_EQ(byKey.state.viewY, byClick.state.viewY);
    EXPECT_EQ(byKey.state.curPlayer, byClick.state.curPlayer);
    EXPECT_EQ(byKey.game.hotSeat().isLogShown(), byClick.game.hotSeat().isLogShown());
    for (int id = 0; id < ctl::count; ++id) {
      EXPECT_EQ(byKey.control(id), byClick.control(id)) << gameWindowLayout()[id].name;
    }
  }
}

TEST(Keys, EscapeClosesTheMenuFirstThenTheBasePanel) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.game.rules().economy.showBase();
  f.game.pressKey(GameKey::escape);
  EXPECT_FALSE(f.visible(ctl::baz1));
  f.game.rules().menu.openMenu();
  f.game.pressKey(GameKey::escape);
  EXPECT_FALSE(f.visible(ctl::ingamemnu));
  f.game.pressKey(GameKey::escape); // nothing open: nothing happens
  EXPECT_FALSE(f.visible(ctl::baz1));
}

TEST(Keys, AKeyDoesNothingWhileItsControlIsHiddenOrDisabled) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.game.rules().menu.openMenu(); // End Turn and Menu disabled, the base and hero buttons hidden
  const GameState before = f.state;
  for (const GameKey key :
       {GameKey::endTurn, GameKey::menu, GameKey::viewBase, GameKey::viewHero}) {
    f.game.pressKey(key);
  }
  EXPECT_EQ(f.state.curPlayer, before.curPlayer);
  EXPECT_EQ(f.state.movesLeft, before.movesLeft);
  EXPECT_FALSE(f.visible(ctl::baz1));
  EXPECT_TRUE(f.visible(ctl::ingamemnu));

  GameFixture handOver;
  handOver.game.hotSeat().setHandOverScreen(true);
  ASSERT_EQ(handOver.start(), "");
  handOver.game.rules().turns.endTurn();
  handOver.wait(600);
  handOver.game.pressKey(GameKey::endTurn); // lets the player in, ends nothing
  EXPECT_FALSE(handOver.game.hotSeat().isHandOverShown());
  EXPECT_EQ(handOver.state.curPlayer, 1);
}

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
    EXPECT_TRUE(tooltip.ends_with(c.key)) << gameWindowLayout()[c.control].name << ": " << tooltip;
  }
}

} // namespace
} // namespace udderfall
