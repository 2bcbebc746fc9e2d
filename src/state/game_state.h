#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace udderfall {

constexpr int seatCount = 4;
constexpr int mapColumns = 48;
constexpr int mapRows = 27;
constexpr int mapRowLength = 2 * mapColumns;
constexpr int armySlots = 5;
constexpr int armyLength = 2 * armySlots;
constexpr int viewColumns = 16;
constexpr int viewRows = 9;
constexpr int viewCells = viewColumns * viewRows;
constexpr int maxViewX = mapColumns - viewColumns;
constexpr int maxViewY = mapRows - viewRows;
constexpr std::int16_t noOrder = 99;

// heroLook values: the picture a hero image shows
constexpr std::int16_t lookImmortal = 1;
constexpr std::int16_t lookDead = 4;
constexpr std::int16_t lookDemonic = 5;
constexpr std::int16_t lookNormal = 6;

using Seats16 = std::array<std::int16_t, seatCount>;
using SeatTexts = std::array<std::string, seatCount>;
using MapRows = std::array<std::string, mapRows>;

// All state of a game, one instance for the whole run. The program-start values are those of a
// default-constructed record: numbers 0, texts empty, every hero with its normal look.
struct GameState {
  MapRows worldMap;
  MapRows shownMap;
  SeatTexts playerKind;
  std::int16_t viewX = 0;
  std::int16_t viewY = 0;
  std::int16_t curPlayer = 0;
  std::int16_t movesLeft = 0;
  std::string pendingSpell;
  SeatTexts buildings;
  Seats16 baseOrder{};
  std::int16_t orderMovesLeft = 0;
  SeatTexts heroArmy;
  SeatTexts baseArmy;
  SeatTexts heroClassName;
  Seats16 milk{};
  Seats16 heroX{};
  Seats16 heroY{};
  SeatTexts heroName;
  Seats16 destX{};
  Seats16 destY{};
  Seats16 prevX{};
  Seats16 prevY{};
  Seats16 turnStartX{};
  Seats16 turnStartY{};
  Seats16 mana{};
  Seats16 xp{};
  Seats16 level{};
  Seats16 lastLevel{};
  Seats16 hp{};
  Seats16 baseX{};
  Seats16 baseY{};
  std::int16_t aiStep = 0;
  std::int16_t aiStepDone = 0;
  std::int16_t aiReserved = 0;
  std::string saveName;
  std::string mapPath;
  Seats16 heroLook{lookNormal, lookNormal, lookNormal, lookNormal};

  bool operator==(const GameState &) const = default;
};

// Only the exact text "Computer" makes a seat a computer seat: the scripted player's.
inline bool isComputerSeat(const GameState &state, int seat) {
  return state.playerKind.at(static_cast<std::size_t>(seat)) == "Computer";
}

// The seat kinds of the computer opponents that play to win, beside "Human" and "Computer".
inline constexpr const char *normalOpponentKind = "Computer (normal)";
inline constexpr const char *hardOpponentKind = "Computer (hard)";

// A seat of one of the computer opponents that play to win.
inline bool isOpponentSeat(const GameState &state, int seat) {
  const std::string &kind = state.playerKind.at(static_cast<std::size_t>(seat));
  return kind == normalOpponentKind || kind == hardOpponentKind;
}

// A seat the computer plays, by the script or as an opponent: the turn machinery gives it no
// hand-over, no autosave and no messages, and its `ai` timer moves it on.
inline bool isPlayedByComputer(const GameState &state, int seat) {
  return isComputerSeat(state, seat) || isOpponentSeat(state, seat);
}

} // namespace udderfall
