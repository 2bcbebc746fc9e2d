// The end of a turn, the hand-over to the next seat, and the end of the game.
#include "game_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace udderfall {
namespace {

using namespace testing;

// The default test map's start cells, which are the bases.
constexpr int baseX[] = {10, 40, 10, 40};
constexpr int baseY[] = {6, 6, 20, 20};

void playUntilTurnOf(GameFixture &f, int seat) {
  do {
    f.game.rules().turns.endTurn();
  } while (f.state.curPlayer != seat);
}

// A seat is out: its base in ruins and its hero dead.
void knockOut(GameFixture &f, int seat) {
  setCell(f.state.worldMap, baseX[seat], baseY[seat], "33");
  f.state.hp[seat] = 0;
}

// ---------------------------------------------------------------------------------------------
// Hand-over

TEST(EndTurn, HandsOverInSeatOrderAndPreparesTheWindowForTheNewPlayer) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.state.milk[1] = 33;
  f.state.heroArmy[1] = "0400000000";
  // seat 0's hero is on its way, with the base panel open and a spell armed
  head(f, 15, 6);
  f.wait(1200);
  ASSERT_EQ(f.state.heroX[0], 12);
  f.game.rules().economy.showBase();
  f.state.pendingSpell = "burn";
  f.game.rules().spells.pointCells(true); // as arming it does

  f.game.rules().turns.endTurn();

  EXPECT_EQ(f.state.curPlayer, 1);
  EXPECT_EQ(f.state.movesLeft, 10);
  EXPECT_EQ(f.caption(ctl::btn3), "End Turn (10/10)");
  EXPECT_EQ(f.caption(ctl::Label1), "Simply Eric");
  EXPECT_EQ(f.caption(ctl::Label2), "Level 1 (0/10)");
  EXPECT_EQ(f.caption(ctl::Label3), "Milk: 33");
  EXPECT_EQ(f.control(ctl::arm(0)).picture, (PictureRef{PictureTable::armP, 4}));
  EXPECT_EQ(f.state.turnStartX[0], 12);
  EXPECT_EQ(f.state.turnStartY[0], 6);
  EXPECT_FALSE(f.running(TimerId::moveTimer));
  EXPECT_FALSE(f.visible(ctl::baz1));
  EXPECT_FALSE(f.visible(ctl::upgradebtn(0)));
  EXPECT_EQ(f.state.pendingSpell, "");
  EXPECT_FALSE(f.control(ctl::map(5)).crosshair);
  EXPECT_EQ(f.state.viewX, 32) << "40 - 7, cut to 32";
  EXPECT_EQ(f.state.viewY, 2);
  EXPECT_TRUE(f.visible(ctl::hero(1)));
  EXPECT_TRUE(f.control(ctl::btn1).enabled);

  // seat 0's hero stands where its turn ended, and stays there
  f.wait(1800);
  EXPECT_EQ(f.state.heroX[0], 12);

  f.game.rules().turns.endTurn();
  EXPECT_EQ(f.state.curPlayer, 2);
  f.game.rules().turns.endTurn();
  EXPECT_EQ(f.state.curPlayer, 3);
  EXPECT_EQ(f.caption(ctl::Label1), "McRonald");
  f.game.rules().turns.endTurn();
  EXPECT_EQ(f.state.curPlayer, 0);
  EXPECT_EQ(f.state.heroX[0], 12) << "seat 0 goes on from where it stopped";
  EXPECT_EQ(f.state.viewX, 5);
  EXPECT_EQ(f.state.viewY, 2);
}

TEST(EndTurn, TheEndingPlayerGetsFiveMilkForEachOfHisCows) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  for (const int x : {1, 2, 3}) {
    setCell(f.state.worldMap, x, 1, "26");
  }
  setCell(f.state.worldMap, 4, 1, "27"); // seat 1's
  setCell(f.state.worldMap, 5, 1, "25"); // nobody's
  setCell(f.state.worldMap, 6, 1, "37");
  setCell(f.state.worldMap, 47, 26, "26"); // the map's last cell counts too
  f.game.rules().economy.countCows();      // cows put down by hand, counted as a game opens
  f.game.rules().turns.endTurn();
  EXPECT_EQ(f.state.milk[0], 40);
  EXPECT_EQ(f.state.milk[1], 20) << "the new player's milk does not change";
  EXPECT_EQ(f.caption(ctl::Label3), "Milk: 20");

  // milk stops at the 16-bit bound
  f.state.milk[1] = 32765;
  f.game.rules().turns.endTurn();
  EXPECT_EQ(f.state.milk[1], 32767);
}

