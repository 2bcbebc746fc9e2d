// The record of a game: its bytes and its file, what it keeps of a played game, its size, its
// replay when the coming player watches the others' turns, and the story its charts tell.
#include "files/game_record.h"
#include "files/save_file.h"
#include "game/game_story.h"
#include "game/replay.h"
#include "game_fixture.h"
#include "game_run.h"
#include "invariants.h"
#include "view/hand_over_layout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace udderfall {
namespace {

using namespace testing;

std::vector<RecordEntry> entriesOf(const GameRecord &record) {
  std::vector<RecordEntry> entries;
  RecordReader reader(record);
  while (const auto entry = reader.next()) {
    entries.push_back(*entry);
  }
  return entries;
}

records::Bytes fileBytes(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  return records::Bytes(std::istreambuf_iterator<char>(in), {});
}

// A small record: a game's start, a walk, a fight, a capture, a spell and a lost base, and the
// next turn with the hero moved and the map changed.
GameRecord sampleRecord(GameState &state) {
  GameFixture f;
  EXPECT_EQ(f.start(), "");
  state = f.state;
  GameRecord record;
  record.addKeyframe(RecordKind::turn, 0, 1, state);
  record.add({.kind = RecordKind::step, .seat = 0, .x = 11, .y = 7});
  record.add(
      {.kind = RecordKind::fight, .seat = 0, .value = 1, .other = 2, .attack = 40, .defence = -3});
  record.add({.kind = RecordKind::capture, .seat = 0, .x = 12, .y = 8, .other = -1});
  record.add({.kind = RecordKind::spell, .seat = 0, .value = 3, .other = 1});
  record.add({.kind = RecordKind::baseLost, .seat = 2, .other = 0});
  state.heroX[0] = 12;
  state.milk[1] = 31000;
  state.worldMap[8][24] = '3';
  state.heroName[2] = "Zoë";
  record.addKeyframe(RecordKind::turn, 1, 1, state);
  return record;
}

TEST(GameRecordBytes, EntriesAndKeyframesReadBackAsWritten) {
  GameState state;
  const GameRecord record = sampleRecord(state);
  const std::vector<RecordEntry> entries = entriesOf(record);
  ASSERT_EQ(entries.size(), 7u);
  EXPECT_EQ(record.entryCount(), 7u);
  EXPECT_EQ(entries[1], (RecordEntry{.kind = RecordKind::step, .seat = 0, .x = 11, .y = 7}));
  EXPECT_EQ(entries[2].attack, 40);
  EXPECT_EQ(entries[2].defence, -3);
  EXPECT_EQ(entries[3].other, -1);
  EXPECT_EQ(entries[6].seat, 1);
  // the last keyframe, read back from its changed bytes, is the saved game exactly
  RecordReader reader(record);
  while (reader.next()) {
  }
  EXPECT_EQ(reader.saved(), encodeSaveFile(state).bytes);
  EXPECT_EQ(record.lastSaved(), encodeSaveFile(state).bytes);
  // the first keyframe holds the whole game, the second only the bytes that changed
  GameRecord turns;
  turns.addKeyframe(RecordKind::turn, 0, 1, state);
  const std::size_t whole = turns.bytes().size();
  state.heroX[3] = 20;
  state.mana[0] = 7;
  state.shownMap[4].replace(10, 2, "03");
  turns.addKeyframe(RecordKind::turn, 1, 1, state);
  EXPECT_GT(whole, 2000u);
  EXPECT_LT(turns.bytes().size() - whole, 24u);
}

TEST(GameRecordBytes, TheFileKeepsTheRecordAndTheTimesAwayAndRefusesDamagedBytes) {
  GameState state;
  RecordFile file{sampleRecord(state), {3, 0, 7, 1}};
  const records::Bytes bytes = encodeRecordFile(file);
  const std::optional<RecordFile> read = decodeRecordFile(bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->record.bytes(), file.record.bytes());
  EXPECT_EQ(read->awaySince, file.awaySince);
  EXPECT_EQ(read->record.lastSaved(), encodeSaveFile(state).bytes);

  const auto changed = [&bytes](auto change) {
    records::Bytes damaged = bytes;
    change(damaged);
    return damaged;
  };
  const struct {
    const char *what;
    records::Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"another file's start", changed([](records::Bytes &b) { b[0] = 'X'; })},
      {"cut short", changed([](records::Bytes &b) { b.resize(b.size() - 3); })},
      {"an entry of no kind", changed([](records::Bytes &b) { b.push_back(0xfc); })},
      {"an entry cut after its kind",
       changed([](records::Bytes &b) { b.push_back(static_cast<int>(RecordKind::step) * 4); })},
      {"a last keyframe that is no saved game as the game writes it",
       changed([](records::Bytes &b) {
         b.push_back(static_cast<int>(RecordKind::turn) * 4);
         b.insert(b.end(), {1, 1, 120, 1, 7}); // a byte in the filler of a record
       })},
      {"a keyframe whose run passes the saved game's end", changed([](records::Bytes &b) {
         b.push_back(static_cast<int>(RecordKind::turn) * 4);
         b.insert(b.end(), {1, 1, 0xff, 0xff, 0x01, 5, 1, 2, 3, 4, 5});
       })},
  };
  for (const auto &c : cases) {
    EXPECT_FALSE(decodeRecordFile(c.bytes)) << c.what;
  }
}

