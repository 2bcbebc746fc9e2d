#pragma once

#include "computer_player.h"
#include "economy.h"
#include "encounters.h"
#include "experience.h"
#include "folders.h"
#include "game_end.h"
#include "game_events.h"
#include "game_start.h"
#include "hero_panel.h"
#include "hot_seat.h"
#include "in_game_menu.h"
#include "map_view.h"
#include "movement.h"
#include "platform.h"
#include "spells.h"
#include "state/game_state.h"
#include "turns.h"
#include "view/window_model.h"

// Every area of the rules, each a unit of its own, and what they share: the game state, the
// game window's model, the outside world and the folders. Units reach one another through this
// context, never through the `Game` façade.
//
// Where a rule lives:
//   game_start      opening the game window on a new or a saved game
//   map_view        the view cells, the heroes on the map, scrolling, refreshing the view
//   hero_panel      the status lines, army slots, looks, spell icons, messages, "View your hero"
//   experience      levels from experience, the level line and the level-up
//   movement        choosing a destination, the hero's steps, cows, fog, revival
//   encounters      fights: the pure decision and what it does to heroes, armies and the map
//   economy         the base panel, orders, training, army transfer, income
//   spells          the spell icons and casting on heroes and cells
//   turns           the end of a turn and the hand-over to the next seat
//   game_end        the end of a message, the third seat out, the end screen, leaving
//   computer_player the scripted computer player
//   hot_seat        the hand-over screen, the autosave, the log window, the clock's hold
//   game_events     the game log: what each event is told as, and the game's record of them
//   replay          (beside the units: rules of its own) the record replayed on a copy of the game
//   game_story      (beside the units) each seat's figures round by round, for the charts
//   in_game_menu    save, load, end the game or return
namespace udderfall {

struct Rules {
  Rules(GameState &state, Platform &platform, Folders folders);
  Rules(const Rules &) = delete;
  Rules &operator=(const Rules &) = delete;

  // whose turn it is
  int cur() const { return state.curPlayer; }

  GameState &state;
  Platform &platform;
  const Folders folders;
  GameWindowModel window;

  GameEvents events;
  MapView view;
  HeroPanel panel;
  Experience experience;
  Movement movement;
  Encounters encounters;
  Economy economy;
  Spells spells;
  Turns turns;
  GameEnd ending;
  ScriptedPlayer computer;
  HotSeat hotSeat;
  InGameMenu menu;
  GameStart start;
};

} // namespace udderfall
