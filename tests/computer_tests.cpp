/*
 * Tests the computer player through a GameFixture whose seats are all or partly set to "Computer".
 * Each test starts a game, then either runs the fixture clock so the ai timer drives the turns, or
 * sets aiStep to choose the round's action and calls aiTick once directly. Random draws come from
 * platform.randoms, taken in order, and drawFor turns a wanted offset into the draw that yields
 * it. Results are read back from the shared state: destinations, armies, buildings, the current
 * seat and which timers run.
 */
#include "game_fixture.h"

#include <gtest/gtest.h>

namespace udderfall {
namespace {

using namespace testing;

// The uniform number that makes the offset d (from -3 to 3).
double drawFor(int d) {
  // The middle of the band that holds offset d, where 0 to 1 is cut into seven equal bands for -3
  // to 3. For example, d = 0 gives 3.5 / 7 = 0.5 and d = -3 gives 0.5 / 7, so the draw sits well
  // inside its band.
  return (d + 3 + 0.5) / 7.0;
}

// A new game in which every seat is the computer's.
std::string startComputers(GameFixture &f, const TestMap &map = TestMap()) {
  // All four seats, so each turn passes from one computer seat to the next without waiting for a
  // human.
  f.state.playerKind.fill("Computer");
  return f.start(map);
}

TEST(ComputerPlayerTest, TheFirstRoundOrdersTheMilkMillTakesTheKeeperAndSeeksACow) {
  GameFixture f;
  // The empty string from start means the game began. Both set cells lie within two cells of seat
  // 0's start, and the later one in row order is expected to win.
  ASSERT_EQ(startComputers(f, TestMap().set(11, 7, "25").set(12, 8, "37")), "");
  ASSERT_TRUE(f.running(TimerId::ai));
  // Runs the fixture clock long enough for the computer's first step of the first round.
  f.wait(610);
  EXPECT_EQ(f.state.baseOrder[0], 0);
  EXPECT_EQ(f.state.milk[0], 10);
  // The base's keeper is moved into the hero's army, and the base's army is left empty.
  EXPECT_EQ(f.state.heroArmy[0], "0700000000");
  EXPECT_EQ(f.state.baseArmy[0], "0000000000");
  EXPECT_EQ(f.state.aiStepDone, 1);
  EXPECT_FALSE(f.visible(ctl::baz1));     // the panel closed again
  // The later of the two cells, (12, 8), is chosen over (11, 7).
  EXPECT_EQ(destOf(f, 0), (Cell{12, 8})); // the last cow in row order within two cells
  EXPECT_TRUE(f.running(TimerId::moveTimer));
  EXPECT_FALSE(f.control(ctl::btn3).enabled);
  EXPECT_FALSE(f.visible(ctl::msgl)); // no messages for the computer
}

TEST(ComputerPlayerTest, AHeroOnItsDestinationEndsTheTurnInTheSameTick) {
  GameFixture f;
  // Two zero offsets make the drawn target the hero's own cell.
  f.platform.randoms = {drawFor(0), drawFor(0)};
  ASSERT_EQ(startComputers(f), "");
  f.state.aiStep = 3; // roaming
  f.game.rules().computer.aiTick();
  // Reaching the destination passes the turn within this one aiTick, so seat 1 is already current.
  EXPECT_EQ(f.state.curPlayer, 1);
  EXPECT_TRUE(f.running(TimerId::ai)); // the next computer seat's turn
  EXPECT_FALSE(f.control(ctl::btn3).enabled);
}

TEST(ComputerPlayerTest, RoamingNeverLeavesTheMap) {
  GameFixture f;
  // -3 from column 0 is off the map: drawn again
  f.platform.randoms = {drawFor(-3), drawFor(2), drawFor(1), drawFor(-1)};
  ASSERT_EQ(startComputers(f, TestMap().start(0, 0, 10)), "");
  f.state.aiStep = 3;
  f.game.rules().computer.aiTick();
  // The first pair (-3, 2) would put the target at column -3, so the whole pair is drawn again.
  // The second pair (1, -1) gives (0 + 1, 10 - 1) = (1, 9), and all four draws are used up.
  EXPECT_EQ(destOf(f, 0), (Cell{1, 9}));
  // The target is away from the hero, so the turn goes on while he walks.
  EXPECT_EQ(f.state.curPlayer, 0);
  EXPECT_TRUE(f.platform.randoms.empty());
}

TEST(ComputerPlayerTest, ASourceThatNeverLandsOnTheMapLeavesTheHeroWhereHeStands) {
  GameFixture f;
  // afterRandoms is the value returned once the queue is empty, so every draw here is -3 and every
  // target from (0, 0) falls off the map.
  f.platform.afterRandoms = drawFor(-3); // from the corner, always off the map
  ASSERT_EQ(startComputers(f, TestMap().start(0, 0, 0)), "");
  f.state.aiStep = 3;
  f.game.rules().computer.aiTick();
  // The redrawing gives up after a bounded number of tries instead of looping forever.
  EXPECT_LE(f.platform.draws, 1000);
  EXPECT_EQ(f.state.curPlayer, 1) << "standing on his destination, he ended his turn";
  EXPECT_EQ(destOf(f, 0), (Cell{0, 0}));
  EXPECT_EQ(heroAt(f, 0), (Cell{0, 0}));
}

TEST(ComputerPlayerTest, RoamingPrefersPreyToCowsToRoadsToTheDrawnTarget) {
  // Each case puts tiles around a hero starting at (20, 10) with the draws (2, 1). With no tile
  // chosen, his destination is the drawn target (22, 11).
  const struct {
    const char *what;
    int seat;
    std::vector<std::pair<Cell, const char *>> around; // cells round the hero at (20, 10)
    Cell dest;
  } cases[] = {
      {"the drawn target", 0, {}, {22, 11}},
      {"a bridge diagonally", 0, {{{21, 11}, "35"}}, {21, 11}},
      {"a bridge straight on does not count", 0, {{{21, 10}, "35"}}, {22, 11}},
      {"a rabbit beats a bridge", 0, {{{19, 9}, "32"}, {{21, 11}, "36"}}, {19, 9}},
      {"a rabbit straight on counts", 0, {{{20, 9}, "32"}, {{21, 11}, "42"}}, {20, 9}},
      {"a web is prey", 0, {{{21, 9}, "34"}, {{19, 11}, "25"}}, {21, 9}},
      {"a free cow for seat 0", 0, {{{19, 11}, "25"}, {{21, 11}, "43"}}, {19, 11}},
      {"seat 2 takes seat 1's cows", 2, {{{19, 11}, "27"}, {{21, 9}, "25"}}, {19, 11}},
      {"the last in row order", 0, {{{19, 9}, "24"}, {{21, 11}, "31"}}, {21, 11}},
  };
  for (const auto &c : cases) {
    GameFixture f;
    f.platform.randoms = {drawFor(2), drawFor(1)};
    TestMap map;
    map.start(c.seat, 20, 10);
    for (const auto &[cell, code] : c.around) {
      map.set(cell.x, cell.y, code);
    }
    ASSERT_EQ(startComputers(f, map), "");
    // aiTick plays the current seat, so the seat under test is made current before the tick.
    f.state.curPlayer = static_cast<std::int16_t>(c.seat);
    f.state.aiStep = 3;
    f.game.rules().computer.aiTick();
    EXPECT_EQ(destOf(f, c.seat), c.dest) << c.what;
  }
}

TEST(ComputerPlayerTest, RoamingAtHomeUnloadsTheBaseIntoTheArmy) {
  GameFixture f;
  // Offsets of 1 keep the hero off his destination, so this tick only does the home round's work.
  f.platform.randoms = {drawFor(1), drawFor(1)};
  ASSERT_EQ(startComputers(f), "");
  // Each army is five two-character slots.
  f.state.baseArmy[0] = "0701020000";
  f.state.heroArmy[0] = "0300000000";
  f.state.aiStep = 4;
  f.game.rules().computer.aiTick();
  // The hero keeps "03" in his first slot, and the base's 07, 01 and 02 fill the next free slots
  // in order.
  EXPECT_EQ(f.state.heroArmy[0], "0307010200");
  EXPECT_EQ(f.state.baseArmy[0], "0000000000");
}

TEST(ComputerPlayerTest, ADeadHeroWalksHomeAndWithItsBaseInRuinsEndsTheTurn) {
  GameFixture f;
  // Only seat 0 is a computer, so no other computer turn runs between the two ticks.
  f.state.playerKind = {"Computer", "Human", "Human", "Human"};
  ASSERT_EQ(f.start(), "");
  f.placeHero(0, 14, 9);
  f.state.hp[0] = 0;
  f.state.heroLook[0] = lookDead;
  // A dead hero heads home whatever aiStep says.
  f.state.aiStep = 12; // whatever the round
  f.game.rules().computer.aiTick();
  // Seat 0's base at (10, 6) becomes the destination.
  EXPECT_EQ(destOf(f, 0), (Cell{10, 6}));
  EXPECT_EQ(f.state.curPlayer, 0);
  // 99 in baseOrder shows that nothing was ordered this round.
  EXPECT_EQ(f.state.baseOrder[0], 99); // the round's own action is not done

  // Replaces the base cell with the ruin code. The next tick then ends the turn instead of walking
  // on.
  setCell(f.state.worldMap, 10, 6, "33");
  f.game.rules().computer.aiTick();
  EXPECT_EQ(f.state.curPlayer, 1);
}

TEST(ComputerPlayerTest, ADeadHeroAlreadyAtHomeIsRevivedThere) {
  // killed on his own base (or burnt there by a pyro), he begins his turn at home
  GameFixture f;
  f.state.playerKind = {"Human", "Computer", "Human", "Human"};
  ASSERT_EQ(f.start(), "");
  f.state.hp[1] = 0;
  f.state.mana[1] = 0;
  // Passing the turn to seat 1 with no hit points leaves that hero looking dead at his own base.
  f.game.rules().turns.endTurn();
  ASSERT_EQ(f.state.heroLook[1], lookDead);
  // The computer's first step then finds him at home and restores 40 hit points, 30 mana, the
  // normal look and his picture.
  f.wait(610);
  EXPECT_EQ(f.state.hp[1], 40);
  EXPECT_EQ(f.state.mana[1], 30);
  EXPECT_EQ(f.state.heroLook[1], lookNormal);
  EXPECT_EQ(f.control(ctl::hero(1)).picture, (PictureRef{PictureTable::heroP2, 1}));
  EXPECT_EQ(f.state.curPlayer, 2); // standing on his destination, he ends the turn
}

TEST(ComputerPlayerTest, ARoundWithoutMovementEndsTheTurnAtItsFirstTick) {
  GameFixture f;
  ASSERT_EQ(startComputers(f), "");
  f.state.aiStep = 11;
  // These armies should change in this round even though the hero does not move.
  f.state.baseArmy[0] = "0100000000";
  // destX is set away from the hero, yet the turn ends at once, because this round does not walk.
  f.state.destX[0] = 30; // a destination it would never reach
  f.game.rules().computer.aiTick();
  EXPECT_EQ(f.state.heroArmy[0], "0100000000");
  EXPECT_EQ(f.state.curPlayer, 1);
}

TEST(ComputerPlayerTest, AFrozenComputerHeroStillSetsOut) {
  GameFixture f;
  ASSERT_EQ(startComputers(f), "");
  // A hero look of 0 stands for frozen in this test, and it does not stop the computer from
  // choosing a destination.
  f.state.heroLook[0] = 0;
  f.state.aiStep = 9;
  f.placeHero(0, 13, 6);
  f.game.rules().computer.aiTick();
  EXPECT_EQ(destOf(f, 0), (Cell{10, 6}));
  EXPECT_TRUE(f.running(TimerId::moveTimer));
}

TEST(ComputerPlayerTest, FourComputersPlayRoundAfterRoundOnTheClock) {
  GameFixture f;
  ASSERT_EQ(startComputers(f), "");
  for (int i = 0; i < 400; ++i) {
    // 37 and 100 have no common factor, so the first 100 draws take each value 0.00 to 0.99 once,
    // and the pattern then repeats four times.
    f.platform.randoms.push_back((i * 37 % 100) / 100.0);
  }
  f.wait(120'000);
  // After 120,000 on the clock the four computers must have moved past the early rounds but not
  // beyond round 21.
  EXPECT_GT(f.state.aiStep, 5);
  EXPECT_LE(f.state.aiStep, 21);
  for (int seat = 0; seat < seatCount; ++seat) {
    // Building slot 0 set to '1' shows that each seat built its milk mill in the first round.
    EXPECT_EQ(f.state.buildings[seat][0], '1') << seat; // the milk mill of the first round
  }
  EXPECT_FALSE(f.visible(ctl::msgl));
}

} // namespace
} // namespace udderfall
