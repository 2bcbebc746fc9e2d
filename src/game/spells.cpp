// Spells: icon clicks that cast at once or arm a spell, and the casting of an armed spell on a
// hero or a map cell.
#include "spells.h"

#include "rules.h"
#include "spell_book.h"
#include "state/codes.h"

namespace udderfall {

namespace {

void spend(std::int16_t &amount, int cost) {
  amount = saturate16(long{amount} - cost);
}

} // namespace

void Spells::pointCells(bool crosshair) {
  // the cells are only ever pointed all alike, here: the first tells for all (every turn's end
  // sets the arrow, mostly where it is already)
  if (window_[ctl::map(0)].crosshair == crosshair) {
    return;
  }
  for (int k = 0; k < ctl::viewCellCount; ++k) {
    window_[ctl::map(k)].crosshair = crosshair;
  }
}

void Spells::pointHeroes(bool crosshair) {
  for (int k = 0; k < seatCount; ++k) {
    window_[ctl::hero(k)].crosshair = crosshair;
  }
}

// the armed spell is cast: every pointer is the normal arrow again
void Spells::disarm() {
  state_.pendingSpell.clear();
  pointCells(false);
  pointHeroes(false);
}

void Spells::armSpell(std::string_view code) {
  state_.pendingSpell = std::string(code);
  pointCells(true);
  pointHeroes(true);
}

bool Spells::summon(int unitCode) {
  std::string &army = state_.heroArmy[cur()];
  const int slot = firstEmptySlot(army);
  if (slot < 0) {
    return false; // a full army: nothing happens and nothing is paid
  }
  setSlot(army, slot, twoDigitCode(unitCode)); // the slots are redrawn after every spell
  return true;
}

bool Spells::mergeZombies() {
  std::string &army = state_.heroArmy[cur()];
  bool made = false;
  for (int slot = 0; slot < armySlots; ++slot) {
    if (!sameCodeText(slotCode(army, slot), twoDigitCode(unit::zombieClassUnit))) {
      continue;
    }
    setSlot(army, slot, twoDigitCode(unit::empty));
    for (int partner = slot; partner < armySlots; ++partner) {
      if (slotValue(army, partner) == unit::zombieClassUnit) {
        setSlot(army, partner, twoDigitCode(unit::zombie));
        made = true;
        break;
      }
    }
  }
  return made;
}

void Spells::clickSpell(int i) {
  if (i < 0 || i >= 4) {
    return; // no such icon
  }
  const int seat = cur();
  auto &mana = state_.mana[seat];
  const int manaBefore = mana;
  // icon i of hero class `seat`
  const int icon = seat * 4 + i;
  const Spell &spell = spellOfIcon(icon);
  const bool affordable =
      !spell.name.empty() && mana >= spell.mana && state_.milk[seat] >= spell.milk;
  if (affordable) {
    castFromIcon(icon);
  }
  if (mana < manaBefore) {
    rules_.events.noteSpell(spell.name, -1);
  }
  // what the spell spent or healed shows at once; the rest waits for the next refresh
  rules_.panel.writeHitPointsAndMana();
  rules_.panel.writeMilkLine();
  rules_.panel.showPanelArmy();
}

void Spells::castFromIcon(int icon) {
  const int seat = cur();
  auto &mana = state_.mana[seat];
  auto &milk = state_.milk[seat];
  const Spell &spell = spellOfIcon(icon);
  if (!spell.armedCode.empty()) {
    armSpell(spell.armedCode); // paid when it is cast on its target
    return;
  }
  if (spell.summons >= 0) {
    // a summoned unit needs a free slot; without one nothing is paid
    if (summon(spell.summons)) {
      spend(mana, spell.mana);
      spend(milk, spell.milk);
    }
    return;
  }
  switch (icon) {
  case 3: // zombie: pairs of arrow-pierced creatures merge into zombies
    if (mergeZombies()) {
      spend(mana, spell.mana);
    }
    break;
  case 8: // hunstress: heal, paid even at full health
    spend(mana, spell.mana);
    state_.hp[seat] = 40;
    break;
  case 10: // hunstress: immortal until the end of her turn
    state_.pendingSpell = "immo";
    spend(mana, spell.mana);
    rules_.panel.setHeroLook(seat, lookImmortal);
    state_.pendingSpell.clear();
    break;
  default: // the armed spells and the summonings went above
    break;
  }
}

void Spells::castOnHero(int k) {
  const int seat = cur();
  const std::string spell = state_.pendingSpell;
  const Spell &armed = armedSpell(spell);
  if (k == seat) {
    return;
  }
  const int manaBefore = state_.mana[seat];
  const bool targetAlive = state_.hp[k] > 0;
  const bool targetBaseStood = !rules_.turns.isBaseDestroyed(k);
  if (spell == "burn") {
    disarm();
    spend(state_.mana[seat], armed.mana);
    state_.mana[k] = 0;
    rules_.view.refreshView();
  } else if (spell == "pyro") {
    disarm();
    rules_.economy.setWorldCell(state_.heroX[k], state_.heroY[k], twoDigitCode(tile::ruins));
    state_.heroX[k] = state_.destX[k] = state_.baseX[k];
    state_.heroY[k] = state_.destY[k] = state_.baseY[k];
    window_.hide(ctl::hero(k));
    state_.hp[k] = 0;
    spend(state_.mana[seat], armed.mana);
    rules_.view.refreshView();
    rules_.ending.endIfThreeOut(); // a hero burnt on his own base may put his seat out
  } else if (spell == "free") {
    if (state_.heroLook[k] == lookDemonic) {
      platform_.showMessageBox("Cannot cast on demonic units.");
      return; // the spell stays armed
    }
    disarm();
    spend(state_.mana[seat], armed.mana);
    rules_.panel.setHeroLook(k, k); // each hero's frozen picture has its seat's index
    rules_.view.refreshView();
  }
  if (state_.mana[seat] < manaBefore) {
    rules_.events.noteSpell(armed.name, k);
  }
  if (targetAlive && state_.hp[k] <= 0) {
    rules_.events.noteDeath(k);
  }
  if (targetBaseStood && rules_.turns.isBaseDestroyed(k)) {
    rules_.events.noteBaseLost(k, seat);
  }
}

void Spells::castOnCell(int n) {
  const int seat = cur();
  const int x = state_.viewX + n % viewColumns;
  const int y = state_.viewY + n / viewColumns;
  const std::string spell = state_.pendingSpell;
  const Spell &armed = armedSpell(spell);
  const int manaBefore = state_.mana[seat];
  if (spell == "pyro" || spell == "nail") {
    state_.pendingSpell.clear();
    pointCells(false);
    const auto target = cellCode(state_.worldMap, x, y);
    for (const std::string_view base : baseCodeTexts) {
      if (sameCodeText(target, base)) {
        return; // a base cannot be burnt or webbed; nothing is paid
      }
    }
    pointHeroes(false);
    const std::string code = twoDigitCode(spell == "pyro" ? tile::ruins : tile::spider);
    rules_.economy.setWorldCell(x, y, code);
    setCell(state_.shownMap, x, y, code);
    spend(state_.mana[seat], armed.mana);
    rules_.view.refreshView();
  } else if (spell == "rean") {
    disarm();
    const auto shown = cellCode(state_.shownMap, x, y);
    if (sameCodeText(shown, twoDigitCode(tile::mountain)) ||
        sameCodeText(shown, twoDigitCode(tile::snowyMountain))) {
      rules_.economy.setWorldCell(x, y, twoDigitCode(tile::grass));
      setCell(state_.shownMap, x, y, twoDigitCode(tile::grass));
      summon(armed.summons); // a mountain spirit, when there is room
    }
    spend(state_.mana[seat], armed.mana);
    rules_.view.refreshView();
  }
  if (state_.mana[seat] < manaBefore) {
    rules_.events.noteSpell(armed.name, -1);
  }
}

} // namespace udderfall
