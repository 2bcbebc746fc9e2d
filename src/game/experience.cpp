// Experience and levels.
#include "experience.h"

#include "rules.h"

namespace udderfall {

// The thresholds are 10, 25, 50 and 80, so xp 30 gives level 3 with "50" next, and any xp below
// 10, negative xp included, gives level 1.
LevelInfo levelFor(int xp) {
  if (xp >= 80) {
    return {5, "..."};
  }
  if (xp >= 50) {
    return {4, "80"};
  }
  if (xp >= 25) {
    return {3, "50"};
  }
  if (xp >= 10) {
    return {2, "25"};
  }
  return {1, "10"};
}

void Experience::writeLevelLine(int seat) {
  // The old level is saved before it is updated, so announceLevelUp sees a rise that this call
  // makes.
  state_.lastLevel[seat] = state_.level[seat];
  const LevelInfo info = levelFor(state_.xp[seat]);
  if (!rules_.panel.isBasePanelOpen()) {
    window_.setCaption(ctl::Label2, CaptionText()
                                        << "Level " << info.level << " (" << state_.xp[seat] << "/"
                                        << info.nextThreshold << ")");
  }
  state_.level[seat] = static_cast<std::int16_t>(info.level);
}

void Experience::announceLevelUp() {
  const int seat = cur();
  if (state_.level[seat] > state_.lastLevel[seat]) {
    state_.lastLevel[seat] = state_.level[seat];
    rules_.events.noteLevel(seat);
    rules_.panel.showMessage("Level up!");
  }
}

} // namespace udderfall
