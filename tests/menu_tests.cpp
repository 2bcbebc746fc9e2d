/*
 * Drives the in-game menu through GameFixture and checks the window's controls, the clock's
 * timers, the save folder and what the fixture's platform records. Each test opens the menu with
 * openMenu before sending menuCommand, whose number picks the action. Command 3 closes the menu
 * and adds a move; 0 opens the save entry and 4 writes the game; 1 lists saved games and 5 loads
 * the selected one; 2 ends the game after asking. Every test builds its own fixture, so nothing
 * carries over between tests.
 */
#include "files/save_file.h"
#include "game_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace udderfall {
namespace {

using namespace testing;

// Moves are set to 4 so that Return's extra move shows as 5. One 600 ms step then spends it back
// to 4 and stops the move timer. The message survives 5000 ms while the menu is open and is gone
// 1600 ms after Return.
TEST(InGameMenuTest, OpeningStopsTheGameAndReturningRestartsItWithOneMoreMove) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.game.rules().economy.showBase();
  f.state.movesLeft = 4;
  f.game.rules().panel.showMessage("Need more milk!");
  f.game.rules().menu.openMenu();
  EXPECT_TRUE(f.visible(ctl::ingamemnu));
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(f.visible(ctl::mn(i))) << i;
  }
  EXPECT_FALSE(f.visible(ctl::baz1));
  EXPECT_FALSE(f.visible(ctl::btn1));
  EXPECT_FALSE(f.visible(ctl::btn2));
  EXPECT_FALSE(f.control(ctl::btn3).enabled);
  EXPECT_FALSE(f.control(ctl::menu).enabled);
  EXPECT_FALSE(f.running(TimerId::msgTimer));
  EXPECT_FALSE(f.running(TimerId::moveTimer));
  f.wait(5000);
  EXPECT_TRUE(f.visible(ctl::msgl)); // nothing runs out while the menu is open

  f.game.rules().menu.menuCommand(3);
  EXPECT_FALSE(f.visible(ctl::ingamemnu));
  EXPECT_TRUE(f.visible(ctl::btn1));
  EXPECT_TRUE(f.control(ctl::btn3).enabled);
  EXPECT_EQ(f.state.movesLeft, 5);
  EXPECT_FALSE(f.running(TimerId::ai));
  f.wait(600); // the restarted steps spend the added move though the hero stands still
  EXPECT_EQ(f.state.movesLeft, 4);
  EXPECT_FALSE(f.running(TimerId::moveTimer));
  f.wait(1000);
  EXPECT_FALSE(f.visible(ctl::msgl));
}

TEST(InGameMenuTest, QuickMenuAndReturnCyclesCreateNoMoves) {
  struct Case {
    const char *what;
    int moves;
    Cell dest;
    int movesAfter;
    Cell heroAfter;
  };
  const std::vector<Case> cases = {
      {"standing still", 4, {10, 6}, 4, {10, 6}},
      // Return's move pays for one step, once, however many cycles came before
      {"short of the destination without moves", 0, {16, 6}, 0, {11, 6}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.state.movesLeft = static_cast<std::int16_t>(c.moves);
    head(f, c.dest.x, c.dest.y);
    // Each cycle spends 400 ms, and the menu reopens 300 ms after Return, before the 600 ms step.
    // After 20 cycles the moves must still equal the starting count, so Return's moves do not pile
    // up.
    for (int cycle = 0; cycle < 20; ++cycle) {
      f.game.rules().menu.openMenu();
      f.wait(100);
      f.game.rules().menu.menuCommand(3);
      f.wait(300); // the menu opens again before the step Return paid for
    }
    // The last 3000 ms lets any step started by the final Return finish before the moves, the End
    // Turn caption and the hero's cell are checked.
    f.wait(3000);
    EXPECT_EQ(f.state.movesLeft, c.movesAfter);
    EXPECT_EQ(f.caption(ctl::btn3), "End Turn (" + std::to_string(c.movesAfter) + "/10)");
    EXPECT_EQ(heroAt(f, 0), c.heroAfter);
  }
}

// With no moves of the player's own, the move Return adds cannot pay for a base order: the order
// stays noOrder, milk stays 20, and the step after 600 ms uses the move. With 2 moves, 2 plus
// Return's 1 makes 3, and after the order and one step, 1 is left.
TEST(InGameMenuTest, ReturnsMoveIsForItsStepNotForAnOrder) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.state.movesLeft = 0;
  f.game.rules().menu.openMenu();
  f.game.rules().menu.menuCommand(3);
  f.game.rules().economy.showBase();
  f.game.rules().economy.placeOrder(0);
  EXPECT_EQ(f.state.baseOrder[0], noOrder);
  EXPECT_EQ(f.state.milk[0], 20);
  f.wait(600);
  EXPECT_EQ(f.state.movesLeft, 0);

  // with moves of his own the player orders as before, and the step still takes its move
  f.state.movesLeft = 2;
  f.game.rules().menu.openMenu();
  f.game.rules().menu.menuCommand(3);
  f.game.rules().economy.showBase();
  f.game.rules().economy.placeOrder(0);
  EXPECT_EQ(f.state.baseOrder[0], 0);
  f.wait(600);
  EXPECT_EQ(f.state.movesLeft, 1);
}

// While a computer seat's turn runs, the menu stops the ai timer. Return starts it again and
// enables End Turn.
TEST(InGameMenuTest, ReturningDuringAComputersTurnRestartsTheComputer) {
  GameFixture f;
  f.state.playerKind[0] = "Computer";
  ASSERT_EQ(f.start(), "");
  f.game.rules().menu.openMenu();
  EXPECT_FALSE(f.running(TimerId::ai));
  f.game.rules().menu.menuCommand(3);
  EXPECT_TRUE(f.running(TimerId::ai));
  EXPECT_TRUE(f.control(ctl::btn3).enabled);
}

