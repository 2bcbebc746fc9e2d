#pragma once

#include "files/game_record.h"
#include "game_log.h"
#include "rules_unit.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

// The game log's events: what each fight, capture, death, revival, level, finished order, spell
// and lost base is told as, kept in the log and shown in the log window; and the game's record,
// which keeps the same events and each hero's steps for a replay, with the saved game at every
// turn change.
namespace udderfall {

enum class FightKind;

// How the log and the replay name a monster by its tile value, and tell a fight's outcome after
// "fought ...": " and won", " to a draw", " and lost".
std::string monsterName(int value);
std::string outcome(int attack, int defence);

class GameEvents : public RulesUnit {
public:
  using RulesUnit::RulesUnit;

  const GameLog &log() const { return log_; }
  const GameRecord &record() const { return record_; }
  // The count of the record's entries up to the newest about the seat: its turn's beginning, its
  // hero's steps and fights, its base's orders.
  std::size_t lastEntryBy(int seat) const { return lastEntryBy_[static_cast<std::size_t>(seat)]; }

  void noteFight(FightKind kind, int foeTile, int foe, int attack, int defence);
  void noteCapture(int previousOwner);
  void noteBaseLost(int owner, int by);
  void noteDeath(int seat);
  void noteRevival(int seat);
  void noteLevel(int seat);
  void noteFinished(int seat, int order);
  void noteSpell(std::string_view spell, int target);
  // An event of the game before this window opened, as its save kept it.
  void restore(EventKind kind, int seat, int affected, std::string text, int round);

  // The hero of `seat` stands on a cell other than the one the record last saw him on: a step.
  void noteStep(int seat);
  // The saved game as it stands now, in the record: a turn begins, a loaded game goes on, the
  // game ends.
  void noteKeyframe(RecordKind kind);
  // The record this game goes on from: a loaded game's (or an empty one), which gets the loaded
  // game as its next keyframe.
  void continueRecord(GameRecord record);

private:
  void record(EventKind kind, int seat, int affected, std::string text);
  void addToRecord(RecordKind kind, int seat, int value = 0, int other = -1);
  void addToRecord(const RecordEntry &entry);

  GameLog log_;
  GameRecord record_;
  std::array<std::size_t, seatCount> lastEntryBy_{};
  // each hero's cell as the record last saw it
  std::array<std::pair<int, int>, seatCount> recordedCell_{};
};

} // namespace udderfall
