#include "window_zoom.h"

#include "window_projection.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace udderfall {

namespace {

const char *zoomSetting = "zoom";

// the frame around the last window of the game that showed; later windows get the same
std::optional<QMargins> lastFrameSeen;

// a title bar and borders as large as the usual desktops draw them
constexpr QMargins ampleFrame(8, 40, 8, 8);

// the smallest zoom a window shrinks to on a screen too small for it
constexpr double smallestZoom = 0.25;

QSize zoomedSize(QSize size, double zoom) {
  return {qRound(size.width() * zoom), qRound(size.height() * zoom)};
}

// The remembered choice, or the first zoom when there is none or it is none of the steps.
double rememberedZoom() {
  const double remembered = QSettings().value(zoomSetting, zoomSteps.front()).toDouble();
  return std::find(zoomSteps.begin(), zoomSteps.end(), remembered) != zoomSteps.end()
             ? remembered
             : zoomSteps.front();
}

// The frame the desktop draws around a window: its own once it has shown, else the last one seen
// around a window of the game, else an ample guess.
QMargins windowFrame(const QWidget &window) {
  if (!window.isVisible()) {
    return lastFrameSeen.value_or(ampleFrame);
  }
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  const QMargins own(inner.left() - outer.left(), inner.top() - outer.top(),
                     outer.right() - inner.right(), outer.bottom() - inner.bottom());
  if (!own.isNull()) {
    lastFrameSeen = own;
  }
  return own;
}

// The window at `zoom`, at `wanted` or else centred, moved no more than it takes to lie wholly on
// the screen; where it cannot, its title bar and left edge do.
WindowFit fitAt(QSize content, double zoom, QMargins frame, QRect available,
                std::optional<QPoint> wanted) {
  const QSize outer = zoomedSize(content, zoom).grownBy(frame);
  QPoint topLeft =
      wanted.value_or(available.topLeft() + QPoint((available.width() - outer.width()) / 2,
                                                   (available.height() - outer.height()) / 2));
  topLeft.setX(
      std::max(available.left(), std::min(topLeft.x(), available.right() + 1 - outer.width())));
  topLeft.setY(
      std::max(available.top(), std::min(topLeft.y(), available.bottom() + 1 - outer.height())));
  return {zoom, topLeft};
}

} // namespace

WindowFit fitOnScreen(QSize content, double chosen, QMargins frame, QRect available,
                      std::optional<QPoint> wanted) {
  const int roomWidth = available.width() - frame.left() - frame.right();
  const int roomHeight = available.height() - frame.top() - frame.bottom();
  const auto fits = [&](double zoom) {
    const QSize size = zoomedSize(content, zoom);
    return size.width() <= roomWidth && size.height() <= roomHeight;
  };
  double zoom = zoomSteps.front();
  for (const double step : zoomSteps) {
    if (step <= chosen && fits(step)) {
      zoom = step;
    }
  }
  if (!fits(zoom)) {
    // smaller than every step: as large as the screen has room for, in twentieths
    const double room = std::min(static_cast<double>(roomWidth) / content.width(),
                                 static_cast<double>(roomHeight) / content.height());
    zoom = std::max(smallestZoom, std::floor(room * 20) / 20);
  }
  return fitAt(content, zoom, frame, available, wanted);
}

CompanionFit fitBeside(QRect window, double zoom, QSize content, QMargins frame, QRect available,
                       bool mayMoveWindow) {
  const int gap = 8;
  // the largest zoom, in twentieths and no larger than the window's, at which the companion fits
  // `room` pixels of the screen's width
  const auto zoomFor = [&](int room) {
    const double across =
        static_cast<double>(room - frame.left() - frame.right()) / content.width();
    const double down =
        static_cast<double>(available.height() - frame.top() - frame.bottom()) / content.height();
    return std::min(zoom, std::floor(std::min(across, down) * 20) / 20);
  };
  const int rightRoom = available.right() - window.right() - gap;
  const int leftRoom = window.left() - available.left() - gap;
  const bool onRight = zoomFor(rightRoom) >= zoomFor(leftRoom);
  double fitted = zoomFor(std::max(rightRoom, leftRoom));
  int moveBy = 0;
  if (mayMoveWindow && zoomFor(rightRoom + leftRoom) > fitted) {
    // the window moves over as far as the companion needs
    fitted = zoomFor(rightRoom + leftRoom);
    const int needed = zoomedSize(content, fitted).grownBy(frame).width();
    moveBy = onRight ? rightRoom - needed : needed - leftRoom;
  }
  if (fitted < smallestCompanionZoom) {
    if (mayMoveWindow) {
      return {0, {}, window.topLeft()};
    }
    fitted = smallestCompanionZoom;
  }
  const QSize outer = zoomedSize(content, fitted).grownBy(frame);
  const QRect moved = window.translated(moveBy, 0);
  const int top =
      std::max(available.top(), std::min(window.top(), available.bottom() + 1 - outer.height()));
  const int left = onRight ? moved.right() + 1 + gap : moved.left() - gap - outer.width();
  return {fitted, {left, top}, moved.topLeft()};
}

