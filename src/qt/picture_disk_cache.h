#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace udderfall {

// Pictures drawn by earlier runs, kept in a folder so that each is drawn from its SVG once per
// machine, size and screen density. An entry is found by its drawing's content, its size in
// pixels and the density; it holds its key again and a checksum of its pixels, so that an entry
// damaged on disk, or left by another drawing, another format or another Qt, is never shown.
class PictureDiskCache {
public:
  // The folder is made when the first entry is written.
  explicit PictureDiskCache(QString folder);

  // The pixels `drawing` gave at `pixels` size and `density`, or a null image when the folder
  // has no sound entry for them.
  QImage read(const QByteArray &drawing, QSize pixels, qreal density) const;

  // Keeps the pixels `drawing` gave at `density`. A folder that cannot be written keeps nothing:
  // the picture is then drawn again by the next run.
  void write(const QByteArray &drawing, qreal density, const QImage &image) const;

  // The file an entry is kept in.
  QString entryPath(const QByteArray &drawing, QSize pixels, qreal density) const;

private:
  QString folder_;
};

} // namespace udderfall
