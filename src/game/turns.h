#pragma once

#include "rules_unit.h"

// The turn cycle: "End Turn" pays the ending seat, passes the turn to the next seat that is not
// out, advances its base order and hands the window to it, a human or the computer.
namespace udderfall {

class Turns : public RulesUnit {
public:
  using RulesUnit::RulesUnit;

  void endTurn();
  // The human's buttons give way to "Computer's move" and the computer player's timer.
  void handOverToComputer();

  bool isBaseDestroyed(int seat) const;
  // The seat has lost both its base and its hero.
  bool isOut(int seat) const;
  int seatsOut() const;

private:
  // What the ending seat keeps and loses as its turn ends.
  void closeTurnOf(int seat);
  // The window and the state made ready for the coming seat.
  void openTurnOf(int seat);
};

} // namespace udderfall
