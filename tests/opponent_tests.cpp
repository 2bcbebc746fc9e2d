#include "game/computer_opponent.h"
#include "game/encounters.h"
#include "game/seat_view.h"
#include "game/turn_lookahead.h"
#include "game_fixture.h"
#include "state/orders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace udderfall {
namespace {

using namespace testing;

// A new game with every seat played by the given opponent kind.
std::string startOpponents(GameFixture &f, const TestMap &map, const char *kind) {
  f.state.playerKind.fill(kind);
  return f.start(map);
}

// Lets the clock run to its next tick.
void nextTick(GameFixture &f) {
  const std::int64_t due = f.game.nextDue();
  ASSERT_GE(due, 0) << "no timer runs";
  f.game.advanceClock(due);
}

// The game state with the true map (and the map file's place) left out: what two games that
// differ only in the map's unexplored cells share.
GameState withoutTrueMap(GameState state) {
  state.worldMap = {};
  state.mapPath.clear();
  return state;
}

TEST(OpponentFairnessTest, CellsNobodyExploredChangeNoDecisionUntilOneIsExplored) {
  // the same game twice, but for a cow in one of them where nobody has looked yet: an opponent
  // that read the true map would make for it at once
  const Cell hidden{24, 13};
  for (const char *kind : {normalOpponentKind, hardOpponentKind}) {
    GameFixture plain;
    GameFixture withCow;
    ASSERT_EQ(startOpponents(plain, TestMap(), kind), "");
    ASSERT_EQ(startOpponents(withCow, TestMap().set(hidden.x, hidden.y, "25"), kind), "");
    plain.platform.afterRandoms = withCow.platform.afterRandoms = 0.37;
    auto explored = [](const GameState &state) {
      int cells = 0;
      for (const std::string &row : state.shownMap) {
        for (std::size_t at = 0; at < row.size(); at += 2) {
          cells += row.compare(at, 2, "17") != 0 ? 1 : 0;
        }
      }
      return cells;
    };
    const int exploredAtStart = explored(plain.state);
    int ticks = 0;
    while (ticks < 5000) {
      nextTick(plain);
      nextTick(withCow);
      if (cellCode(plain.state.shownMap, hidden.x, hidden.y) != "17" ||
          cellCode(withCow.state.shownMap, hidden.x, hidden.y) != "17") {
        break; // a hero stands beside the cell now: from here on the games may part
      }
      ASSERT_EQ(withoutTrueMap(plain.state), withoutTrueMap(withCow.state))
          << kind << ": the games parted after " << ticks << " ticks";
      ASSERT_EQ(plain.controls(), withCow.controls()) << kind << " after " << ticks << " ticks";
      ++ticks;
    }
    // the opponents played many turns before either found the cell
    EXPECT_GT(ticks, 100) << kind;
    EXPECT_GT(explored(plain.state), exploredAtStart + 100) << kind;
  }
}

TEST(SeatViewTest, ShowsOnlyTheExploredMapAndWhatTheLogToldOfOtherSeats) {
  GameFixture f;
  ASSERT_EQ(startOpponents(f, TestMap().set(30, 2, "22"), hardOpponentKind), "");
  f.state.heroArmy[1] = "1313131313"; // five golems nobody has seen fight
  f.state.buildings[1] = "123640";    // a cannon nobody was told of
  f.state.milk[1] = 999;
  LogDigest news;
  news.readNew(f.game.log());
  const SeatView view(f.state, f.game.window(), news, 0);
  const GameState &known = view.known();
  EXPECT_EQ(cellCode(known.worldMap, 30, 2), "17"); // the dragon lies under the fog
  EXPECT_EQ(known.worldMap, f.state.shownMap);
  EXPECT_EQ(known.heroArmy[1], "0000000000");
  EXPECT_EQ(known.milk[1], 0);
  EXPECT_EQ(decideFight(known, 0, FightKind::base, 0, 1).defence, 40);
  EXPECT_EQ(known.heroArmy[0], f.state.heroArmy[0]); // its own are all there
  EXPECT_EQ(known.baseArmy[0], f.state.baseArmy[0]);
}

TEST(SeatViewTest, ReadsStrengthHitPointsAndCannonsFromTheLog) {
  GameLog log;
  log.add(EventKind::fight, 1, 2,
          "Ann fought Bo (attack 31 against 12) and won: Hp 40, experience 27; Bo Hp 9, "
          "experience 3.");
  log.add(EventKind::fight, 3, -1,
          "Cy fought a goblin (attack 1021 against 10) and won: Hp 40, experience 12.");
  log.add(EventKind::finished, 2, -1, "Bo's base finished the cannon.");
  LogDigest news;
  news.readNew(log);
  EXPECT_EQ(news.about(1).strength, 31);
  EXPECT_EQ(news.about(1).xp, 27);
  EXPECT_EQ(news.about(2).strength, 12); // the defender's strength was the defence
  EXPECT_EQ(news.about(2).hp, 9);
  EXPECT_TRUE(news.about(2).cannon);
  EXPECT_EQ(news.about(3).strength, 22); // a demonic hero's 999 is his look's, not his army's
}

TEST(SeatViewTest, AnArmyOfAtLeastAStrengthNeverFallsShortOfIt) {
  for (const int strength : {-5, 0, 1, 2, 11, 13, 37, 41, 99, 200, 260}) {
    const int made = armyStrength(armyOfAtLeast(strength));
    EXPECT_GE(made, std::min(strength, 200)) << strength;
    EXPECT_LE(made, std::max(strength, 0) + 40) << strength;
  }
  // a strength five units can make is taken as it is: a northlander's keeper and four of his
  // own (36) read as 37 once made a tie of a fight the forecast wins by one
  for (const int strength : {13, 28, 36, 38, 41, 46, 99}) {
    EXPECT_EQ(armyStrength(armyOfAtLeast(strength)), strength) << strength;
  }
}

TEST(TurnLookaheadTest, WalksAWayByTheRulesOnACopyOfTheGame) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  // away from his base (a hero who dies beside it is revived at once), and east of him a cow,
  // a white rabbit and water; a way that crosses a ghost
  f.placeHero(0, 20, 6);
  f.put(21, 6, "25");
  f.put(22, 6, "32");
  f.put(23, 6, "02");
  f.put(21, 7, "30");
  const GameState before = f.state;
  auto cell = [](int x, int y) { return y * mapColumns + x; };