TEST(GameRecordFile, IsWrittenBesideEachSaveAndALoadedGameGoesOnWithIt) {
  GameFixture f;
  f.state.playerKind = {"Human", "Computer", "Human", "Computer"};
  ASSERT_EQ(f.start(), "");
  f.wait(1000);
  // each step uncovers the cells around the hero: the next click is on explored ground
  for (const int x : {11, 12, 13}) {
    f.game.click(ctl::map(f.viewCell(x, 6)));
    f.wait(700);
  }
  // the table plays with the hand-over screen, which its save keeps
  f.game.hotSeat().setHandOverScreen(true);
  ASSERT_EQ(f.game.hotSeat().saveAs("evening"), "");
  const GameRecord &played = f.game.rules().events.record();
  ASSERT_GT(played.entryCount(), 3u) << "a keyframe and the walk";
  EXPECT_EQ(entriesOf(played)[1].kind, RecordKind::step);
  // the save itself is as it always was; the record lies beside it
  EXPECT_EQ(std::filesystem::file_size(f.saveFolder() / "evening.ufs"), saveFileSize);
  ASSERT_TRUE(std::filesystem::exists(f.saveFolder() / "evening.ufr"));

  GameState state = f.state;
  state.saveName = "evening.ufs";
  FakePlatform platform;
  Game loaded(state, platform, f.game.rules().folders);
  loaded.hotSeat().setHandOverScreen(true);
  ASSERT_EQ(loaded.startGame(), "");
  // the game opens behind the hand-over, with none of the others' turns to watch yet
  ASSERT_TRUE(loaded.hotSeat().isHandOverShown());
  EXPECT_FALSE(loaded.hotSeat().hasTurnsToWatch());
  EXPECT_FALSE(loaded.hotSeat().handOver()[handOverCtl::watch].visible);
  const std::vector<RecordEntry> before = entriesOf(played);
  const std::vector<RecordEntry> after = entriesOf(loaded.rules().events.record());
  ASSERT_EQ(after.size(), before.size() + 1);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
  EXPECT_EQ(after.back().kind, RecordKind::loaded);
  EXPECT_EQ(loaded.rules().events.record().lastSaved(), encodeSaveFile(state).bytes);

  // a save without a record (or with a damaged one) begins a record of its own
  std::filesystem::remove(f.saveFolder() / "evening.ufr");
  Game unrecorded(state, platform, f.game.rules().folders);
  ASSERT_EQ(unrecorded.startGame(), "");
  ASSERT_EQ(unrecorded.rules().events.record().entryCount(), 1u);
  EXPECT_EQ(unrecorded.rules().events.record().lastSaved(), encodeSaveFile(state).bytes);
}

// Every simulated game's record, read back at every turn change, is the saved game then; the
// follower that checks it notices a state the record does not hold.
TEST(GameRecordInGames, ReplaysToTheSavedBytesAtEveryTurnChange) {
  using namespace sim;
  for (const auto seats :
       {std::array{SeatKind::monkey, SeatKind::computer, SeatKind::hard, SeatKind::monkey},
        std::array{SeatKind::computer, SeatKind::monkey, SeatKind::normal, SeatKind::monkey}}) {
    RunOptions options;
    options.map = std::filesystem::path(UDDERFALL_MAPS) / "meadow_fords.ufm";
    options.seats = seats;
    options.rounds = 60;
    options.seed = 7;
    options.saveFolder = std::filesystem::temp_directory_path() /
                         ("udderfall-record-sim-" + std::to_string(::getpid()));
    const RunResult result = runGame(options);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.fault, "") << "at event " << result.faultEvent << " with "
                                << sim::seatKindName(seats[0]) << " in seat 0";
    EXPECT_GT(result.record.entryCount(), 0u);
  }

  GameFixture f;
  ASSERT_EQ(f.start(), "");
  sim::RecordFollower follower;
  EXPECT_EQ(follower.check(f.game), "");
  f.state.milk[2] = 500; // changed behind the record's back
  EXPECT_NE(follower.check(f.game), "");
}

