// Plays whole games headless, as fast as the core allows, and checks every event of them.
// Usage: udderfall-sim --help
#include "files/file_access.h"
#include "files/game_record.h"
#include "files/save_file.h"
#include "game_run.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <iostream>
#include <optional>
#include <sstream>

using namespace udderfall;
using namespace udderfall::sim;
namespace fs = std::filesystem;

namespace {

// Printed as is by --help and -h; the exit statuses it names are those that main, replay and soak
// return.
constexpr const char *usage = R"text(Usage: udderfall-sim [OPTIONS] [MAP.ufm | FOLDER]...

Plays games of Udderfall headless on a virtual clock and checks the game's invariants after every
event, and a save, load and save again at every turn change. Without a map it plays every map of
the folder `maps` beside the program.

Options:
  --seats KINDS      the seats' players, four kinds separated by commas, or one kind for all:
                     computer (the game's scripted computer player), normal or hard (the
                     computer opponents "Computer (normal)" and "Computer (hard)"), monkey (a
                     human seat played by random clicks and waits, valid or not) or passive (a
                     human seat that only ends its turns). Default: computer
  --games N          games per map (default 20)
  --seed S           the first game's seed (default 1); game g plays seed S + g. The same seed
                     on the same map and seats plays the same game.
  --rounds N         rounds per game at most (default 1000); a game also stops at its end screen
  --time-budget SEC  start no further game after SEC seconds, shared by the maps: they take
                     turns, a game each, and the budget ends a turn only once every map has
                     played in it
  --fail-on-stuck    exit non-zero when a computer seat is stuck, not only on a broken invariant
  --replay SEED      play only the game of this seed, on the first map given
  --until N          with --replay: stop after event N; print the last events and the state
                     (a replay without it plays the game out and says who won)
  --save FILE        with --replay: write the game as it stands then as a saved game (.ufs),
                     its record beside it (.ufr)
  --story            with --replay: print the game log first, each line after its round, as
                     the game log's window tells the game
  --json             the report as JSON instead of a table: per map and in total the games
                     each seat won (wins, seat 0 first), the rounds at which games ended
                     (endedAt), how many did not end (notEnded), per seat the games in which
                     its base stood to the end (baseKept) and the latest round one fell
                     (baseLostLatest), and the work per tick of the computer opponents
  --time-repeats N   play each game N times (default 1) and keep, for every `ai` tick, the least
                     work it took: the machine's interruptions drop out of the figures, the
                     work stays (the games play the same every time)
  --fingerprints     instead of the report, one line per game: the map, the seed, and a hash of
                     the saved game at every turn change (the same lines before and after a
                     change of the code prove that it plays every game the same)
  --help             this text

A computer seat is stuck when its hero stays dead without being out, or ends his turns on the
same one, two or three cells in turn, for more than 50 rounds. Exit status: 0 when every
invariant held, 1 on a broken invariant (or a stuck seat with --fail-on-stuck), 2 on bad usage.
)text";

// The defaults are the soak's; the seats are filled with computer by parseOptions, not here.
struct Options {
  std::vector<fs::path> maps;
  std::array<SeatKind, seatCount> seats{};
  int games = 20;
  std::uint64_t seed = 1;
  int rounds = 1000;
  // Negative means no budget: soak looks at it only when it is above zero.
  double timeBudget = -1;
  bool failOnStuck = false;
  // Set only by --replay; its presence sends main to replay instead of soak.
  std::optional<std::uint64_t> replay;
  // -1 means no stopping event; it is passed on to the run as untilEvent.
  std::int64_t until = -1;
  fs::path saveTo;
  bool story = false;
  bool json = false;
  bool fingerprints = false;
  int timeRepeats = 1;
};

// Thrown by the parsing functions and caught only in main, which prints the message and exits with
// 2.
struct UsageError {
  std::string message;
};

// "computer" is matched by its literal, the other four kinds by the names seatKindName gives them,
// so those spellings are what --seats accepts; an unknown name gives nullopt.
std::optional<SeatKind> seatKind(const std::string &name) {
  if (name == "computer") {
    return SeatKind::computer;
  }
  for (const SeatKind kind :
       {SeatKind::monkey, SeatKind::normal, SeatKind::hard, SeatKind::passive}) {
    if (name == seatKindName(kind)) {
      return kind;
    }
  }
  return std::nullopt;
}