  const WalkAhead ahead = walkAhead(f.state, {cell(21, 6), cell(22, 6), cell(23, 6), cell(24, 6)});
  EXPECT_EQ(ahead.steps, 2); // the water refuses the third step and ends the walk
  EXPECT_EQ(cellCode(ahead.state.worldMap, 21, 6), "26");
  EXPECT_EQ(cellCode(ahead.state.worldMap, 22, 6), "00");
  EXPECT_EQ(ahead.state.xp[0], before.xp[0] + 1);
  EXPECT_EQ(ahead.state.movesLeft, before.movesLeft - 3); // the refused step costs its move too
  EXPECT_EQ(ahead.state.heroX[0], 22);
  // the game itself is as it was
  EXPECT_EQ(f.state.worldMap, before.worldMap);
  EXPECT_EQ(f.state.heroX[0], before.heroX[0]);
  EXPECT_EQ(f.state.movesLeft, before.movesLeft);

  const WalkAhead lost = walkAhead(f.state, {cell(21, 7), cell(22, 8)});
  EXPECT_EQ(lost.steps, 0); // the ghost wins and sends the dead hero back
  EXPECT_LE(lost.state.hp[0], 0);
  EXPECT_EQ(lost.state.heroArmy[0], "0000000000");
  EXPECT_GT(f.state.hp[0], 0);
}

// One opponent seat among scripted ones, and the clicks it makes on its first ticks.
class OpponentPlayTest : public ::testing::TestWithParam<const char *> {};

TEST_P(OpponentPlayTest, FirstTurnOrdersTheMillTakesTheKeeperAndGoesForTheNearCow) {
  GameFixture f;
  f.state.playerKind = {GetParam(), "Computer", "Computer", "Computer"};
  ASSERT_EQ(f.start(TestMap().set(11, 7, "25")), "");
  f.wait(610);
  EXPECT_EQ(f.state.baseOrder[0], 0);
  EXPECT_EQ(f.state.milk[0], 10);
  EXPECT_EQ(f.state.heroArmy[0], "0700000000");
  EXPECT_FALSE(f.visible(ctl::baz1)); // the base panel closed again
  EXPECT_FALSE(f.control(ctl::btn3).enabled);
  EXPECT_TRUE(f.visible(ctl::Label6));
  f.wait(610 * 4);
  EXPECT_EQ(cellCode(f.state.worldMap, 11, 7), "26");
}