TEST(GameRecordInGames, AThousandRoundsStayWellUnderAMegabyte) {
  sim::RunOptions options;
  options.map = std::filesystem::path(UDDERFALL_MAPS) / "frostfang_pass.ufm";
  options.seats.fill(sim::SeatKind::computer);
  options.rounds = 1000;
  options.checks = false;
  options.saveFolder = std::filesystem::temp_directory_path() /
                       ("udderfall-record-long-" + std::to_string(::getpid()));
  const sim::RunResult result = sim::runGame(options);
  ASSERT_EQ(result.error, "");
  ASSERT_EQ(result.rounds, 1000);
  // about 280 bytes a round as the computers play: a walk, a fight or two, four turn changes
  EXPECT_LT(encodeRecordFile({result.record, {}}).size(), 1u << 20);
}

// A table of two humans and two computers: seats 0 and 2 walk a few cells and end their turns;
// at each hand-over the coming player watches the others' turns, or goes straight in.
struct Table {
  explicit Table(bool watch) : watch(watch) {
    f.state.playerKind = {"Human", "Computer", "Human", "Computer"};
    f.game.hotSeat().setHandOverScreen(true);
    f.game.hotSeat().setAutosave(true);
    EXPECT_EQ(f.start(), "");
  }

  void wait(std::int64_t milliseconds) { f.wait(milliseconds); }
  void press(GameKey key) {
    f.game.pressKey(key);
    wait(50);
    f.game.releaseKey(key);
  }

  // Plays until round `last` begins.
  void playTo(int last) {
    for (int event = 0; event < 5000 && f.game.hotSeat().round() < last; ++event) {
      const int seat = f.state.curPlayer;
      if (f.game.hotSeat().isHandOverShown()) {
        wait(600); // past the grace
        if (watch && f.game.hotSeat().hasTurnsToWatch()) {
          watchTurns();
        } else {
          press(GameKey::other);
        }
      } else if (!isPlayedByComputer(f.state, seat)) {
        f.wait(800);
        for (int step = 0; step < 3; ++step) {
          // the cell beside the hero is explored: a click there is a step
          const int x = std::clamp(f.state.heroX[seat] + (seat == 0 ? 1 : -1), 0, mapColumns - 1);
          f.game.click(ctl::map(f.viewCell(x, f.state.heroY[seat])));
          wait(700);
        }
        shownAtTurnEnd[static_cast<std::size_t>(seat)] = f.state.shownMap;
        f.game.click(ctl::btn3);
      } else {
        wait(700);
      }
    }
  }

  void watchTurns() {
    const int seat = f.state.curPlayer;
    press(GameKey::watch);
    ASSERT_TRUE(f.game.hotSeat().isWatching());
    ++watched;
    const Replay &replay = *f.game.hotSeat().replay();
    // the replay begins from the map as it was explored when this seat's turn ended
    const MapRows &shownThen = shownAtTurnEnd[static_cast<std::size_t>(seat)];
    if (!shownThen[0].empty()) {
      EXPECT_EQ(replay.state().shownMap, shownThen);
    }
    const GameState before = f.state;
    const auto heroes = [&replay] { return std::pair(replay.state().heroX, replay.state().heroY); };
    const auto start = heroes();
    bool walked = false;
    while (f.game.hotSeat().isWatching()) {
      ASSERT_TRUE(f.game.hotSeat().isHandOverShown()) << "the game's clock stays held";
      // to the replay's next entry, and no further: the game's time goes on from there
      f.game.advanceClock(f.game.nextDue());
      walked = walked || heroes() != start;
    }
    wait(50);
    EXPECT_TRUE(walked) << "the other seats' heroes are seen walking";
    EXPECT_EQ(f.state, before) << "watching changes nothing of the game";
    // at its end the replay stands where the game stands
    EXPECT_EQ(encodeSaveFile(replay.state()).bytes, encodeSaveFile(f.state).bytes);
    EXPECT_FALSE(f.game.hotSeat().isHandOverShown()) << "the replay's end lets the player in";
  }

  bool watch;
  GameFixture f;
  int watched = 0;
  std::array<MapRows, seatCount> shownAtTurnEnd{};
};

TEST(WatchTheirTurns, ShowsTheOthersTurnsAndChangesNothingOfTheGameOrItsSaves) {
  Table straightIn(false);
  Table watching(true);
  straightIn.playTo(4);
  watching.playTo(4);
  EXPECT_GE(watching.watched, 5);
  EXPECT_EQ(encodeSaveFile(watching.f.state).bytes, encodeSaveFile(straightIn.f.state).bytes);
  EXPECT_EQ(watching.f.game.window().clock.now(), straightIn.f.game.window().clock.now())
      << "the game's timers stood still while the replay showed";
  EXPECT_EQ(watching.f.game.rules().events.record().bytes(),
            straightIn.f.game.rules().events.record().bytes());
  // the autosaves of both tables hold the same bytes
  const std::string autosave = watching.f.game.hotSeat().lastAutosave();
  ASSERT_FALSE(autosave.empty());
  for (const char *extension : {".ufs", ".ufr"}) {
    EXPECT_EQ(fileBytes(watching.f.saveFolder() / (autosave + extension)),
              fileBytes(straightIn.f.saveFolder() /
                        (straightIn.f.game.hotSeat().lastAutosave() + extension)))
        << extension;
  }
}

