// Choosing a destination and the hero's steps on the virtual clock.
#include "game_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace udderfall {
namespace {

using namespace testing;

// A click on the view cell that shows map cell (x, y).
void clickMap(GameFixture &f, int x, int y) {
  ASSERT_TRUE(inView(f, x, y)) << "(" << x << ", " << y << ") is not in the view";
  f.game.rules().movement.clickCell(f.viewCell(x, y));
}

PictureRef tilePicture(int code) {
  return {PictureTable::pal1, code};
}

// ---------------------------------------------------------------------------------------------
// Choosing a destination

enum class Panel { heroName, yourBase, message };

struct ClickCase {
  const char *tile; // the picture the clicked view cell shows
  Panel panel;      // what Label1 reads
  int moves;
  int hp;
  int look; // heroLook of the current hero
  bool accepted;
};

std::ostream &operator<<(std::ostream &out, const ClickCase &c) {
  const char *panel = c.panel == Panel::heroName   ? "name"
                      : c.panel == Panel::yourBase ? "Your base"
                                                   : "message";
  return out << "tile " << c.tile << ", Label1 " << panel << ", moves " << c.moves << ", hp "
             << c.hp << ", look " << c.look;
}

TEST(ChoosingADestination, AcceptsCellsByThePictureTheViewCellShows) {
  constexpr int normal = lookNormal;
  const std::vector<ClickCase> cases = {
      // another player's base: always, whatever the panel, moves or hit points
      {"19", Panel::heroName, 10, 40, normal, true},
      {"19", Panel::message, 0, 0, normal, true},
      {"20", Panel::yourBase, 10, 40, normal, true},
      {"21", Panel::heroName, 0, -5, lookDead, true},
      // ... but never for a frozen hero
      {"19", Panel::heroName, 10, 40, 0, false},
      {"20", Panel::message, 10, 40, 2, false},
      {"21", Panel::heroName, 10, 40, 3, false},
      // the own base: name shown and moves left, dead or alive
      {"18", Panel::heroName, 10, 40, normal, true},
      {"18", Panel::heroName, 1, 0, lookDead, true},
      {"18", Panel::heroName, 0, 40, normal, false},
      {"18", Panel::yourBase, 10, 40, normal, false},
      {"18", Panel::message, 10, 40, normal, false},
      // open ground
      {"00", Panel::heroName, 10, 40, normal, true},
      {"35", Panel::heroName, 10, 40, normal, true},
      {"36", Panel::heroName, 10, 40, normal, true},
      {"42", Panel::heroName, 1, -3, lookDead, true},
      {"43", Panel::heroName, 10, 40, normal, true},
      {"00", Panel::heroName, 0, 40, normal, false},
      {"00", Panel::yourBase, 10, 40, normal, false},
      {"00", Panel::message, 10, 40, normal, false},
      {"00", Panel::heroName, 10, 40, 0, false},
      {"00", Panel::heroName, 10, 40, lookImmortal, true},
      {"00", Panel::heroName, 10, 40, lookDemonic, true},
      // ruins: like open ground
      {"33", Panel::heroName, 10, 0, lookDead, true},
      {"33", Panel::heroName, 0, 40, normal, false},
      {"33", Panel::message, 10, 40, normal, false},
      // the web: only for a living hero
      {"34", Panel::heroName, 10, 40, normal, true},
      {"34", Panel::heroName, 10, 0, lookDead, false},
      {"34", Panel::heroName, 0, 40, normal, false},
      {"34", Panel::yourBase, 10, 40, normal, false},
      // monsters and cows: only for a living hero
      {"22", Panel::heroName, 10, 40, normal, true},
      {"23", Panel::heroName, 10, 40, normal, true},
      {"24", Panel::heroName, 10, 40, normal, true},
      {"25", Panel::heroName, 10, 40, normal, true},
      {"26", Panel::heroName, 10, 40, normal, true},
      {"27", Panel::heroName, 10, 40, normal, true},
      {"28", Panel::heroName, 10, 40, normal, true},
      {"29", Panel::heroName, 10, 40, normal, true},
      {"30", Panel::heroName, 10, 40, normal, true},
      {"31", Panel::heroName, 10, 40, normal, true},
      {"32", Panel::heroName, 1, 1, normal, true},
      {"37", Panel::heroName, 10, 40, normal, true},
      {"38", Panel::heroName, 10, 40, normal, true},
      {"47", Panel::heroName, 10, 40, lookImmortal, true},
      {"30", Panel::heroName, 10, 0, lookDead, false},
      {"25", Panel::heroName, 10, -1, lookDead, false},
      {"47", Panel::heroName, 0, 40, normal, false},
      {"26", Panel::message, 10, 40, normal, false},
      {"37", Panel::yourBase, 10, 40, normal, false},
      // terrain the hero cannot enter, and the unexplored cell: never
      {"01", Panel::heroName, 10, 40, normal, false},
      {"02", Panel::heroName, 10, 40, normal, false},
      {"09", Panel::heroName, 10, 40, normal, false},
      {"15", Panel::heroName, 10, 40, normal, false},
      {"16", Panel::heroName, 10, 40, normal, false},
      {"17", Panel::heroName, 10, 40, normal, false},
      {"39", Panel::heroName, 10, 40, normal, false},
      {"40", Panel::heroName, 10, 40, normal, false},
      {"41", Panel::heroName, 10, 40, normal, false},
      {"44", Panel::heroName, 10, 40, normal, false},
      {"46", Panel::heroName, 10, 40, normal, false},
      {"48", Panel::heroName, 10, 40, normal, false},
      {"52", Panel::heroName, 10, 40, normal, false},
      {"54", Panel::heroName, 10, 40, normal, false},
  };
  for (const ClickCase &c : cases) {
    SCOPED_TRACE(::testing::Message() << c);
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    // seat 0 stands on its base at (10, 6); the view is (3, 2) and stays there
    f.put(12, 7, c.tile);
    if (c.panel == Panel::yourBase) {
      f.game.rules().economy.showBase();
      ASSERT_EQ(f.caption(ctl::Label1), "Your base");
    } else if (c.panel == Panel::message) {
      f.game.rules().panel.showMessage("Level up!");
      ASSERT_EQ(f.caption(ctl::Label1), "");
    }
    f.state.movesLeft = static_cast<std::int16_t>(c.moves);
    f.state.hp[0] = static_cast<std::int16_t>(c.hp);
    f.state.heroLook[0] = static_cast<std::int16_t>(c.look);
    ASSERT_EQ(f.control(ctl::map(f.viewCell(12, 7))).picture, tilePicture(codeValue(c.tile)));

    f.game.rules().movement.clickCell(f.viewCell(12, 7));

    if (c.accepted) {
      EXPECT_EQ(destOf(f, 0), (Cell{12, 7}));
      EXPECT_TRUE(f.running(TimerId::moveTimer));
    } else {
      EXPECT_EQ(destOf(f, 0), (Cell{10, 6}));
      EXPECT_FALSE(f.running(TimerId::moveTimer));
    }
    // choosing spends nothing and moves nobody
    EXPECT_EQ(f.state.movesLeft, c.moves);
    EXPECT_EQ(heroAt(f, 0), (Cell{10, 6}));
  }
}

TEST(ChoosingADestination, GoesByThePictureShownNotByTheMapsBehindIt) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  // water drawn, then overwritten by a code without a picture: the water stays on the cell
  f.put(14, 7, "02");
  f.put(14, 7, "60");
  ASSERT_EQ(f.control(ctl::map(f.viewCell(14, 7))).picture, tilePicture(2));
  // a ghost beaten since the cell was drawn: both maps say grass, the cell still shows the ghost
  f.put(12, 7, "30");
  // grass drawn, then the explored map marks it unexplored without a redraw
  f.put(13, 7, "00");
  setCell(f.state.worldMap, 12, 7, "00");
  setCell(f.state.shownMap, 12, 7, "00");
  setCell(f.state.shownMap, 13, 7, "17");

