#include "seat_view.h"

#include "game/experience.h"
#include "game/game_log.h"
#include "state/codes.h"
#include "state/orders.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace udderfall {

namespace {

// The number after `label` in a log line, from `from` on, or -1 when the line has none there.
int numberAfter(std::string_view line, std::string_view label, std::size_t from = 0) {
  const std::size_t at = line.find(label, from);
  if (at == std::string_view::npos) {
    return -1;
  }
  std::size_t end = at + label.size();
  bool negative = false;
  if (end < line.size() && line[end] == '-') {
    negative = true;
    ++end;
  }
  int value = 0;
  bool digits = false;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') {
    value = std::min(value * 10 + (line[end] - '0'), 100000);
    digits = true;
    ++end;
  }
  return digits ? (negative ? -value : value) : -1;
}

} // namespace

// The log tells fights as "... (attack A against D) and won: Hp h, experience e" and, for a hero
// fight, "; Name Hp h, experience e." for the defender; the names come before the numbers, so
// the numbers are looked for from the last "(attack " on.
void LogDigest::readNew(const GameLog &log) {
  const auto &events = log.events();
  for (; read_ < events.size(); ++read_) {
    const GameEvent &event = events[read_];
    const std::string_view line = event.text;
    SeatNews &doer = news_[static_cast<std::size_t>(event.seat)];
    switch (event.kind) {
    case EventKind::fight: {
      const std::size_t strengths = line.rfind("(attack ");
      if (strengths == std::string_view::npos) {
        break;
      }
      const int attack = numberAfter(line, "(attack ", strengths);
      const int defence = numberAfter(line, " against ", strengths);
      // against a monster or a base the immortal and the demonic look add 9999 or 999, which
      // no army reaches; a hero fight has no such bonus
      doer.strength = attack >= 9999 ? attack - 9999 : (attack >= 999 ? attack - 999 : attack);
      doer.strengthLevel = levelFor(doer.xp).level;
      doer.hp = numberAfter(line, ": Hp ", strengths);
      doer.xp = numberAfter(line, ", experience ", strengths);
      if (event.affected >= 0) {
        SeatNews &foe = news_[static_cast<std::size_t>(event.affected)];
        const std::size_t defender = line.find("; ", strengths);
        if (defender != std::string_view::npos) {
          // a hero fight: the defender's strength was the defence
          foe.strength = defence;
          foe.strengthLevel = levelFor(foe.xp).level;
          foe.hp = numberAfter(line, " Hp ", defender);
          foe.xp = numberAfter(line, ", experience ", defender);
        } else if (defence == 60) {
          foe.cannon = true; // a base defends with 60 once its cannon stands
        }
      }
      break;
    }
    case EventKind::death:
      doer.hp = 0;
      break;
    case EventKind::revival:
      doer.hp = 40;
      break;
    case EventKind::baseLost:
      doer.baseLost = true;
      break;
    case EventKind::finished:
      doer.cannon = doer.cannon || line.ends_with("finished the cannon.");
      break;
    case EventKind::levelUp:
    case EventKind::capture:
    case EventKind::spell:
      break;
    }
  }
}

