#include "label_item.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include <cmath>

namespace udderfall {

LabelItem::LabelItem(const QFont &font, const QColor &colour, const QSizeF &size,
                     const QColor &background)
    : font_(font), colour_(colour), background_(background), size_(size),
      bounds_(QPointF(0, 0), size) {
  // the lines placed as QPainter::drawText places them: from the top left, wrapped at word
  // boundaries within a size of the label's own
  caption_.setTextFormat(Qt::PlainText);
  QTextOption lines(Qt::AlignLeft | Qt::AlignTop);
  lines.setTextDirection(Qt::LeftToRight);
  caption_.setTextOption(lines);
  caption_.setTextWidth(fitsCaption() ? -1 : size_.width());
}

void LabelItem::setText(const QString &text) {
  if (text == text_) {
    return;
  }
  text_ = text;
  kept_.forget();
  // a line feed starts a new line, as in drawText
  caption_.setText(QString(text_).replace('\r', ' ').replace('\n', QChar::LineSeparator));
  const QFontMetricsF metrics(font_);
  // a glyph may reach a little beyond the caption's box: a quarter of a line on each side is kept
  // with it (a caption whose glyphs reach further is drawn each time)
  reach_ = metrics.height() / 4;
  if (fitsCaption()) {
    prepareGeometryChange();
    bounds_ = QRectF(QPointF(0, 0), metrics.size(0, text_));
  } else {
    overflows_ =
        !bounds_.contains(metrics.boundingRect(bounds_, Qt::TextWordWrap | Qt::AlignLeft, text_));
  }
  update();
}

void LabelItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
  const auto draw = [this, painter] {
    if (background_.alpha() > 0) {
      painter->fillRect(bounds_, background_);
    }
    painter->setFont(font_);
    painter->setPen(colour_);
    if (overflows_) {
      // drawText leaves out the lines past the label's height and cuts the rest at its edges
      painter->drawText(bounds_, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text_);
    } else {
      painter->drawStaticText(bounds_.topLeft(), caption_);
    }
  };
  kept_.paint(*painter, bounds_, qCeil(reach_ * std::abs(painter->deviceTransform().m22())), draw);
}

} // namespace udderfall
