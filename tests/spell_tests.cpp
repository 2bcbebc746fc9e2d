/*
 * Tests the heroes' spells from the click on a spell icon onward. Each case builds a fresh
 * GameFixture, gives the turn to a seat with startAs, sets that seat's mana, milk or army in
 * f.state, then calls rules().spells.clickSpell. Instant spells act and pay at that click. Armed
 * spells only set pendingSpell and crosshairs, and take their price when a later map-cell or hero
 * click casts them. The checks read both the state and the controls the panel shows.
 */
#include "game_fixture.h"

#include <gtest/gtest.h>

namespace udderfall {
namespace {

using namespace testing;

// Seat indices passed as a case's seat. The SpellIcons table at the end lists the four icons each
// of these seats has.
constexpr int zombie = 0;
constexpr int northlander = 1;
constexpr int hunstress = 2;
constexpr int giant = 3;

// A new game in which the given seat has the turn.
void startAs(GameFixture &f, int seat) {
  ASSERT_EQ(f.start(), "");
  // The turn is handed over by writing curPlayer directly, with no turn change, so the panel lines
  // still show what the start drew for seat 0.
  f.state.curPlayer = static_cast<std::int16_t>(seat);
}

// True only when every view cell's crosshair equals the flag; it returns false at the first cell
// that differs.
bool everyViewCellCrosshair(const GameFixture &f, bool crosshair) {
  for (int k = 0; k < ctl::viewCellCount; ++k) {
    if (f.control(ctl::map(k)).crosshair != crosshair) {
      return false;
    }
  }
  return true;
}

// Armies are strings of two-digit slot codes. A summon writes its code into the first empty slot:
// "0700000000" becomes "0709000000". Merge turns each pair of equal codes into one higher code
// ("0303030300" becomes "0012001200"). An odd creature left over is dropped; with 20 mana, 15 is
// paid and 5 is left. A single creature is dropped without pay. A full army, or too little mana or
// milk, leaves everything untouched.
TEST(InstantSpellTest, SummonsHealAndMergeTakeTheirPriceOnlyWhenTheyWork) {
  const struct {
    const char *what;
    int seat, icon, mana, milk;
    const char *army;
    const char *armyAfter;
    int manaAfter, milkAfter, hpAfter;
  } cases[] = {
      {"wolf", zombie, 0, 10, 20, "0700000000", "0709000000", 0, 20, 40},
      {"wolf without mana", zombie, 0, 9, 20, "0700000000", "0700000000", 9, 20, 40},
      {"wolf into a full army", zombie, 0, 30, 20, "0101010101", "0101010101", 30, 20, 40},
      {"skeleton", zombie, 1, 15, 20, "0000000000", "1100000000", 0, 20, 40},
      {"two pairs merge", zombie, 3, 15, 20, "0303030300", "0012001200", 0, 20, 40},
      {"a third creature is lost", zombie, 3, 20, 20, "0303030000", "0012000000", 5, 20, 40},
      {"a single creature is lost unpaid", zombie, 3, 15, 20, "0300000000", "0000000000", 15, 20,
       40},
      {"no merge without mana", zombie, 3, 14, 20, "0303000000", "0303000000", 14, 20, 40},
      {"heal at full health", hunstress, 0, 10, 20, "0000000000", "0000000000", 0, 20, 40},
      {"ghost", hunstress, 1, 20, 20, "0000000000", "1000000000", 0, 0, 40},
      {"ghost without milk", hunstress, 1, 20, 19, "0000000000", "0000000000", 20, 19, 40},
      {"golem", giant, 2, 30, 100, "0700000000", "0713000000", 0, 0, 40},
      {"golem without milk", giant, 2, 30, 99, "0700000000", "0700000000", 30, 99, 40},
      {"an empty icon", northlander, 3, 30, 100, "0000000000", "0000000000", 30, 100, 40},
      {"another empty icon", giant, 0, 30, 100, "0000000000", "0000000000", 30, 100, 40},
  };
  // A new fixture for each case, so no army or mana carries over from the case before.
  for (const auto &c : cases) {
    GameFixture f;
    startAs(f, c.seat);
    f.state.mana[c.seat] = static_cast<std::int16_t>(c.mana);
    f.state.milk[c.seat] = static_cast<std::int16_t>(c.milk);
    f.state.heroArmy[c.seat] = c.army;
    f.game.rules().spells.clickSpell(c.icon);
    EXPECT_EQ(f.state.heroArmy[c.seat], c.armyAfter) << c.what;
    EXPECT_EQ(f.state.mana[c.seat], c.manaAfter) << c.what;
    EXPECT_EQ(f.state.milk[c.seat], c.milkAfter) << c.what;
    // An instant spell never leaves anything armed, whether it worked or not.
    EXPECT_EQ(f.state.pendingSpell, "") << c.what;
    // the slots show the army at once
    for (int slot = 0; slot < armySlots; ++slot) {
      // Each army slot's picture must be the armP entry for the expected slot code right after the
      // click, with no separate refresh.
      EXPECT_EQ(f.control(ctl::arm(slot)).picture,
                (PictureRef{PictureTable::armP, slotValue(c.armyAfter, slot)}))
          << c.what;
    }
  }
}

TEST(InstantSpellTest, EverySpellRewritesTheHitPointManaAndMilkLinesAndNothingElse) {
  const struct {
    const char *what;
    int seat, icon;
    const char *hpLine, *manaLine, *milkLine;
  } cases[] = {
      {"heal", hunstress, 0, "Hp 40/40", "Mana 20/30", "Milk: 120"},
      {"ghost", hunstress, 1, "Hp 3/40", "Mana 10/30", "Milk: 100"},
      {"golem", giant, 2, "Hp 3/40", "Mana 0/30", "Milk: 20"},
      {"arming a pyro", zombie, 2, "Hp 3/40", "Mana 30/30", "Milk: 120"},
      {"an empty icon", northlander, 3, "Hp 3/40", "Mana 30/30", "Milk: 120"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    startAs(f, c.seat); // the lines still show seat 0's numbers
    f.state.hp[c.seat] = 3;
    f.state.mana[c.seat] = 30;
    f.state.milk[c.seat] = 120;
    f.state.xp[c.seat] = 50;
    f.game.rules().spells.clickSpell(c.icon);
    // The lines show the clicked seat's own numbers after the click. Even an empty icon or a spell
    // that is only armed rewrites them: hp 3/40, mana 30/30, milk 120. Heal adds hp to full and
    // takes 10 mana, so the line reads 40/40 and 20/30.
    EXPECT_EQ(f.caption(ctl::Label4), c.hpLine);
    EXPECT_EQ(f.caption(ctl::Label5), c.manaLine);
    EXPECT_EQ(f.caption(ctl::Label3), c.milkLine);
    // XP is set to 50, yet the level line keeps the start's text, so clickSpell leaves that label
    // alone.
    EXPECT_EQ(f.caption(ctl::Label2), "Level 1 (0/10)") << "no refresh of the level line";
  }
}

TEST(InstantSpellTest, AFrozenHunstressTurnsImmortalMovesAgainAndIsNormalAfterHerTurn) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  // Two turn changes from seat 0 bring the turn to seat 2.
  for (int i = 0; i < 2; ++i) {
    f.game.rules().turns.endTurn();
  }
  ASSERT_EQ(f.state.curPlayer, hunstress);
  f.game.rules().panel.clickHero(hunstress); // her name on the panel
  f.state.heroLook[hunstress] = 2;           // frozen
  const int east = f.viewCell(f.state.heroX[hunstress] + 1, f.state.heroY[hunstress]);
  // While heroLook is 2, a click on the next cell east starts no move timer.
  f.game.rules().movement.clickCell(east);
  EXPECT_FALSE(f.running(TimerId::moveTimer));

  // Icon 2 costs 30 mana, and the mana line reaches 0 here, so the seat starts with exactly 30.
  f.game.rules().spells.clickSpell(2);
  EXPECT_EQ(f.state.heroLook[hunstress], lookImmortal);
  EXPECT_EQ(f.control(ctl::hero(hunstress)).picture, (PictureRef{PictureTable::heroP, 1}));
  EXPECT_EQ(f.state.mana[hunstress], 0);
  EXPECT_EQ(f.state.pendingSpell, "");
  EXPECT_TRUE(everyViewCellCrosshair(f, false));
  // The same east click now starts the move timer, so the changed look lets the hero walk again.
  f.game.rules().movement.clickCell(east);
  EXPECT_TRUE(f.running(TimerId::moveTimer));

  // The turn change puts the look back to lookNormal.
  f.game.rules().turns.endTurn();
  EXPECT_EQ(f.state.heroLook[hunstress], lookNormal);
}

// Arming needs mana at least equal to the price: one less leaves nothing armed. For example, the
// pyro costs 30, so 29 fails and 30 arms. Mana is not touched until the cast.
TEST(ArmedSpellTest, ArmingNeedsTheManaAndPointsCrosshairsAtCellsAndHeroes) {
  const struct {
    int seat, icon, mana;
    const char *armed;
  } cases[] = {
      {zombie, 2, 29, ""},          {zombie, 2, 30, "pyro"},      {northlander, 0, 19, ""},
      {northlander, 0, 20, "burn"}, {northlander, 1, 15, "free"}, {northlander, 2, 24, ""},
      {northlander, 2, 25, "nail"}, {giant, 1, 25, "rean"},       {giant, 1, 24, ""},
  };
  for (const auto &c : cases) {
    GameFixture f;
    startAs(f, c.seat);
    f.state.mana[c.seat] = static_cast<std::int16_t>(c.mana);
    f.game.rules().spells.clickSpell(c.icon);
    const bool armed = std::string(c.armed) != "";
    EXPECT_EQ(f.state.pendingSpell, c.armed) << c.seat << " " << c.icon << " " << c.mana;
    EXPECT_TRUE(everyViewCellCrosshair(f, armed));
    // The hero crosshair checked is seat 3 - seat, which is always a seat other than the caster.
    EXPECT_EQ(f.control(ctl::hero(3 - c.seat)).crosshair, armed);
    EXPECT_EQ(f.state.mana[c.seat], c.mana); // paid when cast
  }
}

TEST(ArmedSpellTest, AnArmedSpellIsPaidWhenCastWithoutASecondLookAtTheMana) {
  GameFixture f;
  startAs(f, zombie);
  f.game.rules().spells.clickSpell(2); // pyro, with 30 mana
  f.game.rules().spells.clickSpell(0); // a wolf: 20 left
  ASSERT_EQ(f.state.mana[zombie], 20);
  f.game.rules().movement.clickCell(f.viewCell(11, 7));
  // The pyro's 30 is taken at the cast even though only 20 is left after the wolf, so mana goes to
  // -10.
  EXPECT_EQ(f.state.mana[zombie], -10);
  EXPECT_EQ(cellCode(f.state.worldMap, 11, 7), "33");
  EXPECT_EQ(cellCode(f.state.shownMap, 11, 7), "33");
  EXPECT_EQ(f.state.heroX[zombie], 10); // a map click with a spell never moves the hero
  EXPECT_FALSE(f.running(TimerId::moveTimer));
  EXPECT_TRUE(everyViewCellCrosshair(f, false));
  EXPECT_FALSE(f.control(ctl::hero(1)).crosshair);
}

TEST(ArmedSpellTest, SpellsOnHeroes) {
  GameFixture f;
  startAs(f, northlander);
  f.state.mana[2] = 0;
  f.game.rules().spells.clickSpell(0);         // burn
  // A click on the caster's own hero neither casts nor disarms.
  f.game.rules().panel.clickHero(northlander); // not on oneself: stays armed
  EXPECT_EQ(f.state.pendingSpell, "burn");
  f.game.rules().movement.clickCell(f.viewCell(41, 7)); // burn takes no map cell
  EXPECT_EQ(f.state.pendingSpell, "burn");
  // A cast on hero 2 takes the 10 from the caster alone: the target's mana was 0 and stays 0, and
  // the hero crosshairs are cleared.
  f.game.rules().panel.clickHero(2);
  EXPECT_EQ(f.state.pendingSpell, "");
  EXPECT_EQ(f.state.mana[northlander], 10);
  EXPECT_EQ(f.state.mana[2], 0);
  EXPECT_FALSE(f.control(ctl::hero(0)).crosshair);

  f.state.mana[northlander] = 30;
  f.state.heroLook[3] = lookDemonic;
  f.game.rules().spells.clickSpell(1); // free
  // A demonic target shows a message box and keeps the spell armed, with the crosshairs still
  // shown, so another hero can still be picked.
  f.game.rules().panel.clickHero(3);
  EXPECT_EQ(f.platform.messageBoxes, std::vector<std::string>{"Cannot cast on demonic units."});
  EXPECT_EQ(f.state.pendingSpell, "free");
  EXPECT_TRUE(f.control(ctl::hero(0)).crosshair);
  // The freeze costs 15 (30 to 15), sets the target's look to 0 and its hero picture to heroP 0.
  f.game.rules().panel.clickHero(0);
  EXPECT_EQ(f.state.heroLook[0], 0); // the reaper frozen
  EXPECT_EQ(f.control(ctl::hero(0)).picture, (PictureRef{PictureTable::heroP, 0}));
  EXPECT_EQ(f.state.mana[northlander], 15);
  EXPECT_EQ(f.state.pendingSpell, "");
}

// A pyro cast on a hero standing on his base ruins the base cell in worldMap only, sets his hp to
// 0 and costs the full 30.
TEST(ArmedSpellTest, PyroOnAHeroOnHisOwnBaseLeavesTheBaseInRuins) {
  GameFixture f;
  startAs(f, zombie);
  f.game.rules().spells.clickSpell(2);
  f.game.rules().panel.clickHero(1); // seat 1 stands on his base at (40, 6)
  EXPECT_EQ(cellCode(f.state.worldMap, 40, 6), "33");
  EXPECT_EQ(cellCode(f.state.shownMap, 40, 6), "19"); // the explored map is not changed
  EXPECT_EQ(f.state.hp[1], 0);
  EXPECT_EQ(f.state.destX[1], 40);
  EXPECT_EQ(f.state.mana[zombie], 0);
  // out of the game: his turn is skipped
  f.game.rules().turns.endTurn();
  // From seat 0 the next seat would be 1, but with hp 0 he is passed over and the turn goes to
  // seat 2.
  EXPECT_EQ(f.state.curPlayer, 2);
}

TEST(ArmedSpellTest, SpellsOnMapCells) {
  const struct {
    const char *what;
    int seat, icon;
    const char *before;
    const char *army;
    const char *after;
    int manaAfter;
    const char *armyAfter;
  } cases[] = {
      {"pyro on water", zombie, 2, "02", "0000000000", "33", 0, "0000000000"},
      {"pyro on a base", zombie, 2, "19", "0000000000", "19", 30, "0000000000"},
      {"nail on a cow", northlander, 2, "25", "0000000000", "52", 5, "0000000000"},
      {"nail on a base", northlander, 2, "21", "0000000000", "21", 30, "0000000000"},
      {"rean on grass", giant, 1, "00", "0000000000", "00", 5, "0000000000"},
      {"rean on a mountain", giant, 1, "15", "0700000000", "00", 5, "0708000000"},
      {"rean on a snowy mountain", giant, 1, "16", "0000000000", "00", 5, "0800000000"},
      {"rean with a full army", giant, 1, "15", "0101010101", "00", 5, "0101010101"},
  };
  // A base ("19", "21") refuses the pyro and the nail and keeps the mana unpaid. A rean on a
  // mountain clears the cell to "00", adds slot code 08 and costs 25, from 30 to 5. With a full
  // army the cell is still cleared and paid for, but no creature is added.
  for (const auto &c : cases) {
    GameFixture f;
    startAs(f, c.seat);
    f.state.heroArmy[c.seat] = c.army;
    // The cell is written before the click, so each case chooses what the spell lands on.
    f.put(12, 7, c.before);
    f.game.rules().spells.clickSpell(c.icon);
    // The same cell is then clicked as the target; both worldMap and shownMap must show the
    // result.
    f.game.rules().movement.clickCell(f.viewCell(12, 7));
    EXPECT_EQ(cellCode(f.state.worldMap, 12, 7), c.after) << c.what;
    EXPECT_EQ(cellCode(f.state.shownMap, 12, 7), c.after) << c.what;
    EXPECT_EQ(f.state.mana[c.seat], c.manaAfter) << c.what;
    EXPECT_EQ(f.state.heroArmy[c.seat], c.armyAfter) << c.what;
    EXPECT_EQ(f.state.pendingSpell, "") << c.what;
  }
}

TEST(ArmedSpellTest, TheTurnChangeDisarmsButLeavesTheHeroPointers) {
  GameFixture f;
  startAs(f, zombie);
  f.game.rules().spells.clickSpell(2);
  f.game.rules().turns.endTurn();
  EXPECT_EQ(f.state.pendingSpell, "");
  EXPECT_TRUE(everyViewCellCrosshair(f, false));
  EXPECT_TRUE(f.control(ctl::hero(2)).crosshair); // only the map cells are reset
}

// The table gives each seat's four icons as pal2 picture indices and tooltips; an empty tooltip
// marks an icon with no spell.
TEST(SpellIcons, EachClassShowsItsPicturesAndTooltipsNamingTheSpellAndItsPrice) {
  const std::array<std::array<int, 4>, seatCount> pictures = {{
      {1, 11, 0, 12},
      {2, 3, 9, 7},
      {4, 10, 5, 7},
      {7, 6, 8, 7},
  }};
  const std::array<std::array<const char *, 4>, seatCount> tooltips = {{
      {"Wolf: 10 mana", "Skeleton: 15 mana", "Scorch: 30 mana", "Merge: 15 mana"},
      {"Drain: 20 mana", "Freeze: 15 mana", "Spider: 25 mana", ""},
      {"Heal: 10 mana", "Ghost: 20 mana and 20 milk", "Immortal: 30 mana", ""},
      {"", "Mountain spirit: 25 mana", "Golem: 30 mana and 100 milk", ""},
  }};
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  // The loop relies on the start giving seat 0 the turn and on each endTurn moving one seat on,
  // which the ASSERT checks before each seat's icons are read.
  for (int seat = 0; seat < seatCount; ++seat) {
    ASSERT_EQ(f.state.curPlayer, seat);
    for (int icon = 0; icon < 4; ++icon) {
      EXPECT_EQ(f.control(ctl::spell(icon)).tooltip, tooltips[seat][icon]) << seat << " " << icon;
      EXPECT_EQ(f.control(ctl::spell(icon)).picture,
                (PictureRef{PictureTable::pal2, pictures[seat][icon]}))
          << seat << " " << icon;
    }
    // The turn change is what redraws the icons for the next seat; startAs alone would leave seat
    // 0's icons shown.
    f.game.rules().turns.endTurn();
  }
}

} // namespace
} // namespace udderfall
