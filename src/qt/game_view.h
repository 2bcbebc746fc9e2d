#pragma once

#include <QGraphicsView>

namespace udderfall {

// What each scene item carries besides its drawing.
namespace itemData {
constexpr int controlId = 0; // the control the item draws, or -1 for scenery
constexpr int crosshair = 1; // true: the pointer over the item is a crosshair
} // namespace itemData

// Shows the game window's scene and hands its clicks, pointer and tooltips to the control drawn
// topmost under the mouse, as on a stack of pictures: a visible panel takes the clicks aimed at
// it, even over controls that would take them otherwise.
class GameView : public QGraphicsView {
  Q_OBJECT

public:
  GameView(QGraphicsScene *scene, QWidget *parent);

  // The scene item drawn topmost at a point of the viewport, or nothing.
  QGraphicsItem *topmostItemAt(const QPoint &viewportPoint) const;

  // Sets the pointer for what now lies under it, after the scene changed beneath it.
  void updatePointer();

signals:
  // A left click pressed and released on the same enabled control.
  void controlClicked(int id);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  bool viewportEvent(QEvent *event) override;

private:
  // The enabled control topmost at the point, or -1.
  int clickableControlAt(const QPoint &viewportPoint) const;
  void updatePointerAt(const QPoint &viewportPoint);

  int pressedControl_ = -1;
};

} // namespace udderfall
