// Fights against monsters, heroes and bases, played on the virtual clock.
#include "game_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace udderfall {

// A fight's strengths and outcome as a failing test shows them.
void PrintTo(const FightDecision &fight, std::ostream *out) {
  // The names are indexed by the outcome's integer value; a failing EXPECT_EQ on a fight then
  // shows both strengths and the outcome.
  const char *outcomes[] = {"won", "tied", "lost"};
  *out << fight.attack << " against " << fight.defence << ", "
       << outcomes[static_cast<int>(fight.outcome)];
}

namespace {

using namespace testing;

// Seat 0's hero at (5, 5) with the given army; the foe waits one cell east, at (6, 5).
void setUpAttacker(GameFixture &f, const std::string &army) {
  ASSERT_EQ(f.start(), "");
  f.placeHero(0, 5, 5);
  f.state.heroArmy[0] = army;
}

// ---------------------------------------------------------------------------------------------
// Monsters

TEST(MonsterFights, AFootmanAndAnEliteFootmanTieAGoblinBeatARabbitAndLoseToAGhost) {
  // 3 + 5 + 2 for level 1: attack 10
  const std::string army = "0102000000";
  struct Case {
    const char *monster;
    int hp;
    int xp;
    const char *cellAfter;
    bool dies;
  };
  // Trace with attack 10: the goblin "47" defends with 10, a tie that costs 10 hp yet clears the
  // cell and gives 5 xp. The rabbit "32" (2) is beaten for 1 xp. The ghost "30" (35) wins, leaving
  // 0 hp, no xp and the ghost in place.
  const std::vector<Case> cases = {
      {"47", 30, 5, "00", false},
      {"32", 40, 1, "00", false},
      {"30", 0, 0, "30", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.monster);
    GameFixture f;
    setUpAttacker(f, army);
    setCell(f.state.worldMap, 6, 5, c.monster);
    head(f, 8, 5); // the monster lies on the way
    // One 600 ms moveTimer tick takes the hero one step, onto the monster.
    f.wait(600);

    EXPECT_EQ(f.state.hp[0], c.hp);
    EXPECT_EQ(f.state.xp[0], c.xp);
    EXPECT_EQ(cellCode(f.state.worldMap, 6, 5), c.cellAfter);
    // Label4 shows hp over the maximum of 40.
    EXPECT_EQ(f.caption(ctl::Label4), "Hp " + std::to_string(c.hp) + "/40");
    EXPECT_TRUE(f.running(TimerId::moveTimer)) << "a fight always restarts the timer";
    EXPECT_EQ(destOf(f, 0), (Cell{8, 5})) << "a monster fight keeps the destination";
    if (c.dies) {
      EXPECT_EQ(f.state.heroArmy[0], "0000000000");
      EXPECT_EQ(heroAt(f, 0), (Cell{5, 5})) << "back on the cell it came from";
      EXPECT_EQ(f.state.heroLook[0], lookDead);
      EXPECT_EQ(f.control(ctl::hero(0)).picture, deadPicture);
      // Death takes every move left, so the later ticks cannot walk the hero on.
      EXPECT_EQ(f.state.movesLeft, 0);
      EXPECT_TRUE(f.visible(ctl::msgl));
      EXPECT_EQ(f.caption(ctl::msgl), "Your hero is dead!");
      EXPECT_EQ(f.caption(ctl::Label1), "");
      EXPECT_FALSE(f.control(ctl::btn3).enabled);
      for (int slot = 0; slot < 5; ++slot) {
        EXPECT_EQ(f.control(ctl::arm(slot)).picture, (PictureRef{PictureTable::armP, 0}));
      }
      f.wait(1200);
      EXPECT_EQ(heroAt(f, 0), (Cell{5, 5})) << "no moves: the dead hero stays";
    } else {
      EXPECT_EQ(f.state.heroArmy[0], army);
      EXPECT_EQ(heroAt(f, 0), (Cell{6, 5}));
      EXPECT_EQ(f.state.heroLook[0], lookNormal);
      EXPECT_FALSE(f.visible(ctl::msgl));
      f.wait(600);
      EXPECT_EQ(heroAt(f, 0), (Cell{7, 5})) << "the hero walks on after the fight";
    }
  }
}

TEST(MonsterFights, ExperienceIsHalfTheStrengthRoundedHalfToEven) {
  // xp + strength / 2, the sum rounded to the nearest integer and a half to the even one
  struct Case {
    const char *monster;
    int xpBefore;
    int xpAfter;
  };
  // Trace for "22", strength 15: 0 + 7.5 rounds to 8, 1 + 7.5 = 8.5 to 8, 2 + 7.5 = 9.5 to 10, and
  // 3 + 7.5 = 10.5 to 10. The ghost's 35 gives 17.5, so 64 + 17.5 = 81.5 becomes 82.
  const std::vector<Case> cases = {
      {"22", 0, 8},  {"22", 1, 8},   {"22", 2, 10}, {"22", 3, 10}, {"30", 0, 18}, {"30", 1, 18},
      {"30", 2, 20}, {"47", 3, 8},   {"32", 7, 8},  {"31", 0, 3},  {"23", 1, 7},  {"24", 9, 13},
      {"38", 0, 11}, {"30", 64, 82}, {"22", 9, 16}, {"22", 8, 16},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.monster << " with xp " << c.xpBefore);
    GameFixture f;
    setUpAttacker(f, "1313131313"); // 200: beats every monster
    f.state.xp[0] = static_cast<std::int16_t>(c.xpBefore);
    setCell(f.state.worldMap, 6, 5, c.monster);
    head(f, 6, 5);
    f.wait(600);
    EXPECT_EQ(cellCode(f.state.worldMap, 6, 5), "00");
    EXPECT_EQ(f.state.hp[0], 40);
    EXPECT_EQ(f.state.xp[0], c.xpAfter);
  }
}

