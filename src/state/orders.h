#pragma once

#include "game_state.h"

#include <string>

// The eight base orders: five buildings and three kinds of unit. The order index is the index of
// the button that places it and the value kept in baseOrder.
namespace udderfall {

constexpr int orderCount = 8;
constexpr int classUnitOrder = 7;

struct Order {
  const char *tooltip; // of its button; the price of orders 0 to 6 is read from it
  bool building;       // else a training order
  int cost;            // in milk
  int buildTime;       // in the owner's turns
  int counterIndex;    // the character of `buildings` that counts its progress (from 0)
  int unitCode;        // the unit a training order adds to the base army; 0 for a building
};

// The order as it is for the given seat (the class unit differs by seat).
Order orderFor(int order, int seat);
// "milk mill", ..., and for the class unit the seat's hero class name.
std::string orderName(int order, const GameState &state, int seat);

// The five buildings of a base, by the index of the order that puts each up.
enum class Building { milkMill = 0, barracks = 1, betterBarracks = 2, cannon = 3, planetarium = 4 };
constexpr int buildingCount = 5;
inline constexpr int orderOf(Building building) {
  return static_cast<int>(building);
}

// A building is built when its counter holds its build time.
bool isBuilt(const GameState &state, int seat, Building building);

} // namespace udderfall
