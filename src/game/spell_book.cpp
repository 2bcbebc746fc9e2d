#include "spell_book.h"

#include <array>

namespace udderfall {

namespace {

constexpr Spell nothing{};

// the four icons of each class: zombie, northlander, hunstress, giant
constexpr std::array<Spell, 16> spells = {{
    {"Wolf", 10, 0, ""},
    {"Skeleton", 15, 0, ""},
    {"Scorch", 30, 0, "pyro"},
    {"Merge", 15, 0, ""},
    {"Drain", 20, 0, "burn"},
    {"Freeze", 15, 0, "free"},
    {"Spider", 25, 0, "nail"},
    nothing,
    {"Heal", 10, 0, ""},
    {"Ghost", 20, 20, ""},
    {"Immortal", 30, 0, ""},
    nothing,
    nothing,
    {"Mountain spirit", 25, 0, "rean"},
    {"Golem", 30, 100, ""},
    nothing,
}};

} // namespace

const Spell &spellOfIcon(int icon) {
  return icon >= 0 && icon < static_cast<int>(spells.size())
             ? spells[static_cast<std::size_t>(icon)]
             : nothing;
}

const Spell &armedSpell(std::string_view code) {
  for (const Spell &spell : spells) {
    if (!spell.armedCode.empty() && spell.armedCode == code) {
      return spell;
    }
  }
  return nothing;
}

std::string spellTooltip(int icon) {
  const Spell &spell = spellOfIcon(icon);
  if (spell.name.empty()) {
    return {};
  }
  std::string tip = std::string(spell.name) + ": " + std::to_string(spell.mana) + " mana";
  if (spell.milk > 0) {
    tip += " and " + std::to_string(spell.milk) + " milk";
  }
  return tip;
}

} // namespace udderfall
