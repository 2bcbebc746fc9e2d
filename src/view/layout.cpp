/*
 * Builds, once, the list of every control of the game window: the status panel, the 16-by-9 map
 * view, the heroes, the base panel with its buildings and order buttons, the army slots, the
 * in-game menu with its save and load controls, and the end screen with its scores. An entry's
 * place in the list is its control index, so the order of the add calls is part of the layout's
 * contract. End-screen entries name the end screen as their parent by that index, and layerOf uses
 * the parent to put them on the widget layer rather than the scene.
 */
#include "layout.h"

#include "layout_builder.h"
#include "state/orders.h"

namespace udderfall {

namespace {

constexpr Colour computerGreen{0, 128, 0};
constexpr Colour messageRed{192, 0, 0};

std::vector<ControlLayout> buildLayout() {
  LayoutBuilder b;
  // Every map cell starts on picture 17 of pal1, the same number as tile::unexplored.
  const PictureRef unexplored{PictureTable::pal1, 17};
  b.image("Image1", 0, 288, 512, 200, named(NamedPicture::statusPanel), true);
  b.image("spell(3)", 264, 336, 33, 33, {PictureTable::pal2, 7}, false);
  b.image("spell(2)", 264, 304, 33, 33, {PictureTable::pal2, 7}, false);
  // Cell k sits in column k % 16 and row k / 16, cellPitch apart: k = 17 lands in column 1 of row
  // 1.
  for (int k = 0; k < ctl::viewCellCount; ++k) {
    b.image(indexed("map", k), cellPitch * (k % 16), cellPitch * (k / 16), 33, 33, unexplored,
            true);
  }
  for (int k = 0; k < 4; ++k) {
    b.image(indexed("hero", k), 0, 0, 33, 48, {PictureTable::heroP2, k}, false);
  }
  b.label("Label1", 8, 296, "", 12.75, true);
  b.label("Label2", 8, 312, "", 9.75, false);
  // The base panel: a hidden rectangle with the building pictures, the close mark and the order
  // lines laid over it.
  auto &panel = b.add("baz1", ControlKind::rectangle, 32, 8, 449, 273);
  panel.visible = false;
  panel.textColour = buttonGrey;
  b.image("baz3", 80, 30, 41, 40, named(NamedPicture::planetarium), false);
  b.image("baz4", 160, 96, 74, 79, named(NamedPicture::milkMill), false);
  b.image("baz7", 48, 168, 31, 46, named(NamedPicture::barracks), false);
  b.image("baz2", 72, 64, 137, 181, named(NamedPicture::hall), false);
  b.image("baz5", 104, 112, 32, 31, named(NamedPicture::cannon), false);
  b.image("baz6", 112, 216, 43, 36, named(NamedPicture::betterBarracks), false);
  b.image("baz8", 440, 16, 35, 30, named(NamedPicture::closeMark), false);
  // The tooltip goes on the entry just added, the close mark.
  b.entries.back().tooltip = "Close (Esc)";
  b.label("Label3", 8, 384, "", 12.75, true);
  b.image("baz9", 272, 56, 74, 101, named(NamedPicture::orderLines), false);
  auto &orderLine = b.label("baz10", 48, 248, "", 11.25, true);
  orderLine.width = 425;
  orderLine.height = 25;
  orderLine.visible = false;
  // Five army slots 40 pixels apart from x = 80 (80, 120, ..., 240), all starting on armP picture
  // 0.
  for (int k = 0; k < 5; ++k) {
    b.image(indexed("arm", k), 80 + 40 * k, 448, 22, 23, {PictureTable::armP, 0}, true);
    b.entries.back().tooltip = "Tranfer unit to hero/base";
  }
  auto &message = b.label("msgl", 96, 40, "message", 15.75, true);
  message.textColour = messageRed;
  message.visible = false;
  b.label("Label4", 8, 336, "", 9.75, false);
  b.label("Label5", 8, 352, "", 9.75, false);
  b.image("spell(0)", 224, 304, 33, 33, {PictureTable::pal2, 7}, false);
  b.image("spell(1)", 224, 336, 33, 33, {PictureTable::pal2, 7}, false);
  auto &computerMove = b.label("Label6", 8, 0, "Computer's move", 11.25, true);
  computerMove.textColour = computerGreen;
  computerMove.visible = false;
  b.image("ingamemnu", 0, 0, 514, 489, named(NamedPicture::inGameMenu), false);

  // a tooltip names the key that does what a click does
  const int arrowX[] = {416, 368, 464, 416};
  const int arrowY[] = {296, 320, 320, 344};
  const char *arrowTips[] = {"Scroll up (Up arrow)", "Scroll left (Left arrow)",
                             "Scroll right (Right arrow)", "Scroll down (Down arrow)"};
  // Up, left, right, down: the arrows form a cross around x = 416, left and right 48 pixels to
  // either side at y = 320, up and down 24 above and below.
  for (int k = 0; k < 4; ++k) {
    b.pictureButton(indexed("move", k), arrowX[k], arrowY[k], {PictureTable::move, k}, arrowTips[k],
                    true);
  }
  b.pictureButton("btn1", 304, 296, named(NamedPicture::viewBaseButton), "View your base (B)",
                  true);
  b.pictureButton("btn2", 304, 344, named(NamedPicture::viewHeroButton), "View your hero (H)",
                  true);
  // The places of the eight order buttons by order index: the buildings 0 to 4, then the trainings
  // 5 to 7 in one column at x = 400.
  const int orderX[] = {288, 264, 264, 320, 320, 400, 400, 400};
  const int orderY[] = {16, 80, 144, 144, 80, 64, 112, 160};
  auto orderButton = [&](int k) {
    // Order 7, the class unit, has no picture of its own, and its tooltip is seat 0's "Train ...
    // "; for orders 0 to 6 the seat makes no difference.
    const PictureRef picture =
        k < 7 ? PictureRef{PictureTable::upgradebtn, k} : PictureRef{PictureTable::none, 0};
    auto &entry = b.pictureButton(indexed("upgradebtn", k), orderX[k], orderY[k], picture,
                                  orderFor(k, 0).tooltip, false);
    // Barracks, better barracks and the planetarium start disabled; the other five order buttons
    // start enabled.
    entry.enabled = k != 1 && k != 2 && k != 4;
  };
  for (int k = 0; k < 5; ++k) {
    orderButton(k);
  }
  // End Turn is added between the building and the training buttons, so its index comes after
  // upgradebtn(4) and before upgradebtn(5); moving it shifts the indices of the three training
  // buttons.
  b.button("btn3", 328, 448, 177, 33, "End Turn (10/10)").tooltip = "End your turn (Enter)";
  for (int k = 5; k < 8; ++k) {
    orderButton(k);
  }
  b.button("menu", 328, 400, 177, 33, "Menu").tooltip = "Save, load or end the game (M)";
  b.button("mn(5)", 168, 280, 177, 33, "Load", false);
  b.button("mn(3)", 168, 336, 177, 33, "Return", false).tooltip = "Back to the game (Esc)";
  b.button("mn(2)", 168, 160, 177, 33, "End Game", false);
  b.button("mn(1)", 168, 120, 177, 33, "Load Game", false);
  b.button("mn(0)", 168, 80, 177, 33, "Save Game", false);
  // The name box and the file list share the corner (168, 120) with Load Game, and Save shares End
  // Game's place at (168, 160), so these pairs overlap.
  auto &nameBox = b.add("Tex1", ControlKind::textBox, 168, 120, 177, 33);
  nameBox.caption = "file name";
  nameBox.points = 9.75;
  nameBox.visible = false;
  b.button("mn(4)", 168, 160, 177, 33, "Save", false);
  auto &saves = b.add("File1", ControlKind::fileList, 168, 120, 177, 149);
  saves.caption = "*.ufs";
  saves.points = 9.75;
  saves.visible = false;
  auto &endScreen = b.add("end1", ControlKind::picturePanel, 0, 0, 513, 489);
  endScreen.picture = named(NamedPicture::endScreen);
  endScreen.visible = false;
  // Read as the list size less one right after the end screen is added; every later entry given
  // this parent belongs to the end screen.
  const int endScreenId = static_cast<int>(b.entries.size()) - 1;
  const char *rowNames[] = {"Heroes score", "Resource score", "Research score", "Total score"};
  const int rowLabelY[] = {120, 176, 232, 280};
  for (int row = 0; row < 4; ++row) {
    b.label(indexed("end2", row), 16, rowLabelY[row], rowNames[row], 12, true).parent = endScreenId;
  }
  const int scoreX[] = {184, 272, 360, 440};
  const int scoreY[] = {120, 168, 224, 280};
  // Scores form a grid with one row per score kind, named end4 to end7, and one column per seat,
  // each starting as "0000".
  for (int row = 0; row < 4; ++row) {
    for (int seat = 0; seat < 4; ++seat) {
      b.label(indexed(("end" + std::to_string(4 + row)).c_str(), seat), scoreX[seat], scoreY[row],
              "0000", 14.25, true)
          .parent = endScreenId;
    }
  }
  // each column is headed by its hero, in the frames of the end screen's drawing
  const int frameX[] = {192, 280, 368, 448};
  for (int seat = 0; seat < 4; ++seat) {
    b.image(indexed("endHero", seat), frameX[seat] + 6, 46, 33, 48, {PictureTable::heroP2, seat},
            true);
    b.entries.back().parent = endScreenId;
  }
  b.button("end3", 168, 360, 177, 33, "End").parent = endScreenId;
  auto &log = b.button("logButton", 8, 410, 96, 25, "Game log");
  log.points = 9.75;
  log.tooltip = "Show or hide the game log (L)";
  for (int seat = 0; seat < 4; ++seat) {
    // a long name is cut short within its column, told whole by its tooltip
    auto &name = b.label(indexed("endName", seat), frameX[seat] - 20, 98, "", 9, true);
    // Each name box ends 2 pixels before the next seat's name begins: seat 0 spans x = 172 to 258,
    // and seat 1's starts at 260; the last one stops 4 pixels short of x = 512.
    name.width = seat < 3 ? frameX[seat + 1] - frameX[seat] - 2 : 512 - 4 - (frameX[seat] - 20);
    name.height = 16;
    name.elided = true;
    name.parent = endScreenId;
  }
  b.label("winner", 16, 320, "", 12, true).parent = endScreenId;
  b.label("savedNote", 168, 206, "", 9.75, true).visible = false;
  // in the status area's free corner between the game log button and the army
  auto &forecast = b.label("forecast", 112, 384, "", 9, false);
  forecast.width = 208;
  forecast.height = 60;
  return b.entries;
}

} // namespace

// Images, labels and rectangles belong to the scene unless they have a parent such as the end
// screen; children and every other kind of control are widgets.
Layer layerOf(const ControlLayout &entry) {
  switch (entry.kind) {
  case ControlKind::image:
  case ControlKind::label:
  case ControlKind::rectangle:
    return entry.parent >= 0 ? Layer::widgets : Layer::scene;
  default:
    return Layer::widgets;
  }
}

// Built on the first call and kept for the run, like the other layouts.
const std::vector<ControlLayout> &gameWindowLayout() {
  static const std::vector<ControlLayout> layout = buildLayout();
  return layout;
}

} // namespace udderfall
