#pragma once

#include "picture_disk_cache.h"
#include "svg_library.h"
#include "view/picture_ids.h"

#include <QPixmap>

#include <functional>
#include <map>
#include <optional>
#include <tuple>

namespace udderfall {

// Draws the game's pictures from their SVG files, each once per screen density, and keeps the
// pixmaps: a redraw of the window only hands out pixmaps already made.
class PictureRenderer {
public:
  // Where the renderer finds the SVG library, which it asks for the first time it must draw.
  using SvgLibraryOfRun = const SvgLibrary &(*)();

  // Keeps the pictures in a folder that later runs read them back from instead of drawing them;
  // without a folder, for this run only.
  explicit PictureRenderer(const QString &diskCacheFolder = {},
                           SvgLibraryOfRun svgLibraryOfRun = svgLibrary);

  // Whom to tell, once, that pictures cannot be drawn for want of the SVG library, and why. Those
  // pictures are null pixmaps.
  void whenPicturesCannotBeDrawn(std::function<void(const QString &why)> tell) {
    tellCannotDraw_ = std::move(tell);
  }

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
  // The drawing at exactly `pixels` size, or a null image for a drawing that is no SVG or when
  // the SVG library cannot be had.
  QImage draw(const QByteArray &drawing, QSize pixels);

  using Key = std::tuple<PictureTable, int, qreal>;
  std::map<Key, QPixmap> cache_;
  std::optional<PictureDiskCache> diskCache_;
  SvgLibraryOfRun svgLibraryOfRun_;
  std::function<void(const QString &why)> tellCannotDraw_;
  bool toldCannotDraw_ = false;
  int renderCount_ = 0;
};

// The resource holding a picture's drawing, e.g. ":/pictures/tiles/grass.svg".
QString pictureResource(const char *path);

} // namespace udderfall
