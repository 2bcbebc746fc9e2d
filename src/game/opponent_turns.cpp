// A computer opponent's turn: each `ai` tick shows it its seat's view and makes its clicks.
#include "game.h"

namespace udderfall {

namespace {

// a tick's thinking ends with a move or End Turn; a few base visits and spells may come first
constexpr int looksPerTick = 6;

} // namespace

void Game::opponentTick() {
  const int seat = rules_.cur();
  rules_.window.setEnabled(ctl::btn3, false); // as the script's tick: the human's End Turn waits
  auto &opponent = opponents_[static_cast<std::size_t>(seat)];
  const OpponentLevel level = opponentLevelOf(rules_.state.playerKind[seat]);
  if (!opponent || opponent->level() != level) {
    opponent.emplace(level);
  }
  for (int look = 0; look < looksPerTick && rules_.cur() == seat && !isGameOver(); ++look) {
    opponentNews_.readNew(log());
    const SeatView view(rules_.state, rules_.window, opponentNews_, seat);
    const OpponentClicks clicks =
        opponent->decide(view, [this] { return rules_.platform.random(); });
    for (const int control : clicks.controls) {
      pressForComputer(control);
    }
    if (clicks.final) {
      break;
    }
  }
}

} // namespace udderfall
