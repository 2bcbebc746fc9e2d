/*
 * Drives the start menu through clicks, list choices and its own clock, over a temporary folder of
 * maps and saved games that each fixture makes and removes. The menu and an OpeningPlatform share
 * one GameState, so starting a game really builds a Game over that state, and a test can read what
 * a start left behind or check that a refused start left it as it was. Each test checks what the
 * menu shows, what the platform recorded (message boxes, hints, questions, openings) and what
 * GameState holds afterwards.
 */
#include "files/file_access.h"
#include "files/save_file.h"
#include "game_fixture.h"
#include "menus/start_menu.h"

#include <gtest/gtest.h>

#include <memory>

namespace udderfall {
namespace {

using namespace testing;
namespace sm = startMenuCtl;

// Opens a real game window's rules, as the front end does, and keeps it.
class OpeningPlatform : public FakePlatform {
public:
  // The state is held by reference, so the Game built here fills the same GameState the test
  // reads, and the folders are moved into a copy of their own.
  OpeningPlatform(GameState &state, Folders folders)
      : state_(state), folders_(std::move(folders)) {}
  // Counts every opening and builds a fresh Game over the shared state, handing back whatever
  // startGame returns to the menu that asked.
  std::string openGameWindow() override {
    ++opened;
    game = std::make_unique<Game>(state_, *this, folders_);
    return game->startGame();
  }
  // Holds the last Game opened; a later opening replaces it, and tests reach its window and clock
  // through it.
  std::unique_ptr<Game> game;

private:
  GameState &state_;
  Folders folders_;
};

// The start menu on a folder of its own holding maps and saved games.
class StartMenuTest : public ::testing::Test {
protected:
  // The process id in the folder name keeps test processes running at once apart. Members start in
  // declaration order, so folder_, folders_ and state are ready before platform and menu take
  // references to them; reordering the fields would hand those two objects ones not yet built.
  // Nothing here creates the folders themselves.
  StartMenuTest()
      : folder_(std::filesystem::temp_directory_path() /
                ("udderfall-start-" + std::to_string(::getpid()))),
        folders_{folder_ / "save", {folder_ / "maps"}, folder_ / "docs" / "manual.html"},
        platform(state, folders_), menu(state, platform, folders_) {}
  // Removes the folder with every map and save a test wrote into it.
  ~StartMenuTest() override { std::filesystem::remove_all(folder_); }

  void writeMap(const std::string &name) {
    // As a fatal assertion inside a helper, a failure ends only this helper, not the calling test.
    ASSERT_EQ(writeTestMap(folders_.maps.front() / name), "");
  }
  void writeFile(const std::filesystem::path &path, const records::Bytes &bytes) {
    ASSERT_EQ(files::writeFileAtomically(path, bytes), "");
  }
  bool visible(int id) const { return menu.window()[id].visible; }
  // Chooses the entry of a list by its text, as a click on it does.
  void choose(int list, const std::string &name) {
    // Looks the entry up by its text and selects it by its position, so a test names a file rather
    // than counting on where the sorted list put it; a missing entry fails with that name.
    const auto &items = menu.window()[list].items;
    const auto found = std::find(items.begin(), items.end(), name);
    ASSERT_NE(found, items.end()) << name;
    menu.window().select(list, static_cast<int>(found - items.begin()));
  }
  // Moves the menu's clock forward from its own current time, so timers due by then run.
  void past(std::int64_t milliseconds) { menu.advanceClock(menu.clock().now() + milliseconds); }

  std::filesystem::path folder_;
  Folders folders_;
  GameState state;
  OpeningPlatform platform;
  StartMenu menu;
};

// Before the intro is closed nothing but the intro can be clicked; once it closes, the title
// picture stays as it was until the first 200 ms have passed.
TEST_F(StartMenuTest, TheIntroCoversTheMenuUntilClickedThenTheTitleTurnsItsHeadOnce) {
  EXPECT_TRUE(visible(sm::splashbox));
  EXPECT_FALSE(menu.isClickable(sm::btn(0))); // under the intro nothing but the intro is shown
  const PictureRef still = menu.window()[sm::anim].picture;
  menu.click(sm::splashbox);
  EXPECT_FALSE(visible(sm::splashbox));
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(visible(sm::btn(k)));
  }
  EXPECT_EQ(menu.titleFrame(), 0);
  EXPECT_EQ(menu.window()[sm::anim].picture, still);