TEST(EndTurn, ManaGrowsByFiveUpToThirty) {
  const std::vector<std::pair<int, int>> cases = {{25, 30}, {26, 30}, {30, 30},
                                                  {0, 5},   {24, 29}, {-7, -2}};
  for (const auto &[before, after] : cases) {
    SCOPED_TRACE(::testing::Message() << "mana " << before);
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.state.mana[0] = static_cast<std::int16_t>(before);
    f.state.mana[1] = 3;
    f.game.rules().turns.endTurn();
    EXPECT_EQ(f.state.mana[0], after);
    EXPECT_EQ(f.state.mana[1], 3);
    EXPECT_EQ(f.caption(ctl::Label5), "Mana 3/30");
  }
}

TEST(EndTurn, SpellLooksEndWithTheirBearersTurnDeadAndDemonicLooksStay) {
  const std::vector<std::pair<int, int>> cases = {
      {0, lookNormal}, {1, lookNormal},      {2, lookNormal},
      {3, lookNormal}, {lookDead, lookDead}, {lookDemonic, lookDemonic},
  };
  for (const auto &[look, after] : cases) {
    SCOPED_TRACE(::testing::Message() << "look " << look);
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    playUntilTurnOf(f, 2);
    f.state.heroLook[2] = static_cast<std::int16_t>(look);
    f.state.heroLook[3] = 3; // frozen by someone else: not this turn's end
    f.game.rules().turns.endTurn();
    EXPECT_EQ(f.state.heroLook[2], after);
    if (after == lookNormal) {
      EXPECT_EQ(f.control(ctl::hero(2)).picture, (PictureRef{PictureTable::heroP2, 2}));
    }
    EXPECT_EQ(f.state.heroLook[3], 3);
  }
}

TEST(EndTurn, OrdersAdvanceOnceAtTheStartOfTheirOwnersTurn) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.game.rules().economy.showBase();
  f.game.rules().economy.placeOrder(0); // the milk mill: one turn
  playUntilTurnOf(f, 1);
  EXPECT_EQ(f.state.buildings[0], "000000") << "not at another player's turn";
  playUntilTurnOf(f, 0);
  EXPECT_EQ(f.state.buildings[0], "100000");
  EXPECT_EQ(f.state.baseOrder[0], noOrder);
  EXPECT_EQ(f.state.orderMovesLeft, 0);

  // the cannon needs six starts of the owner's turn
  f.state.buildings[0] = "120000";
  f.state.milk[0] = 35;
  f.game.rules().economy.showBase();
  f.game.rules().economy.placeOrder(3);
  for (int turn = 1; turn <= 6; ++turn) {
    SCOPED_TRACE(::testing::Message() << "turn " << turn);
    playUntilTurnOf(f, 1);
    EXPECT_EQ(f.state.orderMovesLeft, turn == 1 ? 0 : 7 - turn)
        << "a player without an order leaves the count as it was";
    playUntilTurnOf(f, 0);
    EXPECT_EQ(f.state.buildings[0][3], '0' + turn);
    EXPECT_EQ(f.state.orderMovesLeft, 6 - turn);
    EXPECT_EQ(f.state.baseOrder[0], turn < 6 ? 3 : noOrder);
  }
  EXPECT_EQ(f.state.buildings[0], "120600");
}

// ---------------------------------------------------------------------------------------------
// Who plays next

TEST(EndTurn, TheNewPlayersBaseAndHeroDecideHowHisTurnBegins) {
  struct Case {
    bool baseDestroyed;
    int hp;
    int nextSeat;
    bool viewBaseEnabled;
  };
  const std::vector<Case> cases = {
      {false, 40, 1, true},
      {false, -2, 1, true},
      {true, 40, 1, false},
      {true, 0, 2, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << "base destroyed " << c.baseDestroyed << ", hp " << c.hp);
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    if (c.baseDestroyed) {
      setCell(f.state.worldMap, baseX[1], baseY[1], "33");
    }
    f.state.hp[1] = static_cast<std::int16_t>(c.hp);
    f.game.rules().turns.endTurn();
    EXPECT_EQ(f.state.curPlayer, c.nextSeat);
    EXPECT_EQ(f.control(ctl::btn1).enabled, c.viewBaseEnabled);
    EXPECT_TRUE(f.control(ctl::btn2).enabled);
    EXPECT_TRUE(f.control(ctl::btn3).enabled);
    EXPECT_EQ(f.state.heroLook[1], c.hp < 1 ? lookDead : lookNormal);
  }
}

