#include "device_pixels.h"

#include <QPainter>

namespace udderfall {

QPointF devicePosition(const QPainter &painter) {
  return painter.deviceTransform().map(QPointF(0, 0));
}

void copyToDevice(QPainter &painter, QPoint devicePixel, const QPixmap &pixels) {
  const QTransform toDevice = painter.deviceTransform();
  const QRectF source(pixels.rect());
  if (toDevice.type() <= QTransform::TxTranslate) {
    // a world that the device only shifts: the copy is drawn in it as it stands
    painter.drawPixmap(
        QRectF(QPointF(devicePixel) - QPointF(toDevice.dx(), toDevice.dy()), pixels.size()), pixels,
        source);
    return;
  }
  const QTransform world = painter.worldTransform();
  // what lies between the painter's world and the device: the density, a grab's offset
  const QTransform beyondWorld = world.inverted() * toDevice;
  painter.setWorldTransform(QTransform::fromTranslate(devicePixel.x(), devicePixel.y()) *
                            beyondWorld.inverted());
  painter.drawPixmap(QRectF(QPointF(0, 0), pixels.size()), pixels, source);
  painter.setWorldTransform(world);
}

} // namespace udderfall
