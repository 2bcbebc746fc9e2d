// A table of players: the game log, the hand-over between human seats, the autosave and the
// questions that keep a game from being lost by accident.
#include "files/file_access.h"
#include "files/save_file.h"
#include "files/save_notes.h"
#include "game_fixture.h"
#include "view/hand_over_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace udderfall {
namespace {

using namespace testing;

// The newest event, or an empty one when nothing was logged.
GameEvent lastEvent(const GameFixture &f) {
  const auto &events = f.game.log().events();
  return events.empty() ? GameEvent{EventKind::fight, -1, -1, ""} : events.back();
}

// ---------------------------------------------------------------------------------------------
// The game log

TEST(GameLog, FightsAreToldWithTheirStrengthsOutcomeAndWhatTheHeroesHaveLeft) {
  struct Case {
    const char *what;
    int foe; // -1: the goblin at (6, 5)
    const char *army;
    std::string text;
    int affected;
  };
  const std::vector<Case> cases = {
      {"a drawn monster fight", -1, "0102000000",
       "The Death fought a goblin (attack 10 against 10) to a draw: Hp 30, experience 5.", -1},
      {"a won hero fight", 1, "0202000000",
       "The Death fought Simply Eric (attack 12 against 2) and won: Hp 40, experience 15; Simply "
       "Eric Hp 28, experience 0.",
       1},
      {"a lost hero fight", 1, "0000000000",
       "The Death fought Simply Eric (attack 2 against 12) and lost: Hp 28, experience 0; Simply "
       "Eric Hp 40, experience 15.",
       1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    f.placeHero(0, 5, 5);
    f.state.heroArmy[0] = c.army;
    if (c.foe < 0) {
      setCell(f.state.worldMap, 6, 5, "47");
    } else {
      f.placeHero(c.foe, 6, 5);
      f.state.heroArmy[c.foe] = std::string(c.army) == "0000000000" ? "0202000000" : "0000000000";
    }
    head(f, 6, 5);
    f.wait(600);
    ASSERT_FALSE(f.game.log().events().empty());
    const GameEvent &fight = f.game.log().events().front();
    EXPECT_EQ(fight.kind, EventKind::fight);
    EXPECT_EQ(fight.seat, 0);
    EXPECT_EQ(fight.affected, c.affected);
    EXPECT_EQ(fight.text, c.text);
    // under the heading of its round
    const auto &lines = f.game.hotSeat().logWindow()[logCtl::lines].items;
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[0], "Round 1");
    EXPECT_EQ(lines[1], c.text);
  }
}

TEST(GameLog, ALostBaseADeathACaptureAndARevivalEachHaveTheirLine) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  // seat 1's cow on the way, seat 1's base beyond it, taken by a strong army
  f.placeHero(0, 36, 6);
  f.state.heroArmy[0] = "1313131313";
  setCell(f.state.worldMap, 38, 6, "27");
  head(f, 40, 6);
  f.wait(2400);
  std::vector<EventKind> kinds;
  for (const GameEvent &event : f.game.log().events()) {
    kinds.push_back(event.kind);
  }
  // Simply Eric waits on his base: the base falls first, then he does
  ASSERT_EQ(kinds,
            (std::vector<EventKind>{EventKind::capture, EventKind::fight, EventKind::baseLost,
                                    EventKind::levelUp, EventKind::fight, EventKind::death,
                                    EventKind::levelUp}));
  const auto &events = f.game.log().events();
  EXPECT_EQ(events[0].text, "The Death captured Simply Eric's cow.");
  EXPECT_EQ(events[0].affected, 1);
  EXPECT_EQ(events[2].text, "Simply Eric's base was destroyed by The Death.");
  EXPECT_EQ(events[2].affected, 1);
  EXPECT_EQ(events[5].text, "Simply Eric died.");
  EXPECT_EQ(events[5].affected, 1);

  // a ghost is too strong for a bare hero; back home he lives again
  f.state.heroArmy[0] = "0000000000";
  f.placeHero(0, 10, 8);
  setCell(f.state.worldMap, 10, 7, "30");
  head(f, 10, 7);
  f.wait(600);
  EXPECT_EQ(lastEvent(f).kind, EventKind::death);
  EXPECT_EQ(lastEvent(f).text, "The Death died.");
  f.state.movesLeft = 5;
  head(f, 10, 6);
  f.wait(1200);
  EXPECT_EQ(lastEvent(f).kind, EventKind::revival);
}

