/*
 * Builds three fixed control lists, for the hand-over screen, the replay panel and the game log
 * window, each once on first use and then handed out by reference. Entries are appended in the
 * order of the handOverCtl, replayCtl and logCtl constants, so each entry's position is the index
 * callers use, and reordering the add calls breaks those constants.
 */
#include "hand_over_layout.h"

#include "layout_builder.h"

namespace udderfall {

namespace {

constexpr Colour parchment{217, 203, 163};
constexpr Colour outline{43, 33, 24};

std::vector<ControlLayout> build() {
  LayoutBuilder b;
  // the seat's colour in its shade, for the card to stand out
  for (int seat = 0; seat < static_cast<int>(seatColours.size()); ++seat) {
    const SeatColour &colour = seatColours[static_cast<std::size_t>(seat)];
    auto &field =
        b.add(indexed("field", seat), ControlKind::rectangle, 0, 0, windowWidth, windowHeight);
    field.textColour = colour.shade;
    field.visible = false;
  }
  auto &card = b.add("card", ControlKind::rectangle, 96, 88, 320, 312);
  card.textColour = parchment;
  b.image("hero", 120, 108, 33, 48, {PictureTable::heroP2, 0}, true);
  // The title starts right of the hero image and ends at x = 400, the same right edge as the away
  // text and the hint (120 + 280), leaving 16 pixels to the card's edge at 416.
  auto &title = b.label("title", 168, 116, "", 14.25, true);
  title.width = 232;
  title.height = 48;
  title.textColour = outline;
  auto &away = b.label("away", 120, 172, "", 9.75, false);
  away.width = 280;
  away.height = 184;
  away.textColour = outline;
  auto &hint = b.label(
      "hint", 120, 360,
      "Click or press a key to begin.\nThe game log (L) can switch this screen off.", 8.25, true);
  hint.width = 280;
  hint.height = 32;
  hint.textColour = outline;
  auto &watch = b.button("watch", 152, 408, 208, 32, "Watch their turns (W)", false);
  watch.points = 9.75;
  return b.entries;
}

std::vector<ControlLayout> buildReplayPanel() {
  LayoutBuilder b;
  auto &panel = b.add("panel", ControlKind::rectangle, 0, 0, windowWidth, replayPanelHeight);
  panel.textColour = parchment;
  // A margin of 12 on each side: x = 12 and width windowWidth - 24, as for the captions.
  auto &title = b.label("title", 12, 8, "", 12, true);
  title.width = windowWidth - 24;
  title.height = 24;
  title.textColour = outline;
  auto &captions = b.label("captions", 12, 36, "", 9.75, false);
  captions.width = windowWidth - 24;
  captions.height = 104;
  captions.textColour = outline;
  const char *speeds[] = {"1× (1)", "4× (4)", "Instant (0)"};
  const char *names[] = {"normalSpeed", "fastSpeed", "instant"};
  // Three buttons 96 wide at x = 12, 116 and 220, in the order of replayCtl's normalSpeed,
  // fastSpeed and instant.
  for (int i = 0; i < 3; ++i) {
    auto &speed = b.button(names[i], 12 + 104 * i, 152, 96, 32, speeds[i]);
    speed.points = 9.75;
  }
  // Skip ends 12 pixels from the right edge, matching the left margin.
  auto &skip = b.button("skip", windowWidth - 140, 152, 128, 32, "Skip (Esc)");
  skip.points = 9.75;
  return b.entries;
}

std::vector<ControlLayout> buildLog() {
  LayoutBuilder b;
  // The list leaves the bottom 32 pixels free; the check box takes 24 of them from logWindowHeight
  // - 28, with 4 pixels above and below.
  auto &lines = b.add("lines", ControlKind::textList, 0, 0, logWindowWidth, logWindowHeight - 32);
  lines.points = 9.75;
  auto &handOver = b.add("handOverSwitch", ControlKind::checkBox, 8, logWindowHeight - 28,
                         logWindowWidth - 16, 24);
  handOver.caption = "Hand-over screen between human players";
  handOver.points = 9.75;
  return b.entries;
}

} // namespace

// A function-local static: the list is built on the first call and every later call returns the
// same one.
const std::vector<ControlLayout> &handOverLayout() {
  static const std::vector<ControlLayout> layout = build();
  return layout;
}

const std::vector<ControlLayout> &replayPanelLayout() {
  static const std::vector<ControlLayout> layout = buildReplayPanel();
  return layout;
}

const std::vector<ControlLayout> &logWindowLayout() {
  static const std::vector<ControlLayout> layout = buildLog();
  return layout;
}

} // namespace udderfall