std::string armyOfAtLeast(int strength) {
  constexpr std::array<std::pair<int, int>, 10> units = {
      {{13, 40}, {8, 30}, {10, 20}, {6, 15}, {12, 10}, {7, 8}, {4, 7}, {2, 5}, {1, 3}, {3, 2}}};
  constexpr int strongest = 40 * armySlots;
  // the unit that last made each sum in at most five slots, -1 for a sum not made; the weakest
  // sum not below the strength overshoots the least, so a told strength is taken as it was
  std::array<int, strongest + 1> lastUnit{};
  std::array<int, strongest + 1> slotsUsed{};
  lastUnit.fill(-1);
  slotsUsed.fill(armySlots + 1);
  slotsUsed[0] = 0;
  for (int sum = 0; sum <= strongest; ++sum) {
    if (slotsUsed[static_cast<std::size_t>(sum)] >= armySlots) {
      continue;
    }
    for (int u = 0; u < static_cast<int>(units.size()); ++u) {
      const int next = sum + units[static_cast<std::size_t>(u)].second;
      if (next <= strongest && slotsUsed[static_cast<std::size_t>(sum)] + 1 <
                                   slotsUsed[static_cast<std::size_t>(next)]) {
        slotsUsed[static_cast<std::size_t>(next)] = slotsUsed[static_cast<std::size_t>(sum)] + 1;
        lastUnit[static_cast<std::size_t>(next)] = u;
      }
    }
  }
  int sum = std::clamp(strength, 0, strongest);
  while (sum < strongest && slotsUsed[static_cast<std::size_t>(sum)] > armySlots) {
    ++sum;
  }
  std::string army = "0000000000";
  for (int slot = 0; sum > 0; ++slot) {
    const auto &unit = units[static_cast<std::size_t>(lastUnit[static_cast<std::size_t>(sum)])];
    setSlot(army, slot, twoDigitCode(unit.first));
    sum -= unit.second;
  }
  return army;
}

SeatView::SeatView(const GameState &state, const GameWindowModel &window, const LogDigest &news,
                   int seat)
    : seat_(seat), window_(&window), news_(&news) {
  GameState &k = known_;
  k.shownMap = state.shownMap;
  k.worldMap = state.shownMap;
  k.playerKind = state.playerKind;
  k.heroName = state.heroName;
  k.heroClassName = state.heroClassName;
  k.viewX = state.viewX;
  k.viewY = state.viewY;
  k.curPlayer = state.curPlayer;
  k.movesLeft = state.movesLeft;
  k.pendingSpell = state.pendingSpell;
  k.buildings.fill("000000");
  k.heroArmy.fill("0000000000");
  k.baseArmy.fill("0000000000");
  k.baseOrder.fill(noOrder);
  for (int other = 0; other < seatCount; ++other) {
    const bool self = other == seat;
    // the heroes as the screen draws them, and the bases where the explored map shows them
    k.heroX[other] = self ? state.heroX[other] : state.turnStartX[other];
    k.heroY[other] = self ? state.heroY[other] : state.turnStartY[other];
    k.heroLook[other] = state.heroLook[other];
    k.baseX[other] = state.baseX[other];
    k.baseY[other] = state.baseY[other];
    const SeatNews &told = news.about(other);
    if (told.baseLost) {
      setCell(k.worldMap, k.baseX[other], k.baseY[other], twoDigitCode(tile::ruins));
      setCell(k.shownMap, k.baseX[other], k.baseY[other], twoDigitCode(tile::ruins));
    }
    if (self) {
      continue;
    }
    k.hp[other] = static_cast<std::int16_t>(state.heroLook[other] == lookDead ? 0 : told.hp);
    k.xp[other] = static_cast<std::int16_t>(std::max(told.xp, 0));
    k.level[other] = static_cast<std::int16_t>(levelFor(k.xp[other]).level);
    k.lastLevel[other] = k.level[other];
    // the army that gave the strength last seen, at the level it was seen at
    k.heroArmy[other] = armyOfAtLeast(told.strength - 2 * told.strengthLevel);
    if (told.cannon) {
      k.buildings[other] = "000600";
    }
  }
  // the seat's own hero and base: its panels show all of them
  k.heroArmy[seat] = state.heroArmy[seat];
  k.baseArmy[seat] = state.baseArmy[seat];
  k.buildings[seat] = state.buildings[seat];
  k.baseOrder[seat] = state.baseOrder[seat];
  k.orderMovesLeft = state.orderMovesLeft;
  k.milk[seat] = state.milk[seat];
  k.mana[seat] = state.mana[seat];
  k.xp[seat] = state.xp[seat];
  k.level[seat] = state.level[seat];
  k.lastLevel[seat] = state.lastLevel[seat];
  k.hp[seat] = state.hp[seat];
  k.destX[seat] = state.destX[seat];
  k.destY[seat] = state.destY[seat];
  k.prevX[seat] = state.prevX[seat];
  k.prevY[seat] = state.prevY[seat];
}

} // namespace udderfall
