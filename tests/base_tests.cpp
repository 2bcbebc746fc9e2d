// The base panel, orders, trained units and the moving of units between hero and base.
#include "game_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace udderfall {
namespace {

using testing::GameFixture;
using testing::TestMap;

// Ends turns until the given seat's turn has begun.
void playUntilTurnOf(GameFixture &f, int seat) {
  // The do-while ends at least one turn before it checks, so for the seat that already has the
  // turn it plays a whole round back to it; the order tests use this to let exactly one more of
  // seat 0's turns begin.
  do {
    f.game.rules().turns.endTurn();
  } while (f.state.curPlayer != seat);
}

// Unit pictures are looked up in the armP table by unit code: in these tests code 0 is what an
// empty army slot shows, and 7 is the keeper a new game's base starts with.
PictureRef unitPicture(int code) {
  return {PictureTable::armP, code};
}

// Which of upgradebtn(0..7) are enabled, as "1" and "0".
std::string enabledOrderButtons(const GameFixture &f) {
  std::string enabled;
  for (int i = 0; i < 8; ++i) {
    enabled += f.control(ctl::upgradebtn(i)).enabled ? '1' : '0';
  }
  return enabled;
}

// Which building drawings show: milk mill, barracks, better barracks, cannon, planetarium.
std::string shownBuildings(const GameFixture &f) {
  std::string shown;
  // The ids are listed in building order rather than id order, so each character lines up with the
  // counter at the same place in the buildings string.
  for (const int id : {ctl::baz4, ctl::baz7, ctl::baz6, ctl::baz5, ctl::baz3}) {
    shown += f.visible(id) ? '1' : '0';
  }
  return shown;
}

// ---------------------------------------------------------------------------------------------
// Orders

struct OrderCase {
  // seat has the turn when the order is placed; order is the index of the upgradebtn that places
  // it, 0 to 4 for buildings and 5 to 7 for units; buildings is the six-counter string set before
  // the panel opens; line is the expected baz10 caption afterwards.
  int seat;
  int order;
  const char *buildings;
  int cost;
  const char *line;
  const char *buildingsAfter;
};

const std::vector<OrderCase> &orderCases() {
  // The moves in line come from the counters: the cannon needs 6 moves, but with "120400" its
  // counter already holds 4, so 2 are left. A unit order clears the sixth counter, so "120001" and
  // "123002" become "120000" and "123000", while building orders leave the string as it was.
  static const std::vector<OrderCase> cases = {
      {0, 0, "000000", 10, "building milk mill... (1 moves left)", "000000"},
      {0, 1, "100000", 15, "building barracks... (2 moves left)", "100000"},
      {0, 2, "120000", 20, "building better barracks... (3 moves left)", "120000"},
      {0, 3, "120000", 35, "building cannon... (6 moves left)", "120000"},
      {0, 3, "120400", 35, "building cannon... (2 moves left)", "120400"},
      {0, 4, "100000", 20, "building planetarium... (4 moves left)", "100000"},
      {0, 5, "120000", 10, "training footman... (2 moves left)", "120000"},
      {0, 5, "120001", 10, "training footman... (2 moves left)", "120000"},
      {0, 6, "123002", 12, "training elite footman... (3 moves left)", "123000"},
      {0, 7, "123000", 5, "training zombie... (1 moves left)", "123000"},
      {1, 7, "123000", 10, "training northlander... (3 moves left)", "123000"},
      {2, 7, "123000", 10, "training hunstress... (2 moves left)", "123000"},
      {3, 7, "123005", 50, "training giant... (6 moves left)", "123000"},
  };
  return cases;
}

std::ostream &operator<<(std::ostream &out, const OrderCase &c) {
  return out << "seat " << c.seat << ", order " << c.order << ", buildings " << c.buildings;
}

// A game in which the seat's turn has begun, its base panel open.
void openBaseOf(GameFixture &f, int seat, const std::string &buildings) {
  // start returns an empty string when the game begins, and seat 0 holds the first turn, so only
  // other seats need turns played. The counters are written after the turn has begun, so
  // turn-start work cannot change them before showBase draws from them.
  ASSERT_EQ(f.start(), "");
  if (seat != 0) {
    playUntilTurnOf(f, seat);
  }
  f.state.buildings[seat] = buildings;
  f.game.rules().economy.showBase();
  ASSERT_EQ(f.caption(ctl::Label1), "Your base");
}

TEST(PlacingOrders, WithExactlyTheCostTheOrderIsPlacedForOneMove) {
  for (const OrderCase &c : orderCases()) {
    SCOPED_TRACE(::testing::Message() << c);
    GameFixture f;
    openBaseOf(f, c.seat, c.buildings);
    // Milk is stored as std::int16_t, hence the cast; a balance equal to the cost must be enough.
    f.state.milk[c.seat] = static_cast<std::int16_t>(c.cost);

    f.game.rules().economy.placeOrder(c.order);

    EXPECT_EQ(f.state.milk[c.seat], 0);
    EXPECT_EQ(f.caption(ctl::Label3), "Milk: 0");
    // A turn starts with 10 moves, and placing an order spends exactly one.
    EXPECT_EQ(f.state.movesLeft, 9);
    EXPECT_EQ(f.state.baseOrder[c.seat], c.order);
    EXPECT_EQ(f.state.buildings[c.seat], c.buildingsAfter);
    EXPECT_EQ(f.caption(ctl::baz10), c.line);
    EXPECT_EQ(f.caption(ctl::btn3), "End Turn (10/10)") << "shown at the next refresh";
    EXPECT_FALSE(f.visible(ctl::msgl));
    EXPECT_EQ(f.caption(ctl::Label1), "Your base") << "the panel stays open";
  }
}

TEST(PlacingOrders, OneMilkShortShowsNeedMoreMilkAndChangesNothing) {
  for (const OrderCase &c : orderCases()) {
    SCOPED_TRACE(::testing::Message() << c);
    GameFixture f;
    openBaseOf(f, c.seat, c.buildings);
    f.state.milk[c.seat] = static_cast<std::int16_t>(c.cost - 1);
    // GameState is copied whole, so the later == shows that nothing changed, milk and moves
    // included.
    const GameState before = f.state;

    f.game.rules().economy.placeOrder(c.order);

    EXPECT_TRUE(f.visible(ctl::msgl));
    EXPECT_EQ(f.caption(ctl::msgl), "Need more milk!");
    EXPECT_TRUE(f.state == before);
    EXPECT_FALSE(f.visible(ctl::baz1)) << "the message closes the panel";
  }
}

TEST(PlacingOrders, WithoutMovesNothingHappensNotEvenAMessage) {
  // With 0 milk and no moves, no "Need more milk!" appears, so moves are checked before milk.
  for (const int milk : {0, 100}) {
    SCOPED_TRACE(::testing::Message() << "milk " << milk);
    GameFixture f;
    openBaseOf(f, 0, "000000");
    f.state.movesLeft = 0;
    f.state.milk[0] = static_cast<std::int16_t>(milk);
    const GameState before = f.state;
    const std::string line = f.caption(ctl::baz10);
    f.game.rules().economy.placeOrder(0);
    EXPECT_TRUE(f.state == before);
    EXPECT_FALSE(f.visible(ctl::msgl));
    EXPECT_EQ(f.caption(ctl::baz10), line);
  }
}

TEST(PlacingOrders, TheOrderLineSaysMovesLeftButTheReopenedPanelSaysMovesleft) {
  GameFixture f;
  openBaseOf(f, 0, "100000");
  f.game.rules().economy.placeOrder(1);
  EXPECT_EQ(f.caption(ctl::baz10), "building barracks... (2 moves left)");
  // showBase writes the order line itself instead of keeping placeOrder's caption, and its wording
  // runs "movesleft" together.
  f.game.rules().economy.showBase();
  EXPECT_EQ(f.caption(ctl::baz10), "building barracks... (2 movesleft)");
}

TEST(PlacingOrders, AnInterruptedBuildingKeepsItsProgress) {
  GameFixture f;
  openBaseOf(f, 0, "100000");
  // Trace: the barracks cost 15 and take 2 moves. After one round its counter is 1 and the order
  // still stands. The planetarium (20) replaces it without resetting that 1, and its own counter
  // reaches 1. Ordering the barracks again charges the full 15 once more but needs only 2 - 1 = 1
  // move, after which the order is cleared, leaving 100 - 50 = 50 milk.
  f.state.milk[0] = 100;
  f.game.rules().economy.placeOrder(1); // barracks, two turns
  playUntilTurnOf(f, 0);
  ASSERT_EQ(f.state.buildings[0], "110000");
  ASSERT_EQ(f.state.baseOrder[0], 1);

  f.game.rules().economy.showBase();
  f.game.rules().economy.placeOrder(4); // the planetarium takes over
  EXPECT_EQ(f.state.buildings[0], "110000");
  playUntilTurnOf(f, 0);
  EXPECT_EQ(f.state.buildings[0], "110010");

  f.game.rules().economy.showBase();
  f.game.rules().economy.placeOrder(1); // the barracks again: one turn to go
  EXPECT_EQ(f.caption(ctl::baz10), "building barracks... (1 moves left)");
  playUntilTurnOf(f, 0);
  EXPECT_EQ(f.state.buildings[0], "120010");
  EXPECT_EQ(f.state.baseOrder[0], noOrder);
  EXPECT_EQ(f.state.orderMovesLeft, 0);
  EXPECT_EQ(f.state.milk[0], 100 - 15 - 20 - 15);
}

TEST(PlacingOrders, AFootmanOrderedAgainStartsFromTheBeginning) {
  GameFixture f;
  openBaseOf(f, 0, "120000");
  f.state.milk[0] = 30;
  f.game.rules().economy.placeOrder(5);
  f.game.rules().economy.placeOrder(5);
  // Each placing charges 10 milk and one move (30 to 10, 10 to 8), and the second does not add to
  // the order line's moves.
  EXPECT_EQ(f.state.milk[0], 10);
  EXPECT_EQ(f.state.movesLeft, 8);
  EXPECT_EQ(f.caption(ctl::baz10), "training footman... (2 moves left)");

  playUntilTurnOf(f, 0);
  ASSERT_EQ(f.state.buildings[0], "120001");
  f.game.rules().economy.showBase();
  f.game.rules().economy.placeOrder(5); // the half-trained footman is given up
  EXPECT_EQ(f.state.buildings[0], "120000");
  playUntilTurnOf(f, 0);
  // Restarted from 0, the footman needs two more turns. After the first, the army is unchanged and
  // one training move remains. After the second, the footman, code 01, fills slot 1 behind the
  // keeper.
  EXPECT_EQ(f.state.baseArmy[0], "0700000000");
  EXPECT_EQ(f.state.orderMovesLeft, 1);
  playUntilTurnOf(f, 0);
  EXPECT_EQ(f.state.baseArmy[0], "0701000000");
  EXPECT_EQ(f.state.baseOrder[0], noOrder);
}

TEST(TrainedUnits, GoIntoTheFirstEmptyBaseSlotOrAreLostWhenTheArmyIsFull) {
  // A unit finishes when its counter reaches its training moves, one more than the counter given
  // here: footman 2, elite footman 3, zombie 1, northlander 3, hunstress 2, giant 6, the same
  // moves the order lines tell.
  struct Case {
    int seat;
    int order;
    char counter; // the training counter before the seat's turn begins
    const char *army;
    const char *armyAfter;
  };
  // Base armies are five two-digit slots. "0701000100" takes the new footman into slot 2, its
  // first "00". "0701010101" has no empty slot, so the unit is lost, yet the order and counter are
  // still cleared. Units appear as footman 01, elite footman 02, and 03 to 06 for the seats' class
  // units.
  const std::vector<Case> cases = {
      {0, 5, '1', "0700000000", "0701000000"}, {0, 5, '1', "0701000100", "0701010100"},
      {0, 5, '1', "0701010101", "0701010101"}, {0, 6, '2', "0000000000", "0200000000"},
      {0, 7, '0', "0700000000", "0703000000"}, {1, 7, '2', "0700000000", "0704000000"},
      {2, 7, '1', "0700000000", "0705000000"}, {3, 7, '5', "0700000000", "0706000000"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "seat " << c.seat << ", order " << c.order << ", army " << c.army);
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.state.buildings[c.seat] = std::string("12300") + c.counter;
    f.state.baseOrder[c.seat] = static_cast<std::int16_t>(c.order);
    f.state.baseArmy[c.seat] = c.army;
    // For seat 0 this plays a whole round; for the other seats it stops as their turn begins,
    // which is when the trained unit is added.
    playUntilTurnOf(f, c.seat);
    EXPECT_EQ(f.state.baseArmy[c.seat], c.armyAfter);
    EXPECT_EQ(f.state.baseOrder[c.seat], noOrder);
    EXPECT_EQ(f.state.buildings[c.seat], "123000");
    EXPECT_EQ(f.state.orderMovesLeft, 0);
    EXPECT_EQ(f.state.heroArmy[c.seat], "0000000000") << "units are trained for the base";
  }
}

// ---------------------------------------------------------------------------------------------
// The base panel

TEST(BasePanel, EnablesTheOrderButtonsAndDrawsTheBuildingsThatStand) {
  struct Case {
    const char *buildings;
    const char *enabled; // upgradebtn(0..7)
    const char *drawn;   // milk mill, barracks, better barracks, cannon, planetarium
  };
  // A building is drawn only once its counter is full: milk mill 1, barracks 2, better barracks 3,
  // cannon 6, planetarium 4. So "110000" draws no barracks and "120033" no planetarium. Finished
  // buildings turn their buttons off: with "120000" buttons 0 and 1 are off and 2 to 5 are on,
  // while "123640" leaves only the three unit buttons.
  const std::vector<Case> cases = {
      {"000000", "10000000", "00000"}, {"100000", "01001000", "10000"},
      {"110000", "01001000", "10000"}, {"120000", "00111100", "11000"},
      {"123000", "00011111", "11100"}, {"123640", "00000111", "11111"},
      {"100040", "01000000", "10001"}, {"003000", "11000011", "00100"},
      {"020000", "10110100", "01000"}, {"000600", "10000000", "00010"},
      {"120033", "00111100", "11000"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.buildings);
    GameFixture f;
    openBaseOf(f, 0, c.buildings);
    EXPECT_EQ(enabledOrderButtons(f), c.enabled);
    EXPECT_EQ(shownBuildings(f), c.drawn);
    for (int i = 0; i < 8; ++i) {
      EXPECT_TRUE(f.visible(ctl::upgradebtn(i))) << "upgradebtn(" << i << ")";
    }
    for (const int id : {ctl::baz1, ctl::baz2, ctl::baz8, ctl::baz9, ctl::baz10}) {
      EXPECT_TRUE(f.visible(id));
    }
    EXPECT_EQ(f.caption(ctl::Label2), "");
    // a new game's base keeps its keeper
    EXPECT_EQ(f.control(ctl::arm(0)).picture, unitPicture(7));
    for (int slot = 1; slot < 5; ++slot) {
      EXPECT_EQ(f.control(ctl::arm(slot)).picture, unitPicture(0));
    }
  }
  // opening the panel again starts from all buttons disabled
  GameFixture f;
  openBaseOf(f, 0, "123640");
  // The first open enabled buttons 5 to 7 and drew every building; with "100000" only buttons 1
  // and 4 and the milk mill drawing may remain.
  f.state.buildings[0] = "100000";
  f.game.rules().economy.showBase();
  EXPECT_EQ(enabledOrderButtons(f), "01001000");
  EXPECT_EQ(shownBuildings(f), "10000");
}

TEST(BasePanel, TellsTheRunningOrderAndTheClassUnit) {
  // For building orders the line is worked out from the counter and ignores orderMovesLeft: a milk
  // mill order with orderMovesLeft 7 still tells 1, and barracks at "110000" tell 2 - 1. Training
  // orders tell orderMovesLeft as it stands, so the giant at "123003" tells 4, not 6 - 3.
  struct Case {
    int seat;
    const char *buildings;
    int order;
    int orderMovesLeft;
    const char *line;
  };
  const std::vector<Case> cases = {
      {0, "110000", 1, 0, "building barracks... (1 movesleft)"},
      {0, "120400", 3, 0, "building cannon... (2 movesleft)"},
      {0, "000000", 0, 7, "building milk mill... (1 movesleft)"},
      // training orders tell the turns worked out when the turn began
      {1, "123000", 6, 2, "training elite footman... (2 movesleft)"},
      {3, "123003", 7, 4, "training giant... (4 movesleft)"},
      {2, "123000", noOrder, 3, ""},
  };
  const char *classes[] = {"zombie", "northlander", "hunstress", "giant"};
  for (const Case &c : cases) {
    SCOPED_TRACE(::testing::Message() << "seat " << c.seat << ", order " << c.order);
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    if (c.seat != 0) {
      playUntilTurnOf(f, c.seat);
    }
    // A stale line is set first, so the noOrder case shows that showBase empties baz10 rather than
    // leaving it.
    f.game.window().setCaption(ctl::baz10, "an old line");
    f.state.buildings[c.seat] = c.buildings;
    f.state.baseOrder[c.seat] = static_cast<std::int16_t>(c.order);
    f.state.orderMovesLeft = static_cast<std::int16_t>(c.orderMovesLeft);
    f.game.rules().economy.showBase();
    EXPECT_EQ(f.caption(ctl::baz10), c.line);
    // The last order button is each seat's class unit: picture code seat + 3 and a tooltip naming
    // that seat's entry in classes.
    EXPECT_EQ(f.control(ctl::upgradebtn(7)).picture, unitPicture(c.seat + 3));
    EXPECT_EQ(f.control(ctl::upgradebtn(7)).tooltip, std::string("Train ") + classes[c.seat]);
  }
}

TEST(BasePanel, CentresOnTheBaseWithinTheMapAndHidesDeadHeroes) {
  GameFixture f;
  // Seat 0's base is put at column 45, row 2; the scrolls move the view away first, so showBase
  // has to move it back.
  ASSERT_EQ(f.start(TestMap().start(0, 45, 2)), "");
  f.game.rules().view.scrollView(1);
  f.game.rules().view.scrollView(3);
  f.game.rules().view.scrollView(3);
  ASSERT_EQ(f.state.viewX, 31);
  ASSERT_EQ(f.state.viewY, 2);
  f.placeHero(0, 40, 5); // the hero is away from home
  f.placeHero(1, 44, 6);
  f.state.hp[1] = 0;
  f.placeHero(2, 30, 7); // two columns left of the view
  f.placeHero(3, 29, 7); // three
  for (const int spell : {0, 1, 2, 3}) {
    f.game.window().show(ctl::spell(spell));
  }

  f.game.rules().economy.showBase();

  EXPECT_EQ(f.state.viewX, 32) << "45 - 7, cut to 32";
  EXPECT_EQ(f.state.viewY, 2) << "a base in row 2 leaves the row of the view";
  EXPECT_TRUE(f.visible(ctl::hero(0)));
  EXPECT_FALSE(f.visible(ctl::hero(1))) << "the base view leaves dead heroes out";
  EXPECT_TRUE(f.visible(ctl::hero(2)));
  // Hero 2 stands two 32-pixel columns left of column 32, so its x is -64 and it still shows; hero
  // 3, one column further out, is hidden.
  EXPECT_EQ(f.control(ctl::hero(2)).x, -64);
  EXPECT_FALSE(f.visible(ctl::hero(3)));
  EXPECT_EQ(f.control(ctl::hero(0)).x, (40 - 32) * 32);
  // Heroes are drawn 15 pixels above their cell's top: (5 - 2) * 32 - 15 = 81.
  EXPECT_EQ(f.control(ctl::hero(0)).y, (5 - 2) * 32 - 15);
  for (const int spell : {0, 1, 2, 3}) {
    EXPECT_FALSE(f.visible(ctl::spell(spell)));
  }
  EXPECT_EQ(f.control(ctl::map(f.viewCell(45, 2))).picture, (PictureRef{PictureTable::pal1, 18}));
  // Opening the panel spends neither the turn's 10 moves nor the starting 20 milk.
  EXPECT_EQ(f.state.movesLeft, 10);
  EXPECT_EQ(f.state.milk[0], 20);
}

TEST(BasePanel, ADestroyedBaseCannotBeOpened) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  // Writing "33" over seat 0's base at (10, 6) leaves the same code a destroyed base gets in the
  // fight tests.
  f.put(10, 6, "33");
  f.game.rules().view.scrollView(3);
  const GameState before = f.state;
  const std::vector<Control> controls = f.controls();
  f.game.rules().economy.showBase();
  EXPECT_TRUE(f.state == before);
  for (int id = 0; id < f.game.window().size(); ++id) {
    EXPECT_TRUE(f.control(id) == controls[static_cast<std::size_t>(id)])
        << gameWindowLayout()[static_cast<std::size_t>(id)].name << " changed";
  }
}

