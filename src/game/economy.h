#pragma once

#include "rules_unit.h"

#include <string>

// The base and its economy: the base panel, orders placed and advanced turn by turn, training,
// moving units between hero and base, and the milk of owned cows.
namespace udderfall {

// The cows the seat holds on the map.
int cowsOf(const GameState &state, int seat);

class Economy : public RulesUnit {
public:
  using RulesUnit::RulesUnit;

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
  int cowsOf(int seat) const { return udderfall::cowsOf(state_, seat); }

private:
  void refreshBuildingsAndOrderButtons();
};

} // namespace udderfall
