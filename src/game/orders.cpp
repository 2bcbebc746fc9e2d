/*
 * Gives each base order (the fixed buildings and footmen, or the seat's own class unit) its spec
 * and name, and tells from a seat's building progress text whether an order's building is done.
 */
#include "orders.h"

#include <array>

namespace udderfall {

namespace {

constexpr std::array<const char *, 7> names = {
    "milk mill", "barracks", "better barracks", "cannon", "planetarium", "footman", "elite footman",
};

constexpr std::array<Order, 7> fixedOrders = {{
    {true, 10, 1, 0, 0},
    {true, 15, 2, 1, 0},
    {true, 20, 3, 2, 0},
    {true, 35, 6, 3, 0},
    {true, 20, 4, 4, 0},
    {false, 10, 2, 5, 1},
    {false, 12, 3, 5, 2},
}};

// the class unit: zombie, northlander, hunstress, giant
constexpr std::array<int, seatCount> classUnitCost = {5, 10, 10, 50};
constexpr std::array<int, seatCount> classUnitTime = {1, 3, 2, 6};

} // namespace

Order orderFor(int order, int seat) {
  if (order == classUnitOrder) {
    // The class unit shares counter 5 with the footmen; its last field is seat + 3.
    return {false, classUnitCost[seat], classUnitTime[seat], 5, seat + 3};
  }
  return fixedOrders[static_cast<std::size_t>(order)];
}

std::string orderName(int order, const GameState &state, int seat) {
  if (order == classUnitOrder) {
    return state.heroClassName[seat];
  }
  return names[static_cast<std::size_t>(order)];
}

bool isBuilt(const GameState &state, int seat, int order) {
  const Order spec = orderFor(order, seat);
  const std::string &progress = state.buildings[seat];
  // Built once the order's counter character reaches its build time: a cannon (counter 3, time 6)
  // is built when character 3 is '6'. A text too short to hold the counter counts as not built.
  return static_cast<int>(progress.size()) > spec.counterIndex &&
         progress[static_cast<std::size_t>(spec.counterIndex)] == '0' + spec.buildTime;
}

} // namespace udderfall