TEST(EndTurn, AHeroKilledDefendingIsShownDeadFromTheStartOfItsTurn) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.placeHero(1, 40, 8); // two cells from its base
  f.placeHero(0, 39, 8);
  f.state.heroArmy[0] = "1300000000"; // 40 + 2 against 10
  f.state.buildings[1] = "123640";    // the planetarium would show spells
  f.state.xp[1] = 80;
  f.state.level[1] = 5;
  f.state.lastLevel[1] = 5;
  head(f, 40, 8);
  f.wait(600);
  ASSERT_EQ(f.state.hp[1], -2);
  EXPECT_EQ(f.state.heroLook[1], lookNormal) << "the fight does not change the defender";
  f.wait(1600);
  f.game.rules().turns.endTurn();
  EXPECT_EQ(f.state.curPlayer, 1);
  EXPECT_EQ(f.state.heroLook[1], lookDead);
  EXPECT_EQ(f.control(ctl::hero(1)).picture, deadPicture);
  for (int spell = 0; spell < 4; ++spell) {
    EXPECT_FALSE(f.visible(ctl::spell(spell)));
  }
  // the way home revives it
  head(f, 40, 6);
  f.wait(1200);
  EXPECT_EQ(f.state.hp[1], 40);
  EXPECT_EQ(f.state.heroLook[1], lookNormal);
}

TEST(EndTurn, SeatsThatAreOutAreSkippedButStillEarnAndBuild) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  knockOut(f, 1);
  knockOut(f, 2);
  setCell(f.state.worldMap, 0, 0, "27");
  setCell(f.state.worldMap, 1, 0, "28");
  f.game.rules().economy.countCows(); // cows put down by hand, counted as a game opens
  f.state.mana[1] = 10;
  f.state.mana[2] = 10;
  f.state.baseOrder[1] = 0;
  f.state.baseOrder[2] = 0;
  f.state.heroX[1] = 30; // the ending run records where the hero stands
  f.game.rules().turns.endTurn();
  EXPECT_EQ(f.state.curPlayer, 3);
  EXPECT_EQ(f.state.turnStartX[1], 30);
  EXPECT_EQ(f.caption(ctl::Label1), "McRonald");
  EXPECT_TRUE(f.control(ctl::btn1).enabled);
  EXPECT_EQ(f.state.milk[1], 25);
  EXPECT_EQ(f.state.milk[2], 25);
  EXPECT_EQ(f.state.mana[1], 15);
  EXPECT_EQ(f.state.mana[2], 15);
  EXPECT_EQ(f.state.buildings[1], "100000");
  EXPECT_EQ(f.state.buildings[2], "100000");
  EXPECT_EQ(f.state.heroLook[1], lookDead);
  EXPECT_EQ(f.state.heroLook[2], lookDead);
  EXPECT_EQ(f.state.aiStep, 1);

  // a skipped seat 0 still counts the round
  knockOut(f, 0);
  f.state.hp[1] = 40; // seat 1 is back in play
  f.game.rules().turns.endTurn();
  EXPECT_EQ(f.state.curPlayer, 1);
  EXPECT_EQ(f.state.aiStep, 2);
}

TEST(EndTurn, ThreeSeatsOutHandTheTurnBackToTheFourth) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  knockOut(f, 1);
  knockOut(f, 2);
  knockOut(f, 3);
  f.game.rules().turns.endTurn();
  EXPECT_EQ(f.state.curPlayer, 0);
  EXPECT_EQ(f.state.aiStep, 2);
  EXPECT_FALSE(f.visible(ctl::end1)) << "the end screen comes with the end of a message";
}

