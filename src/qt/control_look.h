#pragma once

#include "view/layout.h"

#include <QColor>
#include <QFont>
#include <QProxyStyle>
#include <QString>

#include <string>
#include <vector>

// How the layout's fonts, colours and push buttons look on screen.
namespace udderfall {

// The control's font: Liberation Sans (metrically equal to Arial) or a sans-serif stand-in, at
// the table's point size times the zoom and at its weight.
QFont controlFont(const ControlLayout &entry, qreal zoom = 1);

// Loads the fonts of a layout's controls ahead of their first drawing, which then need not wait
// for the font database.
void loadFonts(const std::vector<ControlLayout> &layout);

QColor toQColor(Colour colour);

QString toQString(const std::string &text);

// The look of every push button: a raised face of the button's palette colour, with a light top
// and left edge and a dark bottom and right one that swap while it is pressed; black text, a
// darker face colour when disabled. One style shared by all buttons.
class PushButtonLook : public QProxyStyle {
public:
  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption *option,
                  const QWidget *widget) const override;
};

// The property of a push button that holds the zoom its window shows at.
inline constexpr const char *zoomProperty = "zoom";

// Gives a push button the look above, on a face of the given colour.
void lookRaised(QWidget &button, Colour face);

} // namespace udderfall
