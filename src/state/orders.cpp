/*
 * Gives each base order's details for a seat; orderName and isBuilt both read through orderFor, so
 * the tables below are the only source of prices, build times, counters and trained units.
 */
#include "orders.h"

#include "codes.h"

#include <array>

namespace udderfall {

namespace {

constexpr std::array<const char *, 7> names = {
    "milk mill", "barracks", "better barracks", "cannon", "planetarium", "footman", "elite footman",
};

constexpr std::array<Order, 7> fixedOrders = {{
    {"Build milk mill (10 milk)", true, 10, 1, 0, 0},
    {"Build barracks (15 milk)", true, 15, 2, 1, 0},
    {"Build better barracks (20 milk)", true, 20, 3, 2, 0},
    {"Build cannon (35 milk)", true, 35, 6, 3, 0},
    {"Built planetarium (20 milk)", true, 20, 4, 4, 0},
    {"Train footman (10 milk)", false, 10, 2, 5, 1},
    {"Train elite footman (12 milk)", false, 12, 3, 5, 2},
}};

// the class unit: zombie, northlander, hunstress, giant
constexpr std::array<int, seatCount> classUnitCost = {5, 10, 10, 50};
constexpr std::array<int, seatCount> classUnitTime = {1, 3, 2, 6};

} // namespace

Order orderFor(int order, int seat) {
  // The class unit's cost and time are looked up by seat, so seat must be 0 to 3; its unit code is
  // seat + 3, which for seat 0 is unit::zombieClassUnit.
  if (order == classUnitOrder) {
    // the base panel names the class on the button when it opens
    return {"Train ... ", false, classUnitCost[seat], classUnitTime[seat], 5, seat + 3};
  }
  return fixedOrders[static_cast<std::size_t>(order)];
}

std::string orderName(int order, const GameState &state, int seat) {
  if (order == classUnitOrder) {
    return state.heroClassName[seat];
  }
  return names[static_cast<std::size_t>(order)];
}

bool isBuilt(const GameState &state, int seat, Building building) {
  const Order details = orderFor(orderOf(building), seat);
  // Barracks, for example, reads character 1 and is built when it is "2"; a text too short gives
  // 0, which no build time equals.
  return digitAt(state.buildings[seat], details.counterIndex) == details.buildTime;
}

} // namespace udderfall
