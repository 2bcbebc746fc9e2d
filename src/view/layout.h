#pragma once

#include "picture_ids.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A window's layout: every control, one table, in stacking order from the bottom. A control's id
// is its row in the table. The game window's table is here; the start menu's and the about box's
// are in menu_layout.h.
namespace udderfall {

enum class ControlKind {
  image,
  label,
  rectangle,
  pushButton,
  textBox,
  fileList,
  picturePanel,
  dropDownList, // a list whose text may also be typed
  link,         // a caption that opens its address (the tooltip) in the browser
  textList,     // lines of text, read only
  checkBox      // a caption with a box the player ticks
};

// Pictures, labels and rectangles lie in the scene; push buttons, text boxes, lists, links and
// picture panels above all of them, and so do the controls drawn inside another one.
enum class Layer { scene, widgets };

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Colour &) const = default;
};

struct ControlLayout {
  // the control's name, and in an array of controls its index: "baz3", "map(17)"
  std::string name;
  ControlKind kind;
  int x, y, width, height; // width and height 0: the label sizes itself to its caption
  PictureRef picture;
  std::string caption;
  double points; // font size; 0 where the control shows no text
  bool bold;
  std::string tooltip;
  bool visible;
  bool enabled;
  Colour textColour;                   // also the fill of a rectangle
  int parent;                          // a control drawn inside another one (the end screen), or -1
  std::vector<std::string> items = {}; // the entries a drop-down list offers
  bool opaque = false;                 // a label drawn on its own background
  Colour background = {};
  bool elided = false; // a label of one line centred in its width, cut short with "…" to fit
};

Layer layerOf(const ControlLayout &entry);

namespace ctl {
constexpr int viewCellCount = 144;

constexpr int Image1 = 0;
constexpr int spell3 = 1;
constexpr int spell2 = 2;
constexpr int map0 = 3;
constexpr int hero0 = map0 + viewCellCount;
constexpr int Label1 = hero0 + 4;
constexpr int Label2 = Label1 + 1;
constexpr int baz1 = Label2 + 1;
constexpr int baz3 = baz1 + 1;
constexpr int baz4 = baz3 + 1;
constexpr int baz7 = baz4 + 1;
constexpr int baz2 = baz7 + 1;
constexpr int baz5 = baz2 + 1;
constexpr int baz6 = baz5 + 1;
constexpr int baz8 = baz6 + 1;
constexpr int Label3 = baz8 + 1;
constexpr int baz9 = Label3 + 1;
constexpr int baz10 = baz9 + 1;
constexpr int arm0 = baz10 + 1;
constexpr int msgl = arm0 + 5;
constexpr int Label4 = msgl + 1;
constexpr int Label5 = Label4 + 1;
constexpr int spell0 = Label5 + 1;
constexpr int spell1 = spell0 + 1;
constexpr int Label6 = spell1 + 1;
constexpr int ingamemnu = Label6 + 1;
// the widgets
constexpr int move0 = ingamemnu + 1;
constexpr int btn1 = move0 + 4;
constexpr int btn2 = btn1 + 1;
constexpr int upgradebtn0 = btn2 + 1; // upgradebtn(0) to upgradebtn(4)
constexpr int btn3 = upgradebtn0 + 5;
constexpr int upgradebtn5 = btn3 + 1; // upgradebtn(5) to upgradebtn(7)
constexpr int menu = upgradebtn5 + 3;
constexpr int mn5 = menu + 1;
constexpr int mn3 = mn5 + 1;
constexpr int mn2 = mn3 + 1;
constexpr int mn1 = mn2 + 1;
constexpr int mn0 = mn1 + 1;
constexpr int Tex1 = mn0 + 1;
constexpr int mn4 = Tex1 + 1;
constexpr int File1 = mn4 + 1;
constexpr int end1 = File1 + 1;
constexpr int end2First = end1 + 1;           // end2(0..3)
constexpr int scoreFirst = end2First + 4;     // end4(0..3), end5(0..3), end6(0..3), end7(0..3)
constexpr int endHeroFirst = scoreFirst + 16; // the heroes' pictures heading the columns
constexpr int end3 = endHeroFirst + 4;
constexpr int logButton = end3 + 1;         // opens the game log beside the window
constexpr int endNameFirst = logButton + 1; // each column's hero named under its picture
constexpr int winner = endNameFirst + 4;    // the end screen names the seat left in play
constexpr int savedNote = winner + 1;       // the menu's line that tells where a game was saved
constexpr int forecast = savedNote + 1;     // how a fight with what the pointer is on would go
constexpr int count = forecast + 1;
constexpr int firstWidget = move0;

// the base panel's background, drawings and close mark, baz1 to baz8
constexpr std::array<int, 8> basePanelPictures = {baz1, baz2, baz3, baz4, baz5, baz6, baz7, baz8};

constexpr int map(int k) {
  return map0 + k;
}
constexpr int hero(int k) {
  return hero0 + k;
}
constexpr int arm(int k) {
  return arm0 + k;
}
constexpr int move(int k) {
  return move0 + k;
}
constexpr int spell(int k) {
  constexpr std::array<int, 4> ids = {spell0, spell1, spell2, spell3};
  return ids[static_cast<std::size_t>(k)];
}
constexpr int upgradebtn(int k) {
  return k < 5 ? upgradebtn0 + k : upgradebtn5 + (k - 5);
}
constexpr int mn(int k) {
  constexpr std::array<int, 6> ids = {mn0, mn1, mn2, mn3, mn4, mn5};
  return ids[static_cast<std::size_t>(k)];
}
constexpr int end2(int row) {
  return end2First + row;
}
// row 0 is end4 (heroes score), 1 end5, 2 end6, 3 end7 (total)
constexpr int endName(int seat) {
  return endNameFirst + seat;
}
constexpr int endHero(int seat) {
  return endHeroFirst + seat;
}
constexpr int score(int row, int seat) {
  return scoreFirst + 4 * row + seat;
}
} // namespace ctl

// The table, one entry per control id.
const std::vector<ControlLayout> &gameWindowLayout();

// View cells sit on a 32-pixel grid; a hero's picture rises 15 pixels into the cell above his.
constexpr int cellPitch = 32;
constexpr int heroRise = 15;

constexpr int windowWidth = 512;
constexpr int windowHeight = 488;

// Each seat's colour, as its banner flies over its base: the banner's own colour, and its shade,
// darker. Red, blue, green and yellow, chosen so that every two banners, and every two shades,
// stay well apart for every eye: the green is a light spring green, which red-blind and
// green-blind players still tell from the red and from the yellow.
struct SeatColour {
  Colour banner;
  Colour shade;
};
constexpr std::array<SeatColour, 4> seatColours = {{
    {{216, 51, 43}, {160, 31, 25}},
    {{47, 111, 224}, {29, 74, 163}},
    {{62, 244, 142}, {62, 180, 112}},
    {{242, 194, 27}, {184, 138, 0}},
}};

} // namespace udderfall
