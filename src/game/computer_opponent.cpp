// The computer opponents: each tick they look at the game as their seat may see it, pick the most
// worthwhile thing within reach and click what a human would click to do it.
#include "computer_opponent.h"

#include "game/encounters.h"
#include "game/experience.h"
#include "game/turn_lookahead.h"
#include "state/codes.h"
#include "state/orders.h"
#include "view/layout.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <queue>
#include <utility>

namespace udderfall {

OpponentLevel opponentLevelOf(const std::string &playerKind) {
  return playerKind == hardOpponentKind ? OpponentLevel::hard : OpponentLevel::normal;
}

namespace {

constexpr int cellCount = mapColumns * mapRows;
constexpr int unreachable = std::numeric_limits<int>::max();
// a step into the fog may meet water: the way through it counts dearer than a known one
constexpr int unknownStepCost = 3;
constexpr int movesPerTurn = 10;
// the cells around its base where a weak hard hero stays
constexpr int homeGround = 7;
// the milk of a base that has bought all it wants for long: its weak hero stays home no more
constexpr int milkHoard = 1000;
// the best goals whose ways the hard one walks ahead before it picks one
constexpr std::size_t plansLookedAhead = 6;

int indexOf(int x, int y) {
  return y * mapColumns + x;
}

// The seat's hero class: 0 zombie, 1 northlander, 2 hunstress, 3 giant.
enum HeroClass { zombie = 0, northlander = 1, hunstress = 2, giant = 3 };

// The tiles a view cell may show for a click to send a hero there: for a dead hero only open
// ground, ruins and bases.
bool acceptsDestination(int tileValue, bool alive) {
  if (isBaseTile(tileValue)) {
    return true; // another's base always, his own as open ground
  }
  switch (tileValue) {
  case 0:
  case 35:
  case 36:
  case 42:
  case 43:
  case tile::ruins:
    return true;
  case tile::web:
    return alive;
  default:
    return alive && (isMonsterTile(tileValue) || isCowTile(tileValue));
  }
}

int chebyshev(int ax, int ay, int bx, int by) {
  return std::max(std::abs(ax - bx), std::abs(ay - by));
}

// How the opponent weighs what it could do; the hard one looks further. Both fight a hero whom
// the forecast says they beat: one left alone grows past them.
struct Weights {
  int stepCost;        // what one step of the way costs, in the points of the values below
  int unknownMargin;   // the strength a fight with a hero whose strength the log never told
                       // must be won by, beyond the forecast
  int baseMargin;      // the strength a base fight must be won by
  int webValue;        // the demonic look: beats every monster and base
  bool swapsUnits;     // trades weak units on the hero for stronger ones in the base
  bool tacticalSpells; // immortality, pyro, freezing and burning, aimed at a goal
  bool buildsCannon;   // when a rival could take the base
  bool watchesThreats; // hunts a hero that could take its base
};

Weights weightsFor(OpponentLevel level) {
  if (level == OpponentLevel::hard) {
    return {3, 0, 0, 500, true, true, true, true};
  }
  return {4, 4, 3, 60, false, false, false, false};
}

class Planner {
public:
  Planner(const SeatView &view, OpponentLevel level, double exploreSeed)
      : view_(view), k_(view.known()), seat_(view.seat()), weights_(weightsFor(level)),
        hard_(level == OpponentLevel::hard), exploreSeed_(exploreSeed) {
    alive_ = k_.hp[seat_] > 0 && k_.heroLook[seat_] != lookDead;
    hx_ = k_.heroX[seat_];
    hy_ = k_.heroY[seat_];
  }

  OpponentClicks decide() {
    if (k_.curPlayer != seat_) {
      return {};
    }
    const int look = k_.heroLook[seat_];
    const bool frozen = look == 0 || look == 2 || look == 3;
    if (!k_.pendingSpell.empty() || k_.movesLeft <= 0) {
      return endTurn(); // the turn change disarms a spell left armed
    }
    if (auto base = baseVisit(); !base.empty()) {
      return {base, false};
    }
    if (auto spell = spellClicks(); !spell.empty()) {
      return {spell, false};
    }
    if (frozen) {
      return endTurn();
    }
    return move();
  }

private:
  static OpponentClicks endTurn() { return {{ctl::btn3}, true}; }

  bool baseStands() const {
    return cellValue(k_.worldMap, k_.baseX[seat_], k_.baseY[seat_]) == tile::firstBase + seat_;
  }
  bool onBase() const { return hx_ == k_.baseX[seat_] && hy_ == k_.baseY[seat_]; }
  bool built(Building building) const { return isBuilt(k_, seat_, building); }