TEST_P(OpponentPlayTest, NeverStepsOntoAMonsterTheForecastSaysItLoses) {
  GameFixture f;
  f.state.playerKind = {GetParam(), "Human", "Human", "Human"};
  // a ghost (35) beside the hero, nothing else worth a step but the fog beyond it
  TestMap map;
  for (int y = 0; y < mapRows; ++y) {
    map.set(12, y, y == 6 ? "30" : "02");
  }
  ASSERT_EQ(f.start(map), "");
  for (int tick = 0; tick < 40 && f.state.curPlayer == 0; ++tick) {
    nextTick(f);
  }
  EXPECT_GT(f.state.hp[0], 0);
  EXPECT_EQ(f.state.heroArmy[0], "0700000000");
  EXPECT_EQ(cellCode(f.state.worldMap, 12, 6), "30");
}

TEST_P(OpponentPlayTest, AttacksABaseTheForecastSaysItTakes) {
  GameFixture f;
  f.state.playerKind = {GetParam(), "Human", "Human", "Human"};
  ASSERT_EQ(f.start(), "");
  f.state.heroArmy[0] = "0708080000"; // 68 and level 1: a base of 40 falls
  f.state.baseArmy[0] = "0000000000";
  f.state.buildings[0] = "123040"; // nothing left to order
  f.placeHero(0, 36, 6);
  for (int x = 35; x < 40; ++x) {
    for (int y = 5; y < 8; ++y) {
      f.put(x, y, "00"); // the way to the base, explored
    }
  }
  f.game.rules().panel.showHero();
  for (int tick = 0; tick < 20 && f.state.curPlayer == 0; ++tick) {
    nextTick(f);
  }
  EXPECT_EQ(cellCode(f.state.worldMap, 40, 6), "33");
}

INSTANTIATE_TEST_SUITE_P(Kinds, OpponentPlayTest,
                         ::testing::Values(normalOpponentKind, hardOpponentKind));

TEST(HardOpponentTest, AWeakHeroKeepsNearHomeOnlyOnceARivalHasShownHeIsAsStrong) {
  // everything explored; near home a white rabbit, twelve cells away a rival's cow that pays
  // more than its walk
  GameFixture f;
  f.state.playerKind = {hardOpponentKind, "Human", "Human", "Human"};
  ASSERT_EQ(f.start(TestMap().set(12, 8, "32").set(22, 6, "27")), "");
  f.state.shownMap = f.state.worldMap;
  f.state.milk[0] = 0; // no order to place first, and no unit at home to take along
  f.state.baseArmy[0] = "0000000000";
  f.state.heroArmy[0] = "0700000000"; // the keeper: attack 10 at level 1
  f.game.rules().view.drawView();
  GameLog strongRival;
  strongRival.add(EventKind::fight, 1, -1,
                  "Bo fought a goblin (attack 12 against 10) and won: Hp 40, experience 5.");
  for (const bool told : {false, true}) {
    LogDigest news;
    if (told) {
      news.readNew(strongRival);
    }
    const SeatView view(f.state, f.game.window(), news, 0);
    ComputerOpponent hard(OpponentLevel::hard);
    const OpponentClicks clicks = hard.decide(view, [] { return 0.5; });
    ASSERT_EQ(clicks.controls.size(), 1U) << told;
    const int n = clicks.controls.front() - ctl::map(0);
    const int x = f.state.viewX + n % viewColumns;
    const int y = f.state.viewY + n / viewColumns;
    // his attack of 10 is below 30 and below the rival's 12 and two
    EXPECT_EQ(std::max(std::abs(x - 10), std::abs(y - 6)) > 7, !told)
        << "told " << told << ": goes to " << x << "," << y;
  }
}

// Where the hero is sent by the opponent's first click, a map cell.
Cell sentTo(const GameFixture &f, const OpponentClicks &clicks) {
  const int n = clicks.controls.front() - ctl::map(0);
  return {f.state.viewX + n % viewColumns, f.state.viewY + n / viewColumns};
}

