// The story of a game, read from its record: the saved game of every keyframe gives each seat's
// figures, the events the turning points.
#include "game_story.h"

#include "economy.h"
#include "encounters.h"
#include "files/save_file.h"
#include "game_end.h"
#include "state/names.h"

#include <algorithm>
#include <optional>

namespace udderfall {

SeatFigures figuresOf(const GameState &state, int seat) {
  SeatFigures figures;
  figures.milk = state.milk[seat];
  figures.cows = cowsOf(state, seat);
  figures.army = armyStrength(state.heroArmy[seat]) + armyStrength(state.baseArmy[seat]);
  figures.level = state.level[seat];
  figures.score = scoresOf(state, seat)[3];
  return figures;
}

GameStory tellStory(const GameRecord &record) {
  GameStory story;
  GameState state;
  RecordReader reader(record);
  const auto name = [&story](int seat) {
    return seat >= 0 && seat < seatCount ? story.names[static_cast<std::size_t>(seat)]
                                         : std::string("nobody");
  };
  // a round's figures are those of its last keyframe: only that one is read into a game state
  records::Bytes lastOfRound;
  int pendingRound = 0;
  const auto closeRound = [&] {
    if (pendingRound == 0) {
      return;
    }
    SaveDecodeResult decoded = decodeSaveFile(lastOfRound, state, "the record");
    if (!decoded.error.empty()) {
      return;
    }
    state = std::move(decoded.state);
    for (int seat = 0; seat < seatCount; ++seat) {
      story.names[static_cast<std::size_t>(seat)] = shownName(state.heroName[seat]);
    }
    const auto round = static_cast<std::size_t>(pendingRound);
    // a round the record skipped (a save of another game went on) keeps the figures before
    while (story.rounds.size() < round) {
      story.rounds.push_back(story.rounds.empty() ? std::array<SeatFigures, seatCount>{}
                                                  : story.rounds.back());
    }
    for (int seat = 0; seat < seatCount; ++seat) {
      story.rounds[round - 1][static_cast<std::size_t>(seat)] = figuresOf(state, seat);
    }
  };
  while (const std::optional<RecordEntry> entry = reader.next()) {
    if (isKeyframe(entry->kind)) {
      const int round = std::max(1, entry->round);
      if (round != pendingRound) {
        closeRound();
        pendingRound = round;
      }
      lastOfRound = reader.saved();
    } else if (entry->kind == RecordKind::baseLost) {
      story.turningPoints.push_back(
          {TurningPoint::Kind::baseLost, entry->round, entry->seat, "", entry->other});
    } else if (entry->kind == RecordKind::death) {
      story.turningPoints.push_back(
          {TurningPoint::Kind::heroKilled, entry->round, entry->seat, "", -1});
    }
  }
  closeRound();
  // the turning points are told once the heroes' names are known
  for (TurningPoint &point : story.turningPoints) {
    point.text = point.kind == TurningPoint::Kind::baseLost
                     ? name(point.seat) + "'s base was destroyed by " + name(point.by) + "."
                     : name(point.seat) + " died.";
  }
  return story;
}

} // namespace udderfall
