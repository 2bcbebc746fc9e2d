#pragma once

#include "rules_unit.h"

// Choosing a destination and the hero's steps: what each cell does to a hero entering it (cows,
// fog, fights, webs, revival at home), and the move "Return" owes to the step it restarts.
namespace udderfall {

enum class FightKind;

class Movement : public RulesUnit {
public:
  using RulesUnit::RulesUnit;

  // A click on view cell k.
  void clickCell(int k);
  // Whether a click on view cell k, with no spell armed, sends the current hero there now.
  bool takesDestination(int k) const;
  // The current hero heads for (x, y) and sets out.
  void setOut(int x, int y);
  // moveTimer's tick: one step towards the destination and what the hero meets there.
  void stepHero();
  void uncoverAround(int x, int y);
  // A dead hero standing on his own base comes back to life.
  void reviveAtHome();

  // movesLeft without the move "Return" added for its step: what orders may spend
  int movesOfHisOwn() const;
  // "Return" adds a move for the step its restarted moveTimer takes next.
  void oweReturnMove() { returnMoveOwed_ = true; }
  // The step "Return" added a move for will not come: the move goes back, when asked.
  void forgetReturnMove(bool takeBack);

private:
  // One step towards the destination; false when the step's fight ended the game.
  bool walkOneStep();
  // The monsters, web, revival and heroes of the cell; false when a fight ended the game.
  bool meetWhatIsHere();
  // A fight that ends the game ends the step with it.
  bool fight(FightKind kind, int strength, int foe);

  bool returnMoveOwed_ = false;
};

} // namespace udderfall