  // the frames come 200 ms apart; the last one stays while the timer ticks on
  for (int frame = 0; frame < 4; ++frame) {
    // At 199 ms the frame has not changed, and 1 ms more advances it: after the first 200 ms
    // titleFrame is 1 and the picture is zomb(0), so frame k + 1 always shows zomb(k).
    past(199);
    EXPECT_EQ(menu.titleFrame(), frame);
    past(1);
    EXPECT_EQ(menu.titleFrame(), frame + 1);
    EXPECT_EQ(menu.window()[sm::anim].picture, menu.window()[sm::zomb(frame)].picture) << frame;
  }
  // Long after the fourth frame the count stays at 4 and zomb(3) stays on show, though Timer1 is
  // still running.
  past(2000);
  EXPECT_EQ(menu.titleFrame(), 4);
  EXPECT_EQ(menu.window()[sm::anim].picture, menu.window()[sm::zomb(3)].picture);
  EXPECT_TRUE(menu.clock().isRunning(StartMenuTimer::Timer1));
}

TEST_F(StartMenuTest, NewGameShowsTheSetupWithTheDefaultsAndTheMaps) {
  // The maps are written b before a and a text file sits beside them; the list holds only the .ufm
  // files, in name order.
  writeMap("b.ufm");
  writeMap("a.ufm");
  writeFile(folders_.maps.front() / "notes.txt", {1});
  menu.closeIntro();
  menu.click(sm::btn(0));
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_FALSE(visible(sm::btn(seat)));
    EXPECT_TRUE(visible(sm::izv1(seat)));
    EXPECT_TRUE(visible(sm::izv2(seat)));
    EXPECT_TRUE(visible(sm::izv3(seat)));
  }
  for (const int id : {sm::izvO, sm::izvB, sm::Label1, sm::File2}) {
    EXPECT_TRUE(visible(id));
  }
  EXPECT_FALSE(visible(sm::File1));
  EXPECT_EQ(menu.window()[sm::File2].items, (std::vector<std::string>{"a.ufm", "b.ufm"}));
  EXPECT_TRUE(platform.messageBoxes.empty());

  // without any typing: the default names and four human seats
  choose(sm::File2, "b.ufm");
  // No caption was typed, so the seats keep their default names and kinds; a new game is saved as
  // "new", and the map path is the full path in the maps folder.
  menu.click(sm::izvO);
  ASSERT_EQ(platform.opened, 1);
  EXPECT_EQ(state.heroName, (SeatTexts{"The Death", "Simply Eric", "Joanna of Arc", "McRonald"}));
  EXPECT_EQ(state.playerKind, (SeatTexts{"Human", "Human", "Human", "Human"}));
  EXPECT_EQ(state.saveName, "new");
  EXPECT_EQ(state.mapPath, (folders_.maps.front() / "b.ufm").string());
  EXPECT_TRUE(visible(sm::loadText));
  EXPECT_TRUE(menu.isClosedForGood());
  EXPECT_FALSE(menu.clock().isRunning(StartMenuTimer::Timer1));
  EXPECT_FALSE(menu.isClickable(sm::izvO)); // the start menu is gone for good
}

// The captions are set directly, as typing would set them: each name and kind is stored exactly as
// typed, including empty and padded ones, but only seat 0's exact "Computer" makes a computer
// seat.
TEST_F(StartMenuTest, OnlyTheExactTextComputerMakesAComputerSeatAndNamesAreTakenAsTyped) {
  writeMap("m.ufm");
  menu.closeIntro();
  menu.click(sm::btn(0));
  const SeatTexts kinds = {"Computer", "computer", "", "Human "};
  const SeatTexts names = {"", "Ünsal the Bold", "Joanna", "  spaced  "};
  for (int seat = 0; seat < 4; ++seat) {
    menu.window()[sm::izv1(seat)].caption = kinds[seat];
    menu.window()[sm::izv3(seat)].caption = names[seat];
  }
  choose(sm::File2, "m.ufm");
  menu.click(sm::izvO);
  ASSERT_TRUE(menu.isClosedForGood());
  EXPECT_EQ(state.playerKind, kinds);
  EXPECT_EQ(state.heroName, names);
  const bool computer[] = {true, false, false, false};
  for (int seat = 0; seat < 4; ++seat) {
    EXPECT_EQ(isComputerSeat(state, seat), computer[seat]) << seat;
  }
  // the first seat plays by itself: its turn is handed to the computer at once
  EXPECT_TRUE(platform.game->window().clock.isRunning(TimerId::ai));
}

