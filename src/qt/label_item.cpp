#include "label_item.h"

#include <QFontMetricsF>
#include <QPainter>

namespace udderfall {

LabelItem::LabelItem(const QFont &font, const QColor &colour, const QSizeF &size,
                     const QColor &background)
    : font_(font), colour_(colour), background_(background), size_(size),
      bounds_(QPointF(0, 0), size) {}

void LabelItem::setText(const QString &text) {
  if (text == text_) {
    return;
  }
  text_ = text;
  if (fitsCaption()) {
    prepareGeometryChange();
    bounds_ = QRectF(QPointF(0, 0), QFontMetricsF(font_).size(0, text_));
  }
  update();
}

void LabelItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
  if (background_.alpha() > 0) {
    painter->fillRect(bounds_, background_);
  }
  painter->setFont(font_);
  painter->setPen(colour_);
  const int wrapping = fitsCaption() ? 0 : Qt::TextWordWrap;
  painter->drawText(bounds_, Qt::AlignLeft | Qt::AlignTop | wrapping, text_);
}

} // namespace udderfall
