#include "kept_drawing.h"

#include <QPaintEngine>
#include <QRegion>

#include <cstring>

namespace udderfall {

namespace {

// The image the painter draws into, if it is one whose pixels are whole bytes.
QImage *targetImage(QPainter &painter) {
  QPaintEngine *engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) {
    return nullptr;
  }
  QPaintDevice *device = engine->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) {
    return nullptr;
  }
  auto *image = static_cast<QImage *>(device);
  return image->depth() % 8 == 0 ? image : nullptr;
}

// Whether the painter paints the whole of `place` (device pixels): nothing clips any of it.
bool paintsWhole(QPainter &painter, const QRect &place) {
  if (painter.hasClipping()) {
    return false;
  }
  const QRegion painted = painter.paintEngine()->systemClip();
  if (painted.isEmpty()) {
    return true;
  }
  // mostly one rectangle, the whole view or the part of it a repaint exposes
  return painted.rectCount() == 1 ? painted.boundingRect().contains(place)
                                  : QRegion(place).subtracted(painted).isEmpty();
}

qsizetype rowBytes(const QImage &image, const QRect &place) {
  return static_cast<qsizetype>(place.width()) * image.depth() / 8;
}

// Where the place's top row starts among the image's bytes.
qsizetype firstByte(const QImage &image, const QRect &place) {
  return place.y() * image.bytesPerLine() + static_cast<qsizetype>(place.x()) * image.depth() / 8;
}

// Whether two images of one size differ anywhere on the outermost rows and columns named: the
// sides of a place that do not lie on the image's own edges.
bool edgesDiffer(const QImage &before, const QImage &after, Qt::Edges sides) {
  const int lastRow = before.height() - 1;
  const auto rowDiffers = [&](int y) {
    return std::memcmp(before.constScanLine(y), after.constScanLine(y),
                       static_cast<std::size_t>(rowBytes(before, before.rect()))) != 0;
  };
  if ((sides.testFlag(Qt::TopEdge) && rowDiffers(0)) ||
      (sides.testFlag(Qt::BottomEdge) && rowDiffers(lastRow))) {
    return true;
  }
  const int lastColumn = before.width() - 1;
  for (int y = 0; y <= lastRow; ++y) {
    if ((sides.testFlag(Qt::LeftEdge) && before.pixel(0, y) != after.pixel(0, y)) ||
        (sides.testFlag(Qt::RightEdge) &&
         before.pixel(lastColumn, y) != after.pixel(lastColumn, y))) {
      return true;
    }
  }
  return false;
}

} // namespace

void KeptDrawing::forget() {
  beneath_ = QImage();
  drawn_ = QImage();
  spills_ = false;
}

bool KeptDrawing::liesOverKeptPixels(const QImage &target, const QRect &place) const {
  if (beneath_.isNull() || beneath_.size() != place.size() ||
      beneath_.format() != target.format()) {
    return false;
  }
  const auto bytes = static_cast<std::size_t>(rowBytes(target, place));
  const uchar *row = target.constBits() + firstByte(target, place);
  const uchar *kept = beneath_.constBits();
  for (int y = 0; y < place.height(); ++y) {
    if (std::memcmp(row, kept, bytes) != 0) {
      return false;
    }
    row += target.bytesPerLine();
    kept += beneath_.bytesPerLine();
  }
  return true;
}

void KeptDrawing::copyBack(QImage &target, const QRect &place) const {
  // written in place: a painter's image is never shared with another (the painter parts it from
  // any other as it begins, and a copy taken while it paints copies its pixels)
  const auto bytes = static_cast<std::size_t>(rowBytes(target, place));
  uchar *row = target.bits() + firstByte(target, place);
  const uchar *kept = drawn_.constBits();
  for (int y = 0; y < place.height(); ++y) {
    std::memcpy(row, kept, bytes);
    row += target.bytesPerLine();
    kept += drawn_.bytesPerLine();
  }
}

void KeptDrawing::paint(QPainter &painter, const QRectF &area, int margin,
                        const std::function<void()> &draw) {
  QImage *target = targetImage(painter);
  if (target == nullptr || spills_) {
    draw();
    return;
  }
  const QTransform toDevice = painter.deviceTransform();
  const QRect reach =
      toDevice.mapRect(area).toAlignedRect().adjusted(-margin, -margin, margin, margin);
  // nothing is drawn beyond the image's edges
  const QRect place = reach & target->rect();
  if (place.isEmpty() || !paintsWhole(painter, place)) {
    draw();
    return;
  }
  const QTransform world = toDevice * QTransform::fromTranslate(-place.x(), -place.y());
  if (world == world_ && painter.opacity() == opacity_ && painter.compositionMode() == mode_ &&
      painter.renderHints() == hints_ && liesOverKeptPixels(*target, place)) {
    copyBack(*target, place);
    return;
  }
  const qreal opacity = painter.opacity();
  const QPainter::CompositionMode mode = painter.compositionMode();
  const QPainter::RenderHints hints = painter.renderHints();
  QImage beneath = target->copy(place);
  draw();
  QImage drawn = target->copy(place);
  Qt::Edges inside;
  inside.setFlag(Qt::LeftEdge, place.left() == reach.left());
  inside.setFlag(Qt::RightEdge, place.right() == reach.right());
  inside.setFlag(Qt::TopEdge, place.top() == reach.top());
  inside.setFlag(Qt::BottomEdge, place.bottom() == reach.bottom());
  if (edgesDiffer(beneath, drawn, inside)) {
    forget();
    spills_ = true;
    return;
  }
  beneath_ = std::move(beneath);
  drawn_ = std::move(drawn);
  world_ = world;
  opacity_ = opacity;
  mode_ = mode;
  hints_ = hints;
}

} // namespace udderfall
