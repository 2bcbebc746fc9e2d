#pragma once

// Which picture a control shows: a picture table and an index into it. The front end maps each
// to its drawing; the rules only ever handle these identifiers.
namespace udderfall {

enum class PictureTable { none, pal1, armP, pal2, heroP2, heroP, move, upgradebtn, named };

enum class NamedPicture {
  backgroundGrass,
  statusPanel,    // Image1
  viewBaseButton, // btn1
  viewHeroButton, // btn2
  hall,           // baz2
  planetarium,    // baz3
  milkMill,       // baz4
  cannon,         // baz5
  betterBarracks, // baz6
  barracks,       // baz7
  closeMark,      // baz8
  orderLines,     // baz9
  inGameMenu,     // ingamemnu
  endScreen,      // end1
  intro,          // splashbox
  titleDrawing,
  titleFrame0, // zomb(0) .. zomb(3)
  titleFrame1,
  titleFrame2,
  titleFrame3,
  titleStrip, // Image3
  aboutDrawing,
  appIcon,
  count
};

struct PictureRef {
  PictureTable table = PictureTable::none;
  int index = 0;

  bool operator==(const PictureRef &) const = default;
};

constexpr PictureRef named(NamedPicture which) {
  return {PictureTable::named, static_cast<int>(which)};
}

} // namespace udderfall