// ---------------------------------------------------------------------------------------------
// Moving units between hero and base

TEST(ArmyTransfer, TheBasePanelSendsABaseUnitToTheHero) {
  GameFixture f;
  openBaseOf(f, 0, "000000");
  // On the base panel, index 0 is base slot 0, the keeper 07, which goes into the hero's first
  // empty slot; no moves or milk are spent.
  f.game.rules().economy.transferUnit(0);
  EXPECT_EQ(f.state.baseArmy[0], "0000000000");
  EXPECT_EQ(f.state.heroArmy[0], "0700000000");
  EXPECT_EQ(f.control(ctl::arm(0)).picture, unitPicture(0));
  EXPECT_EQ(f.state.movesLeft, 10);
  EXPECT_EQ(f.state.milk[0], 20);
}

TEST(ArmyTransfer, TheHeroPanelSendsAHeroUnitIntoTheFirstEmptyBaseSlot) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.state.heroArmy[0] = "0100020000";
  f.state.baseArmy[0] = "0707070700";
  ASSERT_EQ(f.caption(ctl::Label1), "The Death");
  // On the hero panel the index is the hero's slot: slot 2 holds 02, which lands in base slot 4,
  // the first "00" after four keepers.
  f.game.rules().economy.transferUnit(2);
  EXPECT_EQ(f.state.baseArmy[0], "0707070702");
  EXPECT_EQ(f.state.heroArmy[0], "0100000000");
  EXPECT_EQ(f.control(ctl::arm(2)).picture, unitPicture(0));
}