TEST(EndTurn, WhenEverySeatIsOutTheGameEndsInsteadOfSkippingForEver) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  for (int seat = 0; seat < 4; ++seat) {
    knockOut(f, seat);
  }
  f.state.xp[2] = 12;
  f.game.rules().turns.endTurn();
  EXPECT_TRUE(f.visible(ctl::end1));
  EXPECT_EQ(f.caption(ctl::score(0, 2)), "120");
  EXPECT_EQ(f.caption(ctl::score(3, 2)), "120");
  EXPECT_EQ(f.caption(ctl::winner), "Nobody is left in play.");
}

// The end screen names each column's hero and the seat left in play, even when a seat that is
// out scored more.
TEST(GameEnd, TheEndScreenNamesTheWinnerAndEachColumnsHero) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  knockOut(f, 0);
  knockOut(f, 1);
  knockOut(f, 3);
  f.state.xp[3] = 90; // out, with the highest score
  f.game.rules().ending.showEndScreen();
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(f.caption(ctl::endName(seat)), f.state.heroName[seat]);
  }
  EXPECT_EQ(f.caption(ctl::winner), f.state.heroName[2] + " wins, the last in play!");
  EXPECT_TRUE(f.game.window().isShown(ctl::winner));
  EXPECT_EQ(f.caption(ctl::score(3, 3)), "900");
}

TEST(EndTurn, TheScriptStepCountsRoundsToTwentyOneThenCyclesNineteenToTwentyOne) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  ASSERT_EQ(f.state.aiStep, 1);
  std::vector<int> steps;
  for (int round = 0; round < 25; ++round) {
    for (int seat = 0; seat < 3; ++seat) {
      const int before = f.state.aiStep;
      f.game.rules().turns.endTurn();
      EXPECT_EQ(f.state.aiStep, before) << "only seat 0's turn moves it";
    }
    f.game.rules().turns.endTurn();
    ASSERT_EQ(f.state.curPlayer, 0);
    steps.push_back(f.state.aiStep);
  }
  const std::vector<int> expected = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                     15, 16, 17, 18, 19, 20, 21, 19, 20, 21, 19, 20};
  EXPECT_EQ(steps, expected);

  // a loaded step of 999 reaches 1000 and stays there
  f.state.aiStep = 999;
  playUntilTurnOf(f, 0);
  EXPECT_EQ(f.state.aiStep, 1000);
  playUntilTurnOf(f, 0);
  EXPECT_EQ(f.state.aiStep, 1000);
}

TEST(EndTurn, NoClickOfAHumanSteersAComputersHeroOrBase) {
  GameFixture f;
  f.state.playerKind[1] = "Computer";
  ASSERT_EQ(f.start(), "");
  f.game.rules().turns.endTurn();
  ASSERT_EQ(f.state.curPlayer, 1);
  f.game.window().clock.stop(TimerId::ai); // the computer waits while the clicks come
  f.state.buildings[1] = "123640";
  f.state.level[1] = 5;
  f.game.rules().panel.setSpellIcons(1);
  f.game.rules().panel.applySpellIconRule(true);
  const GameState before = f.state;
  const int beside = f.viewCell(f.state.heroX[1] + 1, f.state.heroY[1]);
  for (const int id :
       {ctl::map(beside), ctl::hero(0), ctl::hero(2), ctl::spell(2), ctl::spell(3), ctl::arm(0)}) {
    SCOPED_TRACE(gameWindowLayout()[id].name);
    EXPECT_FALSE(f.game.isClickable(id));
    f.game.click(id);
  }
  EXPECT_EQ(destOf(f, 1), (Cell{before.destX[1], before.destY[1]}));
  EXPECT_FALSE(f.running(TimerId::moveTimer));
  EXPECT_EQ(f.state.pendingSpell, before.pendingSpell);
  EXPECT_EQ(f.state.heroArmy, before.heroArmy);
  // the view still scrolls and the menu still opens
  EXPECT_TRUE(f.game.isClickable(ctl::move(0)));
  EXPECT_TRUE(f.game.isClickable(ctl::menu));
}

