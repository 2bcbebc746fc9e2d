#pragma once

#include "rules_unit.h"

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
  void placeHeroes();
  void stackHeroes();
  // The view moves one cell: 0 up, 1 left, 2 right, 3 down.
  void scrollView(int direction);
  // The view's corner for a hero or base at (x, y); from the map's corner when `fromOrigin`.
  void placeViewOn(int x, int y, bool fromOrigin);
};

} // namespace udderfall
