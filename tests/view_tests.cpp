/*
 * Checks how a game opens, how the map view and side panel are redrawn, which control takes a
 * click, how messages pause a turn, and that out-of-range handler calls do nothing. Each case
 * builds a fresh GameFixture, starts a game from a TestMap or a save, and then changes GameState
 * directly or calls a subsystem through game.rules(): view, panel, economy, menu, movement, spells
 * or encounters. It then checks GameState fields and the window's Control records (caption,
 * visible, picture, z, enabled) and which timers run. f.wait advances the fixture's clock, so
 * timer-driven steps and message endings happen inside the test.
 */
#include "files/save_file.h"
#include "game_fixture.h"

#include <gtest/gtest.h>

namespace udderfall {
namespace {

using testing::GameFixture;
using testing::TestMap;

// Builds the reference the view cells use for map tiles: picture number code in the pal1 table.
constexpr PictureRef tilePicture(int code) {
  return {PictureTable::pal1, code};
}

// Without a TestMap, start() uses the fixture's default map, so every seat gets the same opening
// stats, armies and building string.
TEST(GameStartTest, ANewGameStartsEverySeatAlike) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  const GameState &s = f.state;
  EXPECT_EQ(s.curPlayer, 0);
  EXPECT_EQ(s.movesLeft, 10);
  EXPECT_EQ(s.aiStep, 1);
  EXPECT_EQ(s.aiStepDone, 0);
  for (int k = 0; k < seatCount; ++k) {
    EXPECT_EQ(s.milk[k], 20);
    EXPECT_EQ(s.hp[k], 40);
    EXPECT_EQ(s.mana[k], 30);
    EXPECT_EQ(s.level[k], 1);
    EXPECT_EQ(s.xp[k], 0);
    EXPECT_EQ(s.buildings[k], "000000");
    EXPECT_EQ(s.baseOrder[k], 99);
    EXPECT_EQ(s.heroArmy[k], "0000000000");
    // Each base starts with "07" in its first two-character slot while the hero's army is empty,
    // so the seat's units start in its base.
    EXPECT_EQ(s.baseArmy[k], "0700000000");
  }
  EXPECT_EQ(s.heroClassName[3], "giant");
  EXPECT_EQ(f.caption(ctl::Label1), "The Death");
  EXPECT_EQ(f.caption(ctl::Label2), "Level 1 (0/10)");
  EXPECT_EQ(f.caption(ctl::Label3), "Milk: 20");
  EXPECT_EQ(f.caption(ctl::Label4), "Hp 40/40");
  EXPECT_EQ(f.caption(ctl::Label5), "Mana 30/30");
  EXPECT_EQ(f.caption(ctl::btn3), "End Turn (10/10)");
  // A human seat 0 leaves the AI timer off and the computer's-move label hidden; the victory timer
  // runs from the first moment.
  EXPECT_TRUE(f.running(TimerId::victory));
  EXPECT_FALSE(f.running(TimerId::ai));
  EXPECT_FALSE(f.visible(ctl::Label6));
}

// The view is the hero's cell minus (7, 4), clamped to columns 0..32 and rows 0..18. For example,
// (10, 6) gives view (3, 2) and view cell 7 + 4 * 16 = 71, while (45, 25) clamps to (32, 18) and
// gives 13 + 7 * 16 = 125.
TEST(GameStartTest, TheFirstViewIsPlacedOnSeatZerosHero) {
  const struct {
    int x, y;
    int viewX, viewY;
    int heroCell;
  } cases[] = {
      {3, 2, 0, 0, 35}, {45, 25, 32, 18, 125}, {10, 6, 3, 2, 71}, {0, 0, 0, 0, 0}, {7, 4, 0, 0, 71},
  };
  for (const auto &c : cases) {
    GameFixture f;
    ASSERT_EQ(f.start(TestMap().start(0, c.x, c.y).start(3, 24, 13)), "");
    EXPECT_EQ(f.state.viewX, c.viewX) << c.x << "," << c.y;
    EXPECT_EQ(f.state.viewY, c.viewY) << c.x << "," << c.y;
    const Control &hero = f.control(ctl::hero(0));
    EXPECT_TRUE(hero.visible);
    // The view is 16 cells wide at 32 pixels each. The hero's picture sits 15 pixels above the top
    // of his cell.
    EXPECT_EQ(hero.x, 32 * (c.heroCell % 16));
    EXPECT_EQ(hero.y, 32 * (c.heroCell / 16) - 15);
    EXPECT_EQ(f.control(ctl::map(c.heroCell)).picture, tilePicture(18));
  }
}

// Each start reveals the 3 x 3 block around it in shownMap, for every seat alike.
TEST(GameStartTest, StartAreasAreRevealedForEveryoneAndCutAtTheEdges) {
  // a start in row 0, one in column 47, one in a corner, one in open country
  GameFixture f;
  ASSERT_EQ(f.start(TestMap().start(0, 20, 0).start(1, 47, 10).start(2, 0, 26).start(3, 30, 15)),
            "");
  auto explored = [&] {
    int count = 0;
    for (int y = 0; y < mapRows; ++y) {
      for (int x = 0; x < mapColumns; ++x) {
        count += cellValue(f.state.shownMap, x, y) != tile::unexplored ? 1 : 0;
      }
    }
    return count;
  };
  // Row 0 and column 47 each lose one side of the block (3 x 2 = 6 cells), the corner loses two (2
  // x 2 = 4), and open country keeps all nine.
  EXPECT_EQ(explored(), 6 + 6 + 4 + 9);
  EXPECT_EQ(cellCode(f.state.shownMap, 21, 1), "00");
  EXPECT_EQ(cellCode(f.state.shownMap, 46, 11), "00");
  EXPECT_EQ(cellCode(f.state.shownMap, 1, 25), "00");
  EXPECT_EQ(cellCode(f.state.shownMap, 31, 16), "00");
  // The start cell keeps its own code, while its revealed neighbours read "00".
  EXPECT_EQ(cellCode(f.state.shownMap, 47, 10), "19");
}

// Seat 0 at (3, 2) puts the view at (0, 0). Both seat 0's and seat 1's blocks lie fully inside the
// 144-cell view, and seat 2's at (30, 20) lies outside it.
TEST(GameStartTest, TheFirstViewShowsFogOutsideTheStartAreasAndOtherSeatsHeroes) {
  GameFixture f;
  ASSERT_EQ(f.start(TestMap().start(0, 3, 2).start(1, 12, 7).start(2, 30, 20)), "");
  int fog = 0;
  for (int k = 0; k < 144; ++k) {
    fog += f.control(ctl::map(k)).picture == tilePicture(17) ? 1 : 0;
  }
  // Only the 18 revealed cells escape the fog picture.
  EXPECT_EQ(fog, 144 - 9 - 9);
  EXPECT_TRUE(f.visible(ctl::hero(1)));
  EXPECT_EQ(f.control(ctl::hero(1)).x, 12 * 32);
  EXPECT_EQ(f.control(ctl::hero(1)).y, 7 * 32 - 15);
  // Seat 2 is outside the view, so its hero is hidden even though its start area is revealed on
  // the map.
  EXPECT_FALSE(f.visible(ctl::hero(2)));
}

// When seat 0 is a computer, start() begins the AI at once: its timer runs, the label is shown,
// and btn1 and btn2 are disabled while End Turn and the menu stay usable.
TEST(GameStartTest, AComputerSeatZeroTakesTheWindowAtOnce) {
  GameFixture f;
  f.state.playerKind[0] = "Computer";
  ASSERT_EQ(f.start(), "");
  EXPECT_TRUE(f.running(TimerId::ai));
  EXPECT_TRUE(f.visible(ctl::Label6));
  EXPECT_EQ(f.caption(ctl::Label6), "Computer's move");
  EXPECT_FALSE(f.control(ctl::btn1).enabled);
  EXPECT_FALSE(f.control(ctl::btn2).enabled);
  EXPECT_TRUE(f.control(ctl::btn3).enabled);
  EXPECT_TRUE(f.control(ctl::menu).enabled);
}

TEST(GameStartTest, AMapThatCannotBeReadLeavesTheStateAndTheWindowAsTheyWere) {
  GameFixture f;
  f.state.saveName = "new";
  f.state.mapPath = "/nowhere/gone.ufm";
  const GameState before = f.state;
  // The error names only the file, not its folder. A failed read must leave GameState equal to the
  // copy taken before, and the window untouched.
  EXPECT_EQ(f.game.startGame(), "The map \"gone.ufm\" cannot be opened.");
  EXPECT_EQ(f.state, before);
  EXPECT_FALSE(f.visible(ctl::hero(0)));
  EXPECT_EQ(f.caption(ctl::Label1), "");
}

TEST(GameStartTest, ASavedGameComesBackWithItsPicturesAndLines) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.state.milk[0] = 77;
  f.state.xp[0] = 30;
  f.state.level[0] = 3;
  f.state.heroLook[2] = lookDead;
  f.state.pendingSpell = "pyro";
  ASSERT_EQ(writeSaveFile(f.state, f.saveFolder(), "middle"), "");
  f.state.milk[0] = 1;
  f.state.saveName = "middle.ufs";
  // Loading overwrites what the file holds, so milk returns to 77. The message line and level line
  // are rebuilt from the loaded values.
  ASSERT_EQ(f.game.startGame(), "");
  EXPECT_EQ(f.state.milk[0], 77);
  EXPECT_EQ(f.state.pendingSpell, "pyro"); // not in the file
  EXPECT_EQ(f.caption(ctl::Label3), "Milk: 77");
  EXPECT_EQ(f.caption(ctl::Label2), "Level 3 (30/50)");
  EXPECT_EQ(f.control(ctl::hero(2)).picture, (PictureRef{PictureTable::heroP, lookDead}));
  // Seat 2's dead look is drawn from the heroP table, while seat 0's hero is drawn from heroP2 at
  // index 0.
  EXPECT_EQ(f.control(ctl::hero(0)).picture, (PictureRef{PictureTable::heroP2, 0}));
}