// Splits on commas: one kind is copied to every seat, e.g. "hard" gives four hard seats, and any
// count but one or four is refused. An empty text yields no kinds and so the four-kinds error; an
// empty name between two commas is no kind.
std::array<SeatKind, seatCount> parseSeats(const std::string &text) {
  std::vector<SeatKind> kinds;
  std::stringstream list(text);
  std::string name;
  while (std::getline(list, name, ',')) {
    const auto kind = seatKind(name);
    if (!kind) {
      throw UsageError{"--seats: \"" + name +
                       "\" is no seat kind (computer, normal, hard, monkey or passive)"};
    }
    kinds.push_back(*kind);
  }
  if (kinds.size() == 1) {
    kinds.resize(seatCount, kinds.front());
  }
  if (kinds.size() != seatCount) {
    throw UsageError{"--seats: give one kind or four"};
  }
  std::array<SeatKind, seatCount> seats{};
  std::copy(kinds.begin(), kinds.end(), seats.begin());
  return seats;
}

// The whole text must be a number of at least lowest: stoll failures (no digits, out of range)
// count as nothing used, and trailing characters leave used short, e.g. "12x" uses 2 of its 3
// characters and is refused.
long long parseNumber(const std::string &option, const std::string &text, long long lowest) {
  std::size_t used = 0;
  long long value = 0;
  try {
    value = std::stoll(text, &used);
  } catch (const std::exception &) {
    used = 0;
  }
  if (used != text.size() || text.empty() || value < lowest) {
    throw UsageError{option + ": \"" + text + "\" is no number of at least " +
                     std::to_string(lowest)};
  }
  return value;
}

// The folder of the running executable, read from /proc/self/exe; where that link cannot be read,
// argv0 made absolute against the current folder is used instead.
fs::path besideProgram(const char *argv0) {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return (error ? fs::absolute(argv0) : self).parent_path();
}

// A folder gives its *.ufm files in the order listFiles returns them; anything else, whatever its
// extension, is taken as a single map.
std::vector<fs::path> mapsIn(const fs::path &path) {
  if (!fs::is_directory(path)) {
    return {path};
  }
  std::vector<fs::path> maps;
  for (const std::string &name : files::listFiles(path, "*.ufm")) {
    maps.push_back(path / name);
  }
  return maps;
}

// Reads the arguments left to right; value() consumes the next argument, so an option's value is
// never taken for an option or a map. Maps accumulate in the order given; without any, the maps
// folder beside the program is used. --help prints and exits at once, and the first bad argument
// throws.
Options parseOptions(int argc, char **argv) {
  Options options;
  options.seats.fill(SeatKind::computer);
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string &arg = args[i];
    auto value = [&]() -> const std::string & {
      if (i + 1 >= args.size()) {
        throw UsageError{arg + " needs a value"};
      }
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << usage;
      std::exit(0);
    } else if (arg == "--seats") {
      options.seats = parseSeats(value());
    } else if (arg == "--games") {
      options.games = static_cast<int>(parseNumber(arg, value(), 1));
    } else if (arg == "--seed") {
      options.seed = static_cast<std::uint64_t>(parseNumber(arg, value(), 0));
    } else if (arg == "--rounds") {
      options.rounds = static_cast<int>(parseNumber(arg, value(), 1));
    } else if (arg == "--time-budget") {
      // Parsed as a whole number of seconds, at least 1.
      options.timeBudget = static_cast<double>(parseNumber(arg, value(), 1));
    } else if (arg == "--fail-on-stuck") {
      options.failOnStuck = true;
    } else if (arg == "--replay") {
      options.replay = static_cast<std::uint64_t>(parseNumber(arg, value(), 0));
    } else if (arg == "--until") {
      options.until = parseNumber(arg, value(), 0);
    } else if (arg == "--save") {
      options.saveTo = value();
    } else if (arg == "--story") {
      options.story = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--time-repeats") {
      options.timeRepeats = static_cast<int>(parseNumber(arg, value(), 1));
    } else if (arg == "--fingerprints") {
      options.fingerprints = true;
    } else if (arg.starts_with("-")) {
      throw UsageError{"unknown option " + arg};
    } else {
      // A missing path is refused; an empty folder adds no maps, which shows only as the no-map
      // error below if nothing else was given.
      if (!fs::exists(arg)) {
        throw UsageError{arg + ": no such map or folder"};
      }
      for (const fs::path &map : mapsIn(arg)) {
        options.maps.push_back(map);
      }
    }
  }
  if (options.maps.empty()) {
    options.maps = mapsIn(besideProgram(argv[0]) / "maps");
  }
  if (options.maps.empty()) {
    throw UsageError{"no map (*.ufm) to play"};
  }
  // Checked after the loop, so these options may come before or after --replay.
  if ((options.until >= 0 || !options.saveTo.empty() || options.story) && !options.replay) {
    throw UsageError{"--until, --save and --story go with --replay"};
  }
  return options;
}