TEST(OpponentHeroFightTest, BothLevelsFightAHeroTheForecastSaysTheyBeat) {
  // everything explored and nothing else worth a step; a rival hero two cells from the seat's
  // hero, who has the keeper (attack 10 at level 1)
  struct Case {
    OpponentLevel level;
    int told; // the rival's strength in his last fight, -1 for none the log told
    bool attacks;
  };
  const std::array<Case, 6> cases = {{
      {OpponentLevel::hard, -1, true}, // taken as level 1 with no army: 2
      {OpponentLevel::hard, 9, true},
      {OpponentLevel::hard, 10, false}, // a tie costs both heroes hit points
      {OpponentLevel::normal, -1, true},
      {OpponentLevel::normal, 9, true},
      {OpponentLevel::normal, 10, false},
  }};
  for (const Case &c : cases) {
    GameFixture f;
    f.state.playerKind = {hardOpponentKind, "Human", "Human", "Human"};
    ASSERT_EQ(f.start(), "");
    f.state.shownMap = f.state.worldMap;
    f.state.milk[0] = 0; // no order to place first
    f.state.baseArmy[0] = "0000000000";
    f.state.heroArmy[0] = "0700000000";
    f.placeHero(1, 12, 6);
    f.game.rules().view.drawView();
    GameLog rivalNews;
    if (c.told >= 0) {
      rivalNews.add(EventKind::fight, 1, -1,
                    "Bo fought a white rabbit (attack " + std::to_string(c.told) +
                        " against 2) and won: Hp 40, experience 0.");
    }
    LogDigest news;
    news.readNew(rivalNews);
    ComputerOpponent opponent(c.level);
    const OpponentClicks clicks =
        opponent.decide(SeatView(f.state, f.game.window(), news, 0), [] { return 0.5; });
    const int rivalCell = ctl::map((6 - f.state.viewY) * viewColumns + (12 - f.state.viewX));
    EXPECT_EQ(clicks.controls == std::vector<int>{rivalCell}, c.attacks)
        << "hard " << (c.level == OpponentLevel::hard) << ", told " << c.told;
  }
}

TEST(HardOpponentTest, LooksAheadAtTheRivalsNextTurnWhereTheNormalOneTakesTheNearerGoal) {
  // everything explored; two cows, the nearer one west within a turn's walk of a rival whose
  // last fight showed him stronger, the other east out of his reach
  GameFixture f;
  f.state.playerKind = {hardOpponentKind, "Human", "Human", "Human"};
  ASSERT_EQ(f.start(TestMap().set(7, 6, "25").set(14, 6, "25")), "");
  f.state.shownMap = f.state.worldMap;
  f.state.milk[0] = 0;
  f.state.baseArmy[0] = "0000000000";
  f.state.heroArmy[0] = "0700000000"; // attack 10
  f.placeHero(1, 1, 6);
  f.game.rules().view.drawView();
  GameLog rivalNews;
  rivalNews.add(EventKind::fight, 1, -1,
                "Bo fought a goblin (attack 30 against 10) and won: Hp 40, experience 5.");
  LogDigest news;
  news.readNew(rivalNews);
  const SeatView view(f.state, f.game.window(), news, 0);
  for (const OpponentLevel level : {OpponentLevel::normal, OpponentLevel::hard}) {
    ComputerOpponent opponent(level);
    const OpponentClicks clicks = opponent.decide(view, [] { return 0.5; });
    ASSERT_EQ(clicks.controls.size(), 1U);
    EXPECT_EQ(sentTo(f, clicks).x < 10, level == OpponentLevel::normal)
        << "goes to " << sentTo(f, clicks);
  }
}

