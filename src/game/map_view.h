#pragma once

#include "rules_unit.h"

#include <array>
#include <string>

// The map view: the 16 by 9 view cells drawn from the explored map, the heroes placed and
// stacked on it, scrolling, and the refresh that follows the current hero after every change.
namespace udderfall {

class MapView : public RulesUnit {
public:
  using RulesUnit::RulesUnit;

  // Re-centres the view on the current hero, rewrites the status lines, announces a level-up,
  // redraws the view and puts the other heroes back where their turns began.
  void refreshView();
  void drawView();
  // While a hold lasts the view's cells wait, and they are drawn once as it ends: the script's
  // visit to its base opens and closes the panel within one tick, the view back where it was.
  class DrawingHold {
  public:
    explicit DrawingHold(MapView &view) : view_(view) { view_.held_ = true; }
    ~DrawingHold();
    DrawingHold(const DrawingHold &) = delete;
    DrawingHold &operator=(const DrawingHold &) = delete;

  private:
    MapView &view_;
  };
  // The view cells' pictures were set afresh (a new window): the next drawView draws them all.
  void forgetDrawnCells() { drawnValid_ = false; }
  void placeHeroes();
  void stackHeroes();
  // The view moves one cell: 0 up, 1 left, 2 right, 3 down.
  void scrollView(int direction);
  // The view's corner for a hero or base at (x, y); from the map's corner when `fromOrigin`.
  void placeViewOn(int x, int y, bool fromOrigin);

private:
  // What the view cells were last drawn from: the view's corner and the explored map's text
  // under each view row. A row whose text and place are the same shows the same pictures, so
  // drawView passes over it: most steps change no cell of the view.
  bool drawnValid_ = false;
  bool held_ = false;
  bool drawingWaits_ = false;
  int drawnViewX_ = 0;
  int drawnViewY_ = 0;
  std::array<std::string, viewRows> drawnRows_;
};

} // namespace udderfall