// Nothing starts, and a hint at the pointer says what is missing, with no box to close.
TEST_F(StartMenuTest, NothingIsChosenNothingStarts) {
  // The map and the saved game exist but none is selected, so izvO and izvL open nothing, no box
  // appears, and the loading text stays hidden.
  writeMap("m.ufm");
  writeFile(folders_.save / "s.ufs", {1});
  menu.closeIntro();
  menu.click(sm::btn(0));
  menu.click(sm::izvO);
  menu.click(sm::izvB);
  menu.click(sm::btn(1));
  menu.click(sm::izvL);
  EXPECT_EQ(platform.opened, 0);
  EXPECT_FALSE(visible(sm::loadText));
  EXPECT_TRUE(visible(sm::File1));
  EXPECT_EQ(state.saveName, "");
  EXPECT_TRUE(platform.messageBoxes.empty());
  EXPECT_EQ(platform.hints, (std::vector<std::string>{"Pick a map from the list first.",
                                                      "Pick a saved game from the list first."}));
}

// A name that no saved game could keep would make every save of the game fail: the setup says so
// and starts nothing. Letters beyond ASCII count once, as a saved game keeps them.
TEST_F(StartMenuTest, ANameTooLongForASavedGameStartsNothing) {
  writeMap("m.ufm");
  std::string accented;
  for (int i = 0; i < 126; ++i) {
    accented += "é";
  }
  const struct {
    int box;
    std::string text;
    bool starts;
  } cases[] = {
      {sm::izv3(2), std::string(126, 'a'), true},
      {sm::izv3(2), accented, true},
      {sm::izv3(2), std::string(127, 'a'), false},
      {sm::izv1(3), std::string(127, 'H'), false},
  };
  for (const auto &c : cases) {
    // A fresh menu per case over the same state and platform; the only map m.ufm sits at index 0.
    StartMenu setup(state, platform, folders_);
    setup.closeIntro();
    setup.click(sm::btn(0));
    setup.window()[c.box].caption = c.text;
    setup.window().select(sm::File2, 0);
    // Boxes are cleared before every case, so the check after the loop sees only the last case's
    // message; its seat index 3 is told as Player 4.
    platform.messageBoxes.clear();
    setup.click(sm::izvO);
    EXPECT_EQ(setup.isClosedForGood(), c.starts) << c.text.size();
    EXPECT_EQ(platform.messageBoxes.empty(), c.starts) << c.text.size();
  }
  EXPECT_EQ(platform.messageBoxes,
            std::vector<std::string>{
                "Player 4's kind is too long: a saved game keeps at most 126 letters."});
}

// Back hides every control of the setup and shows the four main buttons again; what was typed
// survives into the next setup, while untouched seats keep "Human".
TEST_F(StartMenuTest, BackKeepsTheTypedNamesAndKindsForTheNextSetup) {
  writeMap("m.ufm");
  menu.closeIntro();
  menu.click(sm::btn(0));
  menu.window()[sm::izv3(1)].caption = "Eric the Red";
  menu.window()[sm::izv1(3)].caption = "Computer";
  menu.click(sm::izvB);
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(visible(sm::btn(k)));
    EXPECT_FALSE(visible(sm::izv1(k)));
    EXPECT_FALSE(visible(sm::izv2(k)));
    EXPECT_FALSE(visible(sm::izv3(k)));
  }
  for (const int id : {sm::izvO, sm::izvB, sm::izvL, sm::Label1, sm::File2, sm::File1}) {
    EXPECT_FALSE(visible(id));
  }
  menu.click(sm::btn(0));
  EXPECT_EQ(menu.window()[sm::izv3(1)].caption, "Eric the Red");
  EXPECT_EQ(menu.window()[sm::izv1(3)].caption, "Computer");
  EXPECT_EQ(menu.window()[sm::izv1(0)].caption, "Human");
}

TEST_F(StartMenuTest, ASavedGameOpensByItsNameAndLeavesTheMapPathEmpty) {
  // A started fixture game with seat 2's milk set to 77 is saved under the name "evening"; the
  // list shows it as evening.ufs, and opening it brings the 77 back and leaves mapPath empty.
  GameFixture saved;
  ASSERT_EQ(saved.start(), "");
  saved.state.milk[2] = 77;
  ASSERT_EQ(writeSaveFile(saved.state, folders_.save, "evening"), "");
  menu.closeIntro();
  menu.click(sm::btn(1));
  for (int k = 0; k < 4; ++k) {
    EXPECT_FALSE(visible(sm::btn(k)));
  }
  EXPECT_TRUE(visible(sm::File1));
  EXPECT_TRUE(visible(sm::izvL));
  EXPECT_TRUE(visible(sm::izvB));
  EXPECT_EQ(menu.window()[sm::File1].items, std::vector<std::string>{"evening.ufs"});
  choose(sm::File1, "evening.ufs");
  menu.click(sm::izvL);
  ASSERT_TRUE(menu.isClosedForGood());
  EXPECT_EQ(state.saveName, "evening.ufs");
  EXPECT_EQ(state.mapPath, "");
  EXPECT_EQ(state.milk[2], 77);
}