// Seat 0's base sits at (10, 6). Writing "33" there in worldMap before saving makes the reloaded
// game disable btn1; btn2 stays enabled either way.
TEST(GameStartTest, ASavedGameWhoseCurrentBaseLiesInRuinsCannotViewIt) {
  for (const bool ruins : {false, true}) {
    SCOPED_TRACE(ruins ? "base in ruins" : "base standing");
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    if (ruins) {
      setCell(f.state.worldMap, 10, 6, "33");
    }
    ASSERT_EQ(writeSaveFile(f.state, f.saveFolder(), "ruined"), "");
    f.state.saveName = "ruined.ufs";
    ASSERT_EQ(f.game.startGame(), "");
    EXPECT_EQ(f.control(ctl::btn1).enabled, !ruins);
    EXPECT_TRUE(f.control(ctl::btn2).enabled);
  }
}

// Hero 0 at (10, 2) gives viewX 10 - 7 = 3, but viewY keeps its 15, so row 2 falls above the view
// and the hero is hidden.
TEST(MapViewTest, RefreshFollowsTheHeroButKeepsTheViewNearTheTopAndLeft) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.placeHero(0, 10, 2);
  f.state.viewX = 20;
  f.state.viewY = 15;
  f.game.rules().view.refreshView();
  EXPECT_EQ(f.state.viewX, 3);
  EXPECT_EQ(f.state.viewY, 15);
  EXPECT_FALSE(f.visible(ctl::hero(0)));

  // "View your hero" starts from the top left, and so undoes the scrolling
  f.game.rules().panel.showHero();
  // showHero recomputes from the top left, so row 2 - 4 clamps to 0 and the hero comes back into
  // view.
  EXPECT_EQ(f.state.viewX, 3);
  EXPECT_EQ(f.state.viewY, 0);
  EXPECT_TRUE(f.visible(ctl::hero(0)));

  f.placeHero(0, 47, 26);
  f.game.rules().view.refreshView();
  // The bottom-right corner (47, 26) clamps to 48 - 16 = 32 and 27 - 9 = 18.
  EXPECT_EQ(f.state.viewX, 32);
  EXPECT_EQ(f.state.viewY, 18);
}