  // a dead hero cannot be sent to a feature, and the ghost is still what the cell shows
  f.state.hp[0] = 0;
  f.game.rules().movement.clickCell(f.viewCell(12, 7));
  EXPECT_FALSE(f.running(TimerId::moveTimer));
  f.game.rules().movement.clickCell(f.viewCell(14, 7));
  EXPECT_FALSE(f.running(TimerId::moveTimer));
  f.game.rules().movement.clickCell(f.viewCell(13, 7));
  EXPECT_TRUE(f.running(TimerId::moveTimer));
  EXPECT_EQ(destOf(f, 0), (Cell{13, 7}));
}

TEST(ChoosingADestination, ANewClickWhileWalkingTurnsTheHeroWithoutRestartingTheTimer) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.placeHero(0, 5, 5);
  f.put(9, 5, "00");
  f.put(6, 8, "00");
  clickMap(f, 9, 5);
  f.wait(600);
  ASSERT_EQ(heroAt(f, 0), (Cell{6, 5}));
  f.wait(300);
  clickMap(f, 6, 8);
  EXPECT_EQ(f.state.prevX[0], 5) << "a click does not touch the previous cell";
  f.wait(300); // the timer kept its phase: the next step is due 600 ms after the last
  EXPECT_EQ(heroAt(f, 0), (Cell{6, 6}));
  EXPECT_EQ(f.state.movesLeft, 8);
}

