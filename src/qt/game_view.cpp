#include "game_view.h"

#include <QGraphicsItem>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace udderfall {

GameView::GameView(QGraphicsScene *scene, QWidget *parent) : QGraphicsView(scene, parent) {
  setInteractive(false);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  viewport()->setMouseTracking(true);
}

QGraphicsItem *GameView::topmostItemAt(const QPoint &viewportPoint) const {
  for (QGraphicsItem *item : items(viewportPoint)) {
    if (item->isVisible()) {
      return item;
    }
  }
  return nullptr;
}

int GameView::clickableControlAt(const QPoint &viewportPoint) const {
  const QGraphicsItem *item = topmostItemAt(viewportPoint);
  if (item == nullptr || !item->isEnabled()) {
    return -1;
  }
  return item->data(itemData::controlId).toInt();
}

void GameView::mousePressEvent(QMouseEvent *event) {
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
  if (viewport()->rect().contains(point)) {
    updatePointerAt(point);
  }
}

void GameView::updatePointerAt(const QPoint &viewportPoint) {
  const QGraphicsItem *item = topmostItemAt(viewportPoint);
  const bool crosshair = item != nullptr && item->data(itemData::crosshair).toBool();
  viewport()->setCursor(crosshair ? Qt::CrossCursor : Qt::ArrowCursor);
}

bool GameView::viewportEvent(QEvent *event) {
  if (event->type() != QEvent::ToolTip) {
    return QGraphicsView::viewportEvent(event);
  }
  const auto *help = static_cast<QHelpEvent *>(event);
  const QGraphicsItem *item = topmostItemAt(help->pos());
  const QString tip = item != nullptr ? item->toolTip() : QString();
  if (tip.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(help->globalPos(), tip, viewport());
  }
  return true;
}

} // namespace udderfall
