#pragma once

#include "view/picture_ids.h"

#include <QPixmap>

#include <map>
#include <tuple>

namespace udderfall {

// Draws the game's pictures from their SVG files, each once per screen density, and keeps the
// pixmaps: a redraw of the window only hands out pixmaps already made.
class PictureRenderer {
public:
  // The picture at its stated size, made of devicePixelRatio times as many pixels, so it stays
  // crisp on a high-density screen. A null pixmap for no picture, an index outside its table or
  // a file that is missing or unreadable.
  QPixmap pixmap(PictureRef picture, qreal devicePixelRatio);

  // How many pictures have been drawn from their files so far.
  int renderCount() const { return renderCount_; }

private:
  QPixmap render(PictureRef picture, qreal devicePixelRatio);

  using Key = std::tuple<PictureTable, int, qreal>;
  std::map<Key, QPixmap> cache_;
  int renderCount_ = 0;
};

// The resource holding a picture's drawing, e.g. ":/pictures/tiles/grass.svg".
QString pictureResource(const char *path);

} // namespace udderfall
