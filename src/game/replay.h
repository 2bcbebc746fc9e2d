#pragma once

#include "files/game_record.h"
#include "platform.h"
#include "rules.h"
#include "state/game_state.h"
#include "view/window_model.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

// A replay of a game's record on a copy of the game: its own game state and rules, whose map view
// draws each step, fight, capture and spell as it happened, the fog as it then stood (or lifted),
// while a panel over the lower part of the window tells what happened. Nothing of the game that
// is played changes.
namespace udderfall {

enum class ReplaySpeed { normal, fast, instant };

class Replay {
public:
  Replay();
  Replay(const Replay &) = delete;
  Replay &operator=(const Replay &) = delete;

  // Replays the record's entries from entry `from` on, beginning at `now` (milliseconds on the
  // caller's clock). The entries before `from` are read first, to learn the game as it stood
  // then; the window starts as `look` shows, its panels and messages put away. With the fog
  // lifted the whole map shows.
  void begin(const GameRecord &record, std::size_t from, const GameWindowModel &look,
             bool fogLifted, std::int64_t now);

  // Shows each entry whose time has come by `now`, and ends the replay once the last one has had
  // its time.
  void advanceTo(std::int64_t now);
  // When the next entry is due, or -1 when none is (the replay is over).
  std::int64_t nextDue() const;
  bool isOver() const { return over_; }

  // A click on the replay's panel: a speed, or "Skip", which ends the replay at once.
  void clickPanel(int id);
  void setSpeed(ReplaySpeed speed);
  ReplaySpeed speed() const { return speed_; }
  void skip() { over_ = true; }

  // The game window as the replay shows it, and the panel over its lower part.
  GameWindowModel &window() { return rules_.window; }
  const GameWindowModel &window() const { return rules_.window; }
  WindowModel &panel() { return panel_; }
  const WindowModel &panel() const { return panel_; }
  // The game as the replay stands.
  const GameState &state() const { return state_; }

private:
  // Reads the next entry into the game and the window; false at the end of the record.
  bool showNext();
  void apply(const RecordEntry &entry);
  // How long the entry stays in sight at the replay's speed.
  std::int64_t pauseAfter(const RecordEntry &entry) const;
  void tell(const RecordEntry &entry);
  // The view follows the seat's hero, centred on him at a turn's beginning; the map view draws
  // the cells and places the heroes.
  void draw(int seat, bool recentre);
  void writeSpeedButtons();

  GameState state_;
  SilentPlatform platform_;
  Rules rules_;
  WindowModel panel_;
  GameRecord record_;
  std::optional<RecordReader> reader_;
  bool fogLifted_ = false;
  ReplaySpeed speed_ = ReplaySpeed::normal;
  std::deque<std::string> captions_;
  std::int64_t due_ = 0;   // when the next entry shows
  std::int64_t now_ = 0;   // the latest time the replay was brought to
  bool lastShown_ = false; // every entry is shown; the last one's time runs
  bool over_ = true;
};

} // namespace udderfall