// Levels start at 10, 25, 50 and 80 experience. The line shows the next threshold, or "..." from
// level 5 on.
TEST(MapViewTest, TheLevelLineFollowsExperienceAndALevelUpIsAnnouncedOnce) {
  const struct {
    int xp;
    const char *line;
  } cases[] = {{0, "Level 1 (0/10)"},   {9, "Level 1 (9/10)"},   {10, "Level 2 (10/25)"},
               {24, "Level 2 (24/25)"}, {25, "Level 3 (25/50)"}, {27, "Level 3 (27/50)"},
               {50, "Level 4 (50/80)"}, {79, "Level 4 (79/80)"}, {80, "Level 5 (80/...)"},
               {85, "Level 5 (85/...)"}};
  for (const auto &c : cases) {
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.state.xp[0] = static_cast<std::int16_t>(c.xp);
    // levelFor gives the level that matches the experience, so refreshView finds nothing to
    // announce.
    f.state.level[0] = static_cast<std::int16_t>(levelFor(c.xp).level); // no level-up
    f.game.rules().view.refreshView();
    EXPECT_EQ(f.caption(ctl::Label2), c.line);
    EXPECT_FALSE(f.visible(ctl::msgl));
  }

  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.state.xp[0] = 10;
  // Experience 10 with level still 1 makes refreshView raise the level and show the message.
  f.game.rules().view.refreshView();
  EXPECT_EQ(f.state.level[0], 2);
  EXPECT_TRUE(f.visible(ctl::msgl));
  EXPECT_EQ(f.caption(ctl::msgl), "Level up!");
  EXPECT_EQ(f.caption(ctl::Label2), ""); // the message blanks the lines until it ends
  EXPECT_EQ(f.caption(ctl::Label1), "");
  // 1600 ms is enough for the message timer to end the message and restore the side lines.
  f.wait(1600);
  EXPECT_FALSE(f.visible(ctl::msgl));
  EXPECT_EQ(f.caption(ctl::Label2), "Level 2 (10/25)");
  EXPECT_EQ(f.caption(ctl::Label1), "The Death");
  // The stored level now matches, so a second refresh announces nothing.
  f.game.rules().view.refreshView();
  EXPECT_FALSE(f.visible(ctl::msgl));
}