TEST(GameLog, LevelsFinishedOrdersAndSpellsAreLogged) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.state.xp[0] = 10;
  f.game.rules().view.refreshView();
  EXPECT_EQ(lastEvent(f).text, "The Death reached level 2.");

  f.game.rules().economy.showBase();
  f.game.rules().economy.placeOrder(0); // the milk mill, one turn
  for (int seat = 0; seat < seatCount; ++seat) {
    f.game.rules().turns.endTurn();
  }
  EXPECT_EQ(lastEvent(f).kind, EventKind::finished);
  EXPECT_EQ(lastEvent(f).text, "The Death's base finished the milk mill.");

  f.game.rules().spells.clickSpell(0); // a wolf for 10 mana
  EXPECT_EQ(lastEvent(f).kind, EventKind::spell);
  EXPECT_EQ(lastEvent(f).text, "The Death cast Wolf.");
  const std::size_t logged = f.game.log().size();
  f.state.mana[0] = 0;
  f.game.rules().spells.clickSpell(0); // nothing cast, nothing logged
  EXPECT_EQ(f.game.log().size(), logged);
}

// ---------------------------------------------------------------------------------------------
// The hand-over between human seats

TEST(HandOver, ComesBetweenHumanSeatsHoldsTheClockAndTellsWhatWasDoneMeanwhile) {
  GameFixture f;
  f.game.hotSeat().setHandOverScreen(true);
  ASSERT_EQ(f.start(), "");
  EXPECT_FALSE(f.game.hotSeat().isHandOverShown()); // not at the very start
  f.wait(1000);

  // seat 0 fights seat 1's hero, then ends the turn with a message showing
  f.placeHero(0, 5, 5);
  f.placeHero(1, 6, 5);
  f.state.heroArmy[0] = "0202000000";
  head(f, 6, 5);
  f.wait(600);
  f.game.rules().panel.showMessage("Need more milk!");
  f.game.rules().turns.endTurn();

  ASSERT_TRUE(f.game.hotSeat().isHandOverShown());
  EXPECT_TRUE(f.game.hotSeat().handOver()[handOverCtl::field(1)].visible);
  EXPECT_FALSE(f.game.hotSeat().handOver()[handOverCtl::field(0)].visible);
  EXPECT_EQ(f.game.hotSeat().handOver()[handOverCtl::hero].picture,
            (PictureRef{PictureTable::heroP2, 1}));
  EXPECT_EQ(f.game.hotSeat().handOver()[handOverCtl::title].caption, "Simply Eric, your turn");
  EXPECT_EQ(f.game.hotSeat().handOver()[handOverCtl::away].caption,
            "While you were away:\n" + f.game.log().events().front().text);
  EXPECT_FALSE(f.game.isClickable(ctl::btn3));
  EXPECT_FALSE(f.game.isClickable(ctl::map(0)));
  EXPECT_EQ(f.game.nextDue(), -1);

  // the double click's second half is swallowed, and time stands still meanwhile
  f.wait(300);
  f.game.hotSeat().dismissHandOver();
  EXPECT_TRUE(f.game.hotSeat().isHandOverShown());
  f.wait(5000);
  EXPECT_TRUE(f.visible(ctl::msgl)) << "the message does not run out behind the screen";
  f.game.hotSeat().dismissHandOver();
  EXPECT_FALSE(f.game.hotSeat().isHandOverShown());
  EXPECT_TRUE(f.game.isClickable(ctl::btn3));
  EXPECT_EQ(f.game.nextDue(), f.game.now() + 1600);
  f.wait(1600);
  EXPECT_FALSE(f.visible(ctl::msgl));

  // the next time Simply Eric is handed the game, the old fight is not told again
  for (int seat = 1; seat < seatCount + 1; ++seat) {
    f.wait(600);
    f.game.hotSeat().dismissHandOver();
    f.game.rules().turns.endTurn();
  }
  ASSERT_EQ(f.state.curPlayer, 1);
  EXPECT_EQ(f.game.hotSeat().handOver()[handOverCtl::away].caption,
            "Nobody did anything to you while you were away.");
}

