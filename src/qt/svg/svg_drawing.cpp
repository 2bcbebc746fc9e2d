// The SVG library: draws the game's pictures from their SVG files with Qt SVG. The game loads it
// the first time a picture is not in its picture cache, so that a start with every picture kept
// there needs no Qt SVG.
#include "qt/svg_library.h"

#include <QPainter>
#include <QSvgRenderer>

#include <type_traits>

extern "C" Q_DECL_EXPORT bool udderfallDrawSvg(const QByteArray &drawing, QImage &image) {
  QSvgRenderer svg(drawing);
  if (!svg.isValid()) {
    return false;
  }
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
  return true;
}

static_assert(std::is_same_v<decltype(&udderfallDrawSvg), udderfall::DrawSvg>,
              "the game calls udderfallDrawSvg as a DrawSvg");