  FightDecision fight(FightKind kind, int strength, int foe) const {
    return decideFight(k_, seat_, kind, strength, foe);
  }
  bool beatsMonster(int value) const {
    return fight(FightKind::monster, monsterStrength(value), 0).outcome == FightOutcome::won;
  }
  bool beatsBase(int owner) const {
    const FightDecision d = fight(FightKind::base, 0, owner);
    return d.attack > d.defence + weights_.baseMargin;
  }
  bool rivalAlive(int k) const { return k_.hp[k] > 0 && k_.heroLook[k] != lookDead; }
  bool beatsHero(int k) const {
    const FightDecision d = fight(FightKind::hero, 0, k);
    const int margin = view_.news(k).strength < 0 ? weights_.unknownMargin : 0;
    return d.attack > d.defence + margin;
  }
  bool baseLost(int k) const {
    return cellValue(k_.worldMap, k_.baseX[k], k_.baseY[k]) != tile::firstBase + k;
  }
  // A rival whose attack would take this seat's base, and who stands near it.
  bool threatens(int k) const {
    if (k == seat_ || !rivalAlive(k) || !baseStands()) {
      return false;
    }
    const FightDecision d = decideFight(k_, k, FightKind::base, 0, seat_);
    return d.outcome == FightOutcome::won &&
           chebyshev(k_.heroX[k], k_.heroY[k], k_.baseX[seat_], k_.baseY[seat_]) <= 12;
  }

  // ---- the base: orders and the army ----

  std::vector<int> baseVisit() const {
    if (!baseStands() || !alive_) {
      return {};
    }
    std::vector<int> clicks;
    const int order = wantedOrder();
    if (order >= 0) {
      clicks.push_back(ctl::upgradebtn(order));
    }
    if (onBase()) {
      // the base's strongest units join the hero while he has room
      std::vector<std::pair<int, int>> units; // strength, base slot
      for (int slot = 0; slot < armySlots; ++slot) {
        const int value = slotValue(k_.baseArmy[seat_], slot);
        if (value != unit::empty) {
          units.push_back({unitStrength(value), slot});
        }
      }
      std::sort(units.rbegin(), units.rend());
      int room = 0;
      for (int slot = 0; slot < armySlots; ++slot) {
        room += slotValue(k_.heroArmy[seat_], slot) == unit::empty ? 1 : 0;
      }
      const int summon = weights_.swapsUnits ? summonReady() : 0;
      if (summon > 0 && room > 0 && (units.empty() || units.front().first < summon)) {
        --room; // a slot kept for the spell that follows
      }
      for (std::size_t i = 0; i < units.size() && room > 0; ++i, --room) {
        clicks.push_back(ctl::arm(units[i].second));
      }
      const int strongerHome = std::max(summon, units.empty() ? 0 : units.front().first);
      if (clicks.empty() && weights_.swapsUnits && !heroHasRoom() && strongerHome > 0 &&
          firstEmptySlot(k_.baseArmy[seat_]) >= 0) {
        // the hero's weakest unit goes home to make room for a stronger one, waiting in the
        // base or to be summoned
        const int weakest = weakestHeroSlot();
        if (unitStrength(slotValue(k_.heroArmy[seat_], weakest)) < strongerHome) {
          return {ctl::arm(weakest)};
        }
      }
    }
    if (clicks.empty()) {
      return {};
    }
    clicks.insert(clicks.begin(), ctl::btn1);
    clicks.push_back(ctl::baz8);
    return clicks;
  }

  int weakestHeroSlot() const {
    int weakest = 0;
    for (int slot = 1; slot < armySlots; ++slot) {
      if (unitStrength(slotValue(k_.heroArmy[seat_], slot)) <
          unitStrength(slotValue(k_.heroArmy[seat_], weakest))) {
        weakest = slot;
      }
    }
    return weakest;
  }

  // The trained units the seat has, in the hero's army and the base's, that are as strong as
  // the unit it trains now: weaker ones, trained before the better barracks, are to be traded.
  int trainedUnits() const {
    const int wanted = unitStrength(orderFor(unitOrder(), seat_).unitCode);
    int held = 0;
    for (const std::string *army : {&k_.heroArmy[seat_], &k_.baseArmy[seat_]}) {
      for (int slot = 0; slot < armySlots; ++slot) {
        const int value = slotValue(*army, slot);
        held += value >= 1 && value <= 6 && unitStrength(value) >= wanted ? 1 : 0;
      }
    }
    return held;
  }

  // No unit ever leaves an army but by a lost fight: trained units beyond these would take the
  // slots that the class's far stronger summoned units need (the hero has five, beside the
  // base keeper).
  int trainedUnitsWanted() const {
    if (hard_ && k_.milk[seat_] >= milkHoard) {
      return armySlots; // milk enough for every slot, and the summons push out the weakest
    }
    constexpr std::array<int, seatCount> wanted = {2, 4, 2, 3};
    return wanted[static_cast<std::size_t>(seat_)];
  }