TEST(MonsterFights, ImmortalAndDemonicLooksAddToTheAttack) {
  struct Case {
    int look;
    const char *monster;
    bool wins;
  };
  // With no units the attack is only the level bonus of 2, far under the ghost's 35. The immortal
  // and demonic looks turn that loss into a win, while a loss leaves 0 hp and the dead look.
  const std::vector<Case> cases = {
      {lookNormal, "30", false}, {lookImmortal, "30", true}, {lookDemonic, "30", true},
      {lookDemonic, "22", true}, {0, "30", false},           {2, "38", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << "look " << c.look << " against " << c.monster);
    GameFixture f;
    setUpAttacker(f, "0000000000");
    f.state.heroLook[0] = static_cast<std::int16_t>(c.look);
    setCell(f.state.worldMap, 6, 5, c.monster);
    head(f, 6, 5);
    f.wait(600);
    EXPECT_EQ(cellCode(f.state.worldMap, 6, 5), c.wins ? "00" : c.monster);
    EXPECT_EQ(f.state.hp[0], c.wins ? 40 : 0);
    EXPECT_EQ(f.state.heroLook[0], c.wins ? c.look : lookDead);
  }
}

TEST(MonsterFights, ADeadHeroLedThroughAMonsterIsNotAnnouncedAgainAndWalksOn) {
  GameFixture f;
  setUpAttacker(f, "0100000000");
  // The hero is already dead, so the lost fight costs only its army: no message, no return to (5,
  // 5), and one move spent, 10 to 9, instead of all of them.
  f.state.hp[0] = 0;
  f.state.heroLook[0] = lookDead;
  setCell(f.state.worldMap, 6, 5, "30");
  head(f, 7, 5);
  f.wait(600);
  EXPECT_EQ(heroAt(f, 0), (Cell{6, 5})) << "a dead loser does not go back";
  EXPECT_EQ(f.state.heroArmy[0], "0000000000");
  EXPECT_EQ(f.state.hp[0], 0);
  EXPECT_EQ(f.state.movesLeft, 9);
  EXPECT_FALSE(f.visible(ctl::msgl));
  EXPECT_FALSE(f.running(TimerId::msgTimer));
  f.wait(600);
  EXPECT_EQ(heroAt(f, 0), (Cell{7, 5}));
}

// ---------------------------------------------------------------------------------------------
// Heroes

// Seat 0's hero walks from (5, 5) onto seat 1's hero at (6, 5).
void meetSeat1(GameFixture &f, const std::string &attacker, const std::string &defender) {
  setUpAttacker(f, attacker);
  f.placeHero(1, 6, 5);
  f.state.heroArmy[1] = defender;
  head(f, 6, 5);
}

TEST(HeroFights, EqualHeroesBothLoseTenAndTheAttackerStaysWhereItCameFrom) {
  GameFixture f;
  // Attack 3 + 5 + 2 = 10 meets defence 5 + 3 + 2 = 10. The tie costs both heroes 10 hp, gives no
  // xp, and sends the attacker back with its destination reset to where it stands.
  meetSeat1(f, "0102000000", "0201000000");
  f.wait(600);
  EXPECT_EQ(f.state.hp[0], 30);
  EXPECT_EQ(f.state.hp[1], 30);
  EXPECT_EQ(f.state.xp[0], 0);
  EXPECT_EQ(f.state.xp[1], 0);
  EXPECT_EQ(heroAt(f, 0), (Cell{5, 5}));
  EXPECT_EQ(destOf(f, 0), (Cell{5, 5}));
  EXPECT_EQ(heroAt(f, 1), (Cell{6, 5}));
  // it has arrived where it stands: the next tick spends a move and stops
  f.wait(600);
  EXPECT_EQ(heroAt(f, 0), (Cell{5, 5}));
  EXPECT_EQ(f.state.hp[0], 30);
  // The fight tick and this arrival tick each spend one move: 10 to 8.
  EXPECT_EQ(f.state.movesLeft, 8);
  EXPECT_FALSE(f.running(TimerId::moveTimer));
}

TEST(HeroFights, TheDefenderOfALostFightLosesExactlyTheAttack) {
  struct Case {
    const char *attacker; // plus 2 for level 1
    int defenderHp;
  };
  // against a footman with a level-1 hero: defence 5
  const std::vector<Case> cases = {{"0800000000", 8}, {"1300000000", -2}, {"0102030000", 28}};
  // A won fight takes exactly the attack from the defender, here 32, 42 and 12, so hp may fall
  // below zero. The winner gains 15 xp, loses nothing, and still ends back on (5, 5).
  for (const Case &c : cases) {
    SCOPED_TRACE(c.attacker);
    GameFixture f;
    meetSeat1(f, c.attacker, "0100000000");
    f.wait(600);
    EXPECT_EQ(f.state.hp[1], c.defenderHp);
    EXPECT_EQ(f.state.hp[0], 40);
    EXPECT_EQ(f.state.xp[0], 15);
    EXPECT_EQ(f.state.xp[1], 0);
    EXPECT_EQ(heroAt(f, 0), (Cell{5, 5}));
    EXPECT_EQ(destOf(f, 0), (Cell{5, 5}));
    EXPECT_EQ(heroAt(f, 1), (Cell{6, 5}));
    EXPECT_EQ(f.state.heroLook[1], lookNormal) << "a beaten defender keeps its picture";
  }
}

