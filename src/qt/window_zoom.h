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

  struct Companion {
    QWidget *window;
    QSize size;
    WindowProjection *projection;
  };

  QWidget &window_;
  QSize size_;
  std::vector<WindowProjection *> projections_; // the window's own
  std::vector<Companion> companions_;
  double chosen_;
  QAction *zoomIn_;
  QAction *zoomOut_;
  std::vector<QAction *> stepActions_;
};

} // namespace udderfall
