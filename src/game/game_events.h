#pragma once

#include "game_log.h"
#include "rules_unit.h"

#include <string>
#include <string_view>

// The game log's events: what each fight, capture, death, revival, level, finished order, spell
// and lost base is told as, kept in the log and shown in the log window.
namespace udderfall {

enum class FightKind;

class GameEvents : public RulesUnit {
public:
  using RulesUnit::RulesUnit;

  const GameLog &log() const { return log_; }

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

private:
  void record(EventKind kind, int seat, int affected, std::string text);

  GameLog log_;
};

} // namespace udderfall
