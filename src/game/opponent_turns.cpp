// A computer opponent's turn: each `ai` tick shows it its seat's view and makes its clicks.
#include "game.h"

namespace udderfall {

namespace {

// a tick's thinking ends with a move or End Turn; a few base visits and spells may come first
constexpr int looksPerTick = 6;

} // namespace

void Game::opponentTick() {
  const int seat = cur();
  window_.setEnabled(ctl::btn3, false); // as the script's tick: the human's End Turn waits
  auto &opponent = opponents_[static_cast<std::size_t>(seat)];
  const OpponentLevel level = opponentLevelOf(state_.playerKind[seat]);
  if (!opponent || opponent->level() != level) {
    opponent.emplace(level);
  }
  for (int look = 0; look < looksPerTick && cur() == seat && !isGameOver(); ++look) {
    opponentNews_.readNew(log_);
    const SeatView view(state_, window_, opponentNews_, seat);
    const OpponentClicks clicks = opponent->decide(view, [this] { return platform_.random(); });
    for (const int control : clicks.controls) {
      pressForComputer(control);
    }
    if (clicks.final) {
      break;
    }
  }
}

} // namespace udderfall