TEST(InGameMenuTest, SavingUnderTheInitialNameWritesTheGameAndFailuresAreTold) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.game.rules().menu.openMenu();
  f.game.rules().menu.menuCommand(0);
  EXPECT_FALSE(f.visible(ctl::mn(0)));
  EXPECT_TRUE(f.visible(ctl::mn(4)));
  EXPECT_TRUE(f.visible(ctl::Tex1));
  // the entry tells where the game goes
  EXPECT_EQ(f.control(ctl::Tex1).tooltip,
            "Saved in the folder \"" + f.saveFolder().string() + "\".");
  const GameState before = f.state;
  // Command 4 writes the save named in Tex1 into the save folder. It must leave GameState equal to
  // the copy taken before.
  f.game.rules().menu.menuCommand(4);
  EXPECT_TRUE(std::filesystem::exists(f.saveFolder() / "file name.ufs"));
  EXPECT_EQ(f.state, before);
  EXPECT_TRUE(f.visible(ctl::mn(0)));
  EXPECT_FALSE(f.visible(ctl::Tex1));
  EXPECT_TRUE(f.visible(ctl::ingamemnu)); // the menu stays open

  f.game.rules().menu.menuCommand(0);
  // A name that leads out of the save folder is refused. Exactly one message box shows
  // checkSaveName's text for it, and no file appears in the parent folder.
  f.game.window()[ctl::Tex1].caption = "../outside";
  f.game.rules().menu.menuCommand(4);
  ASSERT_EQ(f.platform.messageBoxes.size(), 1U);
  EXPECT_EQ(f.platform.messageBoxes[0], checkSaveName("../outside"));
  EXPECT_TRUE(f.visible(ctl::Tex1)); // the entry stays open for another name
  EXPECT_FALSE(std::filesystem::exists(f.saveFolder().parent_path() / "outside.ufs"));
}

TEST(InGameMenuTest, LoadingNeedsAChosenGameAndReopensTheWindowOnIt) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  std::filesystem::create_directories(f.saveFolder());
  // Two saves and one other file, so the list must show only the .ufs names, sorted, with early
  // before middle.
  for (const char *name : {"middle.ufs", "early.ufs", "notes.txt"}) {
    std::ofstream(f.saveFolder() / name) << "x";
  }
  f.game.rules().menu.openMenu();
  f.game.rules().menu.menuCommand(1);
  EXPECT_TRUE(f.visible(ctl::File1));
  EXPECT_TRUE(f.visible(ctl::mn(5)));
  EXPECT_FALSE(f.visible(ctl::mn(0)));
  EXPECT_EQ(f.control(ctl::File1).items, (std::vector<std::string>{"early.ufs", "middle.ufs"}));
  EXPECT_EQ(f.control(ctl::File1).tooltip,
            "Listed from the folder \"" + f.saveFolder().string() + "\".");
  // With no entry chosen, command 5 reopens nothing and the list stays open.
  f.game.rules().menu.menuCommand(5);
  EXPECT_EQ(f.platform.reopened, 0);
  EXPECT_TRUE(f.visible(ctl::File1));

  // Selecting index 1 picks middle.ufs. Loading records it as saveName and reopens the window
  // once.
  f.game.window().select(ctl::File1, 1);
  f.game.rules().menu.menuCommand(5);
  EXPECT_EQ(f.platform.reopened, 1);
  EXPECT_EQ(f.state.saveName, "middle.ufs");
  EXPECT_FALSE(f.visible(ctl::File1));
  EXPECT_TRUE(f.visible(ctl::mn(0)));
}

TEST(InGameMenuTest, EndingTheGameAsksFirst) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.game.rules().menu.openMenu();
  // A no answer leaves the game running and the menu open. A yes ends the game, and both times the
  // same question is asked.
  f.platform.answer = false;
  f.game.rules().menu.menuCommand(2);
  EXPECT_FALSE(f.platform.ended);
  EXPECT_TRUE(f.visible(ctl::ingamemnu));
  f.platform.answer = true;
  f.game.rules().menu.menuCommand(2);
  EXPECT_TRUE(f.platform.ended);
  EXPECT_EQ(f.platform.questions,
            (std::vector<std::string>(2, "Are you sure want to end this game?")));
}

TEST(InGameMenuTest, ASavedGameLoadsBackIntoANewWindowWithTheArmedSpellKept) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.state.milk[0] = 123;
  f.game.rules().menu.openMenu();
  f.game.rules().menu.menuCommand(0);
  f.game.window()[ctl::Tex1].caption = "keep";
  f.game.rules().menu.menuCommand(4);
  f.state.milk[0] = 1;
  // The armed spell is set after the save, yet it must still be there after the load, while milk
  // comes back as 123 from the file.
  f.state.pendingSpell = "pyro";
  f.game.rules().menu.menuCommand(1);
  f.game.window().select(ctl::File1, 0);
  ASSERT_EQ(f.game.window().selectedItem(ctl::File1), "keep.ufs");
  f.game.rules().menu.menuCommand(5);
  ASSERT_EQ(f.platform.reopened, 1);
  ASSERT_EQ(f.game.startGame(), ""); // what the reopened window does
  EXPECT_EQ(f.state.milk[0], 123);
  EXPECT_EQ(f.state.pendingSpell, "pyro");
  EXPECT_FALSE(f.visible(ctl::ingamemnu));
  EXPECT_EQ(f.caption(ctl::Label3), "Milk: 123");
}

} // namespace
} // namespace udderfall