  // The order the base should run next, when the milk for it is there; -1 for none.
  int wantedOrder() const {
    if (k_.baseOrder[seat_] != noOrder || k_.movesLeft < 1) {
      return -1;
    }
    const int order = nextOrder();
    if (order < 0) {
      return -1;
    }
    return k_.milk[seat_] >= orderFor(order, seat_).cost ? order : -1;
  }

  int nextOrder() const {
    if (!built(Building::milkMill)) {
      return orderOf(Building::milkMill);
    }
    if (!built(Building::barracks)) {
      return orderOf(Building::barracks);
    }
    bool threatened = false;
    for (int k = 0; k < seatCount; ++k) {
      threatened = threatened || threatens(k);
    }
    // the hard giant's strength comes with levels, and his base of 40 falls to any rival who
    // grows by fighting before his golems come: once the log has told of a rival's fight, he
    // builds the cannon first
    const bool waitsForLevels = hard_ && seat_ == giant && rivalHasFought();
    if (weights_.buildsCannon && (threatened || waitsForLevels) && !built(Building::cannon)) {
      return orderOf(Building::cannon);
    }
    // a hard giant whom a rival has caught up with trains one giant first: with his base keeper
    // alone he wins no fight, and a giant makes him strong enough for the monsters whose
    // experience brings the golem
    if (hard_ && seat_ == giant && !built(Building::planetarium) && trainedUnits() < 1 &&
        rivalAsStrong()) {
      return built(Building::betterBarracks) ? unitOrder() : orderOf(Building::betterBarracks);
    }
    // the zombie's and the giant's summons are their army: the hard ones build the planetarium
    // first, and so does the hard hunstress once she has the level her ghosts come with
    const bool ghostsNow = seat_ == hunstress && levelFor(k_.xp[seat_]).level >= 3;
    if (hard_ && (seat_ == zombie || seat_ == giant || ghostsNow) &&
        !built(Building::planetarium)) {
      return orderOf(Building::planetarium);
    }
    if (!built(Building::betterBarracks)) {
      return orderOf(Building::betterBarracks);
    }
    // the normal one builds it before its units, but for the northlander, whose spells add
    // nothing to his army; the hard northlander and hunstress train their units first: his
    // vikings take the first bases, her elite footmen win her the level her ghosts come with
    if (!hard_ && seat_ != northlander && !built(Building::planetarium)) {
      return orderOf(Building::planetarium);
    }
    if (trainedUnits() < trainedUnitsWanted()) {
      return unitOrder();
    }
    if (hard_ && !built(Building::planetarium)) {
      return orderOf(Building::planetarium);
    }
    return -1;
  }

  // The strongest unit for its slot: the class's own where it is at least an elite footman.
  int unitOrder() const {
    constexpr int elite = 6;
    return seat_ == northlander || seat_ == giant ? classUnitOrder : elite;
  }

  // ---- spells ----

  bool iconReady(int icon, int mana, int milk = 0) const {
    return view_.isShown(ctl::spell(icon)) && k_.mana[seat_] >= mana && k_.milk[seat_] >= milk;
  }
  bool heroHasRoom() const { return firstEmptySlot(k_.heroArmy[seat_]) >= 0; }

  // The strength of the strongest unit the class could summon now, 0 for none.
  int summonReady() const {
    switch (seat_) {
    case zombie:
      return iconReady(1, 15) ? unitStrength(unit::skeleton) : 0;
    case hunstress:
      return iconReady(1, 20, 20) ? unitStrength(unit::ghost) : 0;
    case giant:
      return iconReady(2, 30, 100)                       ? unitStrength(unit::golem)
             : iconReady(1, 25) && mountainToTake() >= 0 ? unitStrength(unit::mountainSpirit)
                                                         : 0;
    default:
      return 0;
    }
  }

  // A map cell whose mountain the giant can turn into a mountain spirit, -1 for none: one the view
  // shows; for the hard one, any the explored map shows, the nearest first, which he scrolls to.
  int mountainToTake() const {
    int best = -1;
    int bestDistance = unreachable;
    for (int i = 0; i < cellCount; ++i) {
      const int x = i % mapColumns;
      const int y = i / mapColumns;
      const int value = cellValue(k_.shownMap, x, y);
      if ((value != 15 && value != 16) || !(hard_ || viewShows(x, y))) {
        continue;
      }
      if (!hard_) {
        return i; // the first the view shows
      }
      if (const int distance = chebyshev(x, y, hx_, hy_); distance < bestDistance) {
        best = i;
        bestDistance = distance;
      }
    }
    return best;
  }

  std::vector<int> spellClicks() const {
    if (!alive_) {
      return {};
    }
    switch (seat_) {
    case zombie:
      return zombieSpells();
    case northlander:
      return northlanderSpells();
    case hunstress:
      return hunstressSpells();
    default:
      return giantSpells();
    }
  }

