#pragma once

#include <QContextMenuEvent>
#include <QGraphicsView>

namespace udderfall {

class WindowModel;

// Shows a window's scene and hands its clicks, pointer and tooltips to the control that the
// window model finds topmost under the mouse: a visible panel takes the clicks aimed at it, even
// over controls that would take them otherwise.
class GameView : public QGraphicsView {
  Q_OBJECT

public:
  GameView(QGraphicsScene *scene, QWidget *parent, const WindowModel &model);

  // Sets the pointer for what now lies under it, after the scene changed beneath it.
  void updatePointer();

signals:
  // A left click pressed and released on the same enabled control.
  void controlClicked(int id);
  // The mouse pointer came onto another control, or off every control (-1). Only a change is
  // told, so a pointer moving within one control costs the rules nothing.
  void pointedControlChanged(int id);

protected:
  void mousePressEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  bool viewportEvent(QEvent *event) override;
  // the window's own menu (its zoom) opens over every part of it
  void contextMenuEvent(QContextMenuEvent *event) override { event->ignore(); }

private:
  // The control topmost at a point of the viewport, or -1.
  int controlAt(const QPoint &viewportPoint) const;
  // The enabled control topmost at the point, or -1.
  int clickableControlAt(const QPoint &viewportPoint) const;
  void updatePointerAt(const QPoint &viewportPoint);
  // The pointer is on control `id` now (-1: on none).
  void point(int id);

  const WindowModel &model_;
  int pressedControl_ = -1;
  int pointedControl_ = -1;
};

} // namespace udderfall
