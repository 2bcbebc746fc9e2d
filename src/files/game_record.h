#pragma once

#include "records.h"
#include "save_file.h"
#include "state/game_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The record of a game: every event that changes what a player can see, with its round and
// seat, and at every turn change the saved game as it then stood. It is kept compact: an event
// takes a few bytes, and a saved game only the bytes that differ from the one before it, so that
// a game of a thousand rounds keeps well under a megabyte. Its file lies beside the save (the
// save's name with ".ufr" in place of ".ufs").
namespace udderfall {

enum class RecordKind : std::uint8_t {
  turn,     // a seat's turn begins: the saved game as it then stands
  loaded,   // the game was loaded and goes on from here: the saved game as it was loaded
  ended,    // the end screen shows: the saved game as the game ended
  step,     // the seat's hero stepped onto (x, y)
  fight,    // the seat's hero fought: `value` the FightKind, `other` the monster's tile or the foe
  capture,  // the seat's hero took the cow at (x, y) from seat `other`, or a free one (-1)
  spell,    // the seat cast the spell of icon `value` on the hero of seat `other`, or on no hero
  finished, // the seat's base finished order `value`
  baseLost, // the seat's base fell to seat `other`
  death,    // the seat's hero died
  revival,  // the seat's hero came back to life at his base
  levelUp,  // the seat's hero reached level `value`
};
constexpr int recordKindCount = static_cast<int>(RecordKind::levelUp) + 1;

// Whether an entry holds a saved game: the turn changes, a load and the end.
constexpr bool isKeyframe(RecordKind kind) {
  return kind == RecordKind::turn || kind == RecordKind::loaded || kind == RecordKind::ended;
}

// One entry, as a reader gives it back.
struct RecordEntry {
  RecordKind kind = RecordKind::turn;
  int seat = 0;
  int round = 1; // a keyframe's own; an event's is that of the keyframe before it
  int x = 0;
  int y = 0;
  int value = 0;
  int other = -1;
  int attack = 0;
  int defence = 0;
  bool operator==(const RecordEntry &) const = default;
};

class GameRecord {
public:
  // Adds an event (not a keyframe).
  void add(const RecordEntry &entry);
  // Adds a keyframe: the saved game of `state`, kept as the bytes that differ from the keyframe
  // before.
  void addKeyframe(RecordKind kind, int seat, int round, const GameState &state);

  std::size_t entryCount() const { return entries_; }
  // The record as its file keeps it.
  const records::Bytes &bytes() const { return bytes_; }
  // The saved game of the newest keyframe; empty before the first.
  const records::Bytes &lastSaved() const { return lastSaved_; }

  // The record in `bytes`, checked through to its end: every entry whole and every keyframe a
  // whole saved game. Nothing when it is not sound.
  static std::optional<GameRecord> decode(records::ByteView bytes);

private:
  records::Bytes bytes_;
  records::Bytes lastSaved_;
  std::size_t entries_ = 0;
  // what a keyframe is worked out in, kept for the next one: the saved game it brings, equal to
  // lastSaved_ in between, where it changed and the runs of bytes
  records::Bytes nextSaved_;
  std::vector<SavedBytesChange> changes_;
  records::Bytes runs_;
};

// Reads a record from its start, entry by entry, keeping the saved game of the keyframes read.
class RecordReader {
public:
  explicit RecordReader(const GameRecord &record) : record_(&record) {}

  // The next entry, or nothing at the end (or where the bytes are not sound).
  std::optional<RecordEntry> next();
  // The saved game of the last keyframe read; empty before the first.
  const records::Bytes &saved() const { return saved_; }
  // How many entries were read.
  std::size_t position() const { return position_; }
  bool atEnd() const { return offset_ >= record_->bytes().size(); }

private:
  const GameRecord *record_;
  std::size_t offset_ = 0;
  std::size_t position_ = 0;
  int round_ = 1;
  records::Bytes saved_;
};

// A record's file: the record, and where each seat's time away began (the count of entries when
// its last turn ended).
struct RecordFile {
  GameRecord record;
  std::array<std::size_t, seatCount> awaySince{};
};

// The record's file beside the saved game `saveFileName` ("name.ufs" or "name").
std::filesystem::path recordPath(const std::filesystem::path &saveFolder,
                                 const std::string &saveFileName);

records::Bytes encodeRecordFile(const RecordFile &file);
std::optional<RecordFile> decodeRecordFile(records::ByteView bytes);

// Writes the record beside the saved game. Returns an error message; empty on success.
std::string writeRecordFile(const std::filesystem::path &saveFolder,
                            const std::string &saveFileName, const RecordFile &file);
// The record beside the saved game, or nothing when there is none or it is not sound.
std::optional<RecordFile> readRecordFile(const std::filesystem::path &saveFolder,
                                         const std::string &saveFileName);

} // namespace udderfall