  std::vector<int> zombieSpells() const {
    if (weights_.tacticalSpells && iconReady(2, 30)) {
      const int target = pyroTarget();
      if (target >= 0) {
        return castOnHero(2, target);
      }
    }
    // a wolf is weaker than any trained unit and would take a skeleton's slot for good
    if (heroHasRoom() && iconReady(1, 15)) {
      return {ctl::spell(1)}; // skeleton
    }
    return {};
  }

  // A hero worth the pyro, wherever he stands: one whose fall puts his seat out (his base is
  // lost, or he stands on it), or one that threatens the base.
  int pyroTarget() const {
    for (int k = 0; k < seatCount; ++k) {
      if (k == seat_ || !rivalAlive(k)) {
        continue;
      }
      const bool onOwnBase = k_.heroX[k] == k_.baseX[k] && k_.heroY[k] == k_.baseY[k];
      if (baseLost(k) || onOwnBase || threatens(k)) {
        return k;
      }
    }
    return -1;
  }

  std::vector<int> northlanderSpells() const {
    if (!weights_.tacticalSpells) {
      return {};
    }
    for (int k = 0; k < seatCount; ++k) {
      if (k == seat_ || !rivalAlive(k)) {
        continue;
      }
      // a hero near the base that would take it stands still for a turn
      if (threatens(k) && k_.heroLook[k] == lookNormal && iconReady(1, 15)) {
        return castOnHero(1, k);
      }
      // a caster whose mana is full loses it
      if ((k == zombie || k == hunstress) && iconReady(0, 20) && k_.heroLook[k] != lookDemonic &&
          view_.news(k).strength >= 0 && k_.mana[seat_] >= 30) {
        return castOnHero(0, k);
      }
    }
    return {};
  }

  std::vector<int> hunstressSpells() const {
    const int healBelow = hard_ ? 25 : 15;
    if (k_.hp[seat_] <= healBelow && iconReady(0, 10)) {
      return {ctl::spell(0)};
    }
    if (weights_.tacticalSpells && k_.heroLook[seat_] != lookImmortal && iconReady(2, 30) &&
        immortalityPays()) {
      return {ctl::spell(2)};
    }
    if (heroHasRoom() && iconReady(1, 20, 20)) {
      return {ctl::spell(1)}; // ghost
    }
    return {};
  }

  // Immortality lasts this turn: worth it when a base or hero the forecast says she cannot beat
  // now lies within this turn's moves, and she would beat it immortal.
  bool immortalityPays() const {
    GameState immortal = k_;
    immortal.heroLook[seat_] = lookImmortal;
    for (int k = 0; k < seatCount; ++k) {
      if (k == seat_) {
        continue;
      }
      const bool base =
          !baseLost(k) && !beatsBase(k) &&
          decideFight(immortal, seat_, FightKind::base, 0, k).outcome == FightOutcome::won;
      if (base && chebyshev(hx_, hy_, k_.baseX[k], k_.baseY[k]) < k_.movesLeft) {
        return true;
      }
      // an immortal attacker's foe defends with nothing: a hero she cannot beat now falls
      const bool hero = rivalAlive(k) && !beatsHero(k) &&
                        decideFight(immortal, seat_, FightKind::hero, 0, k).attack >= k_.hp[k];
      if (hero && chebyshev(hx_, hy_, k_.heroX[k], k_.heroY[k]) < k_.movesLeft) {
        return true;
      }
    }
    return false;
  }

  std::vector<int> giantSpells() const {
    if (heroHasRoom() && iconReady(2, 30, 100)) {
      return {ctl::spell(2)}; // golem
    }
    if (const int mountain = mountainToTake(); heroHasRoom() && iconReady(1, 25) && mountain >= 0) {
      return castOnCell(1, mountain % mapColumns, mountain / mapColumns); // a mountain spirit
    }
    return {};
  }

  // ---- the hero's way ----

  // Whether the hero may walk through a cell on his way: no fight he would not win waits there.
  bool isPassable(int x, int y) const {
    const int value = cellValue(k_.worldMap, x, y);
    if (value == tile::unexplored) {
      return true;
    }
    if (isRefusedTile(value)) {
      return false;
    }
    if (isMonsterTile(value) && !beatsMonster(value)) {
      return false;
    }
    if (isBaseTile(value) && value != tile::firstBase + seat_ &&
        !beatsBase(value - tile::firstBase)) {
      return false;
    }
    return !(heroAt(x, y) >= 0 && !beatsHero(heroAt(x, y)));
  }

  int heroAt(int x, int y) const {
    for (int k = 0; k < seatCount; ++k) {
      if (k != seat_ && rivalAlive(k) && k_.heroX[k] == x && k_.heroY[k] == y) {
        return k;
      }
    }
    return -1;
  }