TEST(EndTurn, AComputerSeatGetsTheTimerAndTheHumansButtonsAreDisabled) {
  GameFixture f;
  f.state.playerKind[1] = "Computer";
  ASSERT_EQ(f.start(), "");
  for (const int seat : {1, 2}) {
    f.state.buildings[seat] = "123640";
    f.state.xp[seat] = 80;
    f.state.level[seat] = 5;
    f.state.lastLevel[seat] = 5;
  }
  f.state.aiStepDone = 1;
  f.state.aiReserved = 7;

  f.game.rules().turns.endTurn();
  ASSERT_EQ(f.state.curPlayer, 1);
  EXPECT_TRUE(f.running(TimerId::ai));
  EXPECT_FALSE(f.control(ctl::btn1).enabled);
  EXPECT_FALSE(f.control(ctl::btn2).enabled);
  EXPECT_FALSE(f.control(ctl::btn3).enabled);
  EXPECT_TRUE(f.visible(ctl::Label6));
  EXPECT_GT(f.control(ctl::Label6).z, f.control(ctl::msgl).z);
  EXPECT_EQ(f.state.aiStepDone, 0);
  EXPECT_EQ(f.state.aiReserved, 0);
  EXPECT_FALSE(f.visible(ctl::spell(0)));
  EXPECT_FALSE(f.visible(ctl::spell(1)));
  EXPECT_TRUE(f.visible(ctl::spell(2)));
  EXPECT_TRUE(f.visible(ctl::spell(3)));

  // the computer ends its turn; the next human gets the buttons back
  f.game.rules().turns.endTurn();
  ASSERT_EQ(f.state.curPlayer, 2);
  EXPECT_FALSE(f.running(TimerId::ai));
  EXPECT_TRUE(f.control(ctl::btn1).enabled);
  EXPECT_TRUE(f.control(ctl::btn2).enabled);
  EXPECT_TRUE(f.control(ctl::btn3).enabled);
  EXPECT_FALSE(f.visible(ctl::Label6));
  for (int spell = 0; spell < 4; ++spell) {
    EXPECT_TRUE(f.visible(ctl::spell(spell))) << "spell(" << spell << ")";
  }
}

// ---------------------------------------------------------------------------------------------
// The end of the game

TEST(GameEnd, AfterAMessageTheGameGoesOnUntilThreeSeatsAreOut) {
  struct Case {
    std::vector<int> out;
    bool seat3BaseDestroyed; // with its hero alive
    bool ends;
  };
  const std::vector<Case> cases = {
      {{2, 3}, false, false},
      {{1, 2}, true, false},
      {{1, 2, 3}, false, true},
      {{0, 1, 2}, false, true}, // the current player may be one of them
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.out.size() << " out");
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.wait(1000); // past the one check at 500 ms
    for (const int seat : c.out) {
      knockOut(f, seat);
    }
    if (c.seat3BaseDestroyed) {
      setCell(f.state.worldMap, baseX[3], baseY[3], "33");
    }
    f.state.heroArmy[0] = "0100000000";
    f.state.xp[0] = 27;
    f.state.milk[0] = 0;
    f.game.rules().economy.showBase();
    f.game.rules().economy.placeOrder(0); // "Need more milk!"
    ASSERT_TRUE(f.visible(ctl::msgl));
    f.wait(1599);
    EXPECT_FALSE(f.visible(ctl::end1));
    f.wait(1);
    EXPECT_FALSE(f.visible(ctl::msgl));
    EXPECT_FALSE(f.running(TimerId::msgTimer));
    EXPECT_EQ(f.visible(ctl::end1), c.ends);
    // the hero panel is back either way
    EXPECT_EQ(f.caption(ctl::Label1), "The Death");
    EXPECT_EQ(f.caption(ctl::Label2), "Level 3 (27/50)");
    EXPECT_EQ(f.control(ctl::arm(0)).picture, (PictureRef{PictureTable::armP, 1}));
    EXPECT_TRUE(f.control(ctl::btn3).enabled);
  }
}

