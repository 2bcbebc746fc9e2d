#pragma once

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <functional>

class QRectF;

namespace udderfall {

// A drawing kept as the pixels it left, beside the pixels it was drawn over. Drawn again in the
// same world, at the same place of the device's pixel grid, over the same pixels, it is copied
// back rather than drawn: the screen is the same pixel for pixel, for a fraction of the work of
// laying glyphs or shapes on it anew. It is kept only where the painter draws into an image, with
// nothing cutting into the drawing's place; elsewhere it is simply drawn.
class KeptDrawing {
public:
  // The drawing changed: what was kept is no longer it.
  void forget();

  // Draws by `draw`, whose marks lie within `area` of the painter's world and at most `margin`
  // device pixels beyond it, or copies it back. `draw` may set the painter's pen, brush, font and
  // render hints for itself; the rest of the painter's state is the drawing's setting.
  void paint(QPainter &painter, const QRectF &area, int margin, const std::function<void()> &draw);

private:
  // Whether the pixels of `place` in `target` are those the drawing was last drawn over.
  bool liesOverKeptPixels(const QImage &target, const QRect &place) const;
  // Copies the kept drawing back to `place` of `target`, the painter's own image.
  void copyBack(QImage &target, const QRect &place) const;

  QImage beneath_; // the pixels the drawing was drawn over
  QImage drawn_;   // the pixels it left
  // the world that took the drawing to the device, less the whole pixels of its place
  QTransform world_;
  qreal opacity_ = 1;
  QPainter::CompositionMode mode_ = QPainter::CompositionMode_SourceOver;
  QPainter::RenderHints hints_;
  // marks reached the edge of the place kept: some may lie beyond it, so it is always drawn
  bool spills_ = false;
};

} // namespace udderfall
