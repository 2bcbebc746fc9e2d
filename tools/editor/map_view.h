#pragma once

#include "map_document.h"

#include <QGraphicsView>

#include <array>

class QGraphicsPixmapItem;
class QGraphicsRectItem;

namespace udderfall {
class PictureRenderer;
}

namespace udderfall::editor {

// The map as the game draws it, tile on tile, at 100 to 300 %. Tells the window which cell the
// pointer presses, drags over and lets go of; paints nothing itself.
class MapView : public QGraphicsView {
  Q_OBJECT

public:
  MapView(const MapCodes &codes, PictureRenderer &renderer, QWidget *parent = nullptr);

  // Shows the cells again after they changed, or the whole map.
  void showCells(const Edit &edit);
  void showMap();

  int zoom() const { return zoom_; }
  void setZoom(int percent);
  // Scrolls the cell into sight and marks it, for a finding of the checks.
  void showCell(Cell cell);
  // The rectangle the rectangle tool spans while the pointer is down, or none.
  void showSpan(Cell from, Cell to);
  void hideSpan();
  // The part of the map in sight, in cells.
  QRectF visibleCells() const;
  void centreOnCell(QPointF cell);

  static constexpr int grid = 32; // a tile's place on the map; its picture is one pixel larger

signals:
  void cellPressed(Cell cell);
  void cellDragged(Cell cell);
  void cellReleased(Cell cell);
  void cellHovered(Cell cell);
  void scrolled();
  void zoomed(int percent);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  bool cellAt(QPoint viewPoint, Cell &cell) const;
  void showTile(int cell);

  const MapCodes &codes_;
  PictureRenderer &renderer_;
  QGraphicsScene scene_;
  std::array<QGraphicsPixmapItem *, mapRecordCount> tiles_{};
  QGraphicsRectItem *hover_;
  QGraphicsRectItem *span_;
  QGraphicsRectItem *marked_;
  int zoom_ = 100;
  bool pressed_ = false;
  Cell last_;
};

} // namespace udderfall::editor
