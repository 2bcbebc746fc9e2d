#pragma once

#include "encounters.h"

#include <optional>
#include <string>
#include <vector>

// The fight forecast: what a step onto a cell would fight, and how the first of those fights
// would go now. It asks the fight's own decision, so it cannot tell a different outcome.
namespace udderfall {

// A foe a step fights: a monster of its strength, or the hero or the base of a seat.
struct Foe {
  FightKind kind = FightKind::monster;
  int strength = 0; // a monster's; 0 for a hero or a base
  int seat = 0;     // a hero's or a base's; 0 for a monster
  bool operator==(const Foe &) const = default;
};

// The fights that `attacker`'s hero meets on cell (x, y), in the order his step meets them:
// another seat's base, then a monster, then the living heroes of the other seats.
std::vector<Foe> foesAt(const GameState &state, int attacker, int x, int y);

struct FightForecast {
  int x = 0; // the cell fought on
  int y = 0;
  Foe foe;
  FightDecision decision;
  std::vector<Foe> waitingAfter; // the cell's further foes, met once the first fight is over
};

// How the first fight on cell (x, y) would go for `attacker`'s hero now, or nothing where no fight
// waits there. Changes nothing.
std::optional<FightForecast> forecastFightAt(const GameState &state, int attacker, int x, int y);

// The forecast as the status area tells it, a line each: the foe, the two strengths, the outcome
// and, where more foes wait on the cell, who they are.
std::string forecastText(const GameState &state, const FightForecast &forecast);

} // namespace udderfall
