/*
 * Builds the start menu's and the about box's tables with LayoutBuilder, each once on first use,
 * and hands them out by const reference. A control's id is its row, so the order of the calls here
 * must match the ids of startMenuCtl and aboutCtl: the start menu adds its images and labels first
 * and its widgets after, ending with the splash panel.
 */
#include "menu_layout.h"

#include "layout_builder.h"
#include "state/game_state.h"

namespace udderfall {

namespace {

constexpr double menuButtonPoints = 14.25;

// Menu buttons are 153 by 41, in regular weight at 14.25 points, where button alone gives 12-point
// bold.
ControlLayout &menuButton(LayoutBuilder &b, std::string name, int x, int y, const char *caption,
                          bool visible) {
  auto &entry = b.button(std::move(name), x, y, 153, 41, caption, visible);
  entry.points = menuButtonPoints;
  entry.bold = false;
  return entry;
}

std::vector<ControlLayout> buildStartMenu() {
  LayoutBuilder b;
  // anim lies above Image1 and Image1 above Image2: the band shows Image1's left part, all of
  // anim and Image2's left edge
  const PictureRef titleDrawing = named(NamedPicture::titleDrawing);
  b.image("Image2", 432, 128, 343, 197, titleDrawing, true);
  b.image("Image1", 0, 128, 343, 197, titleDrawing, true);
  b.image("anim", 136, 128, 343, 197, titleDrawing, true);
  for (int frame = 0; frame < 4; ++frame) {
    const PictureRef picture =
        named(static_cast<NamedPicture>(static_cast<int>(NamedPicture::titleFrame0) + frame));
    // The last frame sits 8 pixels higher than the first three: y 288 against 296.
    b.image(indexed("zomb", frame), 168, frame < 3 ? 296 : 288, 343, 197, picture, false);
  }
  b.image("Image3", 0, 456, 357, 32, named(NamedPicture::titleStrip), true);
  for (int seat = 0; seat < 4; ++seat) {
    // The seats' pictures, name boxes and kind lists repeat every 72 pixels down, one row a seat:
    // seat 2's picture is at y 48 + 144 = 192, its name box at 56 + 144 = 200.
    b.image(indexed("izv2", seat), 80, 48 + 72 * seat, 33, 48, {PictureTable::heroP2, seat}, false);
  }
  // White on its own black background, and hidden until loading begins to show it.
  auto &loading = b.label("loadText", 152, 16, "Loading...please wait!", 12, true);
  loading.textColour = white;
  loading.opaque = true;
  loading.background = black;
  loading.visible = false;
  auto &pick = b.label("Label1", 312, 320, "Pick a map...", 9.75, true);
  pick.textColour = white;
  pick.visible = false;

  const char *commands[] = {"New Game", "Load Game", "Author", "Exit"};
  for (int i = 0; i < 4; ++i) {
    // The four commands stand 48 pixels apart from y 136: Exit at 136 + 144 = 280.
    menuButton(b, indexed("btn", i), 112, 136 + 48 * i, commands[i], true);
  }
  const char *names[] = {"The Death", "Simply Eric", "Joanna of Arc", "McRonald"};
  for (int seat = 0; seat < 4; ++seat) {
    auto &name = b.add(indexed("izv3", seat), ControlKind::textBox, 120, 56 + 72 * seat, 185, 33);
    name.caption = names[seat];
    name.points = 12;
    name.visible = false;
  }
  for (int seat = 0; seat < 4; ++seat) {
    auto &kind =
        b.add(indexed("izv1", seat), ControlKind::dropDownList, 312, 56 + 72 * seat, 161, 29);
    // The list starts on Human, the first of its four choices.
    kind.caption = "Human";
    kind.items = {"Human", "Computer", normalOpponentKind, hardOpponentKind};
    kind.points = 12;
    kind.visible = false;
  }
  auto &maps = b.add("File2", ControlKind::fileList, 312, 344, 161, 60);
  // The caption holds the pattern of the files the list offers: maps here, saved games in File1.
  maps.caption = "*.ufm";
  maps.points = 9.75;
  maps.visible = false;
  menuButton(b, "izvO", 128, 352, "Start game", false);
  menuButton(b, "izvB", 128, 400, "Back", false);
  auto &saves = b.add("File1", ControlKind::fileList, 120, 136, 177, 136);
  saves.caption = "*.ufs";
  saves.points = 9.75;
  saves.visible = false;
  menuButton(b, "izvL", 128, 280, "Load", false);
  // Added last and left visible, the splash panel lies above every other widget of the start menu
  // and covers its whole 537 by 513 area.
  auto &intro = b.add("splashbox", ControlKind::picturePanel, 0, 0, 537, 513);
  intro.picture = named(NamedPicture::intro);
  return b.entries;
}

std::vector<ControlLayout> buildAboutBox() {
  LayoutBuilder b;
  b.image("Image1", 104, 0, 165, 186, named(NamedPicture::aboutDrawing), true);
  b.label("Label1", 8, 0, "By the Udderfall team", 11.25, true);
  // the thanks wrap before the drawing begins
  auto &thanks = b.label("Label2", 16, 24, "With thanks to\nour first players.", 8.25, true);
  // A fixed box instead of the 0 by 0 that sizes a label to its caption.
  thanks.width = 241;
  thanks.height = 73;
  auto &link = b.add("axsHLink1", ControlKind::link, 0, 120, 124, 20);
  link.caption = "Player's manual";
  link.points = 11.25;
  link.opaque = true;
  link.background = white;
  auto &close = b.button("Command1", 0, 144, 137, 33, "Close");
  close.points = 11.25;
  close.bold = false;
  return b.entries;
}

} // namespace

// Built on the first call only; later calls return the same table, which a WindowModel keeps a
// pointer to.
const std::vector<ControlLayout> &startMenuLayout() {
  static const std::vector<ControlLayout> layout = buildStartMenu();
  return layout;
}

const std::vector<ControlLayout> &aboutBoxLayout() {
  static const std::vector<ControlLayout> layout = buildAboutBox();
  return layout;
}

} // namespace udderfall