// Hit points are printed as a signed number against the maximum of 40.
TEST(MapViewTest, NegativeHitPointsKeepTheirSign) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.state.hp[0] = -5;
  f.state.mana[0] = 7;
  f.game.rules().view.refreshView();
  EXPECT_EQ(f.caption(ctl::Label4), "Hp -5/40");
  EXPECT_EQ(f.caption(ctl::Label5), "Mana 7/30");
}

// With the building string "100040", level 2 shows icon 0, level 3 adds icon 1, level 4 adds icon
// 3, and level 5 shows all four. With "000000", refreshView leaves the icons as it found them,
// unless the hero has 0 hp, which hides them all.
TEST(MapViewTest, SpellIconsShowByLevelOnlyWithAPlanetariumAndALivingHero) {
  const struct {
    const char *buildings;
    int xp;
    int hp;
    bool shownBefore;
    std::array<bool, 4> shown; // spell(0) to spell(3)
  } cases[] = {
      {"000000", 85, 40, false, {false, false, false, false}},
      {"000000", 85, 40, true, {true, true, true, true}}, // kept as they were
      {"100040", 0, 40, true, {false, false, false, false}},
      {"100040", 10, 40, false, {true, false, false, false}},
      {"100040", 25, 40, false, {true, true, false, false}},
      {"100040", 50, 40, false, {true, true, false, true}},
      {"100040", 80, 40, false, {true, true, true, true}},
      {"100040", 80, 0, true, {false, false, false, false}},
      {"000000", 80, 0, true, {false, false, false, false}},
  };
  for (const auto &c : cases) {
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.state.buildings[0] = c.buildings;
    f.state.xp[0] = static_cast<std::int16_t>(c.xp);
    f.state.level[0] = static_cast<std::int16_t>(levelFor(c.xp).level);
    f.state.hp[0] = static_cast<std::int16_t>(c.hp);
    for (int icon = 0; icon < 4; ++icon) {
      // Sets the icons' visibility beforehand, so the checks tell apart "left alone" from "shown
      // or hidden by refreshView".
      f.game.window()[ctl::spell(icon)].visible = c.shownBefore;
    }
    f.game.rules().view.refreshView();
    for (int icon = 0; icon < 4; ++icon) {
      EXPECT_EQ(f.visible(ctl::spell(icon)), c.shown[icon])
          << c.buildings << " xp " << c.xp << " hp " << c.hp << " icon " << icon;
    }
  }
}

TEST(MapViewTest, HeroesJustLeftOfTheViewAreShownAndOthersBeyondItHidden) {
  GameFixture f;
  ASSERT_EQ(f.start(TestMap().start(0, 20, 10)), "");
  // 20 - 7 = 13 and 10 - 4 = 6, so the view spans columns 13..28 and rows 6..14.
  ASSERT_EQ(f.state.viewX, 13);
  const struct {
    int x, y;
    bool shown;
  } cases[] = {{11, 10, true}, {10, 10, false}, {28, 10, true}, {29, 10, false},
               {20, 6, true},  {20, 5, false},  {20, 14, true}, {20, 15, false}};
  for (const auto &c : cases) {
    f.placeHero(1, c.x, c.y);
    f.game.rules().view.placeHeroes();
    // A hero two columns left of the view is still shown, but one more column hides him. Rows and
    // the right edge are cut exactly at the view.
    EXPECT_EQ(f.visible(ctl::hero(1)), c.shown) << c.x << "," << c.y;
    // Pixel positions are computed even for hidden heroes, and go negative left of the view: (11 -
    // 13) * 32 = -64.
    EXPECT_EQ(f.control(ctl::hero(1)).x, (c.x - 13) * 32);
    EXPECT_EQ(f.control(ctl::hero(1)).y, (c.y - 6) * 32 - 15);
  }
}

