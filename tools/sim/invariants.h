#pragma once

#include "game/game.h"

#include <memory>
#include <optional>
#include <string>

// What a running game must keep after every click and tick, whoever plays it. Shared by the
// simulator and the fuzz target of whole games; plain C++, no toolkit.
namespace udderfall::sim {

// Checks a game after each event. It remembers the map rows it found sound, so that an event
// that changes no row of the maps costs no pass over them.
class InvariantChecker {
public:
  // The first broken invariant of the game as it stands, or empty when every one holds.
  std::string check(const Game &game);

private:
  MapRows soundWorldMap_;
  MapRows soundShownMap_;
};

// Follows a game's record as it grows: at every turn change the record, read back from its bytes,
// must end on a keyframe that is the saved game as it stands. It reads only what was added since
// the last check, and from the start again when the game was loaded anew.
class RecordFollower {
public:
  // The fault, or empty.
  std::string check(const Game &game);
  // The game was loaded anew (its record may even lie where the last one lay): the next check
  // reads its record from the start.
  void restart() { following_ = nullptr; }

private:
  const GameRecord *following_ = nullptr;
  std::optional<RecordReader> reader_;
  std::optional<RecordEntry> last_;
};

// The program may end only from the end screen or on a question answered yes: the fault, or empty.
std::string checkEnding(const Game &game, bool ended, bool answeredYes);

// What the front end does when the rules ask for the game window anew (a saved game chosen to be
// loaded): a fresh game on the state, which replaces the running one only when it starts; a game
// that cannot be loaded leaves the running one as it was. Returns whether it was replaced.
bool reopenGame(std::unique_ptr<Game> &game, GameState &state, Platform &platform,
                const Folders &folders);

// Saving the game, loading the bytes into a fresh state and saving again must give the same bytes,
// and loading must accept what saving wrote. The fault, or empty.
std::string checkSaveRoundTrip(const GameState &state);

} // namespace udderfall::sim