// Comma-joined names of the seat kinds, as seatKindName gives them, for the printed replay command
// and the JSON report.
std::string seatList(const std::array<SeatKind, seatCount> &seats) {
  std::string list;
  for (const SeatKind kind : seats) {
    list += std::string(list.empty() ? "" : ",") + seatKindName(kind);
  }
  return list;
}

// A folder in the system's temporary folder named by this process's id and the seed, so runs in
// different processes or of different seeds get different folders.
fs::path saveFolderFor(std::uint64_t seed) {
  return fs::temp_directory_path() /
         ("udderfall-sim-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
}

// ---- one replayed game ----

// Each tick's least work of two plays of the same game.
void keepLeastWork(RunResult &kept, const RunResult &again) {
  // Compares tick by tick up to the shorter list's length: kept's ticks beyond it stay as they
  // were, and again's extra ticks are ignored.
  auto least = [](std::vector<double> &ticks, const std::vector<double> &more) {
    for (std::size_t i = 0; i < std::min(ticks.size(), more.size()); ++i) {
      ticks[i] = std::min(ticks[i], more[i]);
    }
  };
  least(kept.opponentTickMicroseconds, again.opponentTickMicroseconds);
  least(kept.scriptTickMicroseconds, again.scriptTickMicroseconds);
}

// Plays the one game of the replay seed on the first map, keeping the last 40 event lines the run
// reports, then prints the story, those events, every seat's state, the outcome and any stuck
// seats. A run error goes to standard error with status 1 before anything is printed.
int replay(const Options &options) {
  RunOptions run;
  run.map = options.maps.front();
  run.seats = options.seats;
  run.seed = *options.replay;
  run.rounds = options.rounds;
  run.untilEvent = options.until;
  run.story = options.story;
  run.saveFolder = saveFolderFor(run.seed);
  std::deque<std::string> lastEvents;
  const RunResult result = runGame(run, [&](std::int64_t event, const std::string &what) {
    lastEvents.push_back("event " + std::to_string(event) + ": " + what);
    // A sliding window: the oldest line drops once there are more than 40.
    if (lastEvents.size() > 40) {
      lastEvents.pop_front();
    }
  });
  if (!result.error.empty()) {
    std::cerr << result.error << "\n";
    return 1;
  }
  for (const std::string &line : result.story) {
    std::cout << line << "\n";
  }
  for (const std::string &line : lastEvents) {
    std::cout << line << "\n";
  }
  const GameState &state = result.state;
  std::cout << "after event " << result.events << ", round " << result.rounds + 1 << ": seat "
            << state.curPlayer << " to move, " << state.movesLeft << " moves left, aiStep "
            << state.aiStep << "\n";
  for (int seat = 0; seat < seatCount; ++seat) {
    std::cout << "  seat " << seat << ": hero (" << state.heroX[seat] << ", " << state.heroY[seat]
              << ") heading for (" << state.destX[seat] << ", " << state.destY[seat] << "), hp "
              << state.hp[seat] << ", look " << state.heroLook[seat] << ", army "
              << state.heroArmy[seat] << ", base army " << state.baseArmy[seat] << ", milk "
              << state.milk[seat] << "\n";
  }
  if (result.ended) {
    std::cout << (result.winner >= 0 ? "won by seat " + std::to_string(result.winner)
                                     : std::string("ended with no winner"))
              << "\n";
  }
  for (const StuckSeat &stuck : result.stuck) {
    std::cout << "stuck: seat " << stuck.seat << " " << stuck.why << " since round "
              << stuck.sinceRound << "\n";
  }
  // The save comes before the fault check, so a game that broke is still written out.
  if (!options.saveTo.empty()) {
    const auto saved = encodeSaveFile(state);
    // An encoding error skips the write and is reported in its place.
    std::string error =
        saved.error.empty() ? files::writeFileAtomically(options.saveTo, saved.bytes) : saved.error;
    if (error.empty()) {
      // the game's record beside it, which a game loaded from the save goes on with
      error = writeRecordFile(options.saveTo.parent_path(), options.saveTo.filename().string(),
                              {result.record, {}});
    }
    if (!error.empty()) {
      std::cerr << error << "\n";
      return 1;
    }
    std::cout << "saved as " << options.saveTo.string() << "\n";
  }
  // Status 1 on a broken invariant even when everything else succeeded; a stuck seat alone does
  // not fail a replay.
  if (!result.fault.empty()) {
    std::cout << "BROKEN at event " << result.faultEvent << ": " << result.fault << "\n";
    return 1;
  }
  std::cout << "every invariant held\n";
  return 0;
}

// ---- the soak over many games ----

struct GameRecord {
  // The seed, kept for the printed replay command, together with what the run of that one game
  // returned.
  std::uint64_t seed;
  RunResult result;
};

// A map's games in the order played, and the wall-clock seconds of their first runs only.
struct MapReport {
  fs::path map;
  std::vector<GameRecord> games;
  double seconds = 0;

  long long rounds() const {
    long long total = 0;
    for (const auto &game : games) {
      total += game.result.rounds;
    }
    return total;
  }
};

// Figures over the games that ended; fewest, most and mean stay 0 when none did.
struct EndFigures {
  int ended = 0;
  int fewest = 0;
  int most = 0;
  double mean = 0;
};

// fewest takes the first ended game's rounds before min applies, so its start value of 0 never
// wins; e.g. ended games of 30, 12 and 50 rounds give 12, 50 and a mean of 30.67.
EndFigures endFigures(const std::vector<const GameRecord *> &games) {
  EndFigures figures;
  long long total = 0;
  for (const GameRecord *game : games) {
    if (!game->result.ended) {
      continue;
    }
    const int rounds = game->result.rounds;
    figures.fewest = figures.ended == 0 ? rounds : std::min(figures.fewest, rounds);
    figures.most = std::max(figures.most, rounds);
    total += rounds;
    ++figures.ended;
  }
  figures.mean = figures.ended == 0 ? 0 : static_cast<double>(total) / figures.ended;
  return figures;
}

// printf-style fixed-point text, e.g. fixed(30.666, 1) gives "30.7".
std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Quotes text for JSON, putting a backslash before each double quote and each backslash: a"b
// becomes "a\"b".
std::string jsonText(const std::string &text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
  }
  return quoted + "\"";
}

