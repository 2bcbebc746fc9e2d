// Fights: decided at once by comparing strengths, then carried out.
#include "encounters.h"

#include "rules.h"
#include "state/codes.h"
#include "state/names.h"
#include "state/orders.h"

namespace udderfall {

int armyStrength(const std::string &army) {
  int strength = 0;
  for (int slot = 0; slot < armySlots; ++slot) {
    strength += unitStrength(slotValue(army, slot));
  }
  return strength;
}

bool isBaseFight(const GameState &state, int attacker, int owner, int x, int y) {
  // a fight that sends the hero back onto his own base ends there: he never fights it
  const bool onOwnBase = cellValue(state.worldMap, x, y) == tile::firstBase + attacker;
  return !onOwnBase && sameCodeText(cellCode(state.worldMap, x, y),
                                    baseCodeTexts[static_cast<std::size_t>(owner)]);
}

const Monster *monsterAt(const GameState &state, int x, int y) {
  return findMonster(cellValue(state.worldMap, x, y));
}

bool isHeroFight(const GameState &state, int attacker, int foe, int x, int y) {
  return foe != attacker && state.hp[foe] > 0 && state.heroX[foe] == x && state.heroY[foe] == y;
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

void Encounters::resolveEncounter(FightKind kind, int foeStrength, int foePlayer) {
  const bool foeIsSeat = foePlayer >= 0 && foePlayer < seatCount;
  const bool knownKind =
      kind == FightKind::monster || kind == FightKind::hero || kind == FightKind::base;
  if (!knownKind || (kind != FightKind::monster && !foeIsSeat)) {
    return; // no such fight
  }
  const int seat = cur();
  const int foeTile = cellValue(state_.worldMap, state_.heroX[seat], state_.heroY[seat]);
  const bool foeAlive = kind == FightKind::hero && state_.hp[foePlayer] > 0;
  if (kind == FightKind::hero) {
    // the defender's level catches up with his experience before he defends
    state_.level[foePlayer] = static_cast<std::int16_t>(levelFor(state_.xp[foePlayer]).level);
  }
  const FightDecision fight = decideFight(state_, seat, kind, foeStrength, foePlayer);

  window_.clock.stop(TimerId::moveTimer);
  switch (kind) {
  case FightKind::monster:
    fightMonster(fight);
    break;
  case FightKind::hero:
    fightHero(fight, foePlayer);
    break;
  case FightKind::base:
    fightBase(fight, foePlayer);
    break;
  }
  rules_.events.noteFight(kind, foeTile, foePlayer, fight.attack, fight.defence);
  if (foeAlive && state_.hp[foePlayer] <= 0) {
    rules_.events.noteDeath(foePlayer);
  }
  if (state_.hp[seat] <= 0 && state_.heroLook[seat] != lookDead) {
    rules_.events.noteDeath(seat);
    rules_.panel.showMessage("Your hero is dead!");
    rules_.panel.setHeroLook(seat, lookDead);
    goBack();
    window_.clock.stop(TimerId::moveTimer);
    state_.movesLeft = 0;
  }
  window_.clock.start(TimerId::moveTimer);
  rules_.view.refreshView();
  rules_.ending.endIfThreeOut();
}

void Encounters::fightMonster(const FightDecision &fight) {
  const int seat = cur();
  if (fight.outcome == FightOutcome::lost) {
    state_.heroArmy[seat] = "0000000000";
    state_.hp[seat] = 0;
    return;
  }
  // position and destination stay: a hero who passed through the monster walks on
  rules_.economy.setWorldCell(state_.heroX[seat], state_.heroY[seat], twoDigitCode(tile::grass));
  if (fight.outcome == FightOutcome::tied) {
    add16(state_.hp[seat], -fight.defence);
  }
  state_.xp[seat] = saturate16(plusHalfRoundedToEven(state_.xp[seat], fight.defence));
}

void Encounters::fightHero(const FightDecision &fight, int foe) {
  const int seat = cur();
  switch (fight.outcome) {
  case FightOutcome::tied:
    goBack();
    add16(state_.hp[seat], -10);
    add16(state_.hp[foe], -10);
    settle();
    break;
  case FightOutcome::won:
    // the loser pays the winner's whole strength, not the difference
    add16(state_.hp[foe], -fight.attack);
    add16(state_.xp[seat], 15);
    goBack();
    settle();
    break;
  case FightOutcome::lost:
    add16(state_.hp[seat], -fight.defence);
    settle(); // the attacker stays on the defender's cell
    add16(state_.xp[foe], 15);
    break;
  }
}

void Encounters::fightBase(const FightDecision &fight, int owner) {
  const int seat = cur();
  switch (fight.outcome) {
  case FightOutcome::tied:
    goBack();
    add16(state_.hp[seat], -10);
    settle();
    break;
  case FightOutcome::won:
    add16(state_.xp[seat], 20);
    settle(); // the hero stays on the ruins
    rules_.economy.setWorldCell(state_.baseX[owner], state_.baseY[owner],
                                twoDigitCode(tile::ruins));
    rules_.panel.showMessage(shownName(state_.heroName[owner]) + "'s base is destroyed!");
    break;
  case FightOutcome::lost:
    state_.hp[seat] = 0;
    settle();
    break;
  }
}

void Encounters::goBack() {
  state_.heroX[cur()] = state_.prevX[cur()];
  state_.heroY[cur()] = state_.prevY[cur()];
}

void Encounters::settle() {
  state_.destX[cur()] = state_.heroX[cur()];
  state_.destY[cur()] = state_.heroY[cur()];
}

} // namespace udderfall