// refreshView puts every other seat's hero back on the cell recorded for him, here the default
// map's (40, 6).
TEST(MapViewTest, OtherHeroesGoBackToTheirTurnStartCells) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.state.heroX[1] = 5;
  f.state.heroY[1] = 5;
  f.game.rules().view.refreshView();
  EXPECT_EQ(f.state.heroX[1], 40);
  EXPECT_EQ(f.state.heroY[1], 6);
}

TEST(MapViewTest, ACodeBeyondThePicturesLeavesTheOldPicture) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  // viewCell maps the map cell (11, 6) to its index among the 144 view cells.
  const int k = f.viewCell(11, 6);
  f.put(11, 6, "23");
  EXPECT_EQ(f.control(ctl::map(k)).picture, tilePicture(23));
  // Code "60" has no picture in pal1, so the cell keeps picture 23.
  f.put(11, 6, "60");
  EXPECT_EQ(f.control(ctl::map(k)).picture, tilePicture(23));
  // A trailing space still reads as 5.
  f.put(11, 6, "5 ");
  EXPECT_EQ(f.control(ctl::map(k)).picture, tilePicture(5));
}

// Direction 0 moves up, 1 moves left, 2 moves right and 3 moves down, one cell each. The view
// stops at 0 and at 32 and 18.
TEST(MapViewTest, TheArrowsScrollWithinTheMapAndTouchNothingElse) {
  GameFixture f;
  ASSERT_EQ(f.start(TestMap().start(0, 2, 2)), "");
  f.state.heroX[1] = 3; // not put back by scrolling
  // Already at column 0, a step left leaves viewX unchanged.
  f.game.rules().view.scrollView(1);
  EXPECT_EQ(f.state.viewX, 0);
  f.game.rules().view.scrollView(0);
  EXPECT_EQ(f.state.viewY, 0);
  for (int i = 0; i < 40; ++i) {
    f.game.rules().view.scrollView(2);
    f.game.rules().view.scrollView(3);
  }
  EXPECT_EQ(f.state.viewX, 32);
  EXPECT_EQ(f.state.viewY, 18);
  // Scrolling moves only the view; hero positions stay as they are.
  EXPECT_EQ(f.state.heroX[1], 3);
  EXPECT_FALSE(f.visible(ctl::hero(0)));
  // the bottom-right view cell shows the map's last cell
  f.put(47, 26, "53");
  // View cell 143 is column 15, row 8, which is (32 + 15, 18 + 8) = (47, 26).
  EXPECT_EQ(f.control(ctl::map(143)).picture, tilePicture(53));
}

// With the view at (3, 2), the heroes stand in view rows 4 (hero 0), 5 (hero 1), 3 (hero 2) and 2
// (hero 3). stackHeroes gives a larger z to a lower row.
TEST(MapViewTest, HeroesLowerOnTheScreenStandInFront) {
  GameFixture f;
  ASSERT_EQ(f.start(TestMap().start(0, 10, 6).start(1, 11, 7).start(2, 12, 5).start(3, 9, 4)), "");
  f.game.rules().view.placeHeroes();
  f.game.rules().view.stackHeroes();
  const auto z = [&](int k) { return f.control(ctl::hero(k)).z; };
  // rows in the view: hero 3 in row 0 keeps its place; then rows 1, 2, 3
  EXPECT_LT(z(2), z(0));
  EXPECT_LT(z(0), z(1));
  EXPECT_LT(z(3), z(2));
}

// Seat 0's hero stands on his base at (10, 6) in the first view at (3, 2); a point on his head.
constexpr int headX = (10 - 3) * 32 + 16;
// That is (240, 118). Drawn 15 pixels up, the hero's picture covers y 113 onward, so y 118 lies
// inside view row 3 (96..127) and over cell (7, 3).
constexpr int headY = (6 - 2) * 32 - 10;

