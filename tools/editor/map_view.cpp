/*
 * Shows the map as a Qt scene with one pixmap item per cell, a grid step apart, and three outline
 * rectangles above them: the hovered cell, the rectangle tool's span and a marked finding. Tiles
 * are redrawn from the shared codes on request, at the zoom times the screen's pixel ratio. Mouse
 * events are turned into cells and sent out as signals. Scrolling and zooming emit scrolled, so
 * listeners can follow the part in sight.
 */
#include "map_view.h"

#include "qt/picture_renderer.h"
#include "state/codes.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace udderfall::editor {

namespace {

// The picture is one pixel larger than the grid step, so neighbouring tiles overlap by a pixel.
constexpr int tileSize = 33;

QRectF cellRect(Cell from, Cell to) {
  const int left = std::min(from.x, to.x);
  const int top = std::min(from.y, to.y);
  // The +1 covers the last tile's extra pixel; e.g. the single cell (2,3) is the 33 × 33 square
  // from (64,96).
  return QRectF(left * MapView::grid, top * MapView::grid,
                (std::abs(to.x - from.x) + 1) * MapView::grid + 1,
                (std::abs(to.y - from.y) + 1) * MapView::grid + 1);
}

QGraphicsRectItem *outline(QGraphicsScene &scene, const QColor &colour, qreal z) {
  auto *item = scene.addRect(QRectF(), QPen(colour, 0));
  item->setPen(QPen(colour, 2));
  // Above the tiles, which stay at z 0, and hidden until placed.
  item->setZValue(z);
  item->hide();
  return item;
}

} // namespace

MapView::MapView(const MapCodes &codes, PictureRenderer &renderer, QWidget *parent)
    : QGraphicsView(parent), codes_(codes), renderer_(renderer) {
  setScene(&scene_);
  // The last row and column end one tile size, not one grid step, after their start, so their
  // extra pixel lies inside the scene.
  scene_.setSceneRect(0, 0, (mapColumns - 1) * grid + tileSize, (mapRows - 1) * grid + tileSize);
  setBackgroundBrush(Qt::black);
  setMouseTracking(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (int cell = 0; cell < static_cast<int>(mapRecordCount); ++cell) {
    auto *item = scene_.addPixmap(QPixmap());
    item->setPos(cell % mapColumns * grid, cell / mapColumns * grid);
    tiles_[static_cast<std::size_t>(cell)] = item;
  }
  hover_ = outline(scene_, QColor(255, 255, 255, 200), 2);
  span_ = outline(scene_, QColor(255, 220, 0), 3);
  marked_ = outline(scene_, QColor(255, 40, 40), 4);
  showMap();
}

void MapView::showTile(int cell) {
  const int value = codeValue(codes_[static_cast<std::size_t>(cell)]);
  // drawn for the zoom and the screen, so that a tile stays crisp at 300 %
  tiles_[static_cast<std::size_t>(cell)]->setPixmap(
      renderer_.pixmap({PictureTable::pal1, value}, devicePixelRatioF() * zoom_ / 100.0));
}

void MapView::showCells(const Edit &edit) {
  for (const CellChange &change : edit.changes) {
    showTile(change.cell);
  }
}

void MapView::showMap() {
  for (int cell = 0; cell < static_cast<int>(mapRecordCount); ++cell) {
    showTile(cell);
  }
}

void MapView::setZoom(int percent) {
  // Kept between 100 and 300 %; an unchanged zoom does nothing, not even a redraw.
  percent = std::clamp(percent, 100, 300);
  if (percent == zoom_) {
    return;
  }
  // The scene point at the viewport's centre is taken before scaling and centred again after, so
  // zooming keeps the same place in sight.
  const QPointF centre = mapToScene(viewport()->rect().center());
  zoom_ = percent;
  setTransform(QTransform::fromScale(zoom_ / 100.0, zoom_ / 100.0));
  showMap();
  centerOn(centre);
  emit zoomed(zoom_);
  emit scrolled();
}

void MapView::showCell(Cell cell) {
  marked_->setRect(cellRect(cell, cell));
  marked_->show();
  centerOn(marked_);
}

void MapView::showSpan(Cell from, Cell to) {
  span_->setRect(cellRect(from, to));
  span_->show();
}

void MapView::hideSpan() {
  span_->hide();
}

QRectF MapView::visibleCells() const {
  const QRectF shown = mapToScene(viewport()->rect()).boundingRect();
  // Scene pixels divided by the grid step; e.g. a view from scene x 320 that is 640 wide gives
  // columns 10 to 30.
  return QRectF(shown.x() / grid, shown.y() / grid, shown.width() / grid, shown.height() / grid);
}

void MapView::centreOnCell(QPointF cell) {
  centerOn(cell * grid);
}

bool MapView::cellAt(QPoint viewPoint, Cell &cell) const {
  const QPointF point = mapToScene(viewPoint);
  // floor, not truncation, so a point just left of or above the map gives -1 and fails isOnMap
  // instead of becoming cell 0.
  const int x = static_cast<int>(std::floor(point.x() / grid));
  const int y = static_cast<int>(std::floor(point.y() / grid));
  if (!isOnMap(x, y)) {
    return false;
  }
  cell = {x, y};
  return true;
}

void MapView::mousePressEvent(QMouseEvent *event) {
  Cell cell;
  // Other buttons, and presses beside the map, go to QGraphicsView, and no drag begins.
  if (event->button() != Qt::LeftButton || !cellAt(event->position().toPoint(), cell)) {
    QGraphicsView::mousePressEvent(event);
    return;
  }
  pressed_ = true;
  last_ = cell;
  emit cellPressed(cell);
}

void MapView::mouseMoveEvent(QMouseEvent *event) {
  Cell cell;
  if (!cellAt(event->position().toPoint(), cell)) {
    hover_->hide();
    return;
  }
  hover_->setRect(cellRect(cell, cell));
  hover_->show();
  emit cellHovered(cell);
  // A drag is sent only when the pointer enters another cell, so each new cell comes once however
  // often the mouse moves within it.
  if (pressed_ && !(cell == last_)) {
    last_ = cell;
    emit cellDragged(cell);
  }
}

void MapView::mouseReleaseEvent(QMouseEvent *event) {
  if (!pressed_ || event->button() != Qt::LeftButton) {
    QGraphicsView::mouseReleaseEvent(event);
    return;
  }
  pressed_ = false;
  Cell cell;
  // A release beside the map ends on the last cell reached inside it, so a span or a base never
  // lands off the map.
  emit cellReleased(cellAt(event->position().toPoint(), cell) ? cell : last_);
}

void MapView::wheelEvent(QWheelEvent *event) {
  if (event->modifiers() & Qt::ControlModifier) {
    // Ctrl with the wheel steps by 50 %, e.g. 100 to 150 to 200; setZoom clamps the ends.
    setZoom(zoom_ + (event->angleDelta().y() > 0 ? 50 : -50));
    return;
  }
  QGraphicsView::wheelEvent(event);
}

void MapView::scrollContentsBy(int dx, int dy) {
  QGraphicsView::scrollContentsBy(dx, dy);
  // Sent on every scroll, so listeners learn that visibleCells changed.
  emit scrolled();
}

} // namespace udderfall::editor
