#pragma once

#include "game/seat_view.h"

#include <functional>
#include <vector>

// The computer opponents that play to win, "Computer (normal)" and "Computer (hard)". They see
// the game only through a SeatView and act only by clicking the game window's controls, as a
// human at the seat would.
namespace udderfall {

enum class OpponentLevel { normal, hard };

// The level a seat kind plays at; normal for any text but the hard kind's.
OpponentLevel opponentLevelOf(const std::string &playerKind);

// The clicks to make now, in order.
struct OpponentClicks {
  std::vector<int> controls;
  // the clicks end this tick's thinking: they send the hero, end the turn, or there is nothing
  // to do; otherwise the opponent looks again once they are made (a base visit, a spell)
  bool final = true;
};

class ComputerOpponent {
public:
  explicit ComputerOpponent(OpponentLevel level) : level_(level) {}

  OpponentLevel level() const { return level_; }

  // What to click next, seen from the seat whose turn it is. Draws from `random` once at the
  // start of each of the seat's turns, for how it breaks ties while exploring.
  OpponentClicks decide(const SeatView &view, const std::function<double()> &random);

private:
  OpponentLevel level_;
  double exploreSeed_ = 0;
  // drawn at this turn's start: a turn starts with all ten moves, and the draw waits for the
  // moves to drop below ten before it is made again
  bool drawnThisTurn_ = false;
};

} // namespace udderfall
