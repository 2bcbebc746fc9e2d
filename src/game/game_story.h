#pragma once

#include "files/game_record.h"
#include "state/game_state.h"

#include <array>
#include <string>
#include <vector>

// The story of a game for its charts, read from its record: each seat's figures round by round,
// and the turning points (bases lost, heroes killed).
namespace udderfall {

// A seat's figures as a round ends.
struct SeatFigures {
  int milk = 0;
  int cows = 0;
  int army = 0; // the fighting strength of the hero's army and the base's together
  int level = 0;
  int score = 0; // the end screen's total
  bool operator==(const SeatFigures &) const = default;
};

struct TurningPoint {
  enum class Kind { baseLost, heroKilled };
  Kind kind;
  int round;
  int seat; // whose base or hero
  std::string text;
  int by = -1; // the seat that destroyed the base
  bool operator==(const TurningPoint &) const = default;
};

struct GameStory {
  std::array<std::string, seatCount> names{};
  // rounds[r - 1]: the figures as round r ended (or as the game stood when the record ends in it)
  std::vector<std::array<SeatFigures, seatCount>> rounds;
  std::vector<TurningPoint> turningPoints;
};

SeatFigures figuresOf(const GameState &state, int seat);

GameStory tellStory(const GameRecord &record);

} // namespace udderfall