WindowZoom::WindowZoom(QWidget &window, QSize size, WindowProjection &projection)
    : window_(window), size_(size), projections_{&projection}, chosen_(rememberedZoom()) {
  zoomIn_ = new QAction("Zoom in", this);
  zoomIn_->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
  connect(zoomIn_, &QAction::triggered, this, [this] { step(+1); });
  zoomOut_ = new QAction("Zoom out", this);
  zoomOut_->setShortcut(QKeySequence::ZoomOut);
  connect(zoomOut_, &QAction::triggered, this, [this] { step(-1); });
  auto *separator = new QAction(this);
  separator->setSeparator(true);
  window.addActions({zoomIn_, zoomOut_, separator});

  auto *steps = new QActionGroup(this);
  for (const double zoom : zoomSteps) {
    auto *action = new QAction(QString("%1%").arg(qRound(zoom * 100)), steps);
    action->setCheckable(true);
    if (zoom == zoomSteps.front()) {
      action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    }
    connect(action, &QAction::triggered, this, [this, zoom] { choose(zoom); });
    stepActions_.push_back(action);
    window.addAction(action);
  }
  window.setContextMenuPolicy(Qt::ActionsContextMenu);
  window.installEventFilter(this);
}

bool WindowZoom::eventFilter(QObject *watched, QEvent *event) {
  // which zooms fit is known for sure once the window has its frame
  if (watched == &window_ && event->type() == QEvent::ContextMenu) {
    updateActions();
  }
  return QObject::eventFilter(watched, event);
}

void WindowZoom::addOverlay(WindowProjection &overlay) {
  projections_.push_back(&overlay);
}

void WindowZoom::addCompanion(QWidget &window, QSize size, WindowProjection &projection) {
  companions_.push_back({&window, size, &projection});
}

double WindowZoom::shown() const {
  return projections_.front()->zoom();
}

void WindowZoom::choose(double zoom) {
  chosen_ = zoom;
  QSettings().setValue(zoomSetting, zoom);
  // the window grows or shrinks from where it stands
  place(window_.isVisible() ? std::optional(window_.pos()) : std::nullopt);
}

void WindowZoom::step(int by) {
  updateActions();
  const double now = shown();
  if (by > 0) {
    const auto larger = std::upper_bound(zoomSteps.begin(), zoomSteps.end(), now);
    if (zoomIn_->isEnabled()) {
      choose(*larger);
    }
  } else {
    const auto smaller = std::lower_bound(zoomSteps.begin(), zoomSteps.end(), now);
    if (zoomOut_->isEnabled()) {
      choose(*(smaller - 1));
    }
  }
}

void WindowZoom::setSideWindow(QWidget &window, QSize size, WindowProjection &projection) {
  side_ = Companion{&window, size, &projection};
  sideShown_ = window.isVisible();
}

void WindowZoom::showSideWindow(bool shown) {
  sideShown_ = shown;
  // placed before it shows, so that it never shows over the window
  place(window_.pos());
  side_->window->setVisible(shown);
}

std::optional<CompanionFit> WindowZoom::sideFit(QRect frame, double zoom,
                                                bool mayMoveWindow) const {
  if (!sideShown_) {
    return std::nullopt;
  }
  return fitBeside(frame, zoom, side_->size, windowFrame(*side_->window),
                   window_.screen()->availableGeometry(), mayMoveWindow);
}

void WindowZoom::placeSideWindow() {
  if (const auto fit = sideFit(window_.frameGeometry(), shown(), false)) {
    side_->projection->setZoom(fit->zoom);
    side_->window->move(fit->frameTopLeft);
  }
}

void WindowZoom::place(std::optional<QPoint> wanted) {
  const QRect available = window_.screen()->availableGeometry();
  const QMargins frame = windowFrame(window_);
  WindowFit fit = fitOnScreen(size_, chosen_, frame, available, wanted);
  const auto besideAt = [&](const WindowFit &at, bool mayMoveWindow) {
    return sideFit(QRect(at.frameTopLeft, zoomedSize(size_, at.zoom).grownBy(frame)), at.zoom,
                   mayMoveWindow);
  };
  // a shown side window stands beside, never over the window: the window shows smaller, step by
  // step, until the side window has room
  auto beside = besideAt(fit, true);
  while (beside && beside->zoom == 0 && fit.zoom > smallestZoom) {
    const auto smaller = std::lower_bound(zoomSteps.begin(), zoomSteps.end(), fit.zoom);
    const double zoom = smaller != zoomSteps.begin() ? *(smaller - 1) : fit.zoom - 0.05;
    fit = fitAt(size_, std::max(smallestZoom, zoom), frame, available, fit.frameTopLeft);
    beside = besideAt(fit, true);
  }
  if (beside && beside->zoom == 0) {
    beside = besideAt(fit, false); // a screen too small for both: partly off its edge
  }
  for (WindowProjection *projection : projections_) {
    projection->setZoom(fit.zoom);
  }
  window_.move(beside ? beside->windowFrameTopLeft : fit.frameTopLeft);
  if (beside) {
    side_->projection->setZoom(beside->zoom);
    side_->window->move(beside->frameTopLeft);
  }
  for (const Companion &companion : companions_) {
    companion.projection->setZoom(
        fitOnScreen(companion.size, fit.zoom, windowFrame(*companion.window), available, {}).zoom);
  }
  updateActions();
}

void WindowZoom::updateActions() {
  const QRect available = window_.screen()->availableGeometry();
  const QMargins frame = windowFrame(window_);
  for (std::size_t i = 0; i < zoomSteps.size(); ++i) {
    const double zoom = zoomSteps[i];
    stepActions_[i]->setEnabled(fitOnScreen(size_, zoom, frame, available, {}).zoom == zoom);
    stepActions_[i]->setChecked(zoom == shown());
  }
  // in to the next step up where it fits, out to the next one down
  const auto larger = std::upper_bound(zoomSteps.begin(), zoomSteps.end(), shown());
  zoomIn_->setEnabled(
      larger != zoomSteps.end() &&
      stepActions_[static_cast<std::size_t>(larger - zoomSteps.begin())]->isEnabled());
  zoomOut_->setEnabled(shown() > zoomSteps.front());
}

} // namespace udderfall