TEST(HandOver, NeedsTwoHumanSeatsAndTheSwitch) {
  struct Case {
    SeatTexts kinds;
    bool on;
    bool shown;
  };
  const std::vector<Case> cases = {
      {{"Human", "Human", "Computer", "Computer"}, true, true},
      {{"Computer", "Human", "Computer", "Computer"}, true, false},
      {{"Human", "Human", "Human", "Human"}, false, false},
  };
  for (const Case &c : cases) {
    GameFixture f;
    f.state.playerKind = c.kinds;
    f.game.hotSeat().setHandOverScreen(c.on);
    ASSERT_EQ(f.start(), "");
    f.game.rules().turns.endTurn(); // to seat 1, a human seat in every case

    EXPECT_EQ(f.game.hotSeat().isHandOverShown(), c.shown) << c.kinds[1] << c.kinds[2] << c.on;
    EXPECT_EQ(f.game.hotSeat().logWindow()[logCtl::handOverSwitch].checked, c.on);
  }
}

TEST(HandOver, TheLogWindowSwitchesItOffAndOn) {
  GameFixture f;
  f.game.hotSeat().setHandOverScreen(true);
  ASSERT_EQ(f.start(), "");
  EXPECT_FALSE(f.game.hotSeat().isLogShown());
  f.game.click(ctl::logButton);
  EXPECT_TRUE(f.game.hotSeat().isLogShown());
  f.game.hotSeat().clickLog(logCtl::handOverSwitch);
  EXPECT_FALSE(f.game.hotSeat().isHandOverScreenOn());
  f.game.rules().turns.endTurn();
  EXPECT_FALSE(f.game.hotSeat().isHandOverShown());
  f.game.hotSeat().clickLog(logCtl::handOverSwitch);
  EXPECT_TRUE(f.game.hotSeat().logWindow()[logCtl::handOverSwitch].checked);
  f.game.rules().turns.endTurn();
  EXPECT_TRUE(f.game.hotSeat().isHandOverShown());
}

// ---------------------------------------------------------------------------------------------
// Nothing lost by accident

// The seat whose turn the saved game `name` holds.
int seatSavedIn(const GameFixture &f, const std::string &name) {
  GameState loaded = f.state;
  EXPECT_EQ(readSaveFile(loaded, f.saveFolder(), name + ".ufs"), "");
  return loaded.curPlayer;
}

TEST(Autosave, EachHumanTurnStartIsSavedAndTheLastThreeAreKept) {
  GameFixture f;
  f.state.playerKind = {"Human", "Human", "Computer", "Human"};
  f.game.hotSeat().setAutosave(true);
  ASSERT_EQ(f.start(), "");
  const std::string first = f.game.hotSeat().lastAutosave();
  EXPECT_TRUE(first.starts_with("autosave-test-")) << first;
  EXPECT_EQ(seatSavedIn(f, first), 0) << "the first turn is saved as it starts";

  f.state.milk[0] = 99;
  f.game.rules().turns.endTurn(); // to seat 1, a human
  EXPECT_EQ(seatSavedIn(f, f.game.hotSeat().lastAutosave()), 1);
  const std::string seatOnesStart = f.game.hotSeat().lastAutosave();
  f.game.rules().turns.endTurn(); // to seat 2, the computer: nothing more is saved
  EXPECT_EQ(f.game.hotSeat().lastAutosave(), seatOnesStart);

  // two rounds on, three saves hold the last three human turn starts
  std::vector<int> seatsStarted;
  for (int turn = 0; turn < 6; ++turn) {
    f.game.rules().turns.endTurn();
    if (f.state.curPlayer != 2) {
      seatsStarted.push_back(f.state.curPlayer);
      std::filesystem::last_write_time(f.saveFolder() / (f.game.hotSeat().lastAutosave() + ".ufs"),
                                       std::filesystem::file_time_type::clock::now() +
                                           std::chrono::seconds(turn));
    }
  }
  std::vector<int> kept;
  for (const std::string &name : files::listFiles(f.saveFolder(), "*.ufs")) {
    kept.push_back(seatSavedIn(f, name.substr(0, name.size() - 4)));
  }
  std::sort(kept.begin(), kept.end());
  std::vector<int> lastThree(seatsStarted.end() - 3, seatsStarted.end());
  std::sort(lastThree.begin(), lastThree.end());
  EXPECT_EQ(kept, lastThree);
}

