// The simulator's parts: the invariants, the save round trip, the runner and its stuck seats, and
// the map check that tells a map maker where the computer's heroes can be stranded.
#include "game_fixture.h"
#include "game_run.h"
#include "invariants.h"
#include "map_check.h"

#include <gtest/gtest.h>

namespace udderfall {
namespace {

using namespace testing;

// Each case names a map and whether any walk is stranded on it; only emptiness is checked, so a
// nonzero count stands for "at least one". gtest evaluates a streamed message only when its
// expectation fails, so stranded.front() is read only when the result is not empty.
TEST(MapCheckTest, FindsTheCellsWhoseWalkHomeIsBlocked) {
  const struct {
    const char *what;
    TestMap map;
    std::size_t stranded;
  } cases[] = {
      {"open grass", TestMap(), 0},
      // from (13, 6) seat 0 walks straight left into the mountain at (12, 6)
      {"a mountain beside a base", TestMap().set(12, 6, "15"), 1},
      // a wall across the whole map: each half reaches only its own side, walks are straight
      {"a wall across the map",
       [] {
         // Every column of row 13 gets code "02", so no walk can cross from one half of the map to
         // the other.
         TestMap map;
         for (int x = 0; x < mapColumns; ++x) {
           map.set(x, 13, "02");
         }
         return map;
       }(),
       0},
  };
  for (const auto &c : cases) {
    const auto stranded = sim::strandedWalks(c.map.codes());
    if (c.stranded == 0) {
      EXPECT_TRUE(stranded.empty()) << c.what << ": " << sim::describe(stranded.front());
    } else {
      EXPECT_FALSE(stranded.empty()) << c.what;
    }
  }
}

// Several walks may be stranded by the one mountain, so the loop looks for seat 0's walk from (13,
// 6) and found proves it was reported at all.
TEST(MapCheckTest, NamesTheSeatTheCellAndWhatBlocks) {
  const auto stranded = sim::strandedWalks(TestMap().set(12, 6, "15").codes());
  ASSERT_FALSE(stranded.empty());
  bool found = false;
  for (const auto &walk : stranded) {
    if (walk.seat == 0 && walk.fromX == 13 && walk.fromY == 6) {
      found = true;
      EXPECT_EQ(sim::describe(walk), "seat 0 (start 18): from column 13, row 6 the walk home "
                                     "meets code 15 at column 12, row 6");
    }
  }
  EXPECT_TRUE(found);
}

// Each case starts a sound game, breaks one thing and expects the checker's message to begin with
// that fault.
TEST(InvariantTest, ASoundGameHoldsAndEachBreakIsNamed) {
  const struct {
    const char *what;
    std::function<void(GameFixture &)> breakIt;
    const char *fault; // the start of the message; empty for a sound game
  } cases[] = {
      {"a new game", [](GameFixture &) {}, ""},
      {"a short row", [](GameFixture &f) { f.state.worldMap[3].resize(94); },
       "worldMap row 3 has 94 characters"},
      {"a code out of range", [](GameFixture &f) { setCell(f.state.shownMap, 5, 5, "60"); },
       "shownMap cell (5, 5) holds \"60\""},
      {"a hero off the map", [](GameFixture &f) { f.state.heroX[2] = 48; },
       "seat 2: hero (48, 20) is off the map"},
      {"an army of nine characters", [](GameFixture &f) { f.state.baseArmy[1] = "070000000"; },
       "seat 1: base army \"070000000\" is not 5 codes"},
      {"a look past the pictures", [](GameFixture &f) { f.state.heroLook[3] = 7; },
       "seat 3: look 7"},
      {"a step behind the open menu",
       [](GameFixture &f) {
         f.game.window()[ctl::ingamemnu].visible = true;
         f.game.window().clock.start(TimerId::moveTimer);
       },
       "a timer moves the game on while the menu is open"},
      {"the computer's timer in a human's turn",
       [](GameFixture &f) { f.game.window().clock.start(TimerId::ai); },
       "the computer's timer runs in a human's turn"},
  };
  for (const auto &c : cases) {
    // A fresh fixture per case keeps one case's break out of the next.
    GameFixture f;
    ASSERT_EQ(f.start(), "");
    c.breakIt(f);
    sim::InvariantChecker checker;
    // The check runs a second time only to show the whole message when the prefix does not match.
    EXPECT_TRUE(checker.check(f.game).starts_with(c.fault))
        << c.what << ": " << checker.check(f.game);
  }
}

// The same checker is reused after a passing check, so anything it learned from the first check
// must not hide a later break.
TEST(InvariantTest, ARowBrokenAfterACheckIsStillFound) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  sim::InvariantChecker checker;
  ASSERT_EQ(checker.check(f.game), "");
  // Each cell takes two characters of a row, so character 10 of row 7 is the first of cell 5; the
  // cell then reads "x0".
  f.state.worldMap[7][10] = 'x';
  EXPECT_EQ(checker.check(f.game), "worldMap cell (5, 7) holds \"x0\"");
}

TEST(SaveRoundTripTest, ASavedGameLoadsAndSavesToTheSameBytes) {
  GameFixture f;
  ASSERT_EQ(f.start(), "");
  EXPECT_EQ(sim::checkSaveRoundTrip(f.state), "");
  // A 200-character name has to make saving refuse rather than write a file that loads
  // differently.
  f.state.heroName[0] = std::string(200, 'a');
  EXPECT_TRUE(sim::checkSaveRoundTrip(f.state).starts_with("saving refused")) << "too long a name";
}

// A map written to a temporary file, removed again with the object.
class MapOnDisk {
public:
  // The process id in the name keeps test processes running at the same time off each other's
  // file; a failed write throws, so no test runs on a missing map.
  explicit MapOnDisk(const TestMap &map)
      : path_(std::filesystem::temp_directory_path() /
              ("udderfall-play-" + std::to_string(::getpid()) + ".ufm")) {
    if (const std::string error = writeTestMap(path_, map); !error.empty()) {
      throw std::runtime_error(error);
    }
  }
  // Copying is deleted so that only one object removes the file.
  ~MapOnDisk() { std::filesystem::remove(path_); }
  MapOnDisk(const MapOnDisk &) = delete;
  MapOnDisk &operator=(const MapOnDisk &) = delete;
  const std::filesystem::path &path() const { return path_; }

private:
  std::filesystem::path path_;
};

// Seat 1 takes the kind under test and the other three are computer players; the save folder is
// per process, like the map file.
sim::RunOptions optionsFor(const std::filesystem::path &map, sim::SeatKind second) {
  sim::RunOptions options;
  options.map = map;
  options.seats = {sim::SeatKind::computer, second, sim::SeatKind::computer,
                   sim::SeatKind::computer};
  options.rounds = 80;
  options.saveFolder = std::filesystem::temp_directory_path() /
                       ("udderfall-play-saves-" + std::to_string(::getpid()));
  return options;
}

// Two runs with one seed must agree on fault, event count and final state, for computer and monkey
// players alike, and a different seed must end in a different state.
TEST(RunnerTest, TheSameSeedPlaysTheSameGame) {
  const MapOnDisk map{TestMap()};
  for (const auto second : {sim::SeatKind::computer, sim::SeatKind::monkey}) {
    auto options = optionsFor(map.path(), second);
    options.seed = 7;
    const auto first = sim::runGame(options);
    const auto again = sim::runGame(options);
    EXPECT_EQ(first.fault, again.fault);
    EXPECT_EQ(first.events, again.events);
    EXPECT_TRUE(first.state == again.state);
    options.seed = 8;
    EXPECT_FALSE(sim::runGame(options).state == first.state) << "another seed, another game";
  }
}

TEST(RunnerTest, AReplayStopsAtItsEvent) {
  const MapOnDisk map{TestMap()};
  auto options = optionsFor(map.path(), sim::SeatKind::monkey);
  // The run stops at event 250, and the callback's last event must be that one.
  options.untilEvent = 250;
  std::int64_t logged = 0;
  const auto result =
      sim::runGame(options, [&](std::int64_t event, const std::string &) { logged = event; });
  EXPECT_EQ(result.events, 250);
  EXPECT_EQ(logged, 250);
}

// The loops set code "15" on the eight cells around (10, 6), skipping dx = dy = 0, so only the
// centre stays open; seat 0 must be the one seat reported stuck, with no fault.
TEST(RunnerTest, AHeroWalledInOnHisBaseIsStuck) {
  TestMap walled;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (dx != 0 || dy != 0) {
        walled.set(10 + dx, 6 + dy, "15");
      }
    }
  }
  const MapOnDisk map{walled};
  const auto result = sim::runGame(optionsFor(map.path(), sim::SeatKind::computer));
  EXPECT_EQ(result.fault, "");
  ASSERT_EQ(result.stuck.size(), 1u);
  EXPECT_EQ(result.stuck[0].seat, 0);
  EXPECT_EQ(result.stuck[0].why, "ends every turn on the same cell");
}

} // namespace
} // namespace udderfall