TEST(HeroFights, TheDefendersLevelIsWorkedOutFromItsExperience) {
  GameFixture f;
  meetSeat1(f, "0300000000", "0000000000"); // attack 2 + 2
  f.state.xp[1] = 10;                       // level 2, though the record still says 1
  f.wait(600);
  // Defence adds 2 per level to the army, so the recomputed level 2 gives 4 against the attack of
  // 4.
  EXPECT_EQ(f.state.level[1], 2);
  // defence 4: a tie
  EXPECT_EQ(f.state.hp[0], 30);
  EXPECT_EQ(f.state.hp[1], 30);
  EXPECT_EQ(heroAt(f, 0), (Cell{5, 5}));
}

TEST(HeroFights, ImmortalAttackersFaceNoDefenceAndDemonicOnesGetNoBonus) {
  struct Case {
    int look;
    int attackerHp;
    int defenderHp;
    Cell attackerAt;
  };
  // the defender's golems: 200 + 2
  const std::vector<Case> cases = {
      {lookImmortal, 40, 38, {5, 5}},
      {lookDemonic, 40 - 202, 40, {5, 5}},
      {lookNormal, 40 - 202, 40, {5, 5}},
  };
  // Immortal: there is no defence, so the attacker wins and the defender loses only the attack of
  // 2. Otherwise the golems' 202 wins and the attacker loses all of it, 40 - 202. The 15 xp go to
  // whichever hero won.
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << "look " << c.look);
    GameFixture f;
    meetSeat1(f, "0000000000", "1313131313");
    f.state.heroLook[0] = static_cast<std::int16_t>(c.look);
    f.wait(600);
    EXPECT_EQ(f.state.hp[0], c.attackerHp);
    EXPECT_EQ(f.state.hp[1], c.defenderHp);
    EXPECT_EQ(heroAt(f, 0), c.attackerAt);
    EXPECT_EQ(f.state.xp[c.attackerHp > 0 ? 0 : 1], 15);
  }
}

TEST(HeroFights, ALosingAttackerFightsAgainEvery600MsAndTheDefenderGrows) {
  GameFixture f;
  meetSeat1(f, "0000000000", "0100000000"); // attack 2; defence 3 + 2 x the defender's level
  // the defender's level rises with the 15 xp of each win: defence 5, 7, 9, 9, 11
  const std::vector<int> hpAfter = {35, 28, 19, 10, -1};
  f.wait(600);
  for (std::size_t fight = 0; fight < hpAfter.size(); ++fight) {
    SCOPED_TRACE(::testing::Message() << "fight " << fight + 1);
    if (fight > 0) {
      // No fight comes at 599 ms and the last 1 ms brings it, so fights fall exactly on each 600
      // ms moveTimer tick.
      f.wait(599);
      EXPECT_EQ(f.state.hp[0], hpAfter[fight - 1]) << "no fight before 600 ms have passed";
      f.wait(1);
    }
    EXPECT_EQ(f.state.hp[0], hpAfter[fight]);
    EXPECT_EQ(f.state.xp[1], 15 * static_cast<int>(fight + 1));
    EXPECT_EQ(heroAt(f, 0), (Cell{6, 5})) << "the loser stays on the defender's cell";
  }
  // the fifth fight killed the attacker on that cell: it stays there, dead, without moves
  EXPECT_EQ(f.state.heroLook[0], lookDead);
  EXPECT_EQ(f.state.movesLeft, 0);
  EXPECT_EQ(f.caption(ctl::msgl), "Your hero is dead!");
  // and the fights go on while it is dead: defence 11, then 13 at level 5
  f.wait(600);
  EXPECT_EQ(f.state.hp[0], -12);
  EXPECT_EQ(f.state.xp[1], 90);
  f.wait(600);
  EXPECT_EQ(f.state.hp[0], -25);
  EXPECT_EQ(f.state.xp[1], 105);
  EXPECT_EQ(f.state.hp[1], 40);
  EXPECT_EQ(f.state.heroLook[0], lookDead);
}

TEST(HeroFights, RepeatedFightsStopAtThe16BitBounds) {
  GameFixture f;
  meetSeat1(f, "0000000000", "0100000000");
  f.placeHero(0, 6, 5); // already on the defender's cell, dead and without moves
  // Trace with defence 13: -32760 - 13 = -32773 is held at -32768. The winner's xp goes 32750 + 15
  // = 32765, then 32780 is held at 32767, and later fights leave both at their bounds.
  f.state.hp[0] = -32760;
  f.state.heroLook[0] = lookDead;
  f.state.movesLeft = 0;
  f.state.xp[1] = 32750; // level 5: defence 3 + 10
  f.wait(600);
  EXPECT_EQ(f.state.hp[0], -32768);
  EXPECT_EQ(f.state.xp[1], 32765);
  f.wait(600);
  EXPECT_EQ(f.state.hp[0], -32768);
  EXPECT_EQ(f.state.xp[1], 32767);
  f.wait(1200);
  EXPECT_EQ(f.state.hp[0], -32768);
  EXPECT_EQ(f.state.xp[1], 32767);
  EXPECT_EQ(f.caption(ctl::Label4), "Hp -32768/40");
  EXPECT_EQ(f.state.heroLook[0], lookDead);
}