// A file that vanished or that the game refuses is told, and the player chooses again.
TEST_F(StartMenuTest, AGameThatCannotOpenIsToldAndTheMenuStaysAsItWas) {
  // Three bytes stand for a save the game refuses. The state is copied before the click, so the
  // checks can show a refused load changed nothing and left the file in its folder.
  writeFile(folders_.save / "damaged.ufs", {1, 2, 3});
  writeMap("gone.ufm");
  menu.closeIntro();

  menu.click(sm::btn(1));
  choose(sm::File1, "damaged.ufs");
  const GameState before = state;
  menu.click(sm::izvL);
  ASSERT_EQ(platform.messageBoxes.size(), 1U);
  EXPECT_NE(platform.messageBoxes[0].find("damaged.ufs"), std::string::npos);
  EXPECT_FALSE(menu.isClosedForGood());
  EXPECT_FALSE(visible(sm::loadText));
  EXPECT_TRUE(visible(sm::File1));
  EXPECT_TRUE(menu.isClickable(sm::izvL));
  EXPECT_EQ(state.saveName, before.saveName);
  EXPECT_EQ(state.worldMap, before.worldMap);
  EXPECT_EQ(files::listFiles(folders_.save, "*.ufs"), std::vector<std::string>{"damaged.ufs"});

  menu.click(sm::izvB);
  menu.click(sm::btn(0));
  choose(sm::File2, "gone.ufm");
  // The map is removed after it was chosen but before izvO, so it vanishes between listing and
  // opening; the second box names it and the setup stays up.
  std::filesystem::remove(folders_.maps.front() / "gone.ufm");
  menu.click(sm::izvO);
  ASSERT_EQ(platform.messageBoxes.size(), 2U);
  EXPECT_NE(platform.messageBoxes[1].find("gone.ufm"), std::string::npos);
  EXPECT_FALSE(menu.isClosedForGood());
  EXPECT_TRUE(visible(sm::File2));
  EXPECT_EQ(state.playerKind, before.playerKind);
  EXPECT_EQ(state.mapPath, before.mapPath);
}

TEST_F(StartMenuTest, AMissingFolderGivesAnEmptyListAndSaysWhereTheGameLooked) {
  // The fixture never creates the maps or save folders. A missing maps folder gives one message
  // box naming the folder; a missing save folder gives none and only the list's tooltip names it,
  // so the box count stays at 1.
  menu.closeIntro();
  menu.click(sm::btn(0));
  ASSERT_EQ(platform.messageBoxes.size(), 1U);
  EXPECT_NE(platform.messageBoxes[0].find(folders_.maps.front().string()), std::string::npos);
  EXPECT_TRUE(menu.window()[sm::File2].items.empty());
  menu.click(sm::izvB);
  EXPECT_TRUE(visible(sm::btn(0)));
  // a new player has no saved game yet: that needs no message box, the list's tooltip tells
  // where the game looked
  menu.click(sm::btn(1));
  EXPECT_EQ(platform.messageBoxes.size(), 1U);
  EXPECT_NE(menu.window()[sm::File1].tooltip.find(folders_.save.string()), std::string::npos);
  menu.click(sm::izvB);
  EXPECT_TRUE(visible(sm::btn(1)));
}