TEST(Autosave, AHeldTurnStartIsWrittenOnceWhenLetGo) {
  GameFixture f;
  f.game.hotSeat().setAutosave(true);
  f.game.hotSeat().holdAutosave();
  ASSERT_EQ(f.start(), "");
  EXPECT_EQ(f.game.hotSeat().lastAutosave(), "");
  EXPECT_TRUE(files::listFiles(f.saveFolder(), "*.ufs").empty());

  f.game.hotSeat().releaseAutosave();
  const std::string first = f.game.hotSeat().lastAutosave();
  EXPECT_EQ(seatSavedIn(f, first), 0) << "the first turn's start, saved when let go";
  f.game.hotSeat().releaseAutosave();
  EXPECT_EQ(files::listFiles(f.saveFolder(), "*.ufs").size(), 1u) << "nothing due twice";

  f.game.rules().turns.endTurn(); // no longer held: the next turn is saved as it starts
  EXPECT_NE(f.game.hotSeat().lastAutosave(), first);
  EXPECT_EQ(seatSavedIn(f, f.game.hotSeat().lastAutosave()), 1);
}

TEST(Autosave, TwoGamesInOneSaveFolderKeepTheirOwnAutosavesAndNotes) {
  GameFixture f;
  f.game.hotSeat().setAutosave(true);
  ASSERT_EQ(f.start(), "");
  // another window on the same folder and map, in the same second
  GameState otherState = f.state;
  FakePlatform otherPlatform;
  Game other(otherState, otherPlatform, f.game.rules().folders);
  other.hotSeat().setAutosave(true);
  otherState.playerKind = {"Human", "Computer", "Computer", "Computer"};
  ASSERT_EQ(other.startGame(), "");
  ASSERT_NE(other.hotSeat().lastAutosave(), f.game.hotSeat().lastAutosave());

  f.game.rules().turns.endTurn();
  other.rules().turns.endTurn();
  const auto notes = readSaveNotes(f.saveFolder(), f.game.hotSeat().lastAutosave());
  ASSERT_TRUE(notes.has_value());
  EXPECT_TRUE(notes->game.starts_with("test HHHH ")) << notes->game;
  EXPECT_EQ(notes->seats[0], f.state.heroName[0]);
  const auto othersNotes = readSaveNotes(f.saveFolder(), other.hotSeat().lastAutosave());
  ASSERT_TRUE(othersNotes.has_value());
  EXPECT_TRUE(othersNotes->game.starts_with("test HCCC ")) << othersNotes->game;
  EXPECT_EQ(othersNotes->seats[1], otherState.heroName[1] + " (computer)");
  EXPECT_EQ(seatSavedIn(f, f.game.hotSeat().lastAutosave()), 1);
}

// A saved game keeps its log, its round and its players' time away beside it; loaded with two
// human seats it opens behind the hand-over screen, which tells what was done to the player.
TEST(SavedNotes, TheLogTheRoundAndTheAwaySummarySurviveALoad) {
  GameFixture f;
  f.game.hotSeat().setHandOverScreen(true);
  ASSERT_EQ(f.start(), "");
  for (int turn = 0; turn < 4; ++turn) {
    f.game.rules().turns.endTurn(); // round 2, seat 0
    f.wait(600);
    f.game.hotSeat().dismissHandOver();
  }
  ASSERT_EQ(f.game.hotSeat().round(), 2);
  f.game.rules().turns.endTurn(); // seat 1's turn: seat 1 fights seat 0's hero
  f.wait(600);
  f.game.hotSeat().dismissHandOver();
  f.placeHero(1, 5, 5);
  f.placeHero(0, 6, 5);
  f.state.heroArmy[1] = "0202000000";
  head(f, 6, 5);
  f.wait(600);
  ASSERT_FALSE(f.game.log().events().empty());
  ASSERT_EQ(f.game.hotSeat().saveAs("evening"), "");
  // the save itself is the save as the in-game menu always wrote it
  GameState written = f.state;
  ASSERT_EQ(readSaveFile(written, f.saveFolder(), "evening.ufs"), "");
  EXPECT_EQ(std::filesystem::file_size(f.saveFolder() / "evening.ufs"), saveFileSize);

  GameState state = f.state;
  state.saveName = "evening.ufs";
  FakePlatform platform;
  Game loaded(state, platform, f.game.rules().folders);
  loaded.hotSeat().setHandOverScreen(true);
  ASSERT_EQ(loaded.startGame(), "");
  EXPECT_EQ(loaded.hotSeat().round(), 2);
  EXPECT_EQ(loaded.log().events(), f.game.log().events());
  EXPECT_EQ(loaded.hotSeat().logWindow()[logCtl::lines].items,
            f.game.hotSeat().logWindow()[logCtl::lines].items);
  EXPECT_TRUE(loaded.hotSeat().isHandOverShown());
  // seat 1 ends its turn; seat 0 is told of the fight
  loaded.advanceClock(600);
  loaded.hotSeat().dismissHandOver();
  loaded.rules().turns.endTurn();
  loaded.rules().turns.endTurn();
  loaded.rules().turns.endTurn();
  EXPECT_EQ(loaded.hotSeat().round(), 3);
  const std::string away = loaded.hotSeat().handOver()[handOverCtl::away].caption;
  EXPECT_NE(away.find(f.game.log().events().front().text), std::string::npos) << away;
}