// Figures over a set of games; games points into MapReport entries, so the reports must stay in
// place and unchanged while a Totals is in use.
struct Totals {
  std::vector<const GameRecord *> games;
  long long rounds = 0;
  double seconds = 0;
  int stuck = 0;
  int faults = 0;

  // A winner below zero is a game with no winner and counts for no seat.
  std::array<int, seatCount> wins() const {
    std::array<int, seatCount> won{};
    for (const GameRecord *game : games) {
      if (game->result.winner >= 0) {
        ++won[static_cast<std::size_t>(game->result.winner)];
      }
    }
    return won;
  }
  int notEnded() const {
    return static_cast<int>(std::count_if(games.begin(), games.end(),
                                          [](const GameRecord *g) { return !g->result.ended; }));
  }
  // per seat: the games its base stood to the end, and the latest round one fell
  std::array<int, seatCount> basesKept() const {
    std::array<int, seatCount> kept{};
    for (const GameRecord *game : games) {
      for (int seat = 0; seat < seatCount; ++seat) {
        kept[static_cast<std::size_t>(seat)] +=
            game->result.baseLostRound[static_cast<std::size_t>(seat)] < 0 ? 1 : 0;
      }
    }
    return kept;
  }
  // Each seat starts at -1, which stays when no game's base fell, since a kept base's round is
  // negative.
  std::array<int, seatCount> latestBaseLost() const {
    std::array<int, seatCount> latest{-1, -1, -1, -1};
    for (const GameRecord *game : games) {
      for (std::size_t seat = 0; seat < seatCount; ++seat) {
        latest[seat] = std::max(latest[seat], game->result.baseLostRound[seat]);
      }
    }
    return latest;
  }
  // the median, the 99th percentile and the longest work of an `ai` tick, in microseconds, of
  // the opponents' ticks or the script's; -1 without any
  struct TickTimes {
    double median = -1;
    double slowestPercent = -1;
    double worst = -1;
  };
  // Pools every game's tick times, sorts them and picks by index: with 200 ticks the median is
  // index 100, the 99th percentile index 198 and the worst index 199.
  TickTimes tickTimes(bool opponents) const {
    std::vector<double> times;
    for (const GameRecord *game : games) {
      const auto &ticks =
          opponents ? game->result.opponentTickMicroseconds : game->result.scriptTickMicroseconds;
      times.insert(times.end(), ticks.begin(), ticks.end());
    }
    if (times.empty()) {
      return {};
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[times.size() * 99 / 100], times.back()};
  }
};