// controlAt returns the id of the shown control with the highest z at the pixel, or -1 when none
// covers it. Each case applies its change to a freshly started game before asking.
TEST(ClickTargetsTest, TheTopmostShownControlAtAPointTakesTheClick) {
  using Change = void (*)(GameFixture &);
  const struct {
    const char *what;
    Change change;
    int x, y;
    // The expected control id, or -1 when no control covers the point.
    int target; // -1: none
  } cases[] = {
      {"a view cell", [](GameFixture &) {}, 6 * 32 + 16, 5 * 32 + 16, ctl::map(5 * 16 + 6)},
      {"a hero's head over the cell above", [](GameFixture &) {}, headX, headY, ctl::hero(0)},
      {"the cell above a hidden hero", [](GameFixture &f) { f.game.window().hide(ctl::hero(0)); },
       headX, headY, ctl::map(3 * 16 + 7)},
      {"the base panel over a hero", [](GameFixture &f) { f.game.rules().economy.showBase(); },
       headX, headY, ctl::baz1},
      {"an order button on the base panel",
       [](GameFixture &f) { f.game.rules().economy.showBase(); }, 290, 18, ctl::upgradebtn(0)},
      {"the message line lets clicks through",
       [](GameFixture &f) { f.game.rules().panel.showMessage("Level up!"); }, 100, 50,
       ctl::map(1 * 16 + 3)},
      {"the menu over a hero", [](GameFixture &f) { f.game.rules().menu.openMenu(); }, headX, headY,
       ctl::ingamemnu},
      {"the menu over the army slots", [](GameFixture &f) { f.game.rules().menu.openMenu(); }, 90,
       458, ctl::ingamemnu},
      {"a button on the menu", [](GameFixture &f) { f.game.rules().menu.openMenu(); }, 200, 90,
       ctl::mn(0)},
      {"an arrow above the menu", [](GameFixture &f) { f.game.rules().menu.openMenu(); }, 430, 310,
       ctl::move(0)},
      {"a disabled button still covers its place",
       [](GameFixture &f) { f.game.window().setEnabled(ctl::btn1, false); }, 310, 300, ctl::btn1},
      {"the empty army slot's small picture", [](GameFixture &) {}, 80 + 28, 448 + 28, ctl::Image1},
      {"a unit's picture in the army slot",
       [](GameFixture &f) {
         // A unit in the first army slot gives arm(0) a picture above Image1, and showHero redraws
         // the panel to show it.
         f.state.heroArmy[0] = "0100000000";
         f.game.rules().panel.showHero();
       },
       80 + 28, 448 + 28, ctl::arm(0)},
      {"End on the end screen", [](GameFixture &f) { f.game.window().show(ctl::end1); }, 200, 370,
       ctl::end3},
      {"a score on the end screen", [](GameFixture &f) { f.game.window().show(ctl::end1); }, 190,
       125, ctl::end1},
      {"beyond the window", [](GameFixture &) {}, 600, 10, -1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    c.change(f);
    EXPECT_EQ(f.game.window().controlAt(c.x, c.y), c.target);
  }
}

// isClickable also requires the enclosing panel end1 to be shown, and click ignores a control that
// is not clickable, so the platform is never told to end.
TEST(ClickTargetsTest, AControlInsideAHiddenPanelTakesNoClick) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  ASSERT_FALSE(f.visible(ctl::end1));
  EXPECT_FALSE(f.game.isClickable(ctl::end3));
  f.game.click(ctl::end3); // "End" on the end screen that is not shown
  EXPECT_FALSE(f.platform.ended);
  f.game.window().show(ctl::end1);
  EXPECT_TRUE(f.game.isClickable(ctl::end3));
  f.game.click(ctl::end3);
  EXPECT_TRUE(f.platform.ended);
}

// Whatever order the panel, menu, message or steps come in, every hero's z must stay below the
// cover shown at the end.
TEST(ClickTargetsTest, HeroesStayUnderThePanelsTheMessageAndTheMenuWhateverTheOrderOfEvents) {
  enum Order { panelThenSteps, stepsThenPanel, stepsThenMenu, messageThenSteps, computerSteps };
  const struct {
    const char *what;
    Order order;
    int cover; // shown over the heroes at the end
  } cases[] = {
      {"the base panel opened, then steps", panelThenSteps, ctl::baz1},
      {"steps, then the base panel", stepsThenPanel, ctl::baz1},
      {"steps, then the menu", stepsThenMenu, ctl::ingamemnu},
      {"a message, then steps", messageThenSteps, ctl::msgl},
      {"a computer's steps", computerSteps, ctl::Label6},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    if (c.order == computerSteps) {
      f.state.playerKind[0] = "Computer";
    }
    // every hero stands in the view, seat 0 walking down past them
    ASSERT_EQ(f.start(TestMap().start(1, 12, 7).start(2, 8, 8).start(3, 14, 9)), "");
    // Starting the game sets up a check that is due early; waiting 600 ms lets it pass before the
    // steps begin.
    f.wait(600); // past the check as the window opens
    switch (c.order) {
    case panelThenSteps:
      head(f, 10, 9);
      f.game.rules().economy.showBase();
      f.wait(1800);
      break;
    case stepsThenPanel:
      head(f, 10, 9);
      f.wait(1800);
      f.game.rules().economy.showBase();
      break;
    case stepsThenMenu:
      head(f, 10, 9);
      f.wait(1800);
      f.game.rules().menu.openMenu();
      break;
    case messageThenSteps:
      f.game.rules().panel.showMessage("Level up!");
      head(f, 10, 9);
      f.wait(1200);
      break;
    case computerSteps:
      // This AI step makes the computer's hero walk on every tick, so 1800 ms gives several steps
      // under the label.
      f.state.aiStep = 9; // heading home: walks on every tick
      f.placeHero(0, 10, 9);
      f.wait(1800);
      break;
    }
    ASSERT_TRUE(f.visible(c.cover));
    for (int k = 0; k < seatCount; ++k) {
      EXPECT_LT(f.control(ctl::hero(k)).z, f.control(c.cover).z) << "hero " << k;
    }
    // a click on the walking hero reaches the panel or the menu, or a button on it
    const Control &walker = f.control(ctl::hero(0));
    if (c.cover != ctl::msgl && c.cover != ctl::Label6) { // labels have no place of their own
      // Aims at the walking hero's body, 16 pixels in and 30 down from his picture's corner. Any
      // control from the widgets layer, such as an order button on the panel, also counts.
      const int target = f.game.window().controlAt(walker.x + 16, walker.y + 30);
      EXPECT_TRUE(target == c.cover || f.game.window().layerOf(target) == Layer::widgets)
          << gameWindowLayout()[static_cast<std::size_t>(target)].name;
    }
  }
}