  // The cheapest ways from the hero to every cell: through cells he may pass, into any cell.
  void findWays() {
    dist_.fill(unreachable);
    parent_.fill(-1);
    for (int i = 0; i < cellCount; ++i) {
      const int x = i % mapColumns;
      const int y = i / mapColumns;
      passable_[static_cast<std::size_t>(i)] = isPassable(x, y);
    }
    using Entry = std::pair<int, int>; // distance, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    dist_[static_cast<std::size_t>(indexOf(hx_, hy_))] = 0;
    open.push({0, indexOf(hx_, hy_)});
    while (!open.empty()) {
      const auto [d, cell] = open.top();
      open.pop();
      if (d != dist_[static_cast<std::size_t>(cell)]) {
        continue;
      }
      const int x = cell % mapColumns;
      const int y = cell / mapColumns;
      if (cell != indexOf(hx_, hy_) && !passable_[static_cast<std::size_t>(cell)]) {
        continue; // a cell he fights in ends the way
      }
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          if ((dx == 0 && dy == 0) || !isOnMap(nx, ny)) {
            continue;
          }
          const int value = cellValue(k_.worldMap, nx, ny);
          if (value != tile::unexplored && isRefusedTile(value)) {
            continue;
          }
          const int next = indexOf(nx, ny);
          const int cost = d + (value == tile::unexplored ? unknownStepCost : 1);
          if (cost < dist_[static_cast<std::size_t>(next)]) {
            dist_[static_cast<std::size_t>(next)] = cost;
            parent_[static_cast<std::size_t>(next)] = cell;
            open.push({cost, next});
          }
        }
      }
    }
  }

  // What reaching a cell is worth, in points; 0 for nothing.
  int valueOf(int x, int y) const {
    const int value = cellValue(k_.worldMap, x, y);
    if (!alive_) {
      return x == k_.baseX[seat_] && y == k_.baseY[seat_] && baseStands() ? 10000 : 0;
    }
    int worth = 0;
    if (const int k = heroAt(x, y); k >= 0 && beatsHero(k)) {
      const FightDecision d = fight(FightKind::hero, 0, k);
      worth = std::max(worth, 80 + (baseLost(k) ? 400 : 0) + (d.attack >= k_.hp[k] ? 60 : 0) +
                                  (weights_.watchesThreats && threatens(k) ? 300 : 0));
    }
    if (isBaseTile(value) && value != tile::firstBase + seat_) {
      const int owner = value - tile::firstBase;
      if (beatsBase(owner)) {
        worth = std::max(worth, 300 + (rivalAlive(owner) ? 0 : 300));
      }
    } else if (isMonsterTile(value) && beatsMonster(value)) {
      const int strength = monsterStrength(value);
      const int gain = (strength + 1) / 2;
      const bool levels = levelFor(k_.xp[seat_] + gain).level > levelFor(k_.xp[seat_]).level;
      worth = std::max(worth, 10 + 2 * strength + (levels && hard_ ? 30 : 0));
    } else if (isCowTile(value) && cowOwner(value) != seat_) {
      worth = std::max(worth, 40 + (hard_ && cowOwner(value) >= 0 ? 15 : 0));
    } else if (value == tile::web && k_.heroLook[seat_] == lookNormal) {
      worth = std::max(worth, weights_.webValue);
    }
    if (x == k_.baseX[seat_] && y == k_.baseY[seat_] && baseStands()) {
      worth = std::max(worth, homeValue());
    }
    if (value != tile::unexplored && !isRefusedTile(value) && bordersFog(x, y)) {
      worth = std::max(worth, 12 + exploreJitter(x, y));
    }
    return worth;
  }

  // Units waiting in the base that the hero could take along.
  int homeValue() const {
    int room = 0;
    std::vector<int> waiting;
    for (int slot = 0; slot < armySlots; ++slot) {
      room += slotValue(k_.heroArmy[seat_], slot) == unit::empty ? 1 : 0;
      const int value = slotValue(k_.baseArmy[seat_], slot);
      if (value != unit::empty) {
        waiting.push_back(unitStrength(value));
      }
    }
    std::sort(waiting.rbegin(), waiting.rend());
    int gain = 0;
    for (std::size_t i = 0; i < waiting.size() && static_cast<int>(i) < room; ++i) {
      gain += waiting[i];
    }
    if (gain == 0 && weights_.swapsUnits && !waiting.empty()) {
      gain = std::max(0, waiting.front() -
                             unitStrength(slotValue(k_.heroArmy[seat_], weakestHeroSlot())));
    }
    return std::max(gain * 6, hard_ && gain > 0 && homeOpensABase() ? 250 : 0);
  }