// The hand-over switch belongs to the game it was switched in: its saves bring it back, and the
// next group's new game, which the front end begins with the screen on, keeps the screen.
TEST(SavedNotes, TheHandOverSwitchStaysWithItsGame) {
  GameFixture f;
  f.game.hotSeat().setHandOverScreen(true);
  ASSERT_EQ(f.start(), "");
  f.game.hotSeat().clickLog(logCtl::handOverSwitch);
  ASSERT_FALSE(f.game.hotSeat().isHandOverScreenOn());
  ASSERT_EQ(f.game.hotSeat().saveAs("quiet table"), "");

  for (const auto &[saveName, shown] :
       {std::pair<std::string, bool>{"quiet table.ufs", false}, {"new", true}}) {
    GameState state = f.state;
    state.saveName = saveName;
    FakePlatform platform;
    Game next(state, platform, f.game.rules().folders);
    next.hotSeat().setHandOverScreen(true);
    ASSERT_EQ(next.startGame(), "");
    EXPECT_EQ(next.hotSeat().isHandOverScreenOn(), shown) << saveName;
    next.rules().turns.endTurn();
    EXPECT_EQ(next.hotSeat().isHandOverShown(), shown) << saveName;
  }
}

TEST(SavedNotes, TheLoadListTellsEachSavesRoundMapTimeAndSeats) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.state.playerKind[2] = "Computer";
  ASSERT_EQ(f.game.hotSeat().saveAs("evening"), "");
  // a save of another program has no notes
  std::filesystem::copy_file(f.saveFolder() / "evening.ufs", f.saveFolder() / "bare.ufs");
  f.game.rules().menu.openMenu();
  f.game.click(ctl::mn(1));
  while (f.game.rules().menu.describeMoreSaves()) {
  }
  const Control &list = f.control(ctl::File1);
  ASSERT_EQ(list.items, (std::vector<std::string>{"bare.ufs", "evening.ufs"}));
  ASSERT_EQ(list.itemNotes.size(), 2U);
  EXPECT_EQ(list.itemNotes[0], "");
  const std::string &note = list.itemNotes[1];
  EXPECT_TRUE(note.starts_with("Round 1 · test · 20")) << note;
  EXPECT_NE(note.find(f.state.heroName[2] + " (computer)"), std::string::npos) << note;
}

// A long load list is described a few saves at a time, from the top, each as its notes tell; a
// list filled anew, or shorter, ends the work where it stands.
TEST(SavedNotes, ALoadListIsDescribedAFewAtATimeFromTheTop) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  ASSERT_EQ(f.game.hotSeat().saveAs("a"), "");
  std::vector<std::string> names = {"a.ufs", "b.ufs", "bare.ufs", "c.ufs"};
  for (const std::string stem : {"b", "c"}) {
    std::filesystem::copy_file(f.saveFolder() / "a.ufl", f.saveFolder() / (stem + ".ufl"));
  }
  const std::string described = describeSave(*readSaveNotes(f.saveFolder(), "a.ufs"));

  SaveDescriber describer;
  describer.restart(f.saveFolder(), names.size());
  std::vector<std::string> notes(names.size());
  // with no time to spare, one save a call
  for (std::size_t call = 1; call <= names.size(); ++call) {
    ASSERT_TRUE(describer.describeMore(names, notes, std::chrono::microseconds(0)));
    for (std::size_t i = 0; i < names.size(); ++i) {
      const bool noted = i < call && names[i] != "bare.ufs";
      EXPECT_EQ(notes[i], noted ? described : "") << call << " " << names[i];
    }
  }
  EXPECT_FALSE(describer.describeMore(names, notes, std::chrono::microseconds(0)));

  // the list shrank under the work: it stops at its end
  describer.restart(f.saveFolder(), names.size());
  names.resize(1);
  notes.assign(1, "");
  EXPECT_TRUE(describer.describeMore(names, notes, std::chrono::hours(1)));
  EXPECT_FALSE(describer.describeMore(names, notes, std::chrono::hours(1)));
  EXPECT_EQ(notes, std::vector<std::string>{described});
}