TEST(HardOpponentTest, SendsItsWeakestUnitHomeToMakeRoomForAStrongerSummon) {
  // the giant at home with a full army of weak units and a golem within his means; his seat is
  // a human's here, so that the test makes the opponent's clicks itself
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.state.curPlayer = 3;
  f.placeHero(3, 40, 20);
  f.state.buildings[3] = "123644"; // all built: no order to place
  f.state.xp[3] = 80;              // level 5: every icon
  f.state.milk[3] = 100;
  f.state.mana[3] = 30;
  f.state.heroArmy[3] = "0701060606"; // as many trained giants as it wants: no order first
  f.state.baseArmy[3] = "0000000000";
  f.game.rules().panel.showHero();
  ASSERT_TRUE(f.visible(ctl::spell(2)));
  LogDigest news;
  ComputerOpponent hard(OpponentLevel::hard);
  const OpponentClicks home =
      hard.decide(SeatView(f.state, f.game.window(), news, 3), [] { return 0.5; });
  EXPECT_EQ(home.controls, std::vector<int>{ctl::arm(1)}); // the footman
  EXPECT_FALSE(home.final);
  f.game.click(ctl::arm(1));
  const OpponentClicks summon =
      hard.decide(SeatView(f.state, f.game.window(), news, 3), [] { return 0.5; });
  EXPECT_EQ(summon.controls, std::vector<int>{ctl::spell(2)});
  f.game.click(ctl::spell(2));
  EXPECT_EQ(f.state.heroArmy[3], "0713060606");
  EXPECT_EQ(f.state.baseArmy[3], "0100000000");
}

// What a new hard opponent at `seat` clicks first, the log having told it nothing.
OpponentClicks hardFirstClicks(const GameFixture &f, int seat) {
  const LogDigest news;
  return ComputerOpponent(OpponentLevel::hard)
      .decide(SeatView(f.state, f.game.window(), news, seat), [] { return 0.5; });
}

TEST(HardOpponentTest, ScrollsToARivalOffTheScreenToCastOnHim) {
  // the hard zombie at home with his pyro ready; the hunstress's base lies in ruins, so that the
  // pyro puts her out wherever she stands: beside him, far east, or in the map's far corner. His
  // seat is a human's here, so that the test makes the opponent's clicks itself
  const std::array<Cell, 3> rivalCells = {{{12, 7}, {45, 12}, {47, 26}}};
  for (const Cell rival : rivalCells) {
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.state.shownMap = f.state.worldMap;
    f.state.milk[0] = 0; // no order to place first
    f.state.baseArmy[0] = "0000000000";
    f.state.heroArmy[0] = "0700000000";
    f.state.buildings[0] = "000040";
    f.state.xp[0] = 80; // level 5: every icon
    f.state.mana[0] = 30;
    for (MapRows *map : {&f.state.worldMap, &f.state.shownMap}) {
      setCell(*map, f.state.baseX[2], f.state.baseY[2], twoDigitCode(tile::ruins));
    }
    f.placeHero(2, rival.x, rival.y);
    // the other two away from their bases, where the pyro would put them out too
    f.placeHero(1, 30, 3);
    f.placeHero(3, 30, 23);
    f.game.rules().panel.showHero();
    ASSERT_TRUE(f.visible(ctl::spell(2)));
    const bool onScreen = f.visible(ctl::hero(2));
    const OpponentClicks clicks = hardFirstClicks(f, 0);
    ASSERT_GE(clicks.controls.size(), 2U) << rival;
    const std::vector<int> cast(clicks.controls.end() - 2, clicks.controls.end());
    EXPECT_EQ(cast, (std::vector<int>{ctl::spell(2), ctl::hero(2)})) << rival;
    EXPECT_EQ(clicks.controls.size() == 2, onScreen) << rival << ": arrows only when needed";
    for (const int control : clicks.controls) {
      f.game.click(control);
    }
    EXPECT_EQ(f.state.hp[2], 0) << rival;
    EXPECT_EQ(cellValue(f.state.worldMap, rival.x, rival.y), tile::ruins) << rival; // scorched
    EXPECT_EQ(f.state.mana[0], 0) << rival;
  }
}

