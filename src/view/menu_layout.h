#pragma once

#include "layout.h"

#include <vector>

// The layouts of the start menu (Form2) and of the about box (Dialog), in stacking order from the
// bottom, as the game window's.
namespace udderfall {

namespace startMenuCtl {
// the images and labels
constexpr int Image2 = 0;
constexpr int Image1 = Image2 + 1;
constexpr int anim = Image1 + 1;
constexpr int zomb0 = anim + 1; // zomb(0) to zomb(3), the title animation's frames
constexpr int Image3 = zomb0 + 4;
constexpr int izv2First = Image3 + 1; // izv2(0..3), the heroes' pictures
constexpr int loadText = izv2First + 4;
constexpr int Label1 = loadText + 1;
// the widgets
constexpr int btn0 = Label1 + 1;         // btn(0..3)
constexpr int izv3First = btn0 + 4;      // izv3(0..3), the name boxes
constexpr int izv1First = izv3First + 4; // izv1(0..3), the kind lists
constexpr int File2 = izv1First + 4;
constexpr int izvO = File2 + 1;
constexpr int izvB = izvO + 1;
constexpr int File1 = izvB + 1;
constexpr int izvL = File1 + 1;
constexpr int splashbox = izvL + 1;
constexpr int count = splashbox + 1;

constexpr int zomb(int frame) {
  return zomb0 + frame;
}
constexpr int btn(int i) {
  return btn0 + i;
}
constexpr int izv1(int seat) {
  return izv1First + seat;
}
constexpr int izv2(int seat) {
  return izv2First + seat;
}
constexpr int izv3(int seat) {
  return izv3First + seat;
}
} // namespace startMenuCtl

namespace aboutCtl {
constexpr int Image1 = 0;
constexpr int Label1 = Image1 + 1;
constexpr int Label2 = Label1 + 1;
constexpr int axsHLink1 = Label2 + 1;
constexpr int Command1 = axsHLink1 + 1;
constexpr int count = Command1 + 1;
} // namespace aboutCtl

const std::vector<ControlLayout> &startMenuLayout();
const std::vector<ControlLayout> &aboutBoxLayout();

constexpr int aboutBoxWidth = 265;
constexpr int aboutBoxHeight = 186;

} // namespace udderfall
