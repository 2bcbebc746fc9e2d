#pragma once

#include "rules_unit.h"

#include <string_view>

// Spells: a click on a spell icon casts it at once or arms it; an armed spell is cast by a click
// on a hero or a map cell. Names and prices are the spell book's.
namespace udderfall {

class Spells : public RulesUnit {
public:
  using RulesUnit::RulesUnit;

  // A click on spell icon i.
  void clickSpell(int i);
  // The armed spell cast on hero k, or on view cell n.
  void castOnHero(int k);
  void castOnCell(int n);
  // The mouse pointer over the view cells: the crosshair while a spell is armed.
  void pointCells(bool crosshair);

private:
  void pointHeroes(bool crosshair);
  void armSpell(std::string_view code);
  void disarm();
  // The spell of an icon its caster can pay for: armed, or cast and paid at once.
  void castFromIcon(int icon);
  bool summon(int unitCode);
  bool mergeZombies();
};

} // namespace udderfall