// The numbers as a JSON array, e.g. [3, 0, 1, 2].
std::string jsonList(const std::array<int, seatCount> &numbers) {
  std::string list = "[";
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    list += (i ? ", " : "") + std::to_string(numbers[i]);
  }
  return list + "]";
}

// What a Totals tells of the games' ends, their winners and the opponents' pace, as JSON fields.
std::string jsonOutcomes(const Totals &totals) {
  // The fields begin with a comma because they are spliced into an object the caller has already
  // opened; endedAt lists each ended game's rounds, its separator keyed on whether anything
  // follows the opening bracket.
  std::string endedAt = "[";
  for (const GameRecord *game : totals.games) {
    if (game->result.ended) {
      endedAt += (endedAt.size() > 1 ? ", " : "") + std::to_string(game->result.rounds);
    }
  }
  auto times = [&](bool opponents) {
    const auto t = totals.tickTimes(opponents);
    return "{\"median\": " + fixed(t.median, 1) + ", \"p99\": " + fixed(t.slowestPercent, 1) +
           ", \"worst\": " + fixed(t.worst, 1) + "}";
  };
  return ", \"wins\": " + jsonList(totals.wins()) + ", \"endedAt\": " + endedAt +
         "], \"notEnded\": " + std::to_string(totals.notEnded()) +
         ", \"baseKept\": " + jsonList(totals.basesKept()) +
         ", \"baseLostLatest\": " + jsonList(totals.latestBaseLost()) +
         ", \"opponentTickMicroseconds\": " + times(true) +
         ", \"scriptTickMicroseconds\": " + times(false);
}

// Adds a map's games to totals, counting each stuck seat, and each game with a fault once.
void addUp(Totals &totals, const MapReport &report) {
  for (const auto &game : report.games) {
    totals.games.push_back(&game);
    totals.stuck += static_cast<int>(game.result.stuck.size());
    totals.faults += game.result.fault.empty() ? 0 : 1;
  }
  totals.rounds += report.rounds();
  totals.seconds += report.seconds;
}