// A message hides the base panel and its order buttons, disables End Turn and blanks the side
// lines until its timer ends.
TEST(MessagesTest, AMessagePausesAHumansTurnAndEndsAfterItsTime) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.game.rules().economy.showBase();
  ASSERT_TRUE(f.visible(ctl::baz1));
  f.game.rules().panel.showMessage("Need more milk!");
  EXPECT_TRUE(f.visible(ctl::msgl));
  EXPECT_EQ(f.caption(ctl::msgl), "Need more milk!");
  EXPECT_FALSE(f.control(ctl::btn3).enabled);
  EXPECT_FALSE(f.visible(ctl::baz1));
  EXPECT_FALSE(f.visible(ctl::baz10));
  EXPECT_FALSE(f.visible(ctl::upgradebtn(0)));
  EXPECT_EQ(f.caption(ctl::Label1), "");
  f.wait(1000);
  // A second message does not restart the timer, so it ends 1600 ms after the first one, just as a
  // lone message would.
  f.game.rules().panel.showMessage(
      "Level up!"); // the second text replaces the first; one tick ends both
  f.wait(600);
  EXPECT_FALSE(f.visible(ctl::msgl));
  EXPECT_TRUE(f.control(ctl::btn3).enabled);
  EXPECT_EQ(f.caption(ctl::Label1), "The Death");
  EXPECT_FALSE(f.running(TimerId::msgTimer));
  // Ending the message restores the lines and End Turn but does not reopen the base panel.
  EXPECT_FALSE(f.visible(ctl::baz1)); // the panel does not come back
}

// For a computer seat, showMessage neither shows the line nor starts msgTimer, so End Turn and the
// side lines stay as they were.
TEST(MessagesTest, ComputerSeatsAreNeverShownMessages) {
  GameFixture f;
  f.state.playerKind[0] = "Computer";
  ASSERT_EQ(f.start(), "");
  f.game.rules().panel.showMessage("Level up!");
  EXPECT_FALSE(f.visible(ctl::msgl));
  EXPECT_TRUE(f.control(ctl::btn3).enabled);
  EXPECT_EQ(f.caption(ctl::Label1), "The Death");
  EXPECT_FALSE(f.running(TimerId::msgTimer));
}

// One scroll right makes viewX 4. Clicking one's own hero leaves the view there and starts no
// walk.
TEST(HeroPanelTest, ClickingOnesOwnHeroRefreshesThePanelWithoutMovingTheView) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.game.rules().view.scrollView(2);
  f.state.xp[0] = 30;
  f.state.hp[0] = 12;
  f.state.heroArmy[0] = "0100000013";
  f.game.rules().panel.clickHero(0);
  EXPECT_EQ(f.state.viewX, 4);
  EXPECT_EQ(f.caption(ctl::Label2), "Level 3 (30/50)");
  // clickHero raises the stored level to match the experience without the level-up message.
  EXPECT_EQ(f.state.level[0], 3);
  EXPECT_FALSE(f.visible(ctl::msgl)); // no level-up announced here
  EXPECT_EQ(f.caption(ctl::Label4), "Hp 12/40");
  // The army string holds five two-digit slots, so "01" fills arm(0) and the last pair "13" fills
  // arm(4).
  EXPECT_EQ(f.control(ctl::arm(0)).picture, (PictureRef{PictureTable::armP, 1}));
  EXPECT_EQ(f.control(ctl::arm(4)).picture, (PictureRef{PictureTable::armP, 13}));
  EXPECT_FALSE(f.running(TimerId::moveTimer));
}

