#pragma once

#include "rules_unit.h"
#include "state/codes.h"
#include "state/game_state.h"

#include <string>

// Fights: every one is decided at once by comparing the attacker's strength with the foe's. The
// decision alone is a pure function of the game state, so the fight itself, a forecast shown to
// a player and a computer player weighing a fight all ask the same rule.
namespace udderfall {

// What the hero meets; the values are those the fight rules and the game log count by.
enum class FightKind { monster = 0, hero = 1, base = 2 };

enum class FightOutcome { won, tied, lost };

struct FightDecision {
  int attack = 0;
  int defence = 0;
  FightOutcome outcome = FightOutcome::tied;
  bool operator==(const FightDecision &) const = default;
};

// The fighting strength of an army: the sum of its five slots' unit strengths.
int armyStrength(const std::string &army);

// What starts a fight when `attacker`'s hero stands on cell (x, y), asked by his steps as they
// meet each foe and by the forecast alike.
// The base of seat `owner` lies there, and it is not the attacker's own.
bool isBaseFight(const GameState &state, int attacker, int owner, int x, int y);
// The monster on the cell of the true map, or nothing.
const Monster *monsterAt(const GameState &state, int x, int y);
// The hero of seat `foe` stands there alive, and he is not the attacker.
bool isHeroFight(const GameState &state, int attacker, int foe, int x, int y);

// How a fight of `attacker`'s hero would go now: against a monster of `foeStrength`, against the
// hero of seat `foe`, or against the base of seat `foe`. The defending hero's level is taken from
// his experience, as the fight itself first brings it up to date. Changes nothing.
FightDecision decideFight(const GameState &state, int attacker, FightKind kind, int foeStrength,
                          int foe);

// The fights of the current hero, as his steps meet them.
class Encounters : public RulesUnit {
public:
  using RulesUnit::RulesUnit;

  // The fight against a monster of `foeStrength` on the hero's cell, the hero of seat
  // `foePlayer` on it, or the base of seat `foePlayer` under it: decided, carried out, told, and
  // the view refreshed.
  void resolveEncounter(FightKind kind, int foeStrength, int foePlayer);

private:
  void fightMonster(const FightDecision &fight);
  void fightHero(const FightDecision &fight, int foe);
  void fightBase(const FightDecision &fight, int owner);
  // the hero goes back to the cell he came from
  void goBack();
  // the hero has arrived where he now stands
  void settle();
};

} // namespace udderfall