TEST(HardOpponentTest, ScrollsToAnExploredMountainOffTheScreenForASpirit) {
  // the hard giant at home, his mountain spirit ready; the explored map's only mountain lies in
  // the view, far west, or in the map's far corner
  const std::array<Cell, 3> mountains = {{{36, 18}, {2, 3}, {0, 0}}};
  for (const Cell mountain : mountains) {
    GameFixture f;
    ASSERT_EQ(f.start(TestMap().set(mountain.x, mountain.y, "15")), "");
    f.state.curPlayer = 3;
    f.state.shownMap = f.state.worldMap;
    f.state.milk[3] = 0; // no order to place, no golem
    f.state.baseArmy[3] = "0000000000";
    f.state.heroArmy[3] = "0700000000";
    f.state.buildings[3] = "000040";
    f.state.xp[3] = 25; // level 3: the spirit's icon
    f.state.mana[3] = 25;
    f.game.rules().panel.showHero();
    ASSERT_TRUE(f.visible(ctl::spell(1)));
    const OpponentClicks clicks = hardFirstClicks(f, 3);
    ASSERT_GE(clicks.controls.size(), 2U) << mountain;
    EXPECT_EQ(*(clicks.controls.end() - 2), ctl::spell(1)) << mountain;
    for (const int control : clicks.controls) {
      f.game.click(control);
    }
    EXPECT_EQ(cellValue(f.state.worldMap, mountain.x, mountain.y), tile::grass) << mountain;
    EXPECT_EQ(f.state.heroArmy[3], "0708000000") << mountain;
  }
}

TEST(HardOpponentTest, TurnsImmortalForAHeroSheCannotBeatWithinHerMoves) {
  // the hard hunstress away from home with the keeper (attack 18 at level 5) and her immortality
  // ready; the northlander's hero, last seen fighting with the told strength, stands some cells
  // away. Immortal she attacks with 18 against nothing, and a hero of 18 hit points or fewer falls
  struct Case {
    int told;   // the rival's strength in his last fight
    int hp;     // his hit points then
    Cell rival; // where he stands
    bool immortal;
  };
  const std::array<Case, 5> cases = {{
      {40, 15, {24, 10}, true},  // stronger, within her moves, falls to one blow
      {40, 30, {24, 10}, false}, // stronger, but outlives the blow
      {40, 15, {34, 10}, false}, // stronger, beyond her moves
      {10, 15, {24, 10}, false}, // weaker: she beats him as she is
      {-1, 40, {24, 10}, false}, // never seen fighting: taken as weak
  }};
  for (const Case &c : cases) {
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.state.curPlayer = 2;
    f.state.shownMap = f.state.worldMap;
    f.placeHero(2, 20, 10);
    f.state.milk[2] = 0; // no order to place, no ghost
    f.state.baseArmy[2] = "0000000000";
    f.state.heroArmy[2] = "0700000000";
    f.state.buildings[2] = "000040";
    f.state.xp[2] = 80; // level 5: every icon
    f.state.mana[2] = 30;
    f.placeHero(1, c.rival.x, c.rival.y);
    f.game.rules().panel.showHero();
    ASSERT_TRUE(f.visible(ctl::spell(2)));
    GameLog rivalNews;
    if (c.told >= 0) {
      rivalNews.add(EventKind::fight, 1, -1,
                    "Bo fought a goblin (attack " + std::to_string(c.told) +
                        " against 10) and won: Hp " + std::to_string(c.hp) + ", experience 0.");
    }
    LogDigest news;
    news.readNew(rivalNews);
    const OpponentClicks clicks =
        ComputerOpponent(OpponentLevel::hard)
            .decide(SeatView(f.state, f.game.window(), news, 2), [] { return 0.5; });
    EXPECT_EQ(clicks.controls == std::vector<int>{ctl::spell(2)}, c.immortal)
        << "told " << c.told << ", hp " << c.hp << ", at " << c.rival;
  }
}

