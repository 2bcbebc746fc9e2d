/*
 * Plays simulator games with all four seats set to computer and turns their outcomes into
 * findings. playComputerGame builds the run options from one seed and gives each seed its own save
 * folder below scratch, so games of different seeds write to different places. summarize folds a
 * list of those games into per-game errors and one closing note.
 */
#include "computer_test.h"

#include "game_run.h"
#include "tiles.h"

namespace udderfall::editor {

ComputerGame playComputerGame(const std::filesystem::path &map, int seed, int rounds,
                              const std::filesystem::path &scratch) {
  sim::RunOptions options;
  options.map = map;
  options.seats.fill(sim::SeatKind::computer);
  options.seed = static_cast<std::uint64_t>(seed);
  options.rounds = rounds;
  options.saveFolder = scratch / ("game-" + std::to_string(seed));
  const sim::RunResult result = sim::runGame(options);
  // stuck starts empty and is filled below, one line per stuck seat, ending "from round N".
  ComputerGame game{seed, result.rounds, result.ended, result.error, result.fault, {}};
  for (const sim::StuckSeat &seat : result.stuck) {
    game.stuck.push_back(seatName(seat.seat) + " " + seat.why + " from round " +
                         std::to_string(seat.sinceRound));
  }
  return game;
}

std::vector<Finding> summarize(const std::vector<ComputerGame> &games) {
  std::vector<Finding> findings;
  int rounds = 0;
  int ended = 0;
  for (const ComputerGame &game : games) {
    const std::string which = "game " + std::to_string(game.seed) + ": ";
    if (!game.error.empty()) {
      findings.push_back({Severity::error, which + game.error});
    }
    if (!game.fault.empty()) {
      findings.push_back({Severity::error, which + "the game broke a rule: " + game.fault});
    }
    for (const std::string &stuck : game.stuck) {
      findings.push_back({Severity::error, which + "a computer got stuck: " + stuck});
    }
    rounds += game.rounds;
    ended += game.ended;
  }
  // The note is always added last, even for an empty list, where it reports 0 games and 0 rounds.
  findings.push_back({Severity::note, "the computer played " + std::to_string(games.size()) +
                                          " games of four computer seats, " +
                                          std::to_string(rounds) + " rounds in all; " +
                                          std::to_string(ended) + " reached the end screen"});
  return findings;
}

} // namespace udderfall::editor
