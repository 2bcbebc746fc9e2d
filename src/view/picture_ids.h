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
  editorIcon, // the map editor's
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

struct PictureSize {
  int width = 0;
  int height = 0;
};

// The size of a picture of the tables the rules copy pictures from: an image control takes the
// size of the picture it shows. Nothing ({0, 0}) for a named picture, whose control has the size
// of its layout, and for an index outside its table.
constexpr PictureSize tablePictureSize(PictureRef picture) {
  const int i = picture.index;
  switch (picture.table) {
  case PictureTable::pal1:
    return i >= 0 && i <= 54 ? PictureSize{33, 33} : PictureSize{};
  case PictureTable::armP: // 0 is the empty slot
    return i == 0 ? PictureSize{22, 23} : i > 0 && i <= 13 ? PictureSize{33, 33} : PictureSize{};
  case PictureTable::pal2: // 7 is the empty icon
    return i == 7 ? PictureSize{22, 23} : i >= 0 && i <= 12 ? PictureSize{33, 33} : PictureSize{};
  case PictureTable::heroP2:
    return i >= 0 && i <= 3 ? PictureSize{33, 48} : PictureSize{};
  case PictureTable::heroP:
    return i >= 0 && i <= 5 ? PictureSize{33, 48} : PictureSize{};
  case PictureTable::move:
    return i >= 0 && i <= 3 ? PictureSize{41, 41} : PictureSize{};
  case PictureTable::upgradebtn:
    return i >= 0 && i <= 6 ? PictureSize{41, 41} : PictureSize{};
  case PictureTable::none:
  case PictureTable::named:
    break;
  }
  return {};
}

} // namespace udderfall
