// The keys of the game window: each does what a click on its control does, through the same
// rule, and nothing while that control is hidden or disabled.
#include "game.h"

namespace udderfall {

void Game::pressKey(GameKey key) {
  if (isHandOverShown()) {
    dismissHandOver(); // any key lets the coming player in
    return;
  }
  switch (key) {
  case GameKey::scrollUp:
  case GameKey::scrollLeft:
  case GameKey::scrollRight:
  case GameKey::scrollDown:
    click(ctl::move(static_cast<int>(key) - static_cast<int>(GameKey::scrollUp)));
    break;
  case GameKey::viewHero:
    click(ctl::btn2);
    break;
  case GameKey::viewBase:
    click(ctl::btn1);
    break;
  case GameKey::endTurn:
    click(ctl::btn3);
    break;
  case GameKey::menu:
    click(ctl::menu);
    break;
  case GameKey::log:
    click(ctl::logButton);
    break;
  case GameKey::escape:
    // the topmost of what can be closed: the menu, else the base panel
    if (window_[ctl::ingamemnu].visible) {
      click(ctl::mn(3));
    } else {
      click(ctl::baz8);
    }
    break;
  }
}

} // namespace udderfall