TEST(GameEnd, TheThirdSeatOutEndsTheGameHoweverItWentOut) {
  enum How { heroFight, baseFightOfAComputer, pyro };
  struct Case {
    const char *what;
    How how;
  };
  const std::vector<Case> cases = {
      {"a hero fight, which shows no message", heroFight},
      {"a base fight in a computer's turn, which shows none", baseFightOfAComputer},
      {"a pyro on a hero at home", pyro},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.wait(1000); // past the check as the window opens
    if (c.how == baseFightOfAComputer) {
      f.state.playerKind[0] = "Computer"; // his hero walks, whatever his script does
    }
    knockOut(f, 2);
    knockOut(f, 3);
    f.state.heroArmy[0] = "1300000000";
    f.state.xp[0] = f.state.level[0] = f.state.lastLevel[0] = 3; // no level-up to announce
    switch (c.how) {
    case heroFight: // seat 1's base lies in ruins and his hero falls to seat 0's
      setCell(f.state.worldMap, baseX[1], baseY[1], "33");
      f.placeHero(1, 11, 6);
      f.state.hp[1] = 10;
      head(f, 11, 6);
      break;
    case baseFightOfAComputer: // seat 1's hero is dead and his base falls to seat 0's hero
      f.placeHero(1, 40, 12);
      f.state.hp[1] = 0;
      f.placeHero(0, 39, 6);
      head(f, 40, 6);
      break;
    case pyro: // seat 1's hero burns on his own base
      f.game.rules().spells.clickSpell(2);
      ASSERT_EQ(f.state.pendingSpell, "pyro");
      f.game.rules().panel.clickHero(1);
      break;
    }
    f.wait(600);
    if (c.how == baseFightOfAComputer) {
      // no message can be shown in a computer's turn: the end screen comes at once
      EXPECT_TRUE(f.visible(ctl::end1));
      EXPECT_FALSE(f.visible(ctl::msgl));
    } else {
      EXPECT_EQ(f.caption(ctl::msgl), "Victory!");
      EXPECT_TRUE(f.visible(ctl::msgl));
      EXPECT_FALSE(f.visible(ctl::end1));
      f.wait(1600);
      EXPECT_TRUE(f.visible(ctl::end1));
    }
    EXPECT_EQ(f.caption(ctl::score(0, 1)), "0");
  }
}

TEST(GameEnd, NothingButEndChangesTheGameOnceTheEndScreenShows) {
  GameFixture f;
  f.state.playerKind.fill("Computer");
  ASSERT_EQ(f.start(), "");
  for (int seat = 0; seat < 4; ++seat) {
    knockOut(f, seat);
    f.placeHero(seat, baseX[seat], baseY[seat]); // each on his destination
  }
  f.state.heroLook[0] = lookDead;
  setCell(f.state.worldMap, 20, 3, "26"); // a cow of seat 0
  setCell(f.state.worldMap, 21, 3, "27"); // and one of seat 1
  f.game.rules().economy.countCows();     // put down by hand, counted as a game opens
  f.state.baseOrder[1] = 1;               // barracks, two turns of seat 1 from finished
  // seat 0's tick ends his turn and hands it to seat 1: every seat is out
  f.game.rules().computer.aiTick();
  ASSERT_TRUE(f.visible(ctl::end1));
  EXPECT_EQ(f.state.curPlayer, 1);
  EXPECT_EQ(f.state.milk[0], 25) << "seat 0 ended one turn";
  EXPECT_EQ(f.state.milk[1], 20) << "seat 1 ended none";
  EXPECT_EQ(f.state.buildings[1], "010000") << "seat 1 began one turn";
  EXPECT_EQ(f.caption(ctl::score(2, 1)), "10");

  const GameState atTheEnd = f.state;
  const std::vector<Control> shown = f.controls();
  f.wait(10'000);
  for (const int id : {ctl::btn3, ctl::btn1, ctl::btn2, ctl::menu, ctl::move(2), ctl::map(0),
                       ctl::hero(0), ctl::arm(0), ctl::spell(0)}) {
    f.game.click(id);
  }
  EXPECT_EQ(f.state, atTheEnd);
  for (int id = 0; id < ctl::count; ++id) {
    EXPECT_EQ(f.control(id), shown[static_cast<std::size_t>(id)])
        << gameWindowLayout()[static_cast<std::size_t>(id)].name;
  }
  EXPECT_FALSE(f.platform.ended);
  f.game.click(ctl::end3);
  EXPECT_TRUE(f.platform.ended);
}

TEST(GameEnd, TheEndScreenScoresHeroesCowsAndBuildings) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  for (const int seat : {1, 2, 3}) {
    knockOut(f, seat);
  }
  f.state.xp[2] = 85;
  for (const int x : {20, 21, 22}) {
    setCell(f.state.worldMap, x, 3, "28");
  }
  f.state.buildings[2] = "120000";
  f.state.xp[0] = 10;
  setCell(f.state.worldMap, 23, 3, "26");
  f.state.buildings[0] = "123640";
  f.state.buildings[3] = "000007"; // the training counter is no research
  f.state.milk[0] = 0;
  f.game.rules().economy.showBase();
  f.game.rules().economy.placeOrder(0);
  f.wait(1600);
  ASSERT_TRUE(f.visible(ctl::end1));
  const std::vector<std::vector<std::string>> expected = {
      // heroes, resources, research, total
      {"100", "100", "160", "360"},
      {"0", "0", "0", "0"},
      {"850", "300", "30", "1180"},
      {"0", "0", "0", "0"},
  };
  for (int seat = 0; seat < 4; ++seat) {
    for (int row = 0; row < 4; ++row) {
      EXPECT_EQ(f.caption(ctl::score(row, seat)), expected[seat][row])
          << "seat " << seat << ", row " << row;
    }
  }
  f.game.rules().ending.leaveGame();
  EXPECT_TRUE(f.platform.ended);
}