// ---------------------------------------------------------------------------------------------
// Stepping

TEST(HeroStepping, GoesDiagonallyThenStraightOneCellPerTick) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.placeHero(0, 5, 5);
  f.put(8, 6, "00");
  clickMap(f, 8, 6);
  EXPECT_EQ(heroAt(f, 0), (Cell{5, 5})) << "the click itself makes no step";
  EXPECT_EQ(f.state.movesLeft, 10);

  f.wait(599);
  EXPECT_EQ(heroAt(f, 0), (Cell{5, 5}));
  f.wait(1);
  EXPECT_EQ(heroAt(f, 0), (Cell{6, 6}));
  EXPECT_EQ(f.state.prevX[0], 5);
  EXPECT_EQ(f.state.prevY[0], 5);
  f.wait(600);
  EXPECT_EQ(heroAt(f, 0), (Cell{7, 6}));
  EXPECT_TRUE(f.running(TimerId::moveTimer));
  f.wait(600);
  EXPECT_EQ(heroAt(f, 0), (Cell{8, 6}));
  EXPECT_FALSE(f.running(TimerId::moveTimer)) << "arrival stops the timer";
  EXPECT_EQ(f.state.movesLeft, 7);
  EXPECT_EQ(f.caption(ctl::btn3), "End Turn (7/10)");
  EXPECT_EQ(f.control(ctl::hero(0)).x, (8 - f.state.viewX) * 32);
  EXPECT_EQ(f.control(ctl::hero(0)).y, (6 - f.state.viewY) * 32 - 15);

  f.wait(3000);
  EXPECT_EQ(heroAt(f, 0), (Cell{8, 6}));
  EXPECT_EQ(f.state.movesLeft, 7);
}

TEST(HeroStepping, ARefusedStepPutsHeroAndDestinationBackAndStillCostsAMove) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.placeHero(0, 5, 5);
  // water the players have not uncovered yet: the true map decides
  setCell(f.state.worldMap, 6, 5, "02");
  ASSERT_EQ(cellCode(f.state.shownMap, 6, 5), "17");
  f.put(9, 5, "00");
  clickMap(f, 9, 5);

  f.wait(600);
  EXPECT_EQ(heroAt(f, 0), (Cell{5, 5}));
  EXPECT_EQ(destOf(f, 0), (Cell{5, 5}));
  EXPECT_EQ(f.state.prevX[0], 5);
  EXPECT_EQ(f.state.prevY[0], 5);
  EXPECT_FALSE(f.running(TimerId::moveTimer));
  EXPECT_EQ(f.state.movesLeft, 9);
  EXPECT_EQ(f.caption(ctl::btn3), "End Turn (9/10)");
  EXPECT_EQ(cellCode(f.state.shownMap, 6, 5), "02") << "the water is uncovered now";
  EXPECT_EQ(f.control(ctl::map(f.viewCell(6, 5))).picture, tilePicture(2));

  f.wait(1200);
  EXPECT_EQ(heroAt(f, 0), (Cell{5, 5}));
  EXPECT_EQ(f.state.movesLeft, 9);
}

