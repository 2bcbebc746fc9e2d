// Draws every picture of the game on one sheet, each labelled with its table and index, at its
// real size and at four times, to check the drawings side by side.
// Usage: contact_sheet OUTPUT.png
#include "qt/picture_catalog.h"
#include "qt/picture_renderer.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <iostream>
#include <vector>

using namespace udderfall;

namespace {

// Each entry shows the picture twice, at real size and again at this factor to its right.
constexpr int magnified = 4;
constexpr int margin = 12;
constexpr int gap = 8;
constexpr int sheetWidth = 2800;

// One picture's caption, stated size and place on the sheet; bounds stays empty until
// placeOnShelves fills it.
struct Entry {
  PictureRef picture;
  QString caption;
  QSize size;   // the picture's stated size
  QRect bounds; // the entry's place on the sheet
};

QFont captionFont() {
  QFont font;
  font.setFamilies({"Liberation Sans", "Arial", "Helvetica"});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(13);
  return font;
}

// Places the entries row by row, each row as tall as its tallest entry; returns the height.
int placeOnShelves(std::vector<Entry> &entries, const QFontMetrics &metrics) {
  int x = margin;
  int y = margin;
  int rowHeight = 0;
  for (Entry &entry : entries) {
    // The two copies of the picture side by side, with the gap between them: a 32×24 picture takes
    // 32 + 32*4 + 8 = 168 pixels.
    const int pictureWidth = entry.size.width() * (1 + magnified) + gap;
    // A caption longer than the two copies widens the entry, so the caption is never clipped.
    const int width = std::max(pictureWidth, metrics.horizontalAdvance(entry.caption));
    // There are two caption lines of height above the pictures, although drawText uses only the
    // first. The magnified copy is the taller one, so it sets the height: 24*4 = 96 pixels for a
    // 24-pixel picture.
    const int height = 2 * metrics.height() + entry.size.height() * magnified;
    // The row wraps only when the entry would cross the right margin and is not the first in its
    // row. An entry wider than the sheet therefore gets a row of its own instead of leaving an
    // empty row above it.
    if (x + width > sheetWidth - margin && x > margin) {
      x = margin;
      y += rowHeight + margin;
      rowHeight = 0;
    }
    entry.bounds = QRect(x, y, width, height);
    x += width + margin;
    rowHeight = std::max(rowHeight, height);
  }
  // The height is the bottom of the last row plus the margin. With no entries it is 2*margin.
  return y + rowHeight + margin;
}

// A checkerboard behind each picture shows which parts are see-through.
void drawPicture(QPainter &painter, const QPixmap &pixmap, const QRect &where) {
  // The brush is built once, on the first call: a 16-pixel tile with two darker 8-pixel squares on
  // a light field.
  static const QBrush checkers = [] {
    QPixmap tile(16, 16);
    tile.fill(QColor(236, 236, 236));
    QPainter tilePainter(&tile);
    tilePainter.fillRect(0, 0, 8, 8, QColor(200, 200, 200));
    tilePainter.fillRect(8, 8, 8, 8, QColor(200, 200, 200));
    return QBrush(tile);
  }();
  painter.fillRect(where, checkers);
  // A null pixmap leaves only the checkerboard, so a picture without a drawing shows as an empty
  // checkered box of its stated size.
  if (!pixmap.isNull()) {
    // The whole pixmap is scaled into where, whatever its own pixel size.
    painter.drawPixmap(where, pixmap, pixmap.rect());
  }
}

} // namespace

int main(int argc, char **argv) {
  // The application object is made before the argument check because fonts and pixmaps below need
  // it.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: contact_sheet OUTPUT.png\n";
    // Exit code 2 means wrong usage; exit code 1 means the image could not be written.
    return 2;
  }

  std::vector<Entry> entries;
  for (const PictureRef picture : pictures::allPictures()) {
    const pictures::PictureFile *file = pictures::pictureFile(picture);
    entries.push_back({picture,
                       QStringLiteral("%1 %2  %3")
                           .arg(QLatin1String(pictures::tableName(picture.table)))
                           .arg(picture.index)
                           .arg(QLatin1String(file->path)),
                       QSize(file->width, file->height),
                       {}});
  }
  const QFont font = captionFont();
  const QFontMetrics metrics(font);
  const int sheetHeight = placeOnShelves(entries, metrics);

  QImage sheet(sheetWidth, sheetHeight, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::white);
  QPainter painter(&sheet);
  painter.setFont(font);
  PictureRenderer renderer;
  int missing = 0;
  for (const Entry &entry : entries) {
    const QPoint topLeft = entry.bounds.topLeft();
    painter.setPen(Qt::black);
    painter.drawText(QRect(topLeft, QSize(entry.bounds.width(), metrics.height())), Qt::AlignLeft,
                     entry.caption);
    const QPoint picturesTop = topLeft + QPoint(0, 2 * metrics.height());
    // Only the real-size pixmap decides whether a picture counts as missing.
    const QPixmap real = renderer.pixmap(entry.picture, 1.0);
    missing += real.isNull() ? 1 : 0;
    drawPicture(painter, real, QRect(picturesTop, entry.size));
    drawPicture(painter, renderer.pixmap(entry.picture, magnified),
                QRect(picturesTop + QPoint(entry.size.width() + gap, 0), entry.size * magnified));
  }
  painter.end();

  if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
    std::cerr << argv[1] << ": cannot be written\n";
    return 1;
  }
  // Missing drawings are only reported. The sheet is still written and the exit code stays 0.
  if (missing > 0) {
    std::cerr << missing << " pictures have no drawing yet\n";
  }
  return 0;
}