// Installed, the new game's list offers the player's own maps with the shipped ones. A chosen map
// opens from the folder it was listed from, and one of the player's named as a shipped map is
// played in its place. Each list's tooltip tells where its files come from.
TEST_F(StartMenuTest, MapsOfSeveralFoldersAreOfferedTogetherAndOpenFromTheirOwnFolder) {
  const std::filesystem::path &mine = folders_.maps.front();
  const std::filesystem::path shipped = folder_ / "shipped";
  // The player's maps folder comes first and the shipped one second. meadow.ufm lies in both yet
  // is listed once, and choosing it opens the player's copy.
  const Folders installed{folders_.save, {mine, shipped}, folders_.manual};
  writeMap("meadow.ufm");
  writeMap("mine.ufm");
  ASSERT_EQ(writeTestMap(shipped / "meadow.ufm"), "");
  ASSERT_EQ(writeTestMap(shipped / "fords.ufm"), "");

  const struct {
    const char *chosen;
    std::filesystem::path opened;
  } cases[] = {{"fords.ufm", shipped / "fords.ufm"},
               {"meadow.ufm", mine / "meadow.ufm"},
               {"mine.ufm", mine / "mine.ufm"}};
  for (const auto &game : cases) {
    // Each case gets its own state and platform, so every case must count exactly one opening.
    GameState played;
    OpeningPlatform opening(played, installed);
    StartMenu setup(played, opening, installed);
    setup.closeIntro();
    setup.click(sm::btn(0));
    const Control &maps = setup.window()[sm::File2];
    ASSERT_EQ(maps.items, (std::vector<std::string>{"fords.ufm", "meadow.ufm", "mine.ufm"}));
    EXPECT_EQ(maps.tooltip, "Listed from the folders \"" + mine.string() + "\" and \"" +
                                shipped.string() + "\".");
    const auto chosen = std::find(maps.items.begin(), maps.items.end(), game.chosen);
    setup.window().select(sm::File2, static_cast<int>(chosen - maps.items.begin()));
    setup.click(sm::izvO);
    ASSERT_EQ(opening.opened, 1) << game.chosen;
    EXPECT_EQ(played.mapPath, game.opened.string());
    EXPECT_TRUE(setup.isClosedForGood());
  }

  // with no map anywhere the message names every folder the game looked in
  std::filesystem::remove_all(mine);
  std::filesystem::remove_all(shipped);
  // The fixture's menu was never clicked, so the box asserted here is the first its platform
  // records.
  StartMenu empty(state, platform, installed);
  empty.closeIntro();
  empty.click(sm::btn(0));
  ASSERT_EQ(platform.messageBoxes.size(), 1U);
  EXPECT_EQ(platform.messageBoxes[0], "No map (*.ufm) was found in the folders \"" + mine.string() +
                                          "\" and \"" + shipped.string() + "\".");
  empty.click(sm::izvB);
  empty.click(sm::btn(1));
  EXPECT_EQ(empty.window()[sm::File1].tooltip,
            "Listed from the folder \"" + folders_.save.string() + "\".");
}

// One folder reads "the folder", two are joined with "and", and three or more take commas with
// "and" before the last.
TEST(FolderNamesTest, AMessageNamesOneFolderOrJoinsSeveral) {
  const struct {
    std::vector<std::filesystem::path> folders;
    const char *said;
  } cases[] = {{{"/a"}, "the folder \"/a\""},
               {{"/a", "/b"}, "the folders \"/a\" and \"/b\""},
               {{"/a", "/b", "/c"}, "the folders \"/a\", \"/b\" and \"/c\""}};
  for (const auto &names : cases) {
    EXPECT_EQ(describeFolders(names.folders), names.said);
  }
}

TEST_F(StartMenuTest, ExitAndTheCloseButtonAskBeforeEndingTheProgram) {
  // With the answer no, btn(3) asks once and closeRequested asks again, two questions with nothing
  // ended. With yes the third question ends the program, and after that a further close asks
  // nothing, so three questions stay recorded.
  menu.closeIntro();
  platform.answer = false;
  menu.click(sm::btn(3));
  EXPECT_FALSE(menu.closeRequested());
  EXPECT_FALSE(platform.ended);
  EXPECT_EQ(platform.questions, std::vector<std::string>(2, "Are you sure want to quit?"));
  platform.answer = true;
  EXPECT_TRUE(menu.closeRequested());
  EXPECT_TRUE(platform.ended);
  // closing the windows as the program ends asks nothing more
  EXPECT_TRUE(menu.closeRequested());
  EXPECT_EQ(platform.questions.size(), 3U);
}

TEST_F(StartMenuTest, TheAboutBoxOpensBesideTheMenuComesToTheFrontAndCloses) {
  menu.closeIntro();
  // The about box does not block the menu: btn(0) stays clickable, and a second click on btn(2)
  // raises the open box instead of opening another. The link's tooltip is the manual's path, and
  // Command1 closes the box.
  menu.click(sm::btn(2));
  EXPECT_TRUE(menu.isAboutBoxOpen());
  EXPECT_EQ(menu.aboutBoxRaises(), 1);
  EXPECT_TRUE(menu.isClickable(sm::btn(0))); // not modal
  menu.click(sm::btn(2));
  EXPECT_EQ(menu.aboutBoxRaises(), 2);
  EXPECT_EQ(menu.aboutBox()[aboutCtl::axsHLink1].tooltip, folders_.manual.string());
  menu.clickAboutBox(aboutCtl::Command1);
  EXPECT_FALSE(menu.isAboutBoxOpen());
}

} // namespace
} // namespace udderfall
