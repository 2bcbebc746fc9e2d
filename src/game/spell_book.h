#pragma once

#include <string>
#include <string_view>

namespace udderfall {

// The picture of a socket that holds no spell.
constexpr int emptySpellIcon = 7;

// What a spell icon casts (icon 4 * class + i, the class being the seat's), and what it costs
// the caster. An icon that casts nothing has no name and costs nothing.
struct Spell {
  std::string_view name;
  int mana = 0;
  int milk = 0;
  // the code an armed spell waits under until its target is clicked, or empty when the icon
  // casts at once
  std::string_view armedCode;
  // the icon's picture in the spell icons' table; the empty socket's for no spell
  int picture = emptySpellIcon;
  // the unit code a summoning adds to the caster's army, or -1
  int summons = -1;
};

const Spell &spellOfIcon(int icon);
// The first icon that casts the spell of that name, or -1 for a name that is no spell's.
int spellIconNamed(std::string_view name);

// The armed spell by the code it waits under ("pyro", "burn", ...); a nameless spell for a code
// that is no spell's.
const Spell &armedSpell(std::string_view code);

// The icon's tooltip: "Wolf: 10 mana", "Golem: 30 mana and 100 milk"; empty for an icon that
// casts nothing.
const std::string &spellTooltip(int icon);

} // namespace udderfall
