// The record of a game in bytes. Each entry begins with one byte, its kind times four plus its
// seat; then its numbers, each a variable-length number (seven bits a byte, zigzag for the sign).
// A keyframe holds its round and the runs of bytes in which its saved game differs from the one
// before (the first one from a saved game of zeros): for each run, the count of equal bytes
// passed over, its length and its bytes.
#include "game_record.h"

#include "file_access.h"
#include "save_file.h"
#include "save_notes.h"
#include "state/same_bytes.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace udderfall {

namespace {

constexpr std::array<std::uint8_t, 4> fileMagic = {'U', 'F', 'R', '1'};
// a record's file is read no further than this: far more than the longest game writes
constexpr std::size_t largestRecordFile = 64u << 20;
// equal bytes this few between two differing ones cost less inside one run than between two
constexpr std::size_t runJoinGap = 2;

enum Field { fieldX, fieldY, fieldValue, fieldOther, fieldAttack, fieldDefence };

// The numbers each kind of event keeps, in their order.
std::span<const Field> fieldsOf(RecordKind kind) {
  static constexpr Field step[] = {fieldX, fieldY};
  static constexpr Field fight[] = {fieldValue, fieldOther, fieldAttack, fieldDefence};
  static constexpr Field capture[] = {fieldX, fieldY, fieldOther};
  static constexpr Field spell[] = {fieldValue, fieldOther};
  static constexpr Field value[] = {fieldValue};
  static constexpr Field other[] = {fieldOther};
  switch (kind) {
  case RecordKind::step:
    return step;
  case RecordKind::fight:
    return fight;
  case RecordKind::capture:
    return capture;
  case RecordKind::spell:
    return spell;
  case RecordKind::finished:
  case RecordKind::levelUp:
    return value;
  case RecordKind::baseLost:
    return other;
  default:
    return {};
  }
}

int &fieldOf(RecordEntry &entry, Field field) {
  switch (field) {
  case fieldX:
    return entry.x;
  case fieldY:
    return entry.y;
  case fieldValue:
    return entry.value;
  case fieldOther:
    return entry.other;
  case fieldAttack:
    return entry.attack;
  case fieldDefence:
    break;
  }
  return entry.defence;
}

void appendUnsigned(records::Bytes &out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(value));
}

void appendSigned(records::Bytes &out, std::int64_t value) {
  appendUnsigned(out, (static_cast<std::uint64_t>(value) << 1) ^
                          static_cast<std::uint64_t>(value >> 63));
}

// Reads numbers from bytes, and remembers when they ran out or were too long.
class ByteCursor {
public:
  ByteCursor(records::ByteView bytes, std::size_t offset) : bytes_(bytes), offset_(offset) {}

  std::uint64_t readUnsigned() {
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (offset_ >= bytes_.size()) {
        sound_ = false;
        return 0;
      }
      const std::uint8_t byte = bytes_[offset_++];
      value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) {
        return value;
      }
    }
    sound_ = false;
    return 0;
  }
  std::int64_t readSigned() {
    const std::uint64_t zigzag = readUnsigned();
    return static_cast<std::int64_t>(zigzag >> 1) ^ -static_cast<std::int64_t>(zigzag & 1);
  }
  // A number that must fit an int.
  int readInt() {
    const std::int64_t value = readSigned();
    if (value < -32768 || value > 32767) {
      sound_ = false;
      return 0;
    }
    return static_cast<int>(value);
  }
  std::uint8_t readByte() {
    if (offset_ >= bytes_.size()) {
      sound_ = false;
      return 0;
    }
    return bytes_[offset_++];
  }
  // Copies `length` bytes into `to` at `at`, when both hold them.
  void readInto(records::Bytes &to, std::size_t at, std::size_t length) {
    if (at > to.size() || length > to.size() - at || length > bytes_.size() - offset_) {
      sound_ = false;
      return;
    }
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset_), length,
                to.begin() + static_cast<std::ptrdiff_t>(at));
    offset_ += length;
  }

  bool sound() const { return sound_; }
  std::size_t offset() const { return offset_; }

private:
  records::ByteView bytes_;
  std::size_t offset_;
  bool sound_ = true;
};

} // namespace

void GameRecord::add(const RecordEntry &entry) {
  bytes_.push_back(static_cast<std::uint8_t>(static_cast<int>(entry.kind) * 4 + (entry.seat & 3)));
  RecordEntry fields = entry;
  for (const Field field : fieldsOf(entry.kind)) {
    appendSigned(bytes_, fieldOf(fields, field));
  }
  ++entries_;
}

// A record's first room, where a thousand rounds of four computer seats fit. Taken
// once, as address space the record fills page by page, it spares the record a copy of itself to
// new memory at every doubling on the way.
constexpr std::size_t recordRoom = std::size_t{1} << 20;

