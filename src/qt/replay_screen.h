#pragma once

#include "game/replay.h"
#include "window_projection.h"

#include <QWidget>

namespace udderfall {

class PictureRenderer;

// A replay on screen: the replay's game window drawn by the same projection as the game's, and its
// panel over the lower part, the map view's rows left in sight above it.
class ReplayScreen : public QWidget {
  Q_OBJECT

public:
  ReplayScreen(QWidget *parent, Replay &replay, PictureRenderer &renderer);

  // Shows the replay `zoom` times as large, as its window is.
  void setZoom(qreal zoom);
  // Copies what the replay changed onto the screen.
  void sync();
  WindowProjection &mapProjection() { return map_; }

signals:
  // A click on a control of the replay's panel.
  void panelClicked(int id);

private:
  WindowProjection map_;
  QWidget panelArea_;
  WindowProjection panel_;
};

} // namespace udderfall
