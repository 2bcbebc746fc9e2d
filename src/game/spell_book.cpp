/*
 * Holds a fixed table of sixteen spells, four per hero class, indexed by icon, and looks spells up
 * in it by icon, by name or by the code an armed spell waits under. Each lookup that finds nothing
 * gives the nameless, costless entry, so callers test the name instead of handling a missing
 * result. Tooltips are built from the table once, on first use.
 */
#include "spell_book.h"

#include <array>

namespace udderfall {

namespace {

// The nameless entry has no cost, the empty socket's picture and no summons; it fills the table's
// gaps and answers failed lookups.
constexpr Spell nothing{};

// the four icons of each class: zombie, northlander, hunstress, giant
constexpr std::array<Spell, 16> spells = {{
    {"Wolf", 10, 0, "", 1, 9},
    {"Skeleton", 15, 0, "", 11, 11},
    {"Scorch", 30, 0, "pyro", 0},
    {"Merge", 15, 0, "", 12},
    {"Drain", 20, 0, "burn", 2},
    {"Freeze", 15, 0, "free", 3},
    {"Spider", 25, 0, "nail", 9},
    nothing,
    {"Heal", 10, 0, "", 4},
    {"Ghost", 20, 20, "", 10, 10},
    {"Immortal", 30, 0, "", 5},
    nothing,
    nothing,
    {"Mountain spirit", 25, 0, "rean", 6, 8},
    {"Golem", 30, 100, "", 8, 13},
    nothing,
}};

} // namespace

const Spell &spellOfIcon(int icon) {
  return icon >= 0 && icon < static_cast<int>(spells.size())
             ? spells[static_cast<std::size_t>(icon)]
             : nothing;
}

int spellIconNamed(std::string_view name) {
  for (std::size_t icon = 0; icon < spells.size(); ++icon) {
    // An empty name would match the nameless entries, so it finds none.
    if (!name.empty() && spells[icon].name == name) {
      return static_cast<int>(icon);
    }
  }
  return -1;
}

const Spell &armedSpell(std::string_view code) {
  for (const Spell &spell : spells) {
    if (!spell.armedCode.empty() && spell.armedCode == code) {
      return spell;
    }
  }
  return nothing;
}

namespace {

std::string tooltipOf(const Spell &spell) {
  if (spell.name.empty()) {
    return {};
  }
  std::string tip = std::string(spell.name) + ": " + std::to_string(spell.mana) + " mana";
  if (spell.milk > 0) {
    tip += " and " + std::to_string(spell.milk) + " milk";
  }
  return tip;
}

} // namespace

const std::string &spellTooltip(int icon) {
  // written once: the icons are given their tooltips at every turn's start
  static const auto tooltips = [] {
    std::array<std::string, spells.size() + 1> all;
    for (std::size_t at = 0; at < spells.size(); ++at) {
      all[at] = tooltipOf(spells[at]);
    }
    // The extra last slot holds the empty tooltip, given for an icon out of range.
    all.back() = tooltipOf(nothing);
    return all;
  }();
  return icon >= 0 && icon < static_cast<int>(spells.size())
             ? tooltips[static_cast<std::size_t>(icon)]
             : tooltips.back();
}

} // namespace udderfall
