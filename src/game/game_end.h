#pragma once

#include "rules_unit.h"

#include <array>

// The end of a message, the end of the game when three seats are out, the end screen with its
// scores, and the end of the program.
namespace udderfall {

// The end screen's score rows of a seat: its hero's, its cows', its research's, and their total.
std::array<int, 4> scoresOf(const GameState &state, int seat);

class GameEnd : public RulesUnit {
public:
  using RulesUnit::RulesUnit;

  // msgTimer's tick: the message gives way to the status lines again.
  void afterMessage();
  // victory's tick.
  void checkVictory();
  void endIfThreeOut();
  void showEndScreen();
  // The end screen shows: nothing but "End" acts any more.
  bool isGameOver() const;
  // "End" on the end screen.
  void leaveGame();
  // Ends the program: closing its windows asks nothing more.
  void endProgram();
  bool isEnding() const { return ending_; }

private:
  bool ending_ = false;
};

} // namespace udderfall