  // Whether the units waiting at home, taken along, would make a rival base fall that the hero
  // cannot take now: the fight rule asked on a copy with the hero's army as it would be.
  bool homeOpensABase() const {
    GameState stronger = k_;
    std::string &army = stronger.heroArmy[seat_];
    std::vector<int> waiting;
    for (int slot = 0; slot < armySlots; ++slot) {
      if (slotValue(k_.baseArmy[seat_], slot) != unit::empty) {
        waiting.push_back(slotValue(k_.baseArmy[seat_], slot));
      }
    }
    std::sort(waiting.begin(), waiting.end(),
              [](int a, int b) { return unitStrength(a) > unitStrength(b); });
    for (const int unitCode : waiting) {
      if (const int slot = firstEmptySlot(army); slot >= 0) {
        setSlot(army, slot, twoDigitCode(unitCode));
      }
    }
    for (int k = 0; k < seatCount; ++k) {
      if (k != seat_ && !baseLost(k) && !beatsBase(k)) {
        const FightDecision d = decideFight(stronger, seat_, FightKind::base, 0, k);
        if (d.attack > d.defence + weights_.baseMargin) {
          return true;
        }
      }
    }
    return false;
  }

  bool bordersFog(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (isOnMap(x + dx, y + dy) && cellValue(k_.worldMap, x + dx, y + dy) == tile::unexplored) {
          return true;
        }
      }
    }
    return false;
  }

  // 0 to 7 points, fixed for the turn: which way of several alike the hero explores.
  int exploreJitter(int x, int y) const {
    const auto mixed = static_cast<std::uint32_t>(exploreSeed_ * 4294967295.0) ^
                       static_cast<std::uint32_t>(indexOf(x, y) * 2654435761U);
    return static_cast<int>((mixed >> 13) % 8);
  }

  // ---- the rivals' next turn ----

  // How many steps each rival's hero needs to each cell on the map as this seat knows it,
  // walking around the monsters he would not beat and through the fog; unreachable beyond one
  // turn's moves.
  void findRivalReach() {
    for (int k = 0; k < seatCount; ++k) {
      auto &steps = rivalSteps_[static_cast<std::size_t>(k)];
      steps.fill(unreachable);
      if (k == seat_ || !rivalAlive(k)) {
        continue;
      }
      std::vector<int> frontier{indexOf(k_.heroX[k], k_.heroY[k])};
      steps[static_cast<std::size_t>(frontier.front())] = 0;
      for (int step = 1; step <= movesPerTurn && !frontier.empty(); ++step) {
        std::vector<int> next;
        for (const int cell : frontier) {
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              const int nx = cell % mapColumns + dx;
              const int ny = cell / mapColumns + dy;
              if (!isOnMap(nx, ny) || steps[static_cast<std::size_t>(indexOf(nx, ny))] <= step ||
                  !rivalPasses(k, cellValue(k_.worldMap, nx, ny))) {
                continue;
              }
              steps[static_cast<std::size_t>(indexOf(nx, ny))] = step;
              next.push_back(indexOf(nx, ny));
            }
          }
        }
        frontier = std::move(next);
      }
    }
  }

  bool rivalPasses(int k, int value) const {
    if (value == tile::unexplored) {
      return true;
    }
    if (isRefusedTile(value)) {
      return false;
    }
    return !isMonsterTile(value) ||
           decideFight(k_, k, FightKind::monster, monsterStrength(value), 0).outcome ==
               FightOutcome::won;
  }

  // What the rivals' next turns threaten the hero with where the game `after` leaves him: a
  // rival who reaches him in one turn and wins the fight takes his hit points and gains by him.
  int threatTo(const GameState &after) const {
    const int cell = indexOf(after.heroX[seat_], after.heroY[seat_]);
    int threat = 0;
    for (int k = 0; k < seatCount; ++k) {
      if (k == seat_ || !rivalAlive(k) ||
          rivalSteps_[static_cast<std::size_t>(k)][static_cast<std::size_t>(cell)] > movesPerTurn) {
        continue;
      }
      const FightDecision d = decideFight(after, k, FightKind::hero, 0, seat_);
      if (d.outcome == FightOutcome::won) {
        threat += d.attack >= after.hp[seat_] ? 250 : 60;
      }
    }
    return threat;
  }

  // While its army is weak and a rival's hero has shown in a fight that he is as strong, the
  // hard one keeps near home, where rivals' heroes come later and its base's units are at hand;
  // once its milk piles up with nothing left to buy, only a hero grown out in the world can win.
  int farFromHome(int x, int y) const {
    if (!hard_ || seat_ == giant || !baseStands() || k_.milk[seat_] >= milkHoard ||
        chebyshev(x, y, k_.baseX[seat_], k_.baseY[seat_]) <= homeGround) {
      return 0;
    }
    if (fight(FightKind::hero, 0, seat_).attack >= 30) {
      return 0;
    }
    return rivalAsStrong() ? 100 : 0;
  }

  // The greatest strength the log has told of a living rival's hero in a fight, -1 while it has
  // told of none.
  int strongestToldRival() const {
    int strongest = -1;
    for (int k = 0; k < seatCount; ++k) {
      if (k != seat_ && rivalAlive(k)) {
        strongest = std::max(strongest, view_.news(k).strength);
      }
    }
    return strongest;
  }
  bool rivalHasFought() const { return strongestToldRival() >= 0; }

  // Whether a living rival's hero has shown in a fight that he is as strong as this seat's hero,
  // or will be with one level more (a level adds two).
  bool rivalAsStrong() const {
    const int strongest = strongestToldRival();
    return strongest >= 0 && strongest + 2 >= fight(FightKind::hero, 0, seat_).attack;
  }

  // The score of each goal: what it is worth less its way and the risks of going so far.
  std::vector<std::pair<int, int>> scoredGoals() const { // score, cell
    std::vector<std::pair<int, int>> goals;
    for (int i = 0; i < cellCount; ++i) {
      const int d = dist_[static_cast<std::size_t>(i)];
      // a cell with a fight the forecast does not win is never a goal
      if (d == unreachable || i == indexOf(hx_, hy_) || !passable_[static_cast<std::size_t>(i)]) {
        continue;
      }
      const int x = i % mapColumns;
      const int y = i / mapColumns;
      const int worth = valueOf(x, y);
      if (worth > 0) {
        goals.push_back({worth - weights_.stepCost * d - farFromHome(x, y), i});
      }
    }
    return goals;
  }

  std::vector<int> wayTo(int target) const {
    std::vector<int> way;
    for (int cell = target; cell >= 0 && cell != indexOf(hx_, hy_);
         cell = parent_[static_cast<std::size_t>(cell)]) {
      way.push_back(cell);
    }
    std::reverse(way.begin(), way.end());
    return way;
  }

  // The best goal even when its way costs more than it brings: a hero who has explored all
  // around him walks on to the far fog instead of standing at home for ever. The normal one
  // takes the best score; the hard one walks the best few ways ahead with the rules and weighs
  // where each leaves him against what the rivals' next turns can do to him there.
  int bestGoal() {
    std::vector<std::pair<int, int>> goals = scoredGoals();
    if (goals.empty()) {
      return -1;
    }
    if (!hard_) {
      // of goals that score alike, the first on the map
      return std::max_element(goals.begin(), goals.end(),
                              [](const auto &a, const auto &b) { return a.first < b.first; })
          ->second;
    }
    const std::size_t looked = std::min<std::size_t>(goals.size(), plansLookedAhead);
    std::partial_sort(goals.begin(), goals.begin() + static_cast<std::ptrdiff_t>(looked),
                      goals.end(), std::greater<>());
    findRivalReach();
    const int cowsNow = cowsOf(k_);
    int best = -1;
    int bestValue = std::numeric_limits<int>::min();
    for (std::size_t i = 0; i < looked; ++i) {
      const auto [score, cell] = goals[i];
      const WalkAhead ahead = walkAhead(k_, wayTo(cell));
      const GameState &after = ahead.state;
      int value = score - threatTo(after) + 10 * (cowsOf(after) - cowsNow);
      if (after.hp[seat_] <= 0) {
        value -= 1000; // the walk ahead met a fight the way's forecast missed
      }
      if (value > bestValue) {
        best = cell;
        bestValue = value;
      }
    }
    return best;
  }

  int cowsOf(const GameState &state) const {
    int cows = 0;
    for (int i = 0; i < cellCount; ++i) {
      cows +=
          cellValue(state.worldMap, i % mapColumns, i / mapColumns) == tile::firstOwnedCow + seat_
              ? 1
              : 0;
    }
    return cows;
  }

  OpponentClicks move() {
    findWays();
    const int best = bestGoal();
    if (best < 0) {
      return endTurn();
    }
    const int waypoint = waypointTowards(best);
    if (waypoint < 0) {
      // the way runs off the screen: the arrows bring the hero back to its middle, as a human
      // scrolls after a walk to the edge
      if (std::vector<int> scroll = scrollToHero(); !scroll.empty()) {
        return {scroll, false};
      }
      return endTurn();
    }
    const int x = waypoint % mapColumns;
    const int y = waypoint / mapColumns;
    return {{ctl::map((y - k_.viewY) * viewColumns + (x - k_.viewX))}, true};
  }

  // The arrow clicks that put the hero in the middle of the view; none when he is there or the
  // view stands at the map's edge.
  std::vector<int> scrollToHero() const { return scrollToShow(hx_, hy_); }

  // Whether the view shows the map cell (x, y).
  bool viewShows(int x, int y) const {
    return x >= k_.viewX && x < k_.viewX + viewColumns && y >= k_.viewY && y < k_.viewY + viewRows;
  }

  // The view's top left cell that puts the cell (x, y) in its middle, or as near as the map's
  // edges let it.
  static std::pair<int, int> viewCentredOn(int x, int y) {
    return {std::clamp(x - viewColumns / 2, 0, maxViewX),
            std::clamp(y - viewRows / 2, 0, maxViewY)};
  }

  // The arrow clicks that put the cell (x, y) in the middle of the view, or as near as the map's
  // edges let it.
  std::vector<int> scrollToShow(int x, int y) const {
    const auto [wantedX, wantedY] = viewCentredOn(x, y);
    std::vector<int> clicks;
    constexpr int up = 0, left = 1, right = 2, down = 3;
    for (int column = k_.viewX; column != wantedX; column += column < wantedX ? 1 : -1) {
      clicks.push_back(ctl::move(column < wantedX ? right : left));
    }
    for (int row = k_.viewY; row != wantedY; row += row < wantedY ? 1 : -1) {
      clicks.push_back(ctl::move(row < wantedY ? down : up));
    }
    return clicks;
  }

  // The clicks that cast the spell of `icon` on the map cell (x, y), scrolled to first when the
  // view does not show it.
  std::vector<int> castOnCell(int icon, int x, int y) const {
    const bool shown = viewShows(x, y);
    const auto [viewX, viewY] =
        shown ? std::pair<int, int>(k_.viewX, k_.viewY) : viewCentredOn(x, y);
    std::vector<int> clicks = shown ? std::vector<int>() : scrollToShow(x, y);
    clicks.push_back(ctl::spell(icon));
    clicks.push_back(ctl::map((y - viewY) * viewColumns + (x - viewX)));
    return clicks;
  }

  // The clicks that cast the spell of `icon` on the hero of seat k wherever he stands: a hero
  // off the screen is scrolled to first, as a human looks for him with the arrows.
  std::vector<int> castOnHero(int icon, int k) const {
    std::vector<int> clicks;
    if (!view_.isShown(ctl::hero(k))) {
      clicks = scrollToShow(k_.heroX[k], k_.heroY[k]);
    }
    clicks.push_back(ctl::spell(icon));
    clicks.push_back(ctl::hero(k));
    return clicks;
  }

  // The farthest cell of the way to `target` that the hero reaches by walking straight at it,
  // that the view shows and that a click accepts; -1 when there is none.
  int waypointTowards(int target) const {
    const std::vector<int> way = wayTo(target);
    // only the known part of the way: a click never reaches into the fog
    std::size_t known = 0;
    while (known < way.size() && cellValue(k_.worldMap, way[known] % mapColumns,
                                           way[known] / mapColumns) != tile::unexplored) {
      ++known;
    }
    for (std::size_t i = known; i-- > 0;) {
      const int x = way[i] % mapColumns;
      const int y = way[i] / mapColumns;
      if (!viewShows(x, y)) {
        continue;
      }
      const int n = (y - k_.viewY) * viewColumns + (x - k_.viewX);
      if (!acceptsDestination(view_.viewCellTile(n), alive_) || !walksStraightTo(x, y)) {
        continue;
      }
      return way[i];
    }
    return -1;
  }

  // Whether every cell the hero crosses walking straight at (x, y) lets him pass.
  bool walksStraightTo(int x, int y) const {
    int cx = hx_;
    int cy = hy_;
    while (cx != x || cy != y) {
      cx += cx < x ? 1 : (cx > x ? -1 : 0);
      cy += cy < y ? 1 : (cy > y ? -1 : 0);
      if (cx == x && cy == y) {
        break;
      }
      const int value = cellValue(k_.worldMap, cx, cy);
      if (value == tile::unexplored || !passable_[static_cast<std::size_t>(indexOf(cx, cy))]) {
        return false;
      }
    }
    return true;
  }

  const SeatView &view_;
  const GameState &k_;
  int seat_;
  Weights weights_;
  bool hard_;
  double exploreSeed_;
  bool alive_ = true;
  int hx_ = 0;
  int hy_ = 0;
  std::array<int, cellCount> dist_{};
  std::array<int, cellCount> parent_{};
  std::array<bool, cellCount> passable_{};
  std::array<std::array<int, cellCount>, seatCount> rivalSteps_{};
};

} // namespace

OpponentClicks ComputerOpponent::decide(const SeatView &view,
                                        const std::function<double()> &random) {
  const int moves = view.known().movesLeft;
  if (moves >= movesPerTurn && !drawnThisTurn_) {
    exploreSeed_ = random(); // a new turn
    drawnThisTurn_ = true;
  } else if (moves < movesPerTurn) {
    drawnThisTurn_ = false;
  }
  return Planner(view, level_, exploreSeed_).decide();
}

} // namespace udderfall