TEST(ArmyTransfer, TheDirectionFollowsTheNameLineAloneEvenDuringAMessage) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.state.heroArmy[0] = "0100000000";
  f.game.rules().panel.showMessage("Level up!");
  // A message empties Label1, and with Label1 not reading "Your base" the transfer runs from hero
  // to base, so the footman lands in base slot 1.
  f.game.rules().economy.transferUnit(0);
  EXPECT_EQ(f.state.baseArmy[0], "0701000000");
  EXPECT_EQ(f.state.heroArmy[0], "0000000000");
}

TEST(ArmyTransfer, AnOpenBasePanelKeepsItsLinesSoATransferNeverRunsTheWrongWay) {
  enum Event { messageEnds, ownHeroClicked, fightRefreshes };
  const struct {
    const char *what;
    Event event;
  } cases[] = {
      {"a message that began before the panel opened ends", messageEnds},
      {"a click on his own hero", ownHeroClicked},
      {"a fight at home refreshes the view", fightRefreshes},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.state.heroArmy[0] = "0100000000";
    switch (c.event) {
    case messageEnds:
      f.game.rules().panel.showMessage("Level up!");
      f.game.rules().economy.showBase();
      // 1600 ms is one msgTimer interval, long enough for the message to end while the panel is
      // open.
      f.wait(1600);
      break;
    case ownHeroClicked:
      f.game.rules().economy.showBase();
      f.game.rules().panel.clickHero(0);
      break;
    case fightRefreshes:  // seat 1's hero stands on seat 0's base and is fought there
      f.state.xp[0] = 30; // 15 more keep level 3: no level-up to announce
      f.state.level[0] = f.state.lastLevel[0] = 3;
      f.placeHero(1, 10, 6);
      f.game.rules().panel.clickHero(1);
      f.game.rules().economy.showBase();
      // The fight clicked on seat 1's hero takes place at the first 600 ms moveTimer tick, and the
      // win adds the 15 xp checked below.
      f.wait(600);
      ASSERT_EQ(f.state.xp[0], 45) << "the fight took place";
      break;
    }
    ASSERT_FALSE(f.visible(ctl::msgl));
    ASSERT_TRUE(f.visible(ctl::baz1));
    EXPECT_EQ(f.caption(ctl::Label1), "Your base");
    EXPECT_EQ(f.caption(ctl::Label2), "");
    EXPECT_EQ(f.control(ctl::arm(0)).picture, unitPicture(7)) << "the base's army";
    f.game.rules().economy.transferUnit(0);
    EXPECT_EQ(f.state.baseArmy[0], "0000000000");
    // The keeper joins the footman in the hero's first empty slot, slot 1, so the transfer ran
    // from base to hero.
    EXPECT_EQ(f.state.heroArmy[0], "0107000000");
  }
}

