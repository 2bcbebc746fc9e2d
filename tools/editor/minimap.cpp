/*
 * Draws the map at one pixel per cell into an image, stretched to cellSize pixels a cell when
 * painted, with a white frame around the part the map view shows. Each cell's colour is the
 * average of its tile's picture, worked out once per tile value and cached. Presses and left drags
 * are turned back into cell coordinates and sent out as centreRequested.
 */
#include "minimap.h"

#include "qt/picture_renderer.h"
#include "state/codes.h"

#include <QMouseEvent>
#include <QPainter>

namespace udderfall::editor {

Minimap::Minimap(const MapCodes &codes, PictureRenderer &renderer, QWidget *parent)
    : QWidget(parent), codes_(codes), renderer_(renderer),
      image_(mapColumns, mapRows, QImage::Format_RGB32) {
  setToolTip("The whole map: click or drag to look at a part of it");
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  showMap();
}

QSize Minimap::sizeHint() const {
  return {mapColumns * cellSize, mapRows * cellSize};
}

// A tile's colour is the average of its picture, so that water, woods and grass read as such.
QColor Minimap::colourOf(int value) {
  // Cached per tile value, since every cell of a value shares its colour.
  auto known = colours_.find(value);
  if (known != colours_.end()) {
    return known->second;
  }
  const QPixmap picture = renderer_.pixmap({PictureTable::pal1, value}, 1.0);
  // Scaling to one pixel with smooth filtering averages the picture; a tile without a picture is
  // drawn black.
  const QColor colour = picture.isNull()
                            ? QColor(Qt::black)
                            : picture.toImage()
                                  .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .pixelColor(0, 0);
  colours_[value] = colour;
  return colour;
}

void Minimap::showCell(int cell) {
  image_.setPixelColor(cell % mapColumns, cell / mapColumns,
                       colourOf(codeValue(codes_[static_cast<std::size_t>(cell)])));
}

void Minimap::showCells(const Edit &edit) {
  for (const CellChange &change : edit.changes) {
    showCell(change.cell);
  }
  update();
}

void Minimap::showMap() {
  for (int cell = 0; cell < static_cast<int>(mapRecordCount); ++cell) {
    showCell(cell);
  }
  update();
}

void Minimap::setVisibleCells(const QRectF &cells) {
  visible_ = cells;
  update();
}

void Minimap::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  // The image is stretched over the whole widget, 4 pixels per cell at the size hint.
  painter.drawImage(rect(), image_);
  painter.setPen(QPen(Qt::white, 1));
  const QRectF frame(visible_.x() * cellSize, visible_.y() * cellSize, visible_.width() * cellSize,
                     visible_.height() * cellSize);
  // Clipped to the widget less one pixel at the right and bottom, so the frame's right and bottom
  // lines stay visible when the view reaches the map's edge.
  painter.drawRect(frame.intersected(QRectF(rect()).adjusted(0, 0, -1, -1)));
}

void Minimap::mousePressEvent(QMouseEvent *event) {
  // Any button; widget pixels divided by cellSize give cells, e.g. (40, 20) gives (10, 5).
  emit centreRequested(event->position() / cellSize);
}

void Minimap::mouseMoveEvent(QMouseEvent *event) {
  if (event->buttons() & Qt::LeftButton) {
    emit centreRequested(event->position() / cellSize);
  }
}

} // namespace udderfall::editor
