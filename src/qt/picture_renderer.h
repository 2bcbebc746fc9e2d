#pragma once

#include "picture_disk_cache.h"
#include "view/picture_ids.h"

#include <QPixmap>

#include <map>
#include <optional>
#include <tuple>

namespace udderfall {

// Draws the game's pictures from their SVG files, each once per screen density, and keeps the
// pixmaps: a redraw of the window only hands out pixmaps already made.
class PictureRenderer {
public:
  // Keeps the pictures for this run only.
  PictureRenderer() = default;
  // Also keeps them in a folder that later runs read them back from instead of drawing them.
  explicit PictureRenderer(const QString &diskCacheFolder);

  // The picture at its stated size, made of devicePixelRatio times as many pixels, so it stays
  // crisp on a high-density screen. A null pixmap for no picture, an index outside its table or
  // a file that is missing or unreadable.
  QPixmap pixmap(PictureRef picture, qreal devicePixelRatio);

  // How many pictures have been drawn from their files so far; those read back from the disk
  // cache are not counted.
  int renderCount() const { return renderCount_; }

  // The file the disk cache keeps the picture in, or nothing without a disk cache.
  QString diskCacheEntry(PictureRef picture, qreal devicePixelRatio) const;

private:
  QPixmap render(PictureRef picture, qreal devicePixelRatio);

  using Key = std::tuple<PictureTable, int, qreal>;
  std::map<Key, QPixmap> cache_;
  std::optional<PictureDiskCache> diskCache_;
  int renderCount_ = 0;
};

// The resource holding a picture's drawing, e.g. ":/pictures/tiles/grass.svg".
QString pictureResource(const char *path);

} // namespace udderfall
