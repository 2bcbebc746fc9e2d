#pragma once

#include "view/layout.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <string>

// How the layout's fonts, colours and push buttons look on screen.
namespace udderfall {

// The control's font: Liberation Sans (metrically equal to Arial) or a sans-serif stand-in, at
// the table's point size and weight.
QFont controlFont(const ControlLayout &entry);

QColor toQColor(Colour colour);

QString toQString(const std::string &text);

// A raised push button of the given face colour that sinks while pressed.
QString pushButtonStyle(Colour face);

} // namespace udderfall