void GameRecord::addKeyframe(RecordKind kind, int seat, int round, const GameState &state) {
  if (lastSaved_.size() != saveFileSize) {
    lastSaved_.assign(saveFileSize, 0);
    nextSaved_ = lastSaved_;
    bytes_.reserve(recordRoom);
  }
  // only the records that changed are compared byte by byte
  updateSavedBytes(nextSaved_, state, changes_);
  bytes_.push_back(static_cast<std::uint8_t>(static_cast<int>(kind) * 4 + (seat & 3)));
  appendUnsigned(bytes_, static_cast<std::uint64_t>(std::max(0, round)));
  runs_.clear();
  std::size_t runCount = 0;
  std::size_t passed = 0; // the end of the last run
  for (const SavedBytesChange &change : changes_) {
    const std::size_t changeEnd = change.offset + change.length;
    for (std::size_t at = change.offset; at < changeEnd;) {
      // equal bytes are passed over eight at a time
      if (at + 8 <= changeEnd && sameBytes<8>(nextSaved_.data() + at, lastSaved_.data() + at)) {
        at += 8;
        continue;
      }
      if (nextSaved_[at] == lastSaved_[at]) {
        ++at;
        continue;
      }
      // the run goes on as far as the next differing byte lies within the gap
      std::size_t end = at + 1;
      for (std::size_t next = end; next < changeEnd && next <= end + runJoinGap; ++next) {
        if (nextSaved_[next] != lastSaved_[next]) {
          end = next + 1;
        }
      }
      appendUnsigned(runs_, at - passed);
      appendUnsigned(runs_, end - at);
      runs_.insert(runs_.end(), nextSaved_.begin() + static_cast<std::ptrdiff_t>(at),
                   nextSaved_.begin() + static_cast<std::ptrdiff_t>(end));
      ++runCount;
      passed = end;
      at = end;
    }
    std::memcpy(lastSaved_.data() + change.offset, nextSaved_.data() + change.offset,
                change.length);
  }
  appendUnsigned(bytes_, runCount);
  bytes_.insert(bytes_.end(), runs_.begin(), runs_.end());
  ++entries_;
}

std::optional<GameRecord> GameRecord::decode(records::ByteView bytes) {
  GameRecord record;
  record.bytes_.assign(bytes.begin(), bytes.end());
  RecordReader reader(record);
  while (reader.next()) {
  }
  if (!reader.atEnd()) {
    return std::nullopt;
  }
  // the next keyframe is told as the bytes that differ from the last one: that one must be a
  // saved game exactly as the game writes it, or its changes would be told against other bytes
  if (!reader.saved().empty()) {
    const SaveDecodeResult last = decodeSaveFile(reader.saved(), GameState(), "the record");
    if (!last.error.empty() || encodeSaveFile(last.state).bytes != reader.saved()) {
      return std::nullopt;
    }
  }
  record.entries_ = reader.position();
  record.lastSaved_ = reader.saved();
  record.nextSaved_ = reader.saved();
  return record;
}

std::optional<RecordEntry> RecordReader::next() {
  const records::Bytes &bytes = record_->bytes();
  if (offset_ >= bytes.size()) {
    return std::nullopt;
  }
  ByteCursor cursor(bytes, offset_);
  const std::uint8_t head = cursor.readByte();
  if (head / 4 >= recordKindCount) {
    return std::nullopt;
  }
  RecordEntry entry;
  entry.kind = static_cast<RecordKind>(head / 4);
  entry.seat = head % 4;
  if (isKeyframe(entry.kind)) {
    const std::uint64_t round = cursor.readUnsigned();
    entry.round = static_cast<int>(std::min<std::uint64_t>(round, 1u << 30));
    records::Bytes saved = saved_.empty() ? records::Bytes(saveFileSize, 0) : saved_;
    const std::uint64_t runs = cursor.readUnsigned();
    std::size_t at = 0;
    for (std::uint64_t run = 0; run < runs && cursor.sound(); ++run) {
      const std::uint64_t skip = cursor.readUnsigned();
      const std::uint64_t length = cursor.readUnsigned();
      if (skip > saved.size() - at) {
        return std::nullopt;
      }
      at += skip;
      cursor.readInto(saved, at, length);
      at += length;
    }
    if (!cursor.sound()) {
      return std::nullopt;
    }
    saved_ = std::move(saved);
    round_ = entry.round;
  } else {
    for (const Field field : fieldsOf(entry.kind)) {
      fieldOf(entry, field) = cursor.readInt();
    }
    if (!cursor.sound()) {
      return std::nullopt;
    }
    entry.round = round_;
  }
  offset_ = cursor.offset();
  ++position_;
  return entry;
}

std::filesystem::path recordPath(const std::filesystem::path &saveFolder,
                                 const std::string &saveFileName) {
  return notesPath(saveFolder, saveFileName).replace_extension(".ufr");
}

records::Bytes encodeRecordFile(const RecordFile &file) {
  records::Bytes bytes(fileMagic.begin(), fileMagic.end());
  for (const std::size_t since : file.awaySince) {
    appendUnsigned(bytes, since);
  }
  const records::Bytes &record = file.record.bytes();
  bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

std::optional<RecordFile> decodeRecordFile(records::ByteView bytes) {
  if (bytes.size() < fileMagic.size() ||
      !std::equal(fileMagic.begin(), fileMagic.end(), bytes.begin())) {
    return std::nullopt;
  }
  ByteCursor cursor(bytes, fileMagic.size());
  RecordFile file;
  for (std::size_t &since : file.awaySince) {
    since = cursor.readUnsigned();
  }
  if (!cursor.sound()) {
    return std::nullopt;
  }
  std::optional<GameRecord> record = GameRecord::decode(bytes.subspan(cursor.offset()));
  if (!record) {
    return std::nullopt;
  }
  file.record = std::move(*record);
  for (std::size_t &since : file.awaySince) {
    since = std::min(since, file.record.entryCount());
  }
  return file;
}

std::string writeRecordFile(const std::filesystem::path &saveFolder,
                            const std::string &saveFileName, const RecordFile &file) {
  return files::writeFileAtomically(recordPath(saveFolder, saveFileName), encodeRecordFile(file));
}

std::optional<RecordFile> readRecordFile(const std::filesystem::path &saveFolder,
                                         const std::string &saveFileName) {
  const files::ReadResult read =
      files::readFilePrefix(recordPath(saveFolder, saveFileName), largestRecordFile);
  if (!read.error.empty()) {
    return std::nullopt;
  }
  return decodeRecordFile(read.bytes);
}

} // namespace udderfall
