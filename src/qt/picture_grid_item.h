#pragma once

#include <QGraphicsItem>
#include <QPixmap>

#include <vector>

namespace udderfall {

// Pictures that lie side by side, as the map view's cells do, drawn by one item of the scene: the
// view walks one item for the whole grid, not one for each picture, which at the map view's size
// costs more than copying the pictures. Each picture is copied to the device pixels exactly where
// an item of its own at its place would copy it.
class PictureGridItem : public QGraphicsItem {
public:
  explicit PictureGridItem(int count);

  // Where picture k lies, in the scene's units.
  void place(int k, QPointF at);
  // The picture drawn at place k, as many pixels as it covers on screen.
  void setPicture(int k, const QPixmap &pixmap);
  void setShown(int k, bool shown);
  // Asks the view to repaint the pictures changed in place since the last call, all at once: a
  // scroll changes every cell, and one request for the whole grid costs less than 144.
  void requestRepaint();

  std::size_t cellCount() const { return cells_.size(); }
  QPointF position(int k) const { return cells_[index(k)].at; }
  const QPixmap &picture(int k) const { return cells_[index(k)].pixmap; }
  bool isShown(int k) const { return cells_[index(k)].shown; }
  // The part of the scene that picture k covers.
  QRectF area(int k) const { return area(cells_[index(k)]); }

  QRectF boundingRect() const override { return bounds_; }
  void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
  struct Cell {
    QPointF at;
    QPixmap pixmap;
    bool shown = false;
  };

  static std::size_t index(int k) { return static_cast<std::size_t>(k); }
  static QRectF area(const Cell &cell);
  // Makes the bounds hold every picture again after one moved or changed its size.
  void refit(const QRectF &before, const QRectF &after);
  // Repaints where a picture lay `before` it moved or changed its size, and where it lies now.
  void reshaped(const Cell &cell, const QRectF &before);

  std::vector<Cell> cells_;
  QRectF bounds_;
  QRectF unpainted_; // where pictures changed that the view has not been asked to repaint
};

} // namespace udderfall
