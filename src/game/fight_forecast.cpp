// The fight forecast: the foes of a cell in the order a step meets them, and the fight's own
// decision for the first of them.
#include "fight_forecast.h"

#include "state/names.h"

namespace udderfall {

// The order is what forecastFightAt relies on: bases first, then the monster, then heroes. The
// attacker's own base never shows up, because isBaseFight leaves it out.
std::vector<Foe> foesAt(const GameState &state, int attacker, int x, int y) {
  std::vector<Foe> foes;
  for (int owner = 0; owner < seatCount; ++owner) {
    if (isBaseFight(state, attacker, owner, x, y)) {
      foes.push_back({FightKind::base, 0, owner});
    }
  }
  if (const Monster *monster = monsterAt(state, x, y)) {
    foes.push_back({FightKind::monster, monster->strength, 0});
  }
  for (int k = 0; k < seatCount; ++k) {
    if (isHeroFight(state, attacker, k, x, y)) {
      foes.push_back({FightKind::hero, 0, k});
    }
  }
  return foes;
}

// Only the first foe is decided; the rest are listed in waitingAfter, in the order the step meets
// them.
std::optional<FightForecast> forecastFightAt(const GameState &state, int attacker, int x, int y) {
  std::vector<Foe> foes = foesAt(state, attacker, x, y);
  if (foes.empty()) {
    return std::nullopt;
  }
  const Foe first = foes.front();
  foes.erase(foes.begin());
  return FightForecast{x, y, first,
                       decideFight(state, attacker, first.kind, first.strength, first.seat),
                       std::move(foes)};
}

namespace {

// Only an ASCII lowercase first letter is changed.
std::string capitalised(std::string text) {
  if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') {
    text.front() = static_cast<char>(text.front() - 'a' + 'A');
  }
  return text;
}

// The foe as the forecast names it: "A ghost", "Joanna", "Joanna's base".
std::string foeName(const GameState &state, const Foe &foe, int x, int y) {
  switch (foe.kind) {
  case FightKind::monster: {
    const Monster *monster = monsterAt(state, x, y);
    // The monster is looked up again from the cell, and "A monster" stands in when none is found
    // there.
    return capitalised(monster != nullptr ? monster->name : "a monster");
  }
  case FightKind::hero:
    return shownName(state.heroName[foe.seat]);
  case FightKind::base:
    return shownName(state.heroName[foe.seat]) + "'s base";
  }
  return {};
}

// What the fight's outcome does to the attacker, as each kind of fight carries it out.
const char *outcomeLine(FightKind kind, FightOutcome outcome) {
  switch (outcome) {
  case FightOutcome::won:
    return kind == FightKind::base ? "You would destroy it." : "You would win.";
  case FightOutcome::tied:
    switch (kind) {
    case FightKind::monster:
      return "A draw: it falls, but you are hurt.";
    case FightKind::hero:
      return "A draw: both hurt, you step back.";
    case FightKind::base:
      return "A draw: you are hurt and step back.";
    }
    break;
  case FightOutcome::lost:
    switch (kind) {
    case FightKind::monster:
      return "You would lose your army and die.";
    case FightKind::hero:
      return "You would lose.";
    case FightKind::base:
      return "You would die.";
    }
    break;
  }
  // Reached only for a kind or outcome outside the enums, which gives an empty line.
  return "";
}

} // namespace

std::string forecastText(const GameState &state, const FightForecast &forecast) {
  const FightDecision &fight = forecast.decision;
  std::string text = foeName(state, forecast.foe, forecast.x, forecast.y) + "\nAttack " +
                     std::to_string(fight.attack) + " against defence " +
                     std::to_string(fight.defence) + "\n" +
                     outcomeLine(forecast.foe.kind, fight.outcome);
  const std::vector<Foe> &after = forecast.waitingAfter;
  // The first waiting foe starts a new line and the others follow after " and ", so two give "\nA
  // ghost and Joanna wait there too."
  for (std::size_t i = 0; i < after.size(); ++i) {
    text += (i == 0 ? "\n" : " and ") + foeName(state, after[i], forecast.x, forecast.y);
  }
  if (!after.empty()) {
    text += after.size() == 1 ? " waits there too." : " wait there too.";
  }
  return text;
}

} // namespace udderfall
