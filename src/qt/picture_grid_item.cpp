#include "picture_grid_item.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace udderfall {

PictureGridItem::PictureGridItem(int count) : cells_(static_cast<std::size_t>(count)) {
  // a repaint of a few cells, under a hero that moves, copies only those
  setFlag(ItemUsesExtendedStyleOption);
}

QRectF PictureGridItem::area(const Cell &cell) {
  return cell.pixmap.isNull() ? QRectF() : QRectF(cell.at, cell.pixmap.deviceIndependentSize());
}

void PictureGridItem::refit(const QRectF &before, const QRectF &after) {
  prepareGeometryChange();
  // a picture that comes or grows only widens the bounds, as when the grid is first drawn
  if (before.isEmpty() || after.contains(before)) {
    bounds_ |= after;
    return;
  }
  bounds_ = QRectF();
  for (const Cell &cell : cells_) {
    bounds_ |= area(cell);
  }
}

void PictureGridItem::reshaped(const Cell &cell, const QRectF &before) {
  update(before);
  refit(before, area(cell));
  update(area(cell));
}

void PictureGridItem::place(int k, QPointF at) {
  Cell &cell = cells_[index(k)];
  if (cell.at == at) {
    return;
  }
  const QRectF before = area(cell);
  cell.at = at;
  reshaped(cell, before);
}

void PictureGridItem::setPicture(int k, const QPixmap &pixmap) {
  Cell &cell = cells_[index(k)];
  // a scroll gives most cells a picture as large as the one before, which leaves the bounds be
  if (pixmap.size() == cell.pixmap.size() &&
      pixmap.devicePixelRatio() == cell.pixmap.devicePixelRatio()) {
    cell.pixmap = pixmap;
    unpainted_ |= area(cell);
    return;
  }
  const QRectF before = area(cell);
  cell.pixmap = pixmap;
  reshaped(cell, before);
}

void PictureGridItem::requestRepaint() {
  if (!unpainted_.isEmpty()) {
    update(unpainted_);
    unpainted_ = QRectF();
  }
}

void PictureGridItem::setShown(int k, bool shown) {
  Cell &cell = cells_[index(k)];
  if (cell.shown != shown) {
    cell.shown = shown;
    update(area(cell));
  }
}

void PictureGridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) {
  const QTransform world = painter->worldTransform();
  const QTransform toDevice = painter->deviceTransform();
  // the pictures are copied in device pixels: a world that the painter takes to the device as it
  // stands
  painter->setWorldTransform(toDevice.inverted() * world);
  // a picture copied to the nearest device pixel may reach a pixel beyond its place
  const QRectF exposed = option->exposedRect.adjusted(-1, -1, 1, 1);
  // a scroll exposes every cell
  const bool allExposed = exposed.contains(bounds_);
  for (const Cell &cell : cells_) {
    if (!cell.shown || (!allExposed && !area(cell).intersects(exposed))) {
      continue;
    }
    // where an item of its own at the picture's place would copy it
    const QPointF at = toDevice.map(cell.at);
    const QPoint pixel(qRound(at.x()), qRound(at.y()));
    if (cell.pixmap.devicePixelRatio() == 1) {
      painter->drawPixmap(pixel, cell.pixmap);
    } else {
      painter->drawPixmap(QRectF(pixel, cell.pixmap.size()), cell.pixmap,
                          QRectF(cell.pixmap.rect()));
    }
  }
  painter->setWorldTransform(world);
}

} // namespace udderfall
