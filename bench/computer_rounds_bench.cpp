// Rounds per second of four computer seats on each shipped map: the core alone, beside its floor
// in the same run, and under the simulator's checks. Runs without a display and without the
// toolkit.
#include "files/map_file.h"
#include "game/computer_player.h"
#include "game_run.h"
#include "state/codes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <utility>

using namespace udderfall;
using namespace udderfall::sim;
namespace fs = std::filesystem;

namespace {

constexpr int roundsPerGame = 1000;
using Clock = std::chrono::steady_clock;

// The floor of the computer seats' rounds: as many neighbourhood looks and hero steps as a game
// made, and nothing else. A look scans the cells next to the hero (as a roaming one does) for a cow
// that is not the seat's own, else draws a roaming offset; a step reads its cell, goes back from a
// refused one and takes another's cow, as the game writes it; the seats take turns, each looking
// once and walking up to ten steps. Nothing is drawn, written to the window, recorded or checked.
class GameFloor {
public:
  GameFloor(GameState start, std::uint64_t seed) : state_(std::move(start)), numbers_(seed) {}

  void play(std::int64_t looks, std::int64_t steps) {
    std::array<std::pair<int, int>, seatCount> destinations{};
    for (int seat = 0; seat < seatCount; ++seat) {
      destinations[static_cast<std::size_t>(seat)] = {state_.heroX[seat], state_.heroY[seat]};
    }
    for (int seat = 0; looks > 0 || steps > 0; seat = (seat + 1) % seatCount) {
      auto &[destX, destY] = destinations[static_cast<std::size_t>(seat)];
      if (looks > 0) {
        --looks;
        std::tie(destX, destY) = destination(seat);
      }
      int x = state_.heroX[seat];
      int y = state_.heroY[seat];
      for (int move = 0; move < movesPerTurn && steps > 0; ++move) {
        --steps; // a hero standing on his destination spends the step too
        if (x == destX && y == destY) {
          break;
        }
        const int fromX = x;
        const int fromY = y;
        x += (destX > x) - (destX < x);
        y += (destY > y) - (destY < y);
        const int value = cellValue(state_.worldMap, x, y);
        if (isRefusedTile(value)) {
          x = fromX;
          y = fromY;
          break;
        }
        if (isCowTile(value) && value != tile::firstOwnedCow + seat) {
          setCell(state_.worldMap, x, y, twoDigitCode(tile::firstOwnedCow + seat));
        }
      }
      state_.heroX[seat] = static_cast<std::int16_t>(x);
      state_.heroY[seat] = static_cast<std::int16_t>(y);
    }
  }

private:
  static constexpr int movesPerTurn = 10;

  std::pair<int, int> destination(int seat) {
    const int x = state_.heroX[seat];
    const int y = state_.heroY[seat];
    std::pair<int, int> cow{-1, -1};
    for (int row = std::max(y - 1, 0); row <= std::min(y + 1, mapRows - 1); ++row) {
      for (int column = std::max(x - 1, 0); column <= std::min(x + 1, mapColumns - 1); ++column) {
        const int value = cellValue(state_.worldMap, column, row);
        if (isCowTile(value) && value != tile::firstOwnedCow + seat) {
          cow = {column, row};
        }
      }
    }
    if (cow.first >= 0) {
      return cow;
    }
    return {std::clamp(x + roamOffset(uniform_(numbers_)), 0, mapColumns - 1),
            std::clamp(y + roamOffset(uniform_(numbers_)), 0, mapRows - 1)};
  }

  GameState state_;
  std::mt19937_64 numbers_;
  std::uniform_real_distribution<double> uniform_;
};

GameState mapStart(const fs::path &map) {
  GameState state;
  if (!readMapFile(state, map).empty()) {
    return {};
  }
  placeStarts(state);
  return state;
}

void fourComputers(benchmark::State &run, const fs::path &map, bool checks) {
  RunOptions options;
  options.map = map;
  options.seats.fill(SeatKind::computer);
  options.rounds = roundsPerGame;
  options.saveFolder = fs::temp_directory_path() / "udderfall-bench-saves";
  options.checks = checks;
  const GameState start = mapStart(map);
  long long rounds = 0;
  Clock::duration gameTime{};
  Clock::duration floorTime{};
  for (auto _ : run) {
    const Clock::time_point began = Clock::now();
    const RunResult result = runGame(options);
    gameTime += Clock::now() - began;
    if (!result.error.empty() || !result.fault.empty()) {
      run.SkipWithError((result.error + result.fault).c_str());
      return;
    }
    rounds += result.rounds;
    if (!checks) {
      // the floor plays as many looks and steps, outside the benchmark's own clock
      run.PauseTiming();
      GameFloor floor(start, options.seed);
      const Clock::time_point floorBegan = Clock::now();
      floor.play(result.aiTicks, result.stepTicks);
      benchmark::DoNotOptimize(floor);
      floorTime += Clock::now() - floorBegan;
      run.ResumeTiming();
    }
    ++options.seed;
  }
  run.counters["rounds/s"] =
      benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
  if (!checks) {
    const double floorSeconds = std::chrono::duration<double>(floorTime).count();
    run.counters["floor_rounds/s"] = static_cast<double>(rounds) / floorSeconds;
    run.counters["to_floor"] = std::chrono::duration<double>(gameTime).count() / floorSeconds;
  }
}

} // namespace

int main(int argc, char **argv) {
  for (const auto &entry : fs::directory_iterator(UDDERFALL_MAPS)) {
    if (entry.path().extension() != ".ufm") {
      continue;
    }
    const std::string name = entry.path().stem().string();
    for (const bool checks : {false, true}) {
      benchmark::RegisterBenchmark((name + (checks ? "/checked" : "/core")).c_str(), fourComputers,
                                   entry.path(), checks)
          ->Unit(benchmark::kMillisecond)
          ->Iterations(5);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
