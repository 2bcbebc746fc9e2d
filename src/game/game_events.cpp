// The game log's lines: what each fight, capture, death, revival, level, finished order, spell
// and lost base is told as.
#include "game.h"
#include "spell_book.h"
#include "state/codes.h"
#include "state/names.h"
#include "state/orders.h"
#include "view/hand_over_layout.h"

#include <array>
#include <string_view>
#include <utility>

namespace udderfall {

// When findMonster finds no monster for the tile value, the log and replay say "a monster"
// instead.
std::string monsterName(int value) {
  const Monster *monster = findMonster(value);
  return monster != nullptr ? monster->name : "a monster";
}

// Only equal strengths draw; otherwise the sign decides: attack 7 against defence 5 reads " and
// won", 5 against 7 " and lost".
std::string outcome(int attack, int defence) {
  if (attack == defence) {
    return " to a draw";
  }
  return attack > defence ? " and won" : " and lost";
}

// The replay entry comes first, then the log line. For a monster the entry's other holds the
// monster's tile; for a hero or base it holds the foe's seat.
void GameEvents::noteFight(FightKind kind, int foeTile, int foe, int attack, int defence) {
  const int seat = cur();
  RecordEntry fight{.kind = RecordKind::fight, .seat = seat};
  fight.value = static_cast<int>(kind);
  fight.other = kind == FightKind::monster ? foeTile : foe;
  fight.attack = attack;
  fight.defence = defence;
  addToRecord(fight);
  const std::string name = shownName(state_.heroName[seat]);
  const std::string strengths =
      " (attack " + std::to_string(attack) + " against " + std::to_string(defence) + ")";
  // The Hp and experience shown are whatever the state holds at this call.
  const std::string after =
      ": Hp " + std::to_string(state_.hp[seat]) + ", experience " + std::to_string(state_.xp[seat]);
  if (kind == FightKind::monster) {
    // A monster fight is done to no seat (-1), so no seat's doneTo lists it.
    record(EventKind::fight, seat, -1,
           name + " fought " + monsterName(foeTile) + strengths + outcome(attack, defence) + after +
               ".");
  } else if (kind == FightKind::hero) {
    // The foe is the affected seat, so this line shows up in the foe's doneTo.
    record(EventKind::fight, seat, foe,
           name + " fought " + shownName(state_.heroName[foe]) + strengths +
               outcome(attack, defence) + after + "; " + shownName(state_.heroName[foe]) + " Hp " +
               std::to_string(state_.hp[foe]) + ", experience " + std::to_string(state_.xp[foe]) +
               ".");
  } else {
    record(EventKind::fight, seat, foe,
           name + " attacked " + shownName(state_.heroName[foe]) + "'s base" + strengths +
               outcome(attack, defence) + after + ".");
    // Only a strict win takes the base; a draw leaves it standing. The loss is logged after the
    // fight line.
    if (attack > defence) {
      noteBaseLost(foe, seat);
    }
  }
}

// A new event takes the hot seat's current round; restore is also used for a save's old events,
// which keep their own round.
void GameEvents::record(EventKind kind, int seat, int affected, std::string text) {
  restore(kind, seat, affected, std::move(text), rules_.hotSeat.round());
}

// Each line goes both to the hot seat's log window and to the kept log.
void GameEvents::restore(EventKind kind, int seat, int affected, std::string text, int round) {
  rules_.hotSeat.addLogLine(text, round);
  log_.add(kind, seat, affected, std::move(text), round);
}

void GameEvents::addToRecord(RecordKind kind, int seat, int value, int other) {
  RecordEntry entry{.kind = kind, .seat = seat};
  entry.value = value;
  entry.other = other;
  addToRecord(entry);
}

// entryCount is read after the add, so the seat's mark counts this entry too.
void GameEvents::addToRecord(const RecordEntry &entry) {
  record_.add(entry);
  lastEntryBy_[static_cast<std::size_t>(entry.seat & 3)] = record_.entryCount();
}

// Only a move to a different cell counts as a step. If (3,4) is recorded, a move to (4,4) adds a
// step, and a second call at (4,4) adds nothing.
void GameEvents::noteStep(int seat) {
  const std::pair<int, int> cell{state_.heroX[seat], state_.heroY[seat]};
  auto &recorded = recordedCell_[static_cast<std::size_t>(seat)];
  if (cell == recorded) {
    return;
  }
  recorded = cell;
  RecordEntry step{.kind = RecordKind::step, .seat = seat};
  step.x = cell.first;
  step.y = cell.second;
  addToRecord(step);
}

// A turn keyframe also becomes the current seat's newest entry. Every hero's cell is then reset to
// where he now stands, so the next step is measured from this snapshot.
void GameEvents::noteKeyframe(RecordKind kind) {
  record_.addKeyframe(kind, cur(), rules_.hotSeat.round(), state_);
  if (kind == RecordKind::turn) {
    lastEntryBy_[static_cast<std::size_t>(cur())] = record_.entryCount();
  }
  for (int seat = 0; seat < seatCount; ++seat) {
    recordedCell_[static_cast<std::size_t>(seat)] = {state_.heroX[seat], state_.heroY[seat]};
  }
}

// The per-seat marks are rebuilt by reading the whole record. Loaded and ended entries count for
// no seat. The loaded keyframe is added last.
void GameEvents::continueRecord(GameRecord record) {
  record_ = std::move(record);
  lastEntryBy_ = {};
  RecordReader reader(record_);
  while (const std::optional<RecordEntry> entry = reader.next()) {
    if (entry->kind != RecordKind::loaded && entry->kind != RecordKind::ended) {
      lastEntryBy_[static_cast<std::size_t>(entry->seat)] = reader.position();
    }
  }
  noteKeyframe(RecordKind::loaded);
}

void GameEvents::noteBaseLost(int owner, int by) {
  addToRecord(RecordKind::baseLost, owner, 0, by);
  record(EventKind::baseLost, owner, owner,
         shownName(state_.heroName[owner]) + "'s base was destroyed by " +
             shownName(state_.heroName[by]) + ".");
}

// A negative previousOwner means nobody owned the cow; the line then says "a cow." and that value
// is passed on as the affected seat.
void GameEvents::noteCapture(int previousOwner) {
  const int seat = cur();
  const bool owned = previousOwner >= 0;
  RecordEntry capture{.kind = RecordKind::capture, .seat = seat};
  capture.x = state_.heroX[seat];
  capture.y = state_.heroY[seat];
  capture.other = previousOwner;
  addToRecord(capture);
  record(
      EventKind::capture, seat, previousOwner,
      shownName(state_.heroName[seat]) + " captured " +
          (owned ? shownName(state_.heroName[previousOwner]) + "'s cow." : std::string("a cow.")));
}

// A death of the current seat's own hero is done to nobody; a death on another seat is done to
// that seat.
void GameEvents::noteDeath(int seat) {
  addToRecord(RecordKind::death, seat);
  record(EventKind::death, seat, seat == cur() ? -1 : seat,
         shownName(state_.heroName[seat]) + " died.");
}

void GameEvents::noteRevival(int seat) {
  addToRecord(RecordKind::revival, seat);
  record(EventKind::revival, seat, -1,
         shownName(state_.heroName[seat]) + " came back to life at the base.");
}

// Both entries use the level as the state holds it at this call.
void GameEvents::noteLevel(int seat) {
  addToRecord(RecordKind::levelUp, seat, state_.level[seat]);
  record(EventKind::levelUp, seat, -1,
         shownName(state_.heroName[seat]) + " reached level " + std::to_string(state_.level[seat]) +
             ".");
}

void GameEvents::noteFinished(int seat, int order) {
  addToRecord(RecordKind::finished, seat, order);
  const bool building = orderFor(order, seat).building;
  record(EventKind::finished, seat, -1,
         shownName(state_.heroName[seat]) + "'s base " +
             (building ? "finished the " : "trained a ") + orderName(order, state_, seat) + ".");
}

// A target below zero drops the " on ..." part. An empty spell name is logged as "a spell".
void GameEvents::noteSpell(std::string_view spell, int target) {
  const int seat = cur();
  addToRecord(RecordKind::spell, seat, spellIconNamed(spell), target);
  record(EventKind::spell, seat, target,
         shownName(state_.heroName[seat]) + " cast " +
             (spell.empty() ? "a spell" : std::string(spell)) +
             (target >= 0 ? " on " + shownName(state_.heroName[target]) : std::string()) + ".");
}

} // namespace udderfall