TEST(GameEnd, TheVictoryCheckRunsOnceHalfASecondAfterTheWindowOpens) {
  {
    SCOPED_TRACE("nobody out");
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.wait(499);
    EXPECT_TRUE(f.running(TimerId::victory));
    f.wait(1);
    EXPECT_FALSE(f.running(TimerId::victory));
    EXPECT_FALSE(f.visible(ctl::msgl));
    // seats falling later are not found by it again
    for (const int seat : {1, 2, 3}) {
      knockOut(f, seat);
    }
    f.wait(5000);
    EXPECT_FALSE(f.visible(ctl::msgl));
    EXPECT_FALSE(f.visible(ctl::end1));
  }
  for (const bool computer : {false, true}) {
    SCOPED_TRACE(computer ? "three out, a computer to play" : "three out, a human to play");
    GameFixture f;
    if (computer) {
      f.state.playerKind[0] = "Computer";
    }
    ASSERT_EQ(f.start(), "");
    for (const int seat : {1, 2, 3}) {
      knockOut(f, seat);
    }
    f.wait(500);
    EXPECT_EQ(f.visible(ctl::msgl), !computer);
    EXPECT_EQ(f.caption(ctl::msgl), computer ? "message" : "Victory!");
    EXPECT_FALSE(f.running(TimerId::victory));
    // no message can be shown to a computer: its game ends at once
    EXPECT_EQ(f.visible(ctl::end1), computer);
    f.wait(1600);
    EXPECT_TRUE(f.visible(ctl::end1));
  }
}

// ---------------------------------------------------------------------------------------------
// A whole game

class HotSeatGame {
public:
  explicit HotSeatGame(GameFixture &f) : f_(f) {}

  // A click on the map cell, scrolling the view to it first as a player would.
  void click(int x, int y) {
    for (int guard = 0; guard < 60 && !inView(f_, x, y); ++guard) {
      if (x < f_.state.viewX) {
        f_.game.rules().view.scrollView(1);
      } else if (x >= f_.state.viewX + 16) {
        f_.game.rules().view.scrollView(2);
      } else if (y < f_.state.viewY) {
        f_.game.rules().view.scrollView(0);
      } else {
        f_.game.rules().view.scrollView(3);
      }
    }
    ASSERT_TRUE(inView(f_, x, y));
    f_.game.rules().movement.clickCell(f_.viewCell(x, y));
    const int seat = f_.state.curPlayer;
    ASSERT_TRUE(f_.state.destX[seat] == x && f_.state.destY[seat] == y)
        << "(" << x << ", " << y << ") was refused";
    ASSERT_TRUE(f_.running(TimerId::moveTimer));
  }
  void steps(int count) { f_.wait(600 * count); }
  void readMessage() {
    ASSERT_TRUE(f_.visible(ctl::msgl));
    f_.wait(1600);
    ASSERT_FALSE(f_.visible(ctl::msgl));
  }
  void endTurn() {
    ASSERT_TRUE(f_.control(ctl::btn3).enabled);
    f_.game.rules().turns.endTurn();
  }
  // A hero walks two cells to the ghost beyond its base's neighbour and dies there.
  void dieAtGhost(int seat, int dx) {
    ASSERT_EQ(f_.state.curPlayer, seat);
    const int x = f_.state.heroX[seat];
    const int y = f_.state.heroY[seat];
    click(x + dx, y);
    steps(1);
    click(x + 2 * dx, y);
    steps(1);
    EXPECT_EQ(f_.state.hp[seat], 0);
    EXPECT_EQ(f_.state.heroX[seat], x + dx);
    EXPECT_EQ(f_.caption(ctl::msgl), "Your hero is dead!");
    readMessage();
    endTurn();
  }

private:
  GameFixture &f_;
};