TEST(HeroStepping, EntersOrRefusesACellByTheValueOfItsTrueCode) {
  struct Case {
    const char *code;
    bool refused;
  };
  const std::vector<Case> cases = {
      {"01", true},  {"5 ", true},  {"14", true},  {"16", true},  {"39", true},
      {"41", true},  {"44", true},  {"46", true},  {"48", true},  {"54", true},
      {"00", false}, {"17", false}, {"33", false}, {"35", false}, {"36", false},
      {"42", false}, {"43", false}, {"55", false}, {"60", false}, {"99", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.placeHero(0, 5, 5);
    setCell(f.state.worldMap, 6, 5, c.code);
    head(f, 7, 5);
    f.wait(600);
    EXPECT_EQ(heroAt(f, 0), c.refused ? (Cell{5, 5}) : (Cell{6, 5}));
    EXPECT_EQ(f.running(TimerId::moveTimer), !c.refused);
    EXPECT_EQ(f.state.movesLeft, 9);
    EXPECT_EQ(cellCode(f.state.worldMap, 6, 5), c.code) << "entering changes nothing";
  }
}

TEST(HeroStepping, StepsOntoCowsMakeThemTheCurrentPlayersCows) {
  for (const int seat : {0, 2}) {
    for (const char *cow : {"25", "37", "26", "27", "29"}) {
      SCOPED_TRACE(::testing::Message() << "seat " << seat << ", cow " << cow);
      GameFixture f;
      ASSERT_EQ(f.start(), "");
      for (int turn = 0; turn < seat; ++turn) {
        f.game.rules().turns.endTurn();
      }
      ASSERT_EQ(f.state.curPlayer, seat);
      const int x = f.state.heroX[seat] + 1;
      const int y = f.state.heroY[seat];
      f.put(x, y, cow);
      f.game.rules().economy.countCows(); // put down by hand, counted as a game opens
      clickMap(f, x, y);
      f.wait(600);
      ASSERT_EQ(heroAt(f, seat), (Cell{x, y}));
      const std::string own = std::to_string(26 + seat);
      EXPECT_EQ(cellCode(f.state.worldMap, x, y), own);
      EXPECT_EQ(cellCode(f.state.shownMap, x, y), own);
      EXPECT_EQ(f.control(ctl::map(f.viewCell(x, y))).picture, tilePicture(26 + seat));
      // the cows each seat is paid for change hands with the cow
      for (int each = 0; each < 4; ++each) {
        EXPECT_EQ(f.game.rules().economy.cowsOf(each), each == seat ? 1 : 0) << "seat " << each;
        EXPECT_EQ(f.game.rules().economy.cowsOf(each), cowsOf(f.state, each)) << "seat " << each;
      }
    }
  }
}

TEST(HeroStepping, AttacksABaseOnlyOnTicksThatStartWithMovesLeft) {
  for (const int moves : {1, 0}) {
    SCOPED_TRACE(::testing::Message() << "moves " << moves);
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.placeHero(1, 40, 12);             // seat 1's hero is away from home
    f.placeHero(0, 40, 6);              // seat 0's hero already stands on seat 1's base
    f.state.heroLook[0] = lookImmortal; // strong enough to take any base
    f.game.rules().view.refreshView();
    f.state.movesLeft = static_cast<std::int16_t>(moves);
    // another player's base is accepted even without moves; the hero makes no step
    clickMap(f, 40, 6);
    ASSERT_TRUE(f.running(TimerId::moveTimer));
    f.wait(600);
    if (moves > 0) {
      EXPECT_EQ(cellCode(f.state.worldMap, 40, 6), "33");
      EXPECT_EQ(f.state.xp[0], 20);
      EXPECT_EQ(f.state.movesLeft, 0);
    } else {
      f.wait(1800);
      EXPECT_EQ(cellCode(f.state.worldMap, 40, 6), "19");
      EXPECT_EQ(f.state.xp[0], 0);
      EXPECT_EQ(f.state.hp[0], 40);
      EXPECT_EQ(f.state.movesLeft, 0);
      EXPECT_TRUE(f.running(TimerId::moveTimer)) << "nothing stops a hero without moves";
    }
  }
}

TEST(HeroStepping, UncoversTheNeighbourhoodCutAtTheMapsEdge) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.placeHero(0, 46, 1);
  // distinct codes round the corner, and on the cells a wrapped row would reach
  setCell(f.state.worldMap, 46, 0, "35");
  setCell(f.state.worldMap, 47, 0, "36");
  setCell(f.state.worldMap, 46, 1, "42");
  setCell(f.state.worldMap, 47, 1, "43");
  setCell(f.state.worldMap, 45, 0, "35");
  setCell(f.state.worldMap, 45, 1, "35");
  setCell(f.state.worldMap, 0, 1, "35");
  setCell(f.state.worldMap, 0, 2, "35");
  MapRows expected = f.state.shownMap;
  setCell(expected, 46, 0, "35");
  setCell(expected, 47, 0, "36");
  setCell(expected, 46, 1, "42");
  setCell(expected, 47, 1, "43");

  head(f, 47, 0);
  f.wait(600);
  ASSERT_EQ(heroAt(f, 0), (Cell{47, 0}));
  for (int y = 0; y < mapRows; ++y) {
    EXPECT_EQ(f.state.shownMap[y], expected[y]) << "row " << y;
    EXPECT_EQ(f.state.shownMap[y].size(), 96u);
  }
}

