/*
 * Shows a window's scene while leaving every hit decision to the WindowModel: viewport points are
 * mapped to scene coordinates, and the model names the control there. A click is emitted only when
 * the left button is pressed and released on the same enabled control. Mouse tracking lets pointer
 * moves set the cursor and report changes of the control under the pointer. Tooltips come from the
 * control's tooltip text.
 */
#include "game_view.h"

#include "control_look.h"
#include "view/window_model.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace udderfall {

GameView::GameView(QGraphicsScene *scene, QWidget *parent, const WindowModel &model)
    : QGraphicsView(scene, parent), model_(model) {
  // With interaction off, scene items receive no mouse events, and the model alone decides hits.
  setInteractive(false);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Tracking delivers moves even when no button is held.
  viewport()->setMouseTracking(true);
}

int GameView::controlAt(const QPoint &viewportPoint) const {
  const QPointF point = mapToScene(viewportPoint);
  // Scene coordinates are truncated, so the scene point (12.7, 3.2) asks the model for (12, 3).
  return model_.controlAt(static_cast<int>(point.x()), static_cast<int>(point.y()));
}

int GameView::clickableControlAt(const QPoint &viewportPoint) const {
  const int id = controlAt(viewportPoint);
  // A disabled control counts as no control.
  return id >= 0 && model_[id].enabled ? id : -1;
}

void GameView::mousePressEvent(QMouseEvent *event) {
  // A press of any other button clears the pending press, so the release that follows clicks
  // nothing.
  pressedControl_ =
      event->button() == Qt::LeftButton ? clickableControlAt(event->position().toPoint()) : -1;
}

// A quick second click counts as a click of its own.
void GameView::mouseDoubleClickEvent(QMouseEvent *event) {
  mousePressEvent(event);
}

void GameView::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  const int pressed = pressedControl_;
  // The pending press is cleared before the check, so every left release ends it, whether or not
  // it clicks.
  pressedControl_ = -1;
  if (pressed >= 0 && clickableControlAt(event->position().toPoint()) == pressed) {
    emit controlClicked(pressed);
  }
}

void GameView::mouseMoveEvent(QMouseEvent *event) {
  updatePointerAt(event->position().toPoint());
}

void GameView::updatePointer() {
  const QPoint point = viewport()->mapFromGlobal(QCursor::pos());
  // The update is skipped when the pointer is outside the viewport.
  if (viewport()->rect().contains(point)) {
    updatePointerAt(point);
  }
}

void GameView::updatePointerAt(const QPoint &viewportPoint) {
  const int id = controlAt(viewportPoint);
  const bool crosshair = id >= 0 && model_[id].crosshair;
  viewport()->setCursor(crosshair ? Qt::CrossCursor : Qt::ArrowCursor);
  point(id);
}

void GameView::point(int id) {
  if (id != pointedControl_) {
    pointedControl_ = id;
    emit pointedControlChanged(id);
  }
}

bool GameView::viewportEvent(QEvent *event) {
  if (event->type() == QEvent::Leave) {
    point(-1);
  }
  if (event->type() != QEvent::ToolTip) {
    return QGraphicsView::viewportEvent(event);
  }
  const auto *help = static_cast<QHelpEvent *>(event);
  const int id = controlAt(help->pos());
  // No control, or a control without a tooltip, gives an empty tip, which hides any tooltip shown.
  const QString tip = id >= 0 ? toQString(model_[id].tooltip) : QString();
  if (tip.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(help->globalPos(), tip, viewport());
  }
  // Returning true marks the tooltip as handled, so the base view shows nothing of its own.
  return true;
}

} // namespace udderfall
