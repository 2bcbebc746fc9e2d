// Rounds per second of four computer seats on each shipped map: the core alone, and under the
// simulator's checks. Runs without a display and without the toolkit.
#include "game_run.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

using namespace udderfall::sim;
namespace fs = std::filesystem;

namespace {

constexpr int roundsPerGame = 1000;

void fourComputers(benchmark::State &run, const fs::path &map, bool checks) {
  RunOptions options;
  options.map = map;
  options.seats.fill(SeatKind::computer);
  options.rounds = roundsPerGame;
  options.saveFolder = fs::temp_directory_path() / "udderfall-bench-saves";
  options.checks = checks;
  long long rounds = 0;
  for (auto _ : run) {
    const RunResult result = runGame(options);
    if (!result.error.empty() || !result.fault.empty()) {
      run.SkipWithError((result.error + result.fault).c_str());
      return;
    }
    rounds += result.rounds;
    ++options.seed;
  }
  run.counters["rounds/s"] =
      benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kIsRate);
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
