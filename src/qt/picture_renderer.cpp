#include "picture_renderer.h"

#include "picture_catalog.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace udderfall {

QString pictureResource(const char *path) {
  return QStringLiteral(":/pictures/%1.svg").arg(QLatin1String(path));
}

QPixmap PictureRenderer::pixmap(PictureRef picture, qreal devicePixelRatio) {
  const Key key{picture.table, picture.index, devicePixelRatio};
  const auto found = cache_.find(key);
  if (found != cache_.end()) {
    return found->second;
  }
  return cache_.emplace(key, render(picture, devicePixelRatio)).first->second;
}

QPixmap PictureRenderer::render(PictureRef picture, qreal devicePixelRatio) {
  const pictures::PictureFile *file = pictures::pictureFile(picture);
  if (file == nullptr) {
    return {};
  }
  QSvgRenderer svg(pictureResource(file->path));
  if (!svg.isValid()) {
    return {};
  }
  const QSize pixels(static_cast<int>(std::ceil(file->width * devicePixelRatio)),
                     static_cast<int>(std::ceil(file->height * devicePixelRatio)));
  QPixmap result(pixels);
  result.fill(Qt::transparent);
  {
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
  }
  result.setDevicePixelRatio(devicePixelRatio);
  ++renderCount_;
  return result;
}

} // namespace udderfall
