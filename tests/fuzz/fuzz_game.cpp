// Whole games driven by the fuzzer's bytes: a shipped map, the seats' kinds, then clicks on any
// control, handler calls with arguments out of range, typed names, and the clock moved on. After
// every event the game's invariants must hold, and at every turn change a save must load and save
// again to the same bytes.
#include "fuzz_play.h"

#include <vector>

using namespace udderfall;
using namespace udderfall::fuzzing;

namespace {

const std::vector<fs::path> &shippedMaps() {
  static const std::vector<fs::path> maps = [] {
    std::vector<fs::path> found;
    for (const std::string &name : files::listFiles(UDDERFALL_MAPS, "*.ufm")) {
      found.push_back(fs::path(UDDERFALL_MAPS) / name);
    }
    if (found.empty()) {
      std::fprintf(stderr, "no map in %s\n", UDDERFALL_MAPS);
      std::abort();
    }
    return found;
  }();
  return maps;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const auto &maps = shippedMaps();
  GameState state;
  state.mapPath = maps[provider.ConsumeIntegralInRange<std::size_t>(0, maps.size() - 1)].string();
  for (int seat = 0; seat < seatCount; ++seat) {
    state.playerKind[seat] = provider.ConsumeBool() ? "Computer" : "Human";
    state.heroName[seat] = "Hero " + std::to_string(seat);
  }
  state.saveName = "new";
  FuzzPlay game(provider, std::move(state), {saveFolder(), {UDDERFALL_MAPS}, saveFolder()});
  if (const std::string error = game.start(); !error.empty()) {
    broken("a shipped map cannot start: " + error, 0);
  }
  game.play();
  clearSaveFolder();
  return 0;
}
