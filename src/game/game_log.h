#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace udderfall {

enum class EventKind { fight, capture, death, revival, levelUp, finished, spell, baseLost };

// One thing that happened in the game, as the log tells it.
struct GameEvent {
  EventKind kind;
  int seat;         // whose deed or whose hero it was
  int affected;     // the seat it was done to, or -1
  std::string text; // the log's line
  bool operator==(const GameEvent &) const = default;
};

// What happened in the game since its window opened: fights, captures, deaths, revivals, levels,
// finished buildings and units, spells and lost bases, oldest first.
class GameLog {
public:
  void add(EventKind kind, int seat, int affected, std::string text, int round = 1) {
    events_.push_back({kind, seat, affected, std::move(text)});
    rounds_.push_back(round);
  }
  const std::vector<GameEvent> &events() const { return events_; }
  // The round event `index` happened in.
  int roundOf(std::size_t index) const { return rounds_[index]; }
  std::size_t size() const { return events_.size(); }

  // The lines of what was done to `seat` from event `since` on.
  std::vector<std::string> doneTo(int seat, std::size_t since) const;

private:
  std::vector<GameEvent> events_;
  std::vector<int> rounds_;
};

} // namespace udderfall
