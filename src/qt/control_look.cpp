#include "control_look.h"

namespace udderfall {

QFont controlFont(const ControlLayout &entry) {
  QFont font;
  font.setFamilies({"Liberation Sans", "Arial", "Helvetica"});
  font.setStyleHint(QFont::SansSerif);
  if (entry.points > 0) {
    font.setPointSizeF(entry.points);
  }
  font.setBold(entry.bold);
  return font;
}

QColor toQColor(Colour colour) {
  return {colour.red, colour.green, colour.blue};
}

QString toQString(const std::string &text) {
  return QString::fromStdString(text);
}

QString pushButtonStyle(Colour face) {
  const QColor colour = toQColor(face);
  const QString light = colour.lighter(150).name();
  const QString shade = colour.darker(180).name();
  return QStringLiteral("QPushButton { background-color: %1; color: black; padding: 0;"
                        " border: 2px solid; border-color: %2 %3 %3 %2; }"
                        "QPushButton:pressed { border-color: %3 %2 %2 %3; }"
                        "QPushButton:disabled { color: %4; }")
      .arg(colour.name(), light, shade, colour.darker(140).name());
}

} // namespace udderfall
