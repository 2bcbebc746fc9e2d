#pragma once

#include "view/picture_ids.h"

#include <span>
#include <vector>

// The one table that maps every picture of the game to its SVG file under assets/.
namespace udderfall::pictures {

struct PictureFile {
  const char *path; // below assets/, without the ".svg"
  int width;
  int height;
};

// The files of a picture table (pal1, armP, pal2, heroP2, heroP, move, upgradebtn).
std::span<const PictureFile> table(PictureTable which);
const PictureFile &namedPicture(NamedPicture which);
// The file of any picture a control can show, or nothing for PictureTable::none or an index
// outside its table.
const PictureFile *pictureFile(PictureRef picture);

// The table's name as the game's code calls it: "pal1", "armP", ..., "named".
const char *tableName(PictureTable which);
// Every picture of every table in table order, then every named picture.
std::vector<PictureRef> allPictures();

} // namespace udderfall::pictures
