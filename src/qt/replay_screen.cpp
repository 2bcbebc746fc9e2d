/*
 * Shows a replay through two projections, the map over the whole window and the panel in a child
 * widget lower down, zoomed and synced together.
 */
#include "replay_screen.h"

#include "view/hand_over_layout.h"

namespace udderfall {

ReplayScreen::ReplayScreen(QWidget *parent, Replay &replay, PictureRenderer &renderer)
    : QWidget(parent), map_(*this, {windowWidth, windowHeight}, replay.window(), renderer,
                            {named(NamedPicture::backgroundGrass), {}}),
      panelArea_(this),
      panel_(panelArea_, {windowWidth, replayPanelHeight}, replay.panel(), renderer, {}) {
  panelArea_.move(0, replayPanelTop);
  connect(&panel_, &WindowProjection::controlClicked, this, &ReplayScreen::panelClicked);
}

void ReplayScreen::setZoom(qreal zoom) {
  map_.setZoom(zoom);
  panel_.setZoom(zoom);
  panelArea_.move(0, qRound(replayPanelTop * zoom));
}

void ReplayScreen::sync() {
  map_.sync();
  panel_.sync();
  // Raised after every sync, so the panel stays above the map's widgets.
  panelArea_.raise();
}

} // namespace udderfall
