// Saved games that load, with hostile values in their fields, then played by the fuzzer's bytes.
// A sound save (one of the save decoder's seeds) has some of its fields set to values that the
// file's format can carry: numbers at their limits or anywhere in range, names with control
// characters, other armies, buildings and kinds of seat, cells of the map changed. A save that the
// loader then refuses is fine; one it takes must play (clicks, waits, saves) with the game's
// invariants holding after every event and the save round trip at every turn change.
#include "files/save_file.h"
#include "fuzz_play.h"
#include "state/codes.h"

#include <array>
#include <functional>
#include <vector>

using namespace udderfall;
using namespace udderfall::fuzzing;

namespace {

const std::vector<records::Bytes> &soundSaves() {
  static const std::vector<records::Bytes> saves = [] {
    std::vector<records::Bytes> found;
    for (const std::string &name : files::listFiles(UDDERFALL_SAVE_SEEDS, "*.ufs")) {
      found.push_back(
          files::readFilePrefix(fs::path(UDDERFALL_SAVE_SEEDS) / name, saveFileSize).bytes);
    }
    if (found.empty()) {
      std::fprintf(stderr, "no saved game in %s\n", UDDERFALL_SAVE_SEEDS);
      std::abort();
    }
    return found;
  }();
  return saves;
}

// Numbers where rules tend to break: the limits of a record, of a seat, a column, a row, a look.
constexpr std::array<std::int16_t, 16> edgeNumbers = {-32768, -1, 0,  1,  2,  4,  5,  6,
                                                      9,      26, 27, 47, 48, 96, 99, 32767};

std::int16_t hostileNumber(FuzzedDataProvider &data) {
  return data.ConsumeBool() ? data.PickValueInArray(edgeNumbers)
                            : data.ConsumeIntegral<std::int16_t>();
}

std::string hostileText(FuzzedDataProvider &data, std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    text += data.ConsumeBool() ? static_cast<char>(data.ConsumeIntegralInRange('0', '9'))
                               : data.ConsumeIntegral<char>();
  }
  return text;
}

// One field of one seat (or of the game) set to a hostile value.
void spoilField(GameState &s, FuzzedDataProvider &data) {
  const auto seat = data.ConsumeIntegralInRange<std::size_t>(0, seatCount - 1);
  std::array<Seats16 *, 18> seatNumbers = {
      &s.baseX, &s.baseY, &s.milk,      &s.heroX,      &s.heroY,     &s.destX,
      &s.destY, &s.prevX, &s.prevY,     &s.mana,       &s.xp,        &s.turnStartX,
      &s.level, &s.hp,    &s.lastLevel, &s.turnStartY, &s.baseOrder, &s.heroLook};
  std::array<std::int16_t *, 6> gameNumbers = {&s.curPlayer, &s.movesLeft,  &s.orderMovesLeft,
                                               &s.aiStep,    &s.aiStepDone, &s.aiReserved};
  std::array<SeatTexts *, 5> seatTexts = {&s.playerKind, &s.buildings, &s.heroArmy, &s.baseArmy,
                                          &s.heroName};
  switch (data.ConsumeIntegralInRange(0, 4)) {
  case 0:
    (*data.PickValueInArray(seatNumbers))[seat] = hostileNumber(data);
    break;
  case 1:
    *data.PickValueInArray(gameNumbers) = hostileNumber(data);
    break;
  case 2: {
    std::string &text = (*data.PickValueInArray(seatTexts))[seat];
    text = data.ConsumeBool() ? hostileText(data, text.size())
                              : data.ConsumeRandomLengthString(armyLength + 2);
    break;
  }
  case 3:
    s.playerKind[seat] = data.ConsumeBool() ? "Computer" : "Human";
    break;
  default: { // a cell of the map, or of the explored map, another code
    MapRows &rows = data.ConsumeBool() ? s.worldMap : s.shownMap;
    std::string &row = rows[data.ConsumeIntegralInRange<std::size_t>(0, mapRows - 1)];
    const auto cell = 2 * data.ConsumeIntegralInRange<std::size_t>(0, mapColumns - 1);
    row.replace(cell, 2, hostileText(data, 2));
    break;
  }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  const auto &saves = soundSaves();
  const GameState blank;
  GameState state =
      decodeSaveFile(saves[provider.ConsumeIntegralInRange<std::size_t>(0, saves.size() - 1)],
                     blank, "seed.ufs")
          .state;
  for (int spoiled = provider.ConsumeIntegralInRange(0, 8); spoiled > 0; --spoiled) {
    spoilField(state, provider);
  }
  // a base moved off its cell (or its cell changed to anything but ruins) is no game the rules
  // could have saved, and the invariants that play is checked by would not hold from the start
  for (int seat = 0; seat < seatCount; ++seat) {
    if (!holdsBaseOrRuins(state, seat)) {
      return 0;
    }
  }
  // a value the file's format cannot carry is not a save at all
  const SaveEncodeResult encoded = encodeSaveFile(state);
  if (!encoded.error.empty()) {
    return 0;
  }
  constexpr const char *fileName = "hostile.ufs";
  if (!files::writeFileAtomically(saveFolder() / fileName, encoded.bytes, files::Durability::cache)
           .empty()) {
    std::abort();
  }
  GameState loading;
  loading.saveName = fileName;
  FuzzPlay game(provider, std::move(loading), {saveFolder(), {UDDERFALL_MAPS}, saveFolder()});
  // a save the loader refuses leaves nothing to play
  if (game.start().empty()) {
    game.play();
  }
  clearSaveFolder();
  return 0;
}