TEST(HotSeat, ADemonicHeroTakesThreeBasesAfterTheirHeroesFellToGhosts) {
  GameFixture f;
  HotSeatGame play(f);
  ASSERT_EQ(f.start(TestMap()
                        .start(0, 5, 5)
                        .start(1, 12, 5)
                        .start(2, 5, 12)
                        .start(3, 12, 12)
                        .set(6, 5, "34")
                        .set(14, 5, "30")
                        .set(3, 12, "30")
                        .set(14, 12, "30")),
            "");

  // round 1: seat 0 steps onto the web; the others meet their ghosts
  play.click(6, 5);
  play.steps(1);
  EXPECT_EQ(f.state.heroLook[0], lookDemonic);
  play.endTurn();
  play.dieAtGhost(1, 1);
  play.dieAtGhost(2, -1);
  play.dieAtGhost(3, 1);

  // round 2: seat 0 takes seat 1's base, six steps away, and heads on for seat 3's at once:
  // while the message shows, only other players' bases can be chosen
  ASSERT_EQ(f.state.curPlayer, 0);
  EXPECT_EQ(f.state.aiStep, 2);
  play.click(12, 5);
  play.steps(6);
  EXPECT_EQ(cellCode(f.state.worldMap, 12, 5), "33");
  EXPECT_EQ(f.state.xp[0], 20);
  EXPECT_EQ(f.state.movesLeft, 4);
  ASSERT_TRUE(f.visible(ctl::msgl));
  play.click(12, 12);
  play.steps(4);
  EXPECT_FALSE(f.visible(ctl::msgl));
  EXPECT_FALSE(f.visible(ctl::end1)) << "one seat out";
  EXPECT_EQ(f.state.movesLeft, 0);
  EXPECT_EQ(f.state.heroY[0], 9);
  play.endTurn();

  // seat 1 is out and skipped; the dead heroes of seats 2 and 3 can only end their turns
  ASSERT_EQ(f.state.curPlayer, 2);
  EXPECT_EQ(f.control(ctl::hero(2)).picture, deadPicture);
  play.endTurn();
  ASSERT_EQ(f.state.curPlayer, 3);
  play.endTurn();

  // round 3: seat 3's base falls, then seat 2's on the last of the ten moves
  ASSERT_EQ(f.state.curPlayer, 0);
  EXPECT_EQ(f.state.aiStep, 3);
  play.click(12, 12);
  play.steps(3);
  EXPECT_EQ(cellCode(f.state.worldMap, 12, 12), "33");
  ASSERT_TRUE(f.visible(ctl::msgl));
  play.click(5, 12);
  play.steps(3);
  EXPECT_FALSE(f.visible(ctl::msgl));
  EXPECT_FALSE(f.visible(ctl::end1)) << "two seats out";
  play.steps(4);
  EXPECT_EQ(cellCode(f.state.worldMap, 5, 12), "33");
  EXPECT_EQ(f.state.movesLeft, 0);
  EXPECT_EQ(f.state.xp[0], 60);
  EXPECT_TRUE(f.visible(ctl::msgl));
  f.wait(1599);
  EXPECT_FALSE(f.visible(ctl::end1));
  f.wait(1);
  ASSERT_TRUE(f.visible(ctl::end1));
  EXPECT_EQ(f.caption(ctl::score(0, 0)), "600");
  EXPECT_EQ(f.caption(ctl::score(3, 0)), "600");
  for (const int seat : {1, 2, 3}) {
    EXPECT_EQ(f.caption(ctl::score(3, seat)), "0");
  }
  f.game.rules().ending.leaveGame();
  EXPECT_TRUE(f.platform.ended);
}

} // namespace
} // namespace udderfall
