#pragma once

#include "map_document.h"

#include <QImage>
#include <QWidget>

#include <map>

namespace udderfall {
class PictureRenderer;
}

namespace udderfall::editor {

// The whole map small, each cell in its tile's colour, with the part the map view shows framed.
// A click or drag centres the view there.
class Minimap : public QWidget {
  Q_OBJECT

public:
  Minimap(const MapCodes &codes, PictureRenderer &renderer, QWidget *parent = nullptr);

  void showCells(const Edit &edit);
  void showMap();
  // The part of the map in sight, in cells.
  void setVisibleCells(const QRectF &cells);

  QSize sizeHint() const override;

  static constexpr int cellSize = 4;

signals:
  void centreRequested(QPointF cell);

protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;

private:
  QColor colourOf(int value);
  void showCell(int cell);

  const MapCodes &codes_;
  PictureRenderer &renderer_;
  QImage image_;
  QRectF visible_;
  std::map<int, QColor> colours_;
};

} // namespace udderfall::editor