// One row per map, then an all-maps row when there are several, the tick-time lines over every
// game, and then each stuck seat and each broken game with the command that replays it up to its
// faulting event.
void printTable(const std::vector<MapReport> &reports, const Options &options) {
  std::printf("%-24s %6s %8s %10s %6s %21s %15s %6s %7s\n", "map", "games", "rounds", "rounds/s",
              "ended", "end round min/avg/max", "wins by seat", "stuck", "broken");
  auto row = [](const std::string &name, const Totals &totals) {
    const EndFigures end = endFigures(totals.games);
    const std::string endRounds = end.ended == 0
                                      ? "-"
                                      : std::to_string(end.fewest) + "/" + fixed(end.mean, 0) +
                                            "/" + std::to_string(end.most);
    const auto won = totals.wins();
    const std::string wins = std::to_string(won[0]) + "/" + std::to_string(won[1]) + "/" +
                             std::to_string(won[2]) + "/" + std::to_string(won[3]);
    // The seconds are floored at 1e-9, so a zero time gives a huge rate instead of a division by
    // zero.
    std::printf("%-24s %6zu %8lld %10s %6d %21s %15s %6d %7d\n", name.c_str(), totals.games.size(),
                totals.rounds, fixed(totals.rounds / std::max(totals.seconds, 1e-9), 0).c_str(),
                end.ended, endRounds.c_str(), wins.c_str(), totals.stuck, totals.faults);
  };
  Totals all;
  for (const MapReport &report : reports) {
    Totals totals;
    addUp(totals, report);
    addUp(all, report);
    row(report.map.stem().string(), totals);
  }
  if (reports.size() > 1) {
    row("all maps", all);
  }
  for (const bool opponents : {true, false}) {
    // Printed only when some game timed such ticks; a median of -1 means none did.
    if (const auto t = all.tickTimes(opponents); t.median >= 0) {
      std::printf("%s work per ai tick (processor time): median %s us, 99th percentile %s us, "
                  "worst %s us\n",
                  opponents ? "computer opponents'" : "scripted player's",
                  fixed(t.median, 1).c_str(), fixed(t.slowestPercent, 1).c_str(),
                  fixed(t.worst, 1).c_str());
    }
  }
  for (const MapReport &report : reports) {
    for (const GameRecord &game : report.games) {
      for (const StuckSeat &stuck : game.result.stuck) {
        std::printf("stuck: %s seed %llu: seat %d %s from round %d\n",
                    report.map.stem().string().c_str(), static_cast<unsigned long long>(game.seed),
                    stuck.seat, stuck.why.c_str(), stuck.sinceRound);
      }
      if (!game.result.fault.empty()) {
        // The replay command repeats this soak's seats and rounds, passes the fault event as
        // --until and ends with the full map path.
        std::printf("BROKEN: %s seed %llu event %lld: %s\n  replay: udderfall-sim --seats %s "
                    "--rounds %d --replay %llu --until %lld %s\n",
                    report.map.stem().string().c_str(), static_cast<unsigned long long>(game.seed),
                    static_cast<long long>(game.result.faultEvent), game.result.fault.c_str(),
                    seatList(options.seats).c_str(), options.rounds,
                    static_cast<unsigned long long>(game.seed),
                    static_cast<long long>(game.result.faultEvent), report.map.string().c_str());
      }
    }
  }
}

// Builds the whole report in a string stream and writes it at once: one object per map, with its
// stuck seats and broken games, then the total.
void printJson(const std::vector<MapReport> &reports, const Options &options) {
  std::ostringstream out;
  out << "{\"seats\": " << jsonText(seatList(options.seats)) << ", \"rounds\": " << options.rounds
      << ", \"maps\": [";
  Totals all;
  for (std::size_t m = 0; m < reports.size(); ++m) {
    const MapReport &report = reports[m];
    Totals totals;
    addUp(totals, report);
    addUp(all, report);
    const EndFigures end = endFigures(totals.games);
    out << (m ? ", " : "") << "{\"map\": " << jsonText(report.map.string())
        << ", \"games\": " << totals.games.size() << ", \"rounds\": " << totals.rounds
        << ", \"seconds\": " << fixed(totals.seconds, 3)
        << ", \"roundsPerSecond\": " << fixed(totals.rounds / std::max(totals.seconds, 1e-9), 1)
        << jsonOutcomes(totals) << ", \"ended\": " << end.ended
        << ", \"endRounds\": {\"min\": " << end.fewest << ", \"mean\": " << fixed(end.mean, 1)
        << ", \"max\": " << end.most << "}, \"stuck\": [";
    // first turns the separator off for the first element of each array.
    bool first = true;
    for (const GameRecord &game : report.games) {
      for (const StuckSeat &stuck : game.result.stuck) {
        out << (first ? "" : ", ") << "{\"seed\": " << game.seed << ", \"seat\": " << stuck.seat
            << ", \"sinceRound\": " << stuck.sinceRound << ", \"why\": " << jsonText(stuck.why)
            << "}";
        first = false;
      }
    }
    out << "], \"broken\": [";
    first = true;
    for (const GameRecord &game : report.games) {
      if (!game.result.fault.empty()) {
        out << (first ? "" : ", ") << "{\"seed\": " << game.seed
            << ", \"event\": " << game.result.faultEvent
            << ", \"fault\": " << jsonText(game.result.fault) << "}";
        first = false;
      }
    }
    out << "]}";
  }
  out << "], \"total\": {\"games\": " << all.games.size() << ", \"rounds\": " << all.rounds
      << ", \"roundsPerSecond\": " << fixed(all.rounds / std::max(all.seconds, 1e-9), 1)
      << jsonOutcomes(all) << ", \"stuck\": " << all.stuck << ", \"broken\": " << all.faults
      << "}}\n";
  std::cout << out.str();
}