TEST(OpponentOrderTest, EachLevelAndClassOrdersItsBuildingsAndUnitsInItsOwnTurn) {
  // the seat's base with milk enough for any order; -1 for no order at all. The log may have told
  // of a rival's fight, with the attack he showed (0 for none): as strong as the seat's hero or
  // not (the hero with the keeper alone attacks with 10 at level 1).
  struct Case {
    int seat;
    OpponentLevel level;
    const char *buildings;
    const char *baseArmy;
    int xp;
    int rivalToldAttack;
    int order;
  };
  constexpr int eliteFootmanOrder = 6;
  constexpr int strong = 12;
  constexpr int weak = 5;
  const std::array<Case, 17> cases = {{
      // the hard northlander's vikings take the bases: they come before his spells
      {1, OpponentLevel::hard, "123000", "0700000000", 0, 0, classUnitOrder},
      {1, OpponentLevel::hard, "123000", "0704040404", 0, 0, orderOf(Building::planetarium)},
      {1, OpponentLevel::normal, "123000", "0704040404", 0, 0, -1},
      {1, OpponentLevel::normal, "120000", "0700000000", 0, 0, orderOf(Building::betterBarracks)},
      // the hard zombie's summons come before his trained units, the hard hunstress's after hers
      // until she has level 3, which her ghosts need
      {0, OpponentLevel::hard, "120000", "0700000000", 0, 0, orderOf(Building::planetarium)},
      {0, OpponentLevel::normal, "123000", "0700000000", 0, 0, orderOf(Building::planetarium)},
      {2, OpponentLevel::hard, "120000", "0700000000", 0, 0, orderOf(Building::betterBarracks)},
      {2, OpponentLevel::hard, "120000", "0700000000", 25, 0, orderOf(Building::planetarium)},
      {2, OpponentLevel::hard, "123000", "0700000000", 0, 0, eliteFootmanOrder},
      {2, OpponentLevel::hard, "123000", "0702020000", 0, 0, orderOf(Building::planetarium)},
      // the hard giant builds the planetarium first; once the log tells of any rival's fight,
      // the cannon before it; and once a rival has caught up with him, one giant before it
      {3, OpponentLevel::hard, "120000", "0700000000", 0, 0, orderOf(Building::planetarium)},
      {3, OpponentLevel::hard, "120000", "0700000000", 0, weak, orderOf(Building::cannon)},
      {3, OpponentLevel::normal, "120000", "0700000000", 0, weak,
       orderOf(Building::betterBarracks)},
      {3, OpponentLevel::hard, "120600", "0700000000", 0, weak, orderOf(Building::planetarium)},
      {3, OpponentLevel::hard, "120600", "0700000000", 0, strong,
       orderOf(Building::betterBarracks)},
      {3, OpponentLevel::hard, "123600", "0700000000", 0, strong, classUnitOrder},
      {3, OpponentLevel::hard, "123600", "0706000000", 0, strong, orderOf(Building::planetarium)},
  }};
  for (const Case &c : cases) {
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.state.curPlayer = c.seat;
    f.state.milk[c.seat] = 100;
    f.state.buildings[c.seat] = c.buildings;
    f.state.baseArmy[c.seat] = c.baseArmy;
    f.state.heroArmy[c.seat] = "0700000000";
    f.state.xp[c.seat] = static_cast<std::int16_t>(c.xp);
    f.game.rules().panel.showHero();
    LogDigest news;
    if (c.rivalToldAttack > 0) {
      GameLog log;
      log.add(EventKind::fight, 1, -1,
              "Bo fought a white rabbit (attack " + std::to_string(c.rivalToldAttack) +
                  " against 2) and won: Hp 40, experience 1.");
      news.readNew(log);
    }
    ComputerOpponent opponent(c.level);
    const OpponentClicks clicks =
        opponent.decide(SeatView(f.state, f.game.window(), news, c.seat), [] { return 0.5; });
    int ordered = -1;
    for (int order = 0; order <= classUnitOrder; ++order) {
      if (std::ranges::count(clicks.controls, ctl::upgradebtn(order)) > 0) {
        ordered = order;
      }
    }
    EXPECT_EQ(ordered, c.order) << "seat " << c.seat << " hard " << (c.level == OpponentLevel::hard)
                                << " buildings " << c.buildings << " base army " << c.baseArmy
                                << " rival's told attack " << c.rivalToldAttack;
  }
}

TEST(OpponentTurnTest, AnOpponentSeatIsTheComputersForTheTurnButNotTheScripts) {
  GameState state;
  state.playerKind = {"Computer", normalOpponentKind, hardOpponentKind, "computer (hard)"};
  EXPECT_TRUE(isComputerSeat(state, 0));
  EXPECT_FALSE(isComputerSeat(state, 1));
  EXPECT_FALSE(isComputerSeat(state, 2));
  for (const int seat : {0, 1, 2}) {
    EXPECT_TRUE(isPlayedByComputer(state, seat)) << seat;
  }
  EXPECT_FALSE(isPlayedByComputer(state, 3)); // only the exact texts
}

} // namespace
} // namespace udderfall