TEST(ArmyTransfer, ThePanelClosedTheSlotsShowTheHerosArmyAgain) {
  enum Way { viewYourHero, closeMark, message };
  const struct {
    const char *what;
    Way way;
    const char *nameLine;
  } cases[] = {
      {"View your hero", viewYourHero, "The Death"},
      {"the close mark", closeMark, "The Death"},
      {"a message", message, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.state.heroArmy[0] = "0100000000";
    f.game.rules().economy.showBase();
    switch (c.way) {
    case viewYourHero:
      f.game.rules().panel.showHero();
      break;
    case closeMark:
      f.game.rules().economy.closeBase();
      break;
    case message:
      // Zero milk against the milk mill's cost of 10 brings up "Need more milk!", which closes the
      // panel and empties Label1.
      f.state.milk[0] = 0;
      f.game.rules().economy.placeOrder(0); // "Need more milk!"
      break;
    }
    for (const int id :
         {ctl::baz1, ctl::baz2, ctl::baz8, ctl::baz9, ctl::baz10, ctl::upgradebtn(0)}) {
      EXPECT_FALSE(f.visible(id)) << gameWindowLayout()[static_cast<std::size_t>(id)].name;
    }
    EXPECT_EQ(f.caption(ctl::Label1), c.nameLine);
    EXPECT_EQ(f.control(ctl::arm(0)).picture, unitPicture(1)) << "the hero's army";
    // With the panel closed, the footman goes from the hero to base slot 1.
    f.game.rules().economy.transferUnit(0);
    EXPECT_EQ(f.state.baseArmy[0], "0701000000");
  }
}

TEST(ArmyTransfer, AHeroAwayFromItsBaseMovesNothing) {
  for (const bool basePanel : {false, true}) {
    SCOPED_TRACE(basePanel ? "base panel" : "hero panel");
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.state.heroArmy[0] = "0100000000";
    // (11, 6) is one cell off the base at (10, 6), enough to refuse the transfer in both
    // directions.
    f.placeHero(0, 11, 6);
    if (basePanel) {
      f.game.rules().economy.showBase();
    }
    const GameState before = f.state;
    f.game.rules().economy.transferUnit(0);
    EXPECT_EQ(f.caption(ctl::msgl), "Hero must be in base!");
    EXPECT_TRUE(f.visible(ctl::msgl));
    EXPECT_TRUE(f.state == before);
  }
}

TEST(ArmyTransfer, AFullReceivingArmyKeepsTheUnitThoughItsSlotShowsEmpty) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.state.heroArmy[0] = "0101010101";
  f.game.rules().economy.showBase();
  ASSERT_EQ(f.control(ctl::arm(0)).picture, unitPicture(7));
  // The hero's five slots are full, so the keeper stays in the base, yet slot 0 is drawn empty
  // until showBase redraws the panel.
  f.game.rules().economy.transferUnit(0);
  EXPECT_EQ(f.state.heroArmy[0], "0101010101");
  EXPECT_EQ(f.state.baseArmy[0], "0700000000");
  EXPECT_EQ(f.control(ctl::arm(0)).picture, unitPicture(0));
  f.game.rules().economy.showBase();
  EXPECT_EQ(f.control(ctl::arm(0)).picture, unitPicture(7)) << "shown again at the next redraw";

  // and an empty slot moves nothing either way
  f.state.heroArmy[0] = "0000000000";
  // Base slot 3 holds 00, and an empty source slot moves nothing.
  f.game.rules().economy.transferUnit(3);
  EXPECT_EQ(f.state.heroArmy[0], "0000000000");
  EXPECT_EQ(f.state.baseArmy[0], "0700000000");
}

} // namespace
} // namespace udderfall