TEST(Autosave, OffWritesNothingAndAFailureIsToldOnce) {
  GameFixture quiet;
  ASSERT_EQ(quiet.start(), "");
  quiet.game.rules().turns.endTurn();
  EXPECT_TRUE(files::listFiles(quiet.saveFolder(), "*.ufs").empty());

  GameFixture blocked;
  blocked.game.hotSeat().setAutosave(true);
  // a file where the save folder should be
  ASSERT_EQ(files::writeFileAtomically(blocked.saveFolder(), {1}), "");
  ASSERT_EQ(blocked.start(), "");
  blocked.game.rules().turns.endTurn();
  blocked.game.rules().turns.endTurn();
  EXPECT_EQ(blocked.platform.messageBoxes.size(), 1U);
  EXPECT_NE(blocked.platform.messageBoxes.front().find("cannot be saved automatically"),
            std::string::npos);
}

TEST(Closing, TheCloseButtonAsksAndTellsOfTheAutosave) {
  GameFixture f;
  f.game.hotSeat().setAutosave(true);
  ASSERT_EQ(f.start(), "");
  f.platform.answer = false;
  EXPECT_FALSE(f.game.hotSeat().closeRequested());
  EXPECT_FALSE(f.platform.ended);
  ASSERT_EQ(f.platform.questions.size(), 1U);
  EXPECT_EQ(f.platform.questions[0], "Are you sure want to quit?\n\nThe game was saved as \"" +
                                         f.game.hotSeat().lastAutosave() +
                                         "\" at the start of this turn.");
  f.platform.answer = true;
  EXPECT_TRUE(f.game.hotSeat().closeRequested());
  EXPECT_TRUE(f.platform.ended);
  EXPECT_TRUE(f.game.hotSeat().closeRequested()) << "closing as the program ends asks nothing more";
  EXPECT_EQ(f.platform.questions.size(), 2U);

  GameFixture unsaved;
  ASSERT_EQ(unsaved.start(), "");
  unsaved.platform.answer = false;
  unsaved.game.hotSeat().closeRequested();
  EXPECT_EQ(unsaved.platform.questions, std::vector<std::string>{"Are you sure want to quit?"});
}

TEST(Closing, SavingOverAnOlderGameAsksFirst) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  f.game.rules().menu.openMenu();
  f.game.rules().menu.menuCommand(0);
  f.game.window()[ctl::Tex1].caption = "evening";
  f.game.rules().menu.menuCommand(4);
  EXPECT_TRUE(f.platform.questions.empty()) << "a new name asks nothing";
  const auto before = files::readFilePrefix(f.saveFolder() / "evening.ufs", saveFileSize).bytes;

  f.state.milk[0] = 321;
  f.game.rules().menu.menuCommand(0);
  f.platform.answer = false;
  f.game.rules().menu.menuCommand(4);
  ASSERT_EQ(f.platform.questions,
            std::vector<std::string>{"A saved game named \"evening\" exists already. Replace it?"});
  EXPECT_EQ(files::readFilePrefix(f.saveFolder() / "evening.ufs", saveFileSize).bytes, before);
  EXPECT_TRUE(f.visible(ctl::mn(4))) << "the entry stays open for another name";

  f.platform.answer = true;
  f.game.rules().menu.menuCommand(4);
  GameState loaded = f.state;
  loaded.milk[0] = 0;
  ASSERT_EQ(readSaveFile(loaded, f.saveFolder(), "evening.ufs"), "");
  EXPECT_EQ(loaded.milk[0], 321);
}

} // namespace
} // namespace udderfall