// One line per game in play order, the fingerprint as 16 hexadecimal digits.
void printFingerprints(const std::vector<MapReport> &reports) {
  for (const MapReport &report : reports) {
    for (const GameRecord &game : report.games) {
      std::printf("%s seed %llu: %016llx after %lld events\n", report.map.stem().string().c_str(),
                  static_cast<unsigned long long>(game.seed),
                  static_cast<unsigned long long>(game.result.fingerprint),
                  static_cast<long long>(game.result.events));
    }
  }
}

// Plays options.games turns, each turn giving every map its next seed, then prints fingerprints,
// JSON or the table. Returns 1 on any fault, or on a stuck seat with --fail-on-stuck; a run error
// stops at once with 1 and no report.
int soak(const Options &options) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto elapsed = [](Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
  };
  std::vector<MapReport> reports;
  for (const fs::path &map : options.maps) {
    reports.push_back({map, {}, 0});
  }
  // the maps take turns, a game each, so that a time budget is shared by all of them; it is
  // looked at once every map has played its game of the turn, so each plays as many as the others
  bool outOfTime = false;
  for (int g = 0; g < options.games && !outOfTime; ++g) {
    for (MapReport &report : reports) {
      RunOptions run;
      run.map = report.map;
      run.seats = options.seats;
      // Game g of every map plays seed S + g, so a map's games and their seeds are the same
      // whichever other maps are given.
      run.seed = options.seed + static_cast<std::uint64_t>(g);
      run.rounds = options.rounds;
      run.saveFolder = saveFolderFor(run.seed);
      run.fingerprint = options.fingerprints;
      run.timeOpponents = true;
      const auto began = Clock::now();
      RunResult result = runGame(run);
      // Only the first run is timed; the repeats serve only to lower the per-tick work figures.
      report.seconds += elapsed(began);
      for (int repeat = 1; repeat < options.timeRepeats; ++repeat) {
        keepLeastWork(result, runGame(run));
      }
      if (!result.error.empty()) {
        std::cerr << result.error << "\n";
        return 1;
      }
      report.games.push_back({run.seed, std::move(result)});
    }
    // Checked after the whole turn, so a budget ends play only between turns and every map keeps
    // the same number of games.
    outOfTime = options.timeBudget > 0 && elapsed(start) > options.timeBudget;
  }
  if (options.fingerprints) {
    printFingerprints(reports);
  } else if (options.json) {
    printJson(reports, options);
  } else {
    printTable(reports, options);
    if (outOfTime) {
      std::printf("(time budget of %.0f s used up: later games not played)\n", options.timeBudget);
    }
  }
  // Collects over every game of every map.
  bool failed = false;
  for (const MapReport &report : reports) {
    for (const GameRecord &game : report.games) {
      failed = failed || !game.result.fault.empty() ||
               (options.failOnStuck && !game.result.stuck.empty());
    }
  }
  return failed ? 1 : 0;
}

} // namespace

// Usage errors exit with 2 before any game is played; otherwise the status is replay's or soak's.
int main(int argc, char **argv) {
  Options options;
  try {
    options = parseOptions(argc, argv);
  } catch (const UsageError &error) {
    std::cerr << "udderfall-sim: " << error.message << "\n(udderfall-sim --help tells more)\n";
    return 2;
  }
  return options.replay ? replay(options) : soak(options);
}
