#pragma once

#include "layout.h"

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
constexpr int count = hint + 1;

constexpr int field(int seat) {
  return field0 + seat;
}
} // namespace handOverCtl

const std::vector<ControlLayout> &handOverLayout();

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