TEST(WatchTheirTurns, TheSpeedsAndSkipAnswerAtOnce) {
  Table table(false);
  table.playTo(2);
  // round 2, seat 0 comes: the hand-over offers the others' turns
  ASSERT_TRUE(table.f.game.hotSeat().isHandOverShown());
  EXPECT_TRUE(table.f.game.hotSeat().handOver()[handOverCtl::watch].visible);
  table.wait(600);
  table.press(GameKey::watch);
  ASSERT_TRUE(table.f.game.hotSeat().isWatching());
  Replay &replay = *table.f.game.hotSeat().replay();
  EXPECT_EQ(replay.speed(), ReplaySpeed::normal);
  EXPECT_FALSE(replay.panel()[replayCtl::normalSpeed].enabled);
  // at 1x a step takes as long as a hero's step, at 4x a quarter of it
  const std::int64_t normalStep = table.f.game.window().clock.interval(TimerId::moveTimer);
  table.press(GameKey::replayFast);
  EXPECT_EQ(replay.speed(), ReplaySpeed::fast);
  EXPECT_LE(table.f.game.nextDue() - table.f.game.now(),
            table.f.game.window().clock.interval(TimerId::msgTimer) / 4);
  EXPECT_LT(table.f.game.window().clock.interval(TimerId::msgTimer) / 4, normalStep * 4);
  // instant: every entry shows at once, the end stays in sight until it runs out or is skipped
  table.press(GameKey::replayInstant);
  table.wait(1);
  EXPECT_TRUE(table.f.game.hotSeat().isWatching());
  EXPECT_EQ(encodeSaveFile(replay.state()).bytes, encodeSaveFile(table.f.state).bytes);
  EXPECT_NE(replay.panel()[replayCtl::captions].caption, "");
  table.press(GameKey::other);
  EXPECT_FALSE(table.f.game.hotSeat().isWatching());
  EXPECT_FALSE(table.f.game.hotSeat().isHandOverShown());
  EXPECT_TRUE(table.f.game.isClickable(ctl::map(0)));
}

TEST(GameStory, TellsEachRoundsFiguresAndTheTurningPoints) {
  GameState state;
  const GameRecord record = sampleRecord(state);
  const GameStory story = tellStory(record);
  ASSERT_EQ(story.rounds.size(), 1u);
  EXPECT_EQ(story.rounds[0][1], figuresOf(state, 1));
  EXPECT_EQ(story.rounds[0][1].milk, 31000);
  EXPECT_EQ(story.names[2], "Zoë");
  ASSERT_EQ(story.turningPoints.size(), 1u);
  EXPECT_EQ(story.turningPoints[0].kind, TurningPoint::Kind::baseLost);
  EXPECT_EQ(story.turningPoints[0].seat, 2);

  // a played game: one set of figures per round, and its lost bases among the turning points
  sim::RunOptions options;
  options.map = std::filesystem::path(UDDERFALL_MAPS) / "ember_glade.ufm";
  options.seats = {sim::SeatKind::hard, sim::SeatKind::normal, sim::SeatKind::hard,
                   sim::SeatKind::normal};
  options.rounds = 100;
  options.saveFolder = std::filesystem::temp_directory_path() /
                       ("udderfall-record-story-" + std::to_string(::getpid()));
  const sim::RunResult result = sim::runGame(options);
  ASSERT_EQ(result.error, "");
  const GameStory played = tellStory(result.record);
  ASSERT_FALSE(played.rounds.empty());
  EXPECT_EQ(played.rounds.size(), static_cast<std::size_t>(result.rounds + 1));
  for (int seat = 0; seat < seatCount; ++seat) {
    EXPECT_EQ(played.rounds.back()[static_cast<std::size_t>(seat)], figuresOf(result.state, seat));
    const int lost = result.baseLostRound[static_cast<std::size_t>(seat)];
    const bool told = std::any_of(played.turningPoints.begin(), played.turningPoints.end(),
                                  [&](const TurningPoint &point) {
                                    return point.kind == TurningPoint::Kind::baseLost &&
                                           point.seat == seat && point.round == lost;
                                  });
    EXPECT_EQ(told, lost >= 0) << "seat " << seat << ", base lost in round " << lost;
  }
}

} // namespace
} // namespace udderfall
