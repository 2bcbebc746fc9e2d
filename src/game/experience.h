#pragma once

#include "rules_unit.h"

// Experience and levels: the level table, the level line and the announced level-up.
namespace udderfall {

struct LevelInfo {
  int level;
  const char *nextThreshold;
};
// The level that experience gives, and the next threshold shown in the level line.
LevelInfo levelFor(int xp);

class Experience : public RulesUnit {
public:
  using RulesUnit::RulesUnit;

  // Brings the seat's level up to its experience and writes the level line (not while the
  // base panel has it).
  void writeLevelLine(int seat);
  // "Level up!" when the current hero's level rose since it was last announced.
  void announceLevelUp();
};

} // namespace udderfall
