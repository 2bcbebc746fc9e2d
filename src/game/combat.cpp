// Fights: decided at once by comparing strengths.
#include "encounters.h"
#include "game.h"
#include "state/codes.h"
#include "state/orders.h"

namespace udderfall {

int armyStrength(const std::string &army) {
  int strength = 0;
  for (int slot = 0; slot < armySlots; ++slot) {
    strength += unitStrength(slotValue(army, slot));
  }
  return strength;
}

FightDecision decideFight(const GameState &state, int attacker, FightKind kind, int foeStrength,
                          int foe) {
  const int look = state.heroLook[attacker];
  FightDecision decision;
  decision.attack = armyStrength(state.heroArmy[attacker]) + 2 * state.level[attacker];
  switch (kind) {
  case FightKind::monster:
    // the immortal and the demonic look strike monsters and bases far harder
    decision.attack += look == lookImmortal ? 9999 : (look == lookDemonic ? 999 : 0);
    decision.defence = foeStrength;
    break;
  case FightKind::hero:
    // an immortal attacker meets no resistance
    decision.defence = look == lookImmortal
                           ? 0
                           : armyStrength(state.heroArmy[foe]) + 2 * levelFor(state.xp[foe]).level;
    break;
  case FightKind::base:
    decision.attack += look == lookImmortal ? 9999 : (look == lookDemonic ? 999 : 0);
    decision.defence = isBuilt(state, foe, Building::cannon) ? 60 : 40;
    break;
  }
  decision.outcome = decision.attack == decision.defence  ? FightOutcome::tied
                     : decision.attack > decision.defence ? FightOutcome::won
                                                          : FightOutcome::lost;
  return decision;
}

namespace {

// experience plus half the monster's strength, the sum rounded to the nearest whole number and
// a half to the even one: with strength 15, xp 0 gives 8, xp 1 gives 8 and xp 2 gives 10
long plusHalfRoundedToEven(long xp, int strength) {
  const long twice = 2 * xp + strength;
  const long below = twice >= 0 ? twice / 2 : -((1 - twice) / 2);
  return twice % 2 != 0 && below % 2 != 0 ? below + 1 : below;
}

void add16(std::int16_t &value, long amount) {
  value = saturate16(value + amount);
}

} // namespace

void Game::resolveEncounter(int encounterKind, int foeStrength, int foePlayer) {
  const bool foeIsSeat = foePlayer >= 0 && foePlayer < seatCount;
  if (encounterKind < 0 || encounterKind > 2 || (encounterKind != 0 && !foeIsSeat)) {
    return; // no such fight
  }
  const auto kind = static_cast<FightKind>(encounterKind);
  const int seat = cur();
  const int k = foePlayer;
  auto &hp = state_.hp[seat];
  auto &xp = state_.xp[seat];
  const int foeTile = cellValue(state_.worldMap, state_.heroX[seat], state_.heroY[seat]);
  const bool foeAlive = state_.hp[k] > 0;
  if (kind == FightKind::hero) {
    // the defender's level catches up with his experience before he defends
    state_.level[k] = static_cast<std::int16_t>(levelFor(state_.xp[k]).level);
  }
  const FightDecision fight = decideFight(state_, seat, kind, foeStrength, k);
  const int attack = fight.attack;
  const int defence = fight.defence;
  auto goBack = [&] {
    state_.heroX[seat] = state_.prevX[seat];
    state_.heroY[seat] = state_.prevY[seat];
  };
  auto settle = [&] {
    state_.destX[seat] = state_.heroX[seat];
    state_.destY[seat] = state_.heroY[seat];
  };

  window_.clock.stop(TimerId::moveTimer);
  switch (kind) {
  case FightKind::monster:
    if (fight.outcome == FightOutcome::lost) {
      state_.heroArmy[seat] = "0000000000";
      hp = 0;
    } else {
      setCell(state_.worldMap, state_.heroX[seat], state_.heroY[seat], "00");
      if (fight.outcome == FightOutcome::tied) {
        add16(hp, -defence);
      }
      xp = saturate16(plusHalfRoundedToEven(xp, defence));
    }
    break;
  case FightKind::hero:
    if (fight.outcome == FightOutcome::tied) {
      goBack();
      add16(hp, -10);
      add16(state_.hp[k], -10);
      settle();
    } else if (fight.outcome == FightOutcome::won) {
      add16(state_.hp[k], -attack);
      add16(xp, 15);
      goBack();
      settle();
    } else {
      add16(hp, -defence);
      settle();
      add16(state_.xp[k], 15);
    }
    break;
  case FightKind::base:
    if (fight.outcome == FightOutcome::tied) {
      goBack();
      add16(hp, -10);
      settle();
    } else if (fight.outcome == FightOutcome::won) {
      add16(xp, 20);
      settle();
      setCell(state_.worldMap, state_.baseX[k], state_.baseY[k], twoDigitCode(tile::ruins));
      showMessage(state_.heroName[k] + "'s base is destroyed!");
    } else {
      hp = 0;
      settle();
    }
    break;
  }
  noteFight(encounterKind, foeTile, k, attack, defence);
  if (encounterKind == 1 && foeAlive && state_.hp[k] <= 0) {
    noteDeath(k);
  }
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
