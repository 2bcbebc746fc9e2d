#pragma once

#include "kept_drawing.h"

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QStaticText>

namespace udderfall {

// A caption in the scene, on a see-through background unless it is given one. A label without a
// size of its own fits itself to its caption; one with a size wraps the caption inside it.
class LabelItem : public QGraphicsItem {
public:
  LabelItem(const QFont &font, const QColor &colour, const QSizeF &size,
            const QColor &background = Qt::transparent);

  void setText(const QString &text);
  const QString &text() const { return text_; }

  QRectF boundingRect() const override { return bounds_; }
  void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
  bool fitsCaption() const { return size_.isEmpty(); }

  QString text_;
  // the caption laid out when it changes, not at every paint of the view
  QStaticText caption_;
  // a caption taller or wider than the label's own size, drawn as before, laid out at every paint
  bool overflows_ = false;
  // the caption's pixels, copied back while the view repaints it over the same pixels
  KeptDrawing kept_;
  qreal reach_ = 0; // how far a glyph may reach beyond the caption's box
  QFont font_;
  QColor colour_;
  QColor background_;
  QSizeF size_;
  QRectF bounds_;
};

} // namespace udderfall