TEST(HeroStepping, CountsDownTheEndTurnCaptionThenKeepsTestingTheCellWithoutMoves) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.placeHero(0, 5, 5);
  head(f, 20, 5);
  for (int tick = 1; tick <= 10; ++tick) {
    f.wait(600);
    EXPECT_EQ(heroAt(f, 0), (Cell{5 + tick, 5}));
    EXPECT_EQ(f.caption(ctl::btn3), "End Turn (" + std::to_string(10 - tick) + "/10)");
    EXPECT_TRUE(f.control(ctl::btn3).enabled);
  }
  ASSERT_EQ(f.state.movesLeft, 0);
  EXPECT_TRUE(f.running(TimerId::moveTimer)) << "running out of moves does not stop the timer";

  // without moves: no step, no milk line, but the hit point and mana lines are written
  f.state.milk[0] = 77;
  f.state.hp[0] = 33;
  f.state.mana[0] = 12;
  f.wait(600);
  EXPECT_EQ(heroAt(f, 0), (Cell{15, 5}));
  EXPECT_EQ(f.state.movesLeft, 0);
  EXPECT_EQ(f.caption(ctl::btn3), "End Turn (0/10)");
  EXPECT_EQ(f.caption(ctl::Label3), "Milk: 20");
  EXPECT_EQ(f.caption(ctl::Label4), "Hp 33/40");
  EXPECT_EQ(f.caption(ctl::Label5), "Mana 12/30");

  // and a monster on the hero's cell is still fought: a rabbit (2) against a bare level-1 hero
  setCell(f.state.worldMap, 15, 5, "32");
  f.wait(600);
  EXPECT_EQ(cellCode(f.state.worldMap, 15, 5), "00");
  EXPECT_EQ(f.state.hp[0], 31);
  EXPECT_EQ(f.state.xp[0], 1);
  EXPECT_EQ(heroAt(f, 0), (Cell{15, 5}));
}

TEST(HeroStepping, AWebMakesALivingHeroDemonic) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.placeHero(0, 5, 5);
  f.put(6, 5, "34");
  clickMap(f, 6, 5);
  f.wait(600);
  EXPECT_EQ(f.state.heroLook[0], lookDemonic);
  EXPECT_EQ(f.control(ctl::hero(0)).picture, (PictureRef{PictureTable::heroP, 5}));
  EXPECT_EQ(cellCode(f.state.worldMap, 6, 5), "34") << "the web stays";
  // the look stays when the hero walks on
  head(f, 8, 5);
  f.wait(1200);
  EXPECT_EQ(heroAt(f, 0), (Cell{8, 5}));
  EXPECT_EQ(f.state.heroLook[0], lookDemonic);
}

