#pragma once

#include "layout.h"
#include "state/game_state.h"

#include <vector>

// The hand-over screen that covers the game window between two human players' turns: a field in
// the coming seat's colour, and on it a card with that seat's hero, whose turn it is and what the
// other seats did to it meanwhile.
namespace udderfall {

namespace handOverCtl {
constexpr int field0 = 0; // field(0..3), one per seat's colour
constexpr int card = field0 + 4;
constexpr int hero = card + 1;
constexpr int title = hero + 1;
constexpr int away = title + 1;
constexpr int hint = away + 1;
constexpr int watch = hint + 1; // "Watch their turns", shown when the record has turns to show
constexpr int count = watch + 1;

constexpr int field(int seat) {
  return field0 + seat;
}
} // namespace handOverCtl

const std::vector<ControlLayout> &handOverLayout();

// The panel over the lower part of the game window while a replay shows on its map view: the last
// few things that happened, and the replay's speeds and its end.
namespace replayCtl {
constexpr int panel = 0;
constexpr int title = panel + 1;
constexpr int captions = title + 1;
constexpr int normalSpeed = captions + 1; // "1×"
constexpr int fastSpeed = normalSpeed + 1;
constexpr int instant = fastSpeed + 1;
constexpr int skip = instant + 1;
constexpr int count = skip + 1;
} // namespace replayCtl

const std::vector<ControlLayout> &replayPanelLayout();

// The panel lies under the map view's nine rows of cells, across the window.
constexpr int replayPanelTop = viewRows * cellPitch;
constexpr int replayPanelHeight = windowHeight - replayPanelTop;

// The game log's window beside the game window: the log's lines, and the switch of the hand-over
// screen.
namespace logCtl {
constexpr int lines = 0;
constexpr int handOverSwitch = lines + 1;
constexpr int count = handOverSwitch + 1;
} // namespace logCtl

const std::vector<ControlLayout> &logWindowLayout();

constexpr int logWindowWidth = 360;
constexpr int logWindowHeight = windowHeight;

} // namespace udderfall
