#include "picture_renderer.h"

#include "picture_catalog.h"

#include <QHashFunctions>
#include <QResource>

#include <cmath>

namespace udderfall {

namespace {

QSize pixelSize(const pictures::PictureFile &file, qreal devicePixelRatio) {
  return {static_cast<int>(std::ceil(file.width * devicePixelRatio)),
          static_cast<int>(std::ceil(file.height * devicePixelRatio))};
}

// The drawing's bytes as the program holds them, compressed or not, stand for its content: any
// change to the SVG changes them, and they are hashed without unpacking.
std::size_t drawingHash(const QResource &resource) {
  return qHashBits(resource.data(), static_cast<std::size_t>(resource.size()));
}

} // namespace

QImage PictureRenderer::draw(const QByteArray &drawing, QSize pixels) {
  // the library is asked for only now: a start whose pictures are all in the disk cache goes
  // without it
  const SvgLibrary &svg = svgLibraryOfRun_();
  if (!svg.entry) {
    if (!toldCannotDraw_ && tellCannotDraw_) {
      toldCannotDraw_ = true;
      tellCannotDraw_(svg.error);
    }
    return {};
  }
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  if (!svg.entry(drawing, image)) {
    return {};
  }
  ++renderCount_;
  return image;
}

QString pictureResource(const char *path) {
  return QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(path));
}

PictureRenderer::PictureRenderer(const QString &diskCacheFolder, SvgLibraryOfRun svgLibraryOfRun)
    : svgLibraryOfRun_(svgLibraryOfRun) {
  if (!diskCacheFolder.isEmpty()) {
    diskCache_.emplace(diskCacheFolder);
  }
}

QPixmap PictureRenderer::pixmap(PictureRef picture, qreal devicePixelRatio) {
  const Key key{picture.table, picture.index, devicePixelRatio};
  const auto found = cache_.find(key);
  if (found != cache_.end()) {
    return found->second;
  }
  return cache_.emplace(key, render(picture, devicePixelRatio)).first->second;
}

QString PictureRenderer::diskCacheEntry(PictureRef picture, qreal devicePixelRatio) const {
  const pictures::PictureFile *file = pictures::pictureFile(picture);
  const QResource resource(file != nullptr ? pictureResource(file->path) : QString());
  if (!diskCache_ || !resource.isValid()) {
    return {};
  }
  return diskCache_->entryPath(drawingHash(resource), pixelSize(*file, devicePixelRatio),
                               devicePixelRatio);
}

QPixmap PictureRenderer::render(PictureRef picture, qreal devicePixelRatio) {
  const pictures::PictureFile *file = pictures::pictureFile(picture);
  if (file == nullptr) {
    return {};
  }
  const QResource resource(pictureResource(file->path));
  if (!resource.isValid()) {
    return {};
  }
  const QSize pixels = pixelSize(*file, devicePixelRatio);
  const std::size_t drawing = diskCache_ ? drawingHash(resource) : 0;
  QImage image = diskCache_ ? diskCache_->read(drawing, pixels, devicePixelRatio) : QImage();
  if (image.isNull()) {
    image = draw(resource.uncompressedData(), pixels);
    if (image.isNull()) {
      return {};
    }
    if (diskCache_) {
      diskCache_->write(drawing, devicePixelRatio, image);
    }
  }
  // a picture without see-through pixels becomes an opaque pixmap, which hides what lies beneath
  QPixmap result = QPixmap::fromImage(std::move(image));
  result.setDevicePixelRatio(devicePixelRatio);
  return result;
}

} // namespace udderfall