// ---------------------------------------------------------------------------------------------
// Bases

// Seat 0's hero steps from (39, 6) onto seat 1's base at (40, 6); seat 1's hero is away.
void attackSeat1sBase(GameFixture &f, const std::string &army, const std::string &buildings) {
  ASSERT_EQ(f.start(), "");
  f.placeHero(1, 40, 12);
  f.placeHero(0, 39, 6);
  f.state.heroArmy[0] = army;
  f.state.buildings[1] = buildings;
  head(f, 40, 6);
}

TEST(BaseFights, ABaseDefendsWith40OrWith60OnceItsCannonIsFinished) {
  enum Outcome { tie, destroyed, killed };
  struct Case {
    const char *army; // plus 2 for level 1
    const char *buildings;
    Outcome outcome;
  };
  // The base's 40 rises to 60 only when the fourth counter, the cannon, holds its full 6; "123500"
  // and "000006" still defend with 40.
  const std::vector<Case> cases = {
      {"0807000000", "000000", tie},       // 40 against 40
      {"0804000000", "000000", killed},    // 39
      {"0807010000", "000000", destroyed}, // 43
      {"0807010000", "123600", killed},    // 43 against 60
      {"1306010000", "123600", tie},       // 60
      {"1306020000", "123600", destroyed}, // 62
      {"0807010000", "123500", destroyed}, // the cannon half built
      {"0807010000", "000006", destroyed}, // a 6 in another counter is no cannon
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.army << " against " << c.buildings);
    GameFixture f;
    attackSeat1sBase(f, c.army, c.buildings);
    f.wait(600);
    switch (c.outcome) {
    case tie:
      EXPECT_EQ(f.state.hp[0], 30);
      EXPECT_EQ(heroAt(f, 0), (Cell{39, 6}));
      EXPECT_EQ(destOf(f, 0), (Cell{39, 6}));
      EXPECT_EQ(cellCode(f.state.worldMap, 40, 6), "19");
      EXPECT_EQ(f.state.xp[0], 0);
      EXPECT_FALSE(f.visible(ctl::msgl));
      break;
    case destroyed:
      EXPECT_EQ(f.state.hp[0], 40);
      EXPECT_EQ(heroAt(f, 0), (Cell{40, 6}));
      EXPECT_EQ(destOf(f, 0), (Cell{40, 6}));
      EXPECT_EQ(cellCode(f.state.worldMap, 40, 6), "33");
      EXPECT_EQ(f.state.xp[0], 20);
      // the 20 xp make level 2, whose notice comes below the one of the base, which stays
      EXPECT_EQ(f.caption(ctl::msgl), "Simply Eric's base is destroyed!\nLevel up!");
      break;
    case killed:
      EXPECT_EQ(f.state.hp[0], 0);
      EXPECT_EQ(heroAt(f, 0), (Cell{39, 6}));
      EXPECT_EQ(f.state.heroLook[0], lookDead);
      // the death takes the moves inside the step, which then still spends its own
      EXPECT_EQ(f.state.movesLeft, -1);
      EXPECT_EQ(f.caption(ctl::btn3), "End Turn (-1/10)");
      EXPECT_EQ(cellCode(f.state.worldMap, 40, 6), "19");
      EXPECT_EQ(f.caption(ctl::msgl), "Your hero is dead!");
      break;
    }
    EXPECT_EQ(f.state.heroArmy[0], c.army) << "a base fight costs no units";
  }
}

TEST(BaseFights, ADestroyedBaseIsAnnouncedByItsOwnersName) {
  GameFixture f;
  attackSeat1sBase(f, "1300000000", "000000");
  // xp 50 is level 4 with lastLevel also 4, so the win's 20 xp, 50 to 70, raise no level-up line
  // and only the base's notice shows.
  f.state.xp[0] = 50;
  f.state.level[0] = 4; // attack 40 + 8
  f.state.lastLevel[0] = 4;
  f.wait(600);
  EXPECT_EQ(cellCode(f.state.worldMap, 40, 6), "33");
  // The ruin goes into both the world map and the shown map.
  EXPECT_EQ(cellCode(f.state.shownMap, 40, 6), "33");
  EXPECT_EQ(f.state.xp[0], 70);
  EXPECT_TRUE(f.visible(ctl::msgl));
  EXPECT_EQ(f.caption(ctl::msgl), "Simply Eric's base is destroyed!");
  EXPECT_EQ(f.caption(ctl::Label1), "");
}

TEST(BaseFights, RuinsAreWrittenWhereTheOwnersBaseIsNotWhereTheFightWas) {
  // a second picture of seat 1's base elsewhere on the map: fighting it ruins the real one
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.placeHero(0, 5, 5);
  f.state.heroLook[0] = lookImmortal;
  // A "19" at (6, 5) is read as seat 1's base, and the ruin goes to seat 1's stored base position,
  // (40, 6). The fought cell keeps its "19" and the hero steps onto it.
  setCell(f.state.worldMap, 6, 5, "19");
  head(f, 6, 5);
  f.wait(600);
  EXPECT_EQ(cellCode(f.state.worldMap, 40, 6), "33");
  EXPECT_EQ(cellCode(f.state.worldMap, 6, 5), "19");
  EXPECT_EQ(heroAt(f, 0), (Cell{6, 5}));
}