// Clicking another seat's hero sets seat 0's destination and starts moveTimer even with no moves
// left.
TEST(HeroPanelTest, ClickingAnotherHeroSetsOutTowardsHimWhateverTheMoves) {
  GameFixture f;
  ASSERT_EQ(f.start(TestMap().start(1, 14, 8)), "");
  f.state.movesLeft = 0;
  f.game.rules().panel.clickHero(1);
  EXPECT_EQ(f.state.destX[0], 14);
  EXPECT_EQ(f.state.destY[0], 8);
  EXPECT_TRUE(f.running(TimerId::moveTimer));
  f.wait(600);
  // With movesLeft 0, the ticks in 600 ms move the hero no step from column 10.
  EXPECT_EQ(f.state.heroX[0], 10); // stepping needs moves
}

// ---------------------------------------------------------------------------------------------
// Handlers given an index beyond their controls (a front-end fault, an edited layout)

TEST(HandlersTest, AnIndexOutOfRangeDoesNothing) {
  using Call = void (*)(Game &);
  const struct {
    const char *what;
    const char *armed; // the spell armed first, or ""
    Call call;
  } cases[] = {
      {"clickCell(-1)", "", [](Game &g) { g.rules().movement.clickCell(-1); }},
      {"clickCell(144)", "", [](Game &g) { g.rules().movement.clickCell(144); }},
      {"clickCell(144) with a pyro armed", "pyro",
       [](Game &g) { g.rules().movement.clickCell(144); }},
      {"clickCell(-17) with a rean armed", "rean",
       [](Game &g) { g.rules().movement.clickCell(-17); }},
      {"clickHero(-1)", "", [](Game &g) { g.rules().panel.clickHero(-1); }},
      {"clickHero(4)", "", [](Game &g) { g.rules().panel.clickHero(4); }},
      {"clickHero(4) with a burn armed", "burn", [](Game &g) { g.rules().panel.clickHero(4); }},
      {"transferUnit(-1)", "", [](Game &g) { g.rules().economy.transferUnit(-1); }},
      {"transferUnit(5)", "", [](Game &g) { g.rules().economy.transferUnit(5); }},
      {"clickSpell(-1)", "", [](Game &g) { g.rules().spells.clickSpell(-1); }},
      {"clickSpell(4)", "", [](Game &g) { g.rules().spells.clickSpell(4); }},
      {"placeOrder(8)", "", [](Game &g) { g.rules().economy.placeOrder(8); }},
      {"scrollView(4)", "", [](Game &g) { g.rules().view.scrollView(4); }},
      {"menuCommand(6)", "", [](Game &g) { g.rules().menu.menuCommand(6); }},
      {"click(-1)", "", [](Game &g) { g.click(-1); }},
      {"click(count)", "", [](Game &g) { g.click(ctl::count); }},
      {"a fight with hero 4", "",
       [](Game &g) { g.rules().encounters.resolveEncounter(FightKind::hero, 0, 4); }},
      {"a fight with base -1", "",
       [](Game &g) { g.rules().encounters.resolveEncounter(FightKind::base, 0, -1); }},
      {"a fight of an unknown kind", "",
       [](Game &g) { g.rules().encounters.resolveEncounter(static_cast<FightKind>(3), 0, 0); }},
  };
  // Each case arms a spell where given and then calls a handler with an index outside its range:
  // 144 view cells, four heroes, five army slots, four spells, four scroll directions, or an
  // unknown fight kind.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.state.heroArmy[0] = "0100000000";
    f.state.mana[0] = 30;
    f.state.pendingSpell = c.armed;
    const GameState before = f.state;
    const std::vector<Control> controls = f.controls();
    c.call(f.game);
    // Nothing may change: the state, including the armed spell, must equal the copy taken before.
    // Every control must equal its earlier copy, no walk may start, and no message box may open.
    EXPECT_EQ(f.state, before);
    for (int id = 0; id < f.game.window().size(); ++id) {
      EXPECT_EQ(f.control(id), controls[static_cast<std::size_t>(id)])
          << gameWindowLayout()[static_cast<std::size_t>(id)].name;
    }
    EXPECT_FALSE(f.running(TimerId::moveTimer));
    EXPECT_TRUE(f.platform.messageBoxes.empty());
  }
}

} // namespace
} // namespace udderfall
