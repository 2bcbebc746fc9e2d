#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>
#include <vector>

class QAction;
class QWidget;

namespace udderfall {

class WindowProjection;

// The zooms a player chooses from. A window shows at the chosen one, or at the largest smaller
// one that fits its screen, or smaller still where even the first does not fit.
inline constexpr std::array<double, 4> zoomSteps = {1.0, 1.5, 2.0, 3.0};

// Where a window goes on its screen, and how large.
struct WindowFit {
  double zoom;
  QPoint frameTopLeft; // the top left of the window's frame, its title bar included
};

// Fits a window whose content is `content` large at zoom 1, inside a `frame`, onto the
// `available` part of a screen: at `chosen` zoom or the largest that fits, then at `wanted` (the
// frame's top left) or else centred, moved no more than it takes to lie wholly on the screen.
WindowFit fitOnScreen(QSize content, double chosen, QMargins frame, QRect available,
                      std::optional<QPoint> wanted);

// Where a companion window goes beside its window, and where the window moves to make room.
struct CompanionFit {
  double zoom;               // at most the window's own; 0 where no readable size has room
  QPoint frameTopLeft;       // the companion's frame, title bar included
  QPoint windowFrameTopLeft; // the window's frame, moved no more than the companion needs
};

// The smallest zoom a companion window is still readable at.
inline constexpr double smallestCompanionZoom = 0.5;

// Fits a companion whose content is `content` large at zoom 1, inside `frame`, beside a window
// whose frame is `window`, at the window's `zoom` or the largest smaller one in twentieths that
// has room on `available`: on the right, or on the left where that moves the window less. The
// companion never covers the window; where the screen has no room at the smallest readable zoom,
// the zoom is 0. Where the window may not move, the companion takes the side with more room, at
// the smallest readable zoom where even that side has too little.
CompanionFit fitBeside(QRect window, double zoom, QSize content, QMargins frame, QRect available,
                       bool mayMoveWindow);

// The zoom of one of the game's windows: the zoom the player chose (remembered between runs),
// the window's place on its screen, and the actions that change them, in the window's context
// menu and on their keys (Ctrl+Plus, Ctrl+Minus, Ctrl+0).
class WindowZoom : public QObject {
  Q_OBJECT

public:
  // The window and the projection that fills it, `size` large at zoom 1.
  WindowZoom(QWidget &window, QSize size, WindowProjection &projection);

  // Another projection in the same window, covering it.
  void addOverlay(WindowProjection &overlay);
  // A window of its own that follows the zoom as far as it fits its screen.
  void addCompanion(QWidget &window, QSize size, WindowProjection &projection);
  // A window of its own that stands beside the window, never over it, at the window's zoom as far
  // as the screen has room for it.
  void setSideWindow(QWidget &window, QSize size, WindowProjection &projection);
  // Shows or hides the side window. Shown, it and the window are placed anew: the window moves
  // over, or shows smaller, as far as the side window needs the room.
  void showSideWindow(bool shown);
  // Places the shown side window beside the window where the player moved the window.
  void placeSideWindow();

  // Places the window at its frame's top left `wanted`, or else centred on its screen, at the
  // chosen zoom as far as it fits.
  void place(std::optional<QPoint> wanted = {});

  // Chooses a zoom, remembers it for later runs and shows the window at it where it fits.
  void choose(double zoom);
  // The zoom the window shows at.
  double shown() const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void step(int by);
  void updateActions();
  // The side window's place beside the window's frame `frame`, or none where it has no room.
  std::optional<CompanionFit> sideFit(QRect frame, double zoom, bool mayMoveWindow) const;

  struct Companion {
    QWidget *window;
    QSize size;
    WindowProjection *projection;
  };

  QWidget &window_;
  QSize size_;
  std::vector<WindowProjection *> projections_; // the window's own
  std::vector<Companion> companions_;
  std::optional<Companion> side_;
  bool sideShown_ = false;
  double chosen_;
  QAction *zoomIn_;
  QAction *zoomOut_;
  std::vector<QAction *> stepActions_;
};

} // namespace udderfall