TEST(BaseFights, ImmortalAndDemonicLooksTakeACannonBase) {
  for (const int look : {lookImmortal, lookDemonic}) {
    SCOPED_TRACE(::testing::Message() << "look " << look);
    GameFixture f;
    attackSeat1sBase(f, "0000000000", "123640");
    f.state.heroLook[0] = static_cast<std::int16_t>(look);
    f.wait(600);
    // Even the cannon's 60 falls to a hero with no units under either look, and the hero keeps
    // full hp and its look.
    EXPECT_EQ(cellCode(f.state.worldMap, 40, 6), "33");
    EXPECT_EQ(f.state.hp[0], 40);
    EXPECT_EQ(f.state.heroLook[0], look);
  }
}

TEST(BaseFights, AHeroSentBackOntoHisOwnBaseNeverFightsIt) {
  // seat 1 sets out from his own base at (40, 6) against seat 0's base at (41, 6); all but a
  // win send him back onto his own base, whose code comes after "18" in the base test
  struct Case {
    const char *what;
    const char *army; // plus 2 for level 1
    const char *foeBuildings;
    int hp;
  };
  const std::vector<Case> cases = {
      {"a tie costs once", "0807000000", "000000", 30},                   // 40 against 40
      {"a tie with a cannon base", "1306010000", "123600", 30},           // 60 against 60
      {"a death is revived at home at once", "1304000000", "123600", 40}, // 49 against 60
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    // Seat 0's base is moved to (41, 6), beside seat 1's base at (40, 6), and one endTurn hands
    // seat 1 the turn.
    ASSERT_EQ(f.start(TestMap().start(0, 41, 6)), "");
    f.game.rules().turns.endTurn();
    ASSERT_EQ(f.state.curPlayer, 1);
    f.placeHero(1, 40, 6);
    f.state.heroArmy[1] = c.army;
    f.state.buildings[0] = c.foeBuildings;
    head(f, 41, 6);
    f.wait(600);
    // In every case he ends on (40, 6) with his "19" standing and seat 0's "18" untouched, so
    // stepping back onto his own base starts no second fight.
    EXPECT_EQ(heroAt(f, 1), (Cell{40, 6}));
    EXPECT_EQ(cellCode(f.state.worldMap, 40, 6), "19") << "his own base stands";
    EXPECT_EQ(cellCode(f.state.worldMap, 41, 6), "18");
    EXPECT_EQ(f.state.hp[1], c.hp);
    EXPECT_EQ(f.state.xp[1], 0);
  }
}

// ---------------------------------------------------------------------------------------------
// Messages around fights

TEST(FightMessages, AFightDuringAnotherMessageAddsItsLineAndKeepsItsEnd) {
  GameFixture f;
  setUpAttacker(f, "0102000000"); // attack 10 at level 1
  f.state.xp[0] = 9;
  setCell(f.state.worldMap, 6, 5, "32"); // a rabbit: xp 10, level 2
  setCell(f.state.worldMap, 7, 5, "30"); // then a ghost on the way
  head(f, 8, 5);
  f.wait(600);
  ASSERT_EQ(f.caption(ctl::msgl), "Level up!");
  ASSERT_EQ(f.state.level[0], 2);
  f.wait(600); // messages do not stop the walk: attack 8 + 4 against 35
  EXPECT_EQ(f.state.hp[0], 0);
  EXPECT_EQ(heroAt(f, 0), (Cell{6, 5}));
  EXPECT_TRUE(f.visible(ctl::msgl));
  EXPECT_EQ(f.caption(ctl::msgl), "Level up!\nYour hero is dead!");
  EXPECT_EQ(f.caption(ctl::Label1), "");
  // one tick of msgTimer, 1600 ms after the first message, ends both
  f.wait(999);
  // The first message came at 600 ms, so msgTimer is due at 2200: at 2199 it still shows. At 2200
  // it ends, and the hero panel's name, level line and End Turn come back.
  EXPECT_TRUE(f.visible(ctl::msgl));
  f.wait(1);
  EXPECT_FALSE(f.visible(ctl::msgl));
  EXPECT_FALSE(f.running(TimerId::msgTimer));
  EXPECT_EQ(f.caption(ctl::Label1), "The Death");
  EXPECT_EQ(f.caption(ctl::Label2), "Level 2 (10/25)");
  EXPECT_TRUE(f.control(ctl::btn3).enabled);
}

