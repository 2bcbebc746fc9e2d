#pragma once

#include "rules_unit.h"

#include <array>
#include <string>
#include <string_view>

// The base and its economy: the base panel, orders placed and advanced turn by turn, training,
// moving units between hero and base, and the milk of owned cows.
namespace udderfall {

// The cows the seat holds on the map.
int cowsOf(const GameState &state, int seat);

class Economy : public RulesUnit {
public:
  explicit Economy(Rules &rules);

  // "View your base", and the panel's close mark.
  void showBase();
  void closeBase();
  void hideBasePanel();
  // A click on order button i.
  void placeOrder(int i);
  // A click on army slot k.
  void transferUnit(int k);
  // The finished training order's unit joins the base army.
  void makeARMY();
  // The seat's order moves on by one of its turns, and is finished when its time is up.
  void advanceBaseOrder(int seat);
  // The end of the seat's turn: milk for each owned cow, and mana.
  void collectIncome(int seat);
  // The seat's cows: kept as cows change hands, so a turn's end does not count the whole map.
  int cowsOf(int seat) const { return cows_[static_cast<std::size_t>(seat)]; }
  // Every change the rules make to the world map goes through here, keeping the count in step.
  void setWorldCell(int x, int y, std::string_view code);
  // Counts each seat's cows on the world map afresh, when a game opens or its state is replaced.
  void countCows();

private:
  void refreshBuildingsAndOrderButtons();

  std::array<int, seatCount> cows_{};
};

} // namespace udderfall
