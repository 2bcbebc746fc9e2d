// Fights: decided at once by comparing strengths.
#include "game.h"
#include "state/codes.h"
#include "state/names.h"

namespace udderfall {

namespace {

// Sums `unitStrength` over every slot of the army string, empty slots included, as `slotValue`
// reads them.
int armyStrength(const std::string &army) {
  int strength = 0;
  for (int slot = 0; slot < armySlots; ++slot) {
    strength += unitStrength(slotValue(army, slot));
  }
  return strength;
}

// experience plus half the monster's strength, the sum rounded to the nearest whole number and
// a half to the even one: with strength 15, xp 0 gives 8, xp 1 gives 8 and xp 2 gives 10
long plusHalfRoundedToEven(long xp, int strength) {
  // `twice` is twice the exact sum. `below` is its floor halved, including for negative values: xp
  // -4 with strength 1 gives twice -7 and below -4. Only an exact half whose floor is odd is
  // raised by one.
  const long twice = 2 * xp + strength;
  const long below = twice >= 0 ? twice / 2 : -((1 - twice) / 2);
  return twice % 2 != 0 && below % 2 != 0 ? below + 1 : below;
}

// The sum is formed in `long` and only then passed through `saturate16`, so a big hit is not
// wrapped in 16 bits first.
void add16(std::int16_t &value, long amount) {
  value = saturate16(value + amount);
}

} // namespace

// Kind 0 fights the monster on the hero's cell, kind 1 the hero of seat `foePlayer` and kind 2
// that seat's base. Only kinds 1 and 2 need `foePlayer` to be a seat.
void Game::resolveEncounter(int encounterKind, int foeStrength, int foePlayer) {
  const bool foeIsSeat = foePlayer >= 0 && foePlayer < seatCount;
  if (encounterKind < 0 || encounterKind > 2 || (encounterKind != 0 && !foeIsSeat)) {
    return; // no such fight
  }
  const int seat = cur();
  const int k = foePlayer;
  auto &hp = state_.hp[seat];
  auto &xp = state_.xp[seat];
  const int look = state_.heroLook[seat];
  const int foeTile = cellValue(state_.worldMap, state_.heroX[seat], state_.heroY[seat]);
  // This is taken before the fight, so the foe's death is noted below only when this fight killed
  // him.
  const bool foeAlive = state_.hp[k] > 0;
  int defence = foeStrength;
  // For example, an army worth 20 at level 3 attacks with 26. The looks' bonus is left out of hero
  // fights, where an immortal attacker instead sets the defence to 0.
  int attack = armyStrength(state_.heroArmy[seat]) + 2 * state_.level[seat];
  if (encounterKind != 1) {
    attack += look == lookImmortal ? 9999 : (look == lookDemonic ? 999 : 0);
  }
  // `goBack` returns the hero to the cell he stepped from, and `settle` ends his walk where he now
  // stands.
  auto goBack = [&] {
    state_.heroX[seat] = state_.prevX[seat];
    state_.heroY[seat] = state_.prevY[seat];
  };
  auto settle = [&] {
    state_.destX[seat] = state_.heroX[seat];
    state_.destY[seat] = state_.heroY[seat];
  };

  // The move timer is stopped during the fight and restarted at the end, so the next step comes
  // one full interval after it.
  window_.clock.stop(TimerId::moveTimer);
  if (encounterKind == 0) {
    const int q = defence;
    // A lost monster fight clears the whole army and the hit points. A win clears the monster's
    // cell and adds half its strength to xp. With attack 20, strength 15 and xp 3, the result is
    // 10.
    if (attack < q) {
      state_.heroArmy[seat] = "0000000000";
      hp = 0;
    } else {
      setCell(state_.worldMap, state_.heroX[seat], state_.heroY[seat], "00");
      if (attack == q) {
        add16(hp, -q);
      }
      xp = saturate16(plusHalfRoundedToEven(xp, q));
    }
  } else if (encounterKind == 1) {
    // The foe's level is first brought up to date with his experience, since his defence counts it
    // twice.
    state_.level[k] = static_cast<std::int16_t>(levelFor(state_.xp[k]).level);
    defence = look == lookImmortal ? 0 : armyStrength(state_.heroArmy[k]) + 2 * state_.level[k];
    if (attack == defence) {
      goBack();
      add16(hp, -10);
      add16(state_.hp[k], -10);
      settle();
    } else if (attack > defence) {
      add16(state_.hp[k], -attack);
      add16(xp, 15);
      goBack();
      settle();
    } else {
      add16(hp, -defence);
      settle();
      add16(state_.xp[k], 15);
    }
  } else if (encounterKind == 2) {
    const std::string &progress = state_.buildings[k];
    // The base defends with 60 when the fourth letter of its building progress is '6', and with 40
    // otherwise.
    defence = progress.size() >= 4 && progress[3] == '6' ? 60 : 40;
    if (attack == defence) {
      goBack();
      add16(hp, -10);
      settle();
    } else if (attack > defence) {
      add16(xp, 20);
      settle();
      setCell(state_.worldMap, state_.baseX[k], state_.baseY[k], "33");
      showMessage(shownName(state_.heroName[k]) + "'s base is destroyed!");
    } else {
      hp = 0;
      settle();
    }
  }
  noteFight(encounterKind, foeTile, k, attack, defence);
  if (encounterKind == 1 && foeAlive && state_.hp[k] <= 0) {
    noteDeath(k);
  }
  // Checking the look keeps a hero already marked dead from being noted and messaged again.
  if (hp <= 0 && state_.heroLook[seat] != lookDead) {
    noteDeath(seat);
    showMessage("Your hero is dead!");
    setHeroLook(seat, lookDead);
    goBack();
    window_.clock.stop(TimerId::moveTimer);
    state_.movesLeft = 0;
  }
  window_.clock.start(TimerId::moveTimer);
  refreshView();
  endIfThreeOut();
}

} // namespace udderfall
