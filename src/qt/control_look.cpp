/*
 * Builds the controls' fonts from their layout entries and gives push buttons a two-tone bevelled
 * look. controlFont scales an entry's size by a zoom factor, and loadFonts measures every entry
 * that has its own size. lookRaised gives a button its face colour and the one shared
 * PushButtonLook. That style draws the bevel at a width that follows the button's zoom property,
 * then lets the base style draw the caption inside it.
 */
#include "control_look.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionButton>

#include <cmath>

namespace udderfall {

QFont controlFont(const ControlLayout &entry, qreal zoom) {
  QFont font;
  font.setFamilies({"Liberation Sans", "Arial", "Helvetica"});
  font.setStyleHint(QFont::SansSerif);
  // An entry without a positive size keeps the font's default size; either size is multiplied by
  // zoom, so 10 points at zoom 1.5 becomes 15.
  font.setPointSizeF((entry.points > 0 ? entry.points : font.pointSizeF()) * zoom);
  font.setBold(entry.bold);
  return font;
}

void loadFonts(const std::vector<ControlLayout> &layout) {
  for (const ControlLayout &entry : layout) {
    if (entry.points > 0) {
      // Only entries with their own size are measured, and the measured height is dropped.
      QFontMetricsF(controlFont(entry)).height();
    }
  }
}

QColor toQColor(Colour colour) {
  return {colour.red, colour.green, colour.blue};
}

QString toQString(const std::string &text) {
  return QString::fromStdString(text);
}

namespace {

// at zoom 1; a zoomed button's edges grow with it
constexpr qreal bevelWidth = 2;

// The shared look, made with the first button and gone with the application.
QStyle &pushButtonLook() {
  // A QPointer goes back to null if the style is deleted, so a new one is made on the next call;
  // its parent is the application.
  static QPointer<PushButtonLook> look;
  if (look == nullptr) {
    look = new PushButtonLook;
    look->setParent(QCoreApplication::instance());
  }
  return *look;
}

} // namespace

void PushButtonLook::drawControl(ControlElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const {
  const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
  if (element != CE_PushButton || button == nullptr) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  const QColor face = option->palette.color(QPalette::Button);
  // Pressed or checked buttons swap the light and shaded edges so the button looks sunken.
  const bool sunken = option->state & (State_Sunken | State_On);
  const QColor light = face.lighter(150);
  const QColor shade = face.darker(180);
  const QRectF r(option->rect);
  const qreal zoom = widget != nullptr ? widget->property(zoomProperty).toReal() : 0;
  // Without a positive zoom the bevel is 2 pixels; at zoom 1.5 it is round(3) = 3, and at 1.2 it
  // is round(2.4) = 2.
  const qreal b = std::round(bevelWidth * (zoom > 0 ? zoom : 1));
  const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
  painter->save();
  painter->fillRect(option->rect, face);
  // the edges smoothed where they meet on the diagonal, the lower and right one first
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(sunken ? light : shade);
  // The bottom and right edges are trapezoids that meet the top and left ones along the corner
  // diagonals.
  painter->drawConvexPolygon(QPolygonF{QPointF(x + b, y + h - b), QPointF(x, y + h),
                                       QPointF(x + w, y + h), QPointF(x + w, y + h - b)});
  painter->drawConvexPolygon(QPolygonF{QPointF(x + w - b, y + b), QPointF(x + w - b, y + h),
                                       QPointF(x + w, y + h), QPointF(x + w, y)});
  painter->setBrush(sunken ? shade : light);
  painter->drawConvexPolygon(
      QPolygonF{QPointF(x, y), QPointF(x, y + h), QPointF(x + b, y + h - b), QPointF(x + b, y)});
  painter->drawConvexPolygon(
      QPolygonF{QPointF(x, y), QPointF(x, y + b), QPointF(x + w - b, y + b), QPointF(x + w, y)});
  painter->restore();
  QStyleOptionButton label(*button);
  const int inset = static_cast<int>(b);
  // The caption is drawn inside the bevel, so it never covers the edges.
  label.rect = option->rect.adjusted(inset, inset, -inset, -inset);
  QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
}

int PushButtonLook::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                const QWidget *widget) const {
  // the caption stays put while the button is pressed
  if (metric == PM_ButtonShiftHorizontal || metric == PM_ButtonShiftVertical) {
    return 0;
  }
  return QProxyStyle::pixelMetric(metric, option, widget);
}

void lookRaised(QWidget &button, Colour face) {
  const QColor colour = toQColor(face);
  QPalette palette = button.palette();
  palette.setColor(QPalette::Button, colour);
  palette.setColor(QPalette::ButtonText, Qt::black);
  // Disabled captions are drawn in a darker shade of the face colour rather than black.
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, colour.darker(140));
  button.setPalette(palette);
  button.setStyle(&pushButtonLook());
}

} // namespace udderfall
