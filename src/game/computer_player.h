#pragma once

#include "rules_unit.h"

// The scripted computer player of the seats whose kind is "Computer": a fixed script of game
// rounds (aiStep), one row per round, played through the same operations as a human's clicks.
namespace udderfall {

// A roaming computer hero's step offset, -3 to 3, from a uniform number in [0, 1).
int roamOffset(double uniform);

class ScriptedPlayer : public RulesUnit {
public:
  using RulesUnit::RulesUnit;

  // ai's tick: the script row of this round, then the end of the turn once the hero has
  // arrived or has no moves left.
  void aiTick();
  // The game round the script plays next moves on with seat 0's turn.
  void countRound(int seat);
  // A computer seat's turn begins: the round's one-time actions are still to come.
  void beginTurn();

private:
  // A dead hero goes home to be revived, or ends the turn when home is in ruins.
  void playDeadHero(int seat);
  // The round's orders and first unit, once; then its walk. False when the row sets no walk.
  bool playScriptRow();
  void endComputerTurn();
  void goHome();
  void seekCow();
  void roam();
};

} // namespace udderfall
