#pragma once

#include <span>

// The one table that maps every picture of the game to its SVG file under assets/.
namespace udderfall::pictures {

struct PictureFile {
  const char *path; // below assets/, without the ".svg"
  int width;
  int height;
};

enum class Table { pal1, armP, pal2, heroP2, heroP, move, upgradebtn };

enum class Named {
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
  titleFrame0, // zomb(0)
  titleFrame1,
  titleFrame2,
  titleFrame3,
  titleStrip, // Image3
  aboutDrawing,
  appIcon,
  Count
};

std::span<const PictureFile> table(Table which);
const PictureFile &namedPicture(Named which);

} // namespace udderfall::pictures