TEST(HeroStepping, AWebLeavesADeadHeroDead) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.placeHero(0, 5, 5);
  f.state.hp[0] = 0;
  f.state.heroLook[0] = lookDead;
  setCell(f.state.worldMap, 6, 5, "34");
  head(f, 7, 5);
  f.wait(600);
  ASSERT_EQ(heroAt(f, 0), (Cell{6, 5}));
  EXPECT_EQ(f.state.heroLook[0], lookDead);
  f.wait(600);
  EXPECT_EQ(heroAt(f, 0), (Cell{7, 5}));
  EXPECT_EQ(f.state.heroLook[0], lookDead);
}

TEST(HeroStepping, ADeadHeroIsRevivedInTheTickThatBringsItHome) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  // the hero dies to a ghost two cells from home ...
  f.placeHero(0, 12, 6);
  f.put(13, 6, "30");
  clickMap(f, 13, 6);
  f.wait(600);
  ASSERT_EQ(f.state.hp[0], 0);
  ASSERT_EQ(heroAt(f, 0), (Cell{12, 6}));
  f.wait(1600); // the message ends
  // ... and walks home in its next turn
  for (int turn = 0; turn < 4; ++turn) {
    f.game.rules().turns.endTurn();
  }
  ASSERT_EQ(f.state.curPlayer, 0);
  ASSERT_EQ(f.state.heroLook[0], lookDead);
  f.state.mana[0] = 7;
  clickMap(f, 10, 6);
  f.wait(600);
  ASSERT_EQ(heroAt(f, 0), (Cell{11, 6}));
  EXPECT_EQ(f.state.hp[0], 0);
  EXPECT_EQ(f.state.heroLook[0], lookDead);
  f.wait(600);
  ASSERT_EQ(heroAt(f, 0), (Cell{10, 6}));
  EXPECT_EQ(f.state.hp[0], 40);
  EXPECT_EQ(f.state.mana[0], 30);
  EXPECT_EQ(f.state.heroLook[0], lookNormal);
  EXPECT_EQ(f.control(ctl::hero(0)).picture, (PictureRef{PictureTable::heroP2, 0}));
  EXPECT_EQ(f.caption(ctl::Label4), "Hp 40/40");
  EXPECT_EQ(f.caption(ctl::Label5), "Mana 30/30");
}

TEST(HeroStepping, MeetsOnlyLivingHeroesOnItsCellOneAtATime) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.placeHero(0, 5, 5);
  f.placeHero(1, 7, 5);
  f.placeHero(2, 7, 5);
  f.placeHero(3, 6, 5);
  f.state.hp[3] = 0; // a dead hero on the way is walked past
  head(f, 9, 5);
  f.wait(600);
  ASSERT_EQ(heroAt(f, 0), (Cell{6, 5}));
  EXPECT_EQ(f.state.hp[0], 40);
  EXPECT_EQ(f.state.hp[3], 0);
  // two bare level-1 heroes are equal: both lose 10 and the walker is sent back and stops
  f.wait(600);
  EXPECT_EQ(heroAt(f, 0), (Cell{6, 5}));
  EXPECT_EQ(destOf(f, 0), (Cell{6, 5}));
  EXPECT_EQ(f.state.hp[0], 30);
  EXPECT_EQ(f.state.hp[1], 30);
  EXPECT_EQ(f.state.hp[2], 40) << "after the first fight the hero no longer stands there";
  EXPECT_EQ(heroAt(f, 1), (Cell{7, 5}));
  // the next tick arrives where the hero stands, spends a move and fights nobody
  f.wait(600);
  EXPECT_FALSE(f.running(TimerId::moveTimer));
  EXPECT_EQ(f.state.movesLeft, 7);
  EXPECT_EQ(f.state.hp[0], 30);
}

} // namespace
} // namespace udderfall
