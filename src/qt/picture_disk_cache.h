#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>

namespace udderfall {

// Pictures drawn by earlier runs, kept in a folder so that each is drawn from its SVG once per
// machine, size and screen density. An entry is found by a hash of its drawing's bytes, its size
// in pixels and the density; it holds its key again and a checksum of its pixels, so that an
// entry damaged on disk, or left by another drawing, another format or another Qt, is never
// shown.
class PictureDiskCache {
public:
  // The folder is made when the first entry is written.
  explicit PictureDiskCache(QString folder);

  // The pixels of the drawing whose bytes hash to `drawing`, at `pixels` size and `density`, or
  // a null image when the folder has no sound entry for them.
  QImage read(std::size_t drawing, QSize pixels, qreal density) const;

  // Keeps the pixels of the drawing at `density`. A folder that cannot be written keeps nothing:
  // the picture is then drawn again by the next run. The first refusal is told on the standard
  // error, why and where; the cache then writes no more in this run. The first write sweeps the
  // temporary files that a killed run left.
  void write(std::size_t drawing, qreal density, const QImage &image) const;

  // The file an entry is kept in.
  QString entryPath(std::size_t drawing, QSize pixels, qreal density) const;

private:
  QString folder_;
  mutable bool writable_ = true;
  mutable bool sweptFolder_ = false;
};

} // namespace udderfall
