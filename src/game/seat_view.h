#pragma once

#include "game/game_log.h"
#include "state/game_state.h"
#include "view/window_model.h"

#include <array>
#include <cstddef>

// What one seat's player may know of the game: what a human at that seat sees on the screen and
// reads in the game log, and nothing more. A computer opponent sees the game only through it, so
// it cannot look under the fog or into another seat's base.
namespace udderfall {

// What the game log has told about one seat's hero and base.
struct SeatNews {
  int strength = -1;     // the hero's fighting strength in his latest fight, -1 before any
  int strengthLevel = 1; // his level when that strength was seen
  int hp = 40;
  int xp = 0;
  bool cannon = false;   // the base finished its cannon
  bool baseLost = false; // the base was destroyed
};

// Reads the game log as it grows, keeping what it told about each seat.
class LogDigest {
public:
  void readNew(const GameLog &log);
  const SeatNews &about(int seat) const { return news_[static_cast<std::size_t>(seat)]; }

private:
  std::size_t read_ = 0;
  std::array<SeatNews, seatCount> news_{};
};

class SeatView {
public:
  SeatView(const GameState &state, const GameWindowModel &window, const LogDigest &news, int seat);

  int seat() const { return seat_; }
  // The game as the seat knows it, in the form the rules read, so that the fight rule forecasts
  // on it: both maps are the explored map (an unexplored cell reads "17"); the seat's own hero,
  // base and turn are as they are; every other hero stands where the screen draws him, with his
  // look, and with the hit points, experience and strength the log last told (an army that gives
  // that strength, never less); another base has its cannon and lies in ruins as the log told.
  const GameState &known() const { return known_; }
  const SeatNews &news(int seat) const { return news_->about(seat); }

  // The screen: whether a control is on it and takes clicks, and the tile a view cell shows.
  bool isShown(int control) const { return window_->isShown(control); }
  int viewCellTile(int k) const { return window_->viewCellTile(k); }
  bool isBasePanelOpen() const { return window_->isShown(ctl::baz1); }

private:
  int seat_;
  GameState known_;
  const GameWindowModel *window_;
  const LogDigest *news_;
};

// An army of at least the given strength in five slots, for a forecast of a hero whose units are
// not known but whose strength is.
std::string armyOfAtLeast(int strength);

} // namespace udderfall