TEST(FightMessages, ComputerSeatsAreShownNoMessages) {
  struct Case {
    const char *what;
    int look;
    const char *foe; // on the cell east of the hero
  };
  const std::vector<Case> cases = {
      {"death", lookNormal, "30"},
      {"a destroyed base and a level-up", lookImmortal, "19"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    // Marking seat 0 as a computer before start makes its fights silent: no message and no
    // msgTimer, with the name line and End Turn left as they were.
    f.state.playerKind[0] = "Computer";
    ASSERT_EQ(f.start(), "");
    f.placeHero(1, 40, 12);
    f.placeHero(0, 39, 6);
    f.state.heroLook[0] = static_cast<std::int16_t>(c.look);
    setCell(f.state.worldMap, 40, 6, c.foe);
    const bool endTurnEnabled = f.control(ctl::btn3).enabled;
    head(f, 40, 6);
    f.wait(600);
    EXPECT_TRUE(f.state.hp[0] <= 0 || cellCode(f.state.worldMap, 40, 6) == "33")
        << "the fight took place";
    EXPECT_FALSE(f.visible(ctl::msgl));
    EXPECT_FALSE(f.running(TimerId::msgTimer));
    EXPECT_EQ(f.caption(ctl::Label1), "The Death");
    EXPECT_EQ(f.control(ctl::btn3).enabled, endTurnEnabled);
  }
}

// ---------------------------------------------------------------------------------------------
// The fight forecast: pointing at a foe tells how the fight would go, and the fight that the
// click then starts goes that way

// Attack, defence and outcome as a text tells them: the forecast's lines "Attack A against
// defence D" and its outcome, or the game log's "(attack A against D)" and its "won", "draw" or
// "lost". Nothing when the text tells no fight.
std::optional<FightDecision> toldFight(const std::string &text, const char *strengths,
                                       const char *against) {
  // Worked example: in "...\nAttack 40 against defence 40\nA draw: ..." the attack is read after
  // "\nAttack " and the defence after " against defence ". std::stoi stops at the first non-digit,
  // giving 40 and 40. Outcome words are searched only from the against marker on, so text before
  // it cannot count.
  const std::size_t at = text.find(strengths);
  const std::size_t middle = text.find(against, at);
  if (at == std::string::npos || middle == std::string::npos) {
    return std::nullopt;
  }
  FightDecision told;
  told.attack = std::stoi(text.substr(at + std::string(strengths).size()));
  told.defence = std::stoi(text.substr(middle + std::string(against).size()));
  const std::string after = text.substr(middle);
  // "draw" is checked first and makes a tie; otherwise "win", "won" or "destroy" make a win, and
  // any other text counts as a loss.
  told.outcome = after.find("draw") != std::string::npos ? FightOutcome::tied
                 : after.find("win") != std::string::npos ||
                         after.find("won") != std::string::npos ||
                         after.find("destroy") != std::string::npos
                     ? FightOutcome::won
                     : FightOutcome::lost;
  return told;
}

std::optional<FightDecision> forecastShown(const GameFixture &f) {
  return toldFight(f.caption(ctl::forecast), "\nAttack ", " against defence ");
}

// The fights the game log told from event `since` on.
std::vector<FightDecision> foughtSince(const GameFixture &f, std::size_t since) {
  std::vector<FightDecision> fights;
  const auto &events = f.game.log().events();
  for (std::size_t i = since; i < events.size(); ++i) {
    if (events[i].kind == EventKind::fight) {
      // The log writes a fight as "(attack A against D)" followed by its outcome word.
      fights.push_back(*toldFight(events[i].text, "(attack ", " against "));
    }
  }
  return fights;
}

// Seat `seat` has the turn, his hero at (12, 8) looking at his panel, seat 1's base at (30, 20)
// and the other heroes far away; the foe is put east of him, at (13, 8).
constexpr int foeX = 13;
constexpr int foeY = 8;

void startAttacker(GameFixture &f, int seat, const std::string &army) {
  // Seat 1's base goes to (30, 20), away from (12, 8), and the turn is handed over by setting
  // curPlayer directly instead of ending turns.
  ASSERT_EQ(f.start(TestMap().start(1, 30, 20)), "");
  f.state.curPlayer = static_cast<std::int16_t>(seat);
  // Columns 2 and 45 on rows 2 and 24 keep every hero away, and then the attacker is moved to (12,
  // 8).
  const int far[] = {2, 45, 2, 45};
  for (int k = 0; k < seatCount; ++k) {
    f.placeHero(k, far[k], k < 2 ? 2 : 24);
  }
  f.placeHero(seat, 12, 8);
  f.state.heroArmy[seat] = army;
}

// The hero of `foe` waits on the foe's cell.
void heroWaits(GameFixture &f, int foe, const std::string &army) {
  f.placeHero(foe, foeX, foeY);
  f.state.heroArmy[foe] = army;
}

int heroOnFoesCell(const GameFixture &f) {
  for (int k = 0; k < seatCount; ++k) {
    // Returns the first seat, other than the one whose turn it is, standing on the foe's cell, or
    // -1 when there is none.
    if (k != f.state.curPlayer && heroAt(f, k) == Cell{foeX, foeY}) {
      return k;
    }
  }
  return -1;
}

// Seat 1's base, moved onto the foe's cell.
void baseWaits(GameFixture &f) {
  // The old base cell is cleared in both the world and the shown map before baseX and baseY point
  // at the foe's cell, so seat 1's base stands only there.
  setCell(f.state.worldMap, 30, 20, "00");
  setCell(f.state.shownMap, 30, 20, "00");
  f.state.baseX[1] = foeX;
  f.state.baseY[1] = foeY;
  f.put(foeX, foeY, "19");
}

// The spells as their casters cast them, each in his own seat's turn.
void castAsSeat(GameFixture &f, int caster, const std::function<void(Rules &)> &cast) {
  // curPlayer is switched to the caster only for the cast and restored afterwards, so the attacker
  // keeps the turn; the caster is given 30 mana and 100 milk before casting.
  const auto turn = f.state.curPlayer;
  f.state.curPlayer = static_cast<std::int16_t>(caster);
  f.state.mana[caster] = 30;
  f.state.milk[caster] = 100;
  cast(f.game.rules());
  f.state.curPlayer = turn;
}
void castImmortal(GameFixture &f) {
  castAsSeat(f, 2, [](Rules &r) { r.spells.clickSpell(2); });
}
void summonWolf(GameFixture &f) {
  castAsSeat(f, 0, [](Rules &r) { r.spells.clickSpell(0); });
}
void summonGolem(GameFixture &f) {
  castAsSeat(f, 3, [](Rules &r) { r.spells.clickSpell(2); });
}
void mergeZombies(GameFixture &f) {
  castAsSeat(f, 0, [](Rules &r) { r.spells.clickSpell(3); });
}
void freezeSeat0(GameFixture &f) {
  castAsSeat(f, 1, [](Rules &r) {
    r.spells.clickSpell(1);
    r.spells.castOnHero(0);
  });
}

TEST(FightForecast, TellsTheOutcomeThatTheFightThenHasInEveryLookAndSpell) {
  struct Case {
    const char *what;
    int seat;
    const char *army; // plus 2 for level 1
    std::function<void(GameFixture &)> prepare;
    bool pointAtHero; // else at the foe's cell
    FightDecision expected;
  };
  using enum FightOutcome;
  const auto monster = [](const char *code) {
    return [code](GameFixture &f) { f.put(foeX, foeY, code); };
  };
  // The spells add to the attack: the wolf adds 3 (10 to 13), merging four zombies turns 8 + 2
  // into 22, and the giant's golem adds 40 to a bare 2. Immortal lifts 2 to 10001 against monsters
  // and bases, and demonic lifts 10 to 1009 against a monster. Against a hero, the immortal
  // attacker meets defence 0 and the demonic one gains nothing.
  const std::vector<Case> cases = {
      {"a goblin ties a footman and an elite footman",
       0,
       "0102000000",
       monster("47"),
       false,
       {10, 10, tied}},
      {"a rabbit", 0, "0102000000", monster("32"), false, {10, 2, won}},
      {"a ghost", 0, "0102000000", monster("30"), false, {10, 35, lost}},
      {"the immortal hunstress and a ghost",
       2,
       "0000000000",
       [&](GameFixture &f) {
         monster("30")(f);
         castImmortal(f);
       },
       false,
       {10001, 35, won}},
      {"a demonic hero and a ghost",
       0,
       "0102000000",
       [&](GameFixture &f) {
         monster("30")(f);
         f.game.rules().panel.setHeroLook(0, lookDemonic);
       },
       false,
       {1009, 35, won}},
      {"a summoned wolf beats the goblin",
       0,
       "0102000000",
       [&](GameFixture &f) {
         monster("47")(f);
         summonWolf(f);
       },
       false,
       {13, 10, won}},
      {"merged zombies tie a pig-man",
       0,
       "0303030300",
       [&](GameFixture &f) {
         monster("38")(f);
         mergeZombies(f);
       },
       false,
       {22, 22, tied}},
      {"equal heroes",
       0,
       "0102000000",
       [](GameFixture &f) { heroWaits(f, 1, "0102000000"); },
       true,
       {10, 10, tied}},
      {"the defender's level from his experience",
       0,
       "0102000000",
       [](GameFixture &f) {
         heroWaits(f, 1, "0102000000");
         f.state.xp[1] = 30; // level 3, stored as 1
       },
       true,
       {10, 14, lost}},
      {"an immortal attacker meets no defence",
       2,
       "0000000000",
       [](GameFixture &f) {
         heroWaits(f, 1, "1313131313");
         castImmortal(f);
       },
       true,
       {2, 0, won}},
      {"the demonic look adds nothing against a hero",
       0,
       "0102000000",
       [](GameFixture &f) {
         heroWaits(f, 1, "0202000000");
         f.game.rules().panel.setHeroLook(0, lookDemonic);
       },
       true,
       {10, 12, lost}},
      {"a frozen hero is still sent to a hero he clicks",
       0,
       "0102000000",
       [](GameFixture &f) {
         heroWaits(f, 2, "0102000000");
         freezeSeat0(f);
       },
       true,
       {10, 10, tied}},
      {"a base defends with 40", 0, "0102000000", baseWaits, false, {10, 40, lost}},
      {"a base ties 40", 0, "0807000000", baseWaits, false, {40, 40, tied}},
      {"a finished cannon defends with 60",
       0,
       "0807010000",
       [](GameFixture &f) {
         baseWaits(f);
         f.state.buildings[1] = "123600";
       },
       false,
       {43, 60, lost}},
      {"the giant's golem takes a base",
       3,
       "0000000000",
       [](GameFixture &f) {
         baseWaits(f);
         summonGolem(f);
       },
       false,
       {42, 40, won}},
      {"the immortal hunstress takes a cannon base",
       2,
       "0000000000",
       [](GameFixture &f) {
         baseWaits(f);
         f.state.buildings[1] = "123600";
         castImmortal(f);
       },
       false,
       {10001, 60, won}},
      {"a hero on his base: the base is fought first",
       0,
       "0807000000",
       [](GameFixture &f) {
         baseWaits(f);
         heroWaits(f, 1, "0000000000");
       },
       true,
       {40, 40, tied}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    startAttacker(f, c.seat, c.army);
    c.prepare(f);
    f.game.rules().panel.showHero();
    const int target =
        c.pointAtHero ? ctl::hero(heroOnFoesCell(f)) : ctl::map(f.viewCell(foeX, foeY));
    // Pointing alone must fill the forecast caption; the click then sends the hero, and one 600 ms
    // tick later the first logged fight must match the forecast.
    f.game.pointAt(target);
    const std::optional<FightDecision> forecast = forecastShown(f);
    EXPECT_EQ(forecast, c.expected) << f.caption(ctl::forecast);

    const std::size_t before = f.game.log().size();
    f.game.click(target);
    f.wait(600);
    const std::vector<FightDecision> fought = foughtSince(f, before);
    ASSERT_FALSE(fought.empty()) << "the click led to no fight";
    EXPECT_EQ(forecast, fought.front()) << "the first fight went otherwise";
    // A forecast that says "die" must be borne out by the attacker's hp being 0 or less.
    if (f.caption(ctl::forecast).find("die") != std::string::npos) {
      EXPECT_LE(f.state.hp[c.seat], 0) << "the forecast told of death";
    }
  }
}

TEST(FightForecast, TellsNothingWhereAClickStartsNoFight) {
  struct Case {
    const char *what;
    std::function<void(GameFixture &)> prepare;
    bool pointAtHero; // seat 1's hero, else the cell east of seat 0's hero
    bool clickFights; // the click, taken or refused, leads to a fight all the same
  };
  const auto goblin = [](GameFixture &f) { f.put(foeX, foeY, "47"); };
  // In each case both the forecast and the fight are absent; with a spell armed, a click on a hero
  // casts the spell instead of attacking.
  const std::vector<Case> cases = {
      {"grass", [](GameFixture &) {}, false, false},
      {"a dead hero is not sent to a monster",
       [&](GameFixture &f) {
         goblin(f);
         f.state.hp[0] = 0;
       },
       false, false},
      {"a frozen hero is not sent to a monster",
       [&](GameFixture &f) {
         goblin(f);
         freezeSeat0(f);
       },
       false, false},
      {"no moves left",
       [&](GameFixture &f) {
         goblin(f);
         f.state.movesLeft = 0;
       },
       false, false},
      {"a dead foe",
       [](GameFixture &f) {
         heroWaits(f, 1, "0102000000");
         f.state.hp[1] = 0;
       },
       true, false},
      {"a spell armed: the click casts it",
       [](GameFixture &f) {
         heroWaits(f, 1, "0102000000");
         f.state.mana[0] = 30;
         f.game.rules().spells.clickSpell(2); // the zombie's fire
       },
       true, false},
      {"a computer's turn",
       [](GameFixture &f) {
         heroWaits(f, 1, "0102000000");
         f.state.playerKind[0] = "Computer";
       },
       true, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    startAttacker(f, 0, "0102000000");
    c.prepare(f);
    f.game.rules().panel.showHero();
    const int target = c.pointAtHero ? ctl::hero(1) : ctl::map(f.viewCell(foeX, foeY));
    f.game.pointAt(target);
    EXPECT_EQ(f.caption(ctl::forecast), "");
    const std::size_t before = f.game.log().size();
    f.game.click(target);
    // 1200 ms is two moveTimer ticks, room for a step and a fight had the click started one.
    f.wait(1200);
    EXPECT_EQ(foughtSince(f, before).empty(), !c.clickFights);
  }
}

TEST(FightForecast, FollowsTheGameWhileThePointerRestsAndTellsWhoElseWaits) {
  GameFixture f;
  startAttacker(f, 0, "0807000000"); // 40
  baseWaits(f);
  heroWaits(f, 1, "0000000000");
  f.game.rules().panel.showHero();
  f.game.pointAt(ctl::hero(1));
  // Pointing at seat 1's hero on his base forecasts the base fight, with a line telling that the
  // hero waits there.
  EXPECT_EQ(f.caption(ctl::forecast), "Simply Eric's base\nAttack 40 against defence 40\n"
                                      "A draw: you are hurt and step back.\n"
                                      "Simply Eric waits there too.");
  // the cannon finished: at the next event the forecast follows, the pointer still resting
  f.state.buildings[1] = "123600";
  // The click on btn2 is just an event; the forecast is worked out again for the resting pointer,
  // now against the cannon's 60.
  f.game.click(ctl::btn2);
  EXPECT_EQ(forecastShown(f), (FightDecision{40, 60, FightOutcome::lost}));
  // the foe gone from the cell, nothing is left to tell
  f.placeHero(1, 20, 8);
  setCell(f.state.worldMap, foeX, foeY, "33");
  f.game.click(ctl::btn2);
  f.game.pointAt(ctl::map(f.viewCell(foeX, foeY)));
  EXPECT_EQ(f.caption(ctl::forecast), "");
  // pointing touches nothing else on the screen
  f.put(foeX, foeY, "30");
  // The snapshots before and after pointing show that only the forecast caption may change; the
  // ghost's 35 against 40 is a win.
  const std::vector<Control> before = f.controls();
  f.game.pointAt(ctl::map(f.viewCell(foeX, foeY)));
  const std::vector<Control> after = f.controls();
  for (int id = 0; id < ctl::count; ++id) {
    if (id != ctl::forecast) {
      EXPECT_EQ(after[static_cast<std::size_t>(id)], before[static_cast<std::size_t>(id)]) << id;
    }
  }
  EXPECT_EQ(forecastShown(f), (FightDecision{40, 35, FightOutcome::won}));
  // -1 points at no control and empties the forecast.
  f.game.pointAt(-1);
  EXPECT_EQ(f.caption(ctl::forecast), "");
}

} // namespace
} // namespace udderfall
