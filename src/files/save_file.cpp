/*
 * Saves, updates and loads a game as a fixed sequence of records. walkSaveRecords sets the record
 * order once, and three visitors follow it. Encoder checks every value and builds a fresh file.
 * Updater patches an existing image in place and lists the changed byte ranges. Decoder reads
 * records back into a copy of the state with the same checks, so a fault on loading keeps the
 * current state. Saving checks the name, encodes, sweeps leftover temporary files and writes the
 * file atomically.
 */
#include "save_file.h"

#include "file_access.h"
#include "state/codes.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>

namespace udderfall {

namespace {

// Says which checks a text record gets; only name texts are converted between UTF-8 and Latin-1.
enum class TextKind { mapRow, exploredMapRow, buildings, army, name };

struct NumberRange {
  int low;
  int high;
};

// The full range of a stored 16-bit number, for values with no narrower check.
constexpr NumberRange anyNumber{-32768, 32767};
constexpr NumberRange seat{0, seatCount - 1};
constexpr NumberRange column{0, mapColumns - 1};
constexpr NumberRange row{0, mapRows - 1};
constexpr NumberRange look{0, lookNormal};

// The record layout, walked once for writing and once for reading so that both always agree.
template <class Io, class State> void walkSaveRecords(Io &io, State &s) {
  for (auto &shownRow : s.shownMap) {
    io.text(shownRow, TextKind::exploredMapRow, "a row of the explored map");
  }
  for (auto &kind : s.playerKind) {
    io.text(kind, TextKind::name, "a seat's kind");
  }
  io.numbers(s.baseX, column, "a base column");
  io.numbers(s.baseY, row, "a base row");
  io.number(s.curPlayer, seat, "the current player");
  io.number(s.movesLeft, anyNumber, "the moves left");
  io.number(s.orderMovesLeft, anyNumber, "the turns left of an order");
  io.number(s.aiStep, anyNumber, "the computer's round");
  io.number(s.aiStepDone, anyNumber, "the computer's step of the round");
  io.number(s.aiReserved, anyNumber, "the computer's reserve");
  for (auto &progress : s.buildings) {
    io.text(progress, TextKind::buildings, "a base's buildings");
  }
  // Orders and looks have checks of their own, and each look takes a tagged record rather than a
  // plain number.
  io.orders(s.baseOrder);
  for (auto &army : s.heroArmy) {
    io.text(army, TextKind::army, "a hero's army");
  }
  for (auto &army : s.baseArmy) {
    io.text(army, TextKind::army, "a base's army");
  }
  io.numbers(s.milk, anyNumber, "the milk");
  io.numbers(s.heroX, column, "a hero's column");
  io.numbers(s.heroY, row, "a hero's row");
  for (auto &name : s.heroName) {
    io.text(name, TextKind::name, "a hero's name");
  }
  io.numbers(s.destX, column, "a hero's destination");
  io.numbers(s.destY, row, "a hero's destination");
  io.numbers(s.prevX, column, "a hero's previous cell");
  io.numbers(s.prevY, row, "a hero's previous cell");
  io.numbers(s.turnStartX, column, "a hero's turn-start cell");
  io.numbers(s.turnStartY, row, "a hero's turn-start cell");
  io.numbers(s.mana, anyNumber, "the mana");
  io.numbers(s.xp, anyNumber, "the experience");
  io.numbers(s.level, anyNumber, "the levels");
  io.numbers(s.lastLevel, anyNumber, "the levels");
  io.numbers(s.hp, anyNumber, "the hit points");
  for (auto &worldRow : s.worldMap) {
    io.text(worldRow, TextKind::mapRow, "a row of the map");
  }
  io.looks(s.heroLook);
}

// A row of 48 tile codes the game knows; only the explored map has cells not explored yet.
bool isSoundMapRow(const std::string &text, bool unexploredAllowed) {
  // Two characters per cell, so a sound row is exactly mapRowLength characters long.
  if (text.size() != static_cast<std::size_t>(mapRowLength)) {
    return false;
  }
  for (std::size_t i = 0; i < text.size(); i += 2) {
    // Refuses a negative value, any value past tile::lastPictured, and tile::unexplored unless the
    // caller allows it.
    const int value = codeTextValue(text[i], text[i + 1]);
    if (value < 0 || value > tile::lastPictured ||
        (value == tile::unexplored && !unexploredAllowed)) {
      return false;
    }
  }
  return true;
}

bool isSoundArmy(const std::string &text) {
  if (text.size() != static_cast<std::size_t>(armyLength) || !isDigits(text)) {
    return false;
  }
  for (int slot = 0; slot < armySlots; ++slot) {
    // No slot may exceed unit::lastPictured.
    if (slotValue(text, slot) > unit::lastPictured) {
      return false;
    }
  }
  return true;
}

// What loading accepts, and saving therefore requires: each check gives what is wrong with a
// value, or nothing when it is sound.
std::optional<std::string> textFault(const std::string &stored, TextKind kind, const char *what) {
  // Checked on the stored form, so for names the limit counts Latin-1 bytes rather than UTF-8
  // bytes.
  if (stored.size() > records::maxTextLength) {
    return std::string(what) + " is longer than " + std::to_string(records::maxTextLength) +
           " characters";
  }
  bool sound = true;
  switch (kind) {
  case TextKind::mapRow:
  case TextKind::exploredMapRow:
    sound = isSoundMapRow(stored, kind == TextKind::exploredMapRow);
    break;
  case TextKind::buildings:
    sound = stored.size() == 6 && isDigits(stored);
    break;
  case TextKind::army:
    sound = isSoundArmy(stored);
    break;
  case TextKind::name:
    // A name is sound at any content within the length limit.
    break;
  }
  if (!sound) {
    return std::string(what) + " is damaged";
  }
  return std::nullopt;
}

std::optional<std::string> numberFault(int value, NumberRange range, const char *what) {
  if (value < range.low || value > range.high) {
    return std::string(what) + " is out of range (" + std::to_string(value) + ")";
  }
  return std::nullopt;
}

std::optional<std::string> orderFault(int value) {
  // Orders 0 to 7 and noOrder are the only values accepted.
  if ((value < 0 || value > 7) && value != noOrder) {
    return "a base's order is unknown (" + std::to_string(value) + ")";
  }
  return std::nullopt;
}

std::optional<std::string> lookFault(int value) {
  if (value < look.low || value > look.high) {
    return "a hero's picture is unknown (" + std::to_string(value) + ")";
  }
  return std::nullopt;
}

class Encoder {
public:
  records::Bytes bytes;
  std::string error;

  void text(const std::string &value, TextKind kind, const char *what) {
    // Names are converted before the checks so that the length test sees the bytes that will be
    // written.
    const std::string stored = kind == TextKind::name ? records::utf8ToLatin1(value) : value;
    refuse(textFault(stored, kind, what));
    // Written even after a refusal, so the bytes stay complete; writeSaveFile drops them when
    // error is set.
    records::appendText(bytes, stored);
  }
  void number(std::int16_t value, NumberRange range, const char *what) {
    refuse(numberFault(value, range, what));
    records::appendNumber(bytes, value);
  }
  void numbers(const Seats16 &values, NumberRange range, const char *what) {
    for (const auto value : values) {
      number(value, range, what);
    }
  }
  void orders(const Seats16 &values) {
    for (const auto value : values) {
      refuse(orderFault(value));
      records::appendNumber(bytes, value);
    }
  }
  void looks(const Seats16 &values) {
    for (const auto value : values) {
      refuse(lookFault(value));
      records::appendTaggedNumber(bytes, value);
    }
  }

private:
  // the first fault found is told, and the file is not written
  void refuse(const std::optional<std::string> &fault) {
    if (fault && error.empty()) {
      error = "The game cannot be saved: " + *fault + ".";
    }
  }
};

// Brings the bytes of a saved game up to the game state record by record, as the encoder writes
// them but without its checks, and notes which records changed: a game's record keeps the saved
// game at every turn change this way, at a small part of the cost of a save.
class Updater {
public:
  // Both references must outlive the Updater; record_ starts at the first record, index 0.
  Updater(records::Bytes &saved, std::vector<SavedBytesChange> &changed)
      : saved_(saved), changed_(changed) {}

  void text(const std::string &value, TextKind kind, const char *) {
    // ASCII names are identical in Latin-1, so the common case skips the conversion and its
    // allocation.
    const bool plain = kind != TextKind::name ||
                       std::all_of(value.begin(), value.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const std::string latin1 = plain ? std::string() : records::utf8ToLatin1(value);
    const std::string_view stored = plain ? std::string_view(value) : std::string_view(latin1);
    // most records are as they were: their text is compared in place
    const std::size_t length = std::min(stored.size(), records::maxTextLength);
    // The old length is clamped so that a damaged length field cannot make the comparison read
    // past the record.
    const std::size_t before = std::min<std::size_t>(storedUnsigned16(), records::maxTextLength);
    // Equal length and equal text leave the record alone; filler bytes are not compared.
    if (before == length && std::memcmp(stored.data(), here() + 2, length) == 0) {
      ++record_;
      return;
    }
    scratch_.clear();
    records::appendText(scratch_, stored);
    // The reported range covers the longer of the old and new text: six letters replaced by two
    // gives 2 + 6 = 8 bytes. put reports it only if the whole record differs.
    put(2 + std::max(before, length));
  }
  void number(std::int16_t value, NumberRange, const char *) {
    // Read back as signed so that a negative value compares equal to its stored form.
    if (static_cast<std::int16_t>(storedUnsigned16()) == value) {
      ++record_; // most numbers are as they were, and the test stays in the walk
      return;
    }
    rewriteNumber(value);
  }
  void numbers(const Seats16 &values, NumberRange range, const char *what) {
    for (const auto value : values) {
      number(value, range, what);
    }
  }
  // Orders are compared and rewritten like any number; the Updater makes no range checks.
  void orders(const Seats16 &values) { numbers(values, anyNumber, nullptr); }
  void looks(const Seats16 &values) {
    for (const auto value : values) {
      // The record counts as unchanged only if the tag is in place and the value matches.
      // Otherwise the whole tagged record is rebuilt and 4 bytes are reported.
      if (storedUnsigned16() == records::integerTag &&
          static_cast<std::int16_t>(storedUnsigned16(2)) == value) {
        ++record_;
        continue;
      }
      scratch_.clear();
      records::appendTaggedNumber(scratch_, value);
      put(4);
    }
  }

private:
  // the number's two bytes differ; the rest of its record is padding. Kept out of line so that
  // the test before it is made in the walk itself, without a call.
  [[gnu::noinline]] void rewriteNumber(std::int16_t value) {
    const auto word = static_cast<std::uint16_t>(value);
    here()[0] = static_cast<std::uint8_t>(word & 0xFF);
    here()[1] = static_cast<std::uint8_t>(word >> 8);
    // Zeroing the filler makes the record equal to what appendNumber would write.
    std::memset(here() + 2, 0, records::recordSize - 2);
    // Each change is a byte offset and a length: record index 3 gives offset 384 and 2 bytes.
    changed_.push_back({record_ * records::recordSize, 2});
    ++record_;
  }
  // record_ counts from 0 here, unlike the 1-based numbers of records::record.
  std::uint8_t *here() { return saved_.data() + record_ * records::recordSize; }
  std::uint16_t storedUnsigned16(std::size_t offset = 0) {
    return static_cast<std::uint16_t>(here()[offset] | (here()[offset + 1] << 8));
  }
  // The record in scratch_ takes the place of the stored one; only its first `length` bytes can
  // differ from it.
  void put(std::size_t length) {
    // Only a record that really differs is copied and reported.
    if (std::memcmp(scratch_.data(), here(), records::recordSize) != 0) {
      std::memcpy(here(), scratch_.data(), records::recordSize);
      changed_.push_back({record_ * records::recordSize, length});
    }
    ++record_;
  }

  records::Bytes &saved_;
  std::vector<SavedBytesChange> &changed_;
  // Sized to one record; after each clear, appendText or appendTaggedNumber pads it back to
  // exactly one record before put compares it.
  records::Bytes scratch_ = records::Bytes(records::recordSize);
  std::size_t record_ = 0;
};

class Decoder {
public:
  Decoder(records::ByteView bytes, std::string fileName)
      : bytes_(bytes), fileName_(std::move(fileName)) {}

  std::string error;

  void text(std::string &value, TextKind kind, const char *what) {
    // readText gives nothing when the record is cut short or its length field exceeds 126.
    const auto stored = records::readText(next());
    if (!stored) {
      fail(std::string(what) + " is longer than its record");
      return;
    }
    if (const auto fault = textFault(*stored, kind, what)) {
      fail(*fault);
      return;
    }
    // On any fault the value keeps what the copy of the current state held.
    value = kind == TextKind::name ? records::latin1ToUtf8(*stored) : *stored;
  }
  void number(std::int16_t &value, NumberRange range, const char *what) {
    const auto stored = records::readSigned16(next(), 0);
    if (const auto fault = numberFault(stored, range, what)) {
      fail(*fault);
      return;
    }
    value = stored;
  }
  void numbers(Seats16 &values, NumberRange range, const char *what) {
    for (auto &value : values) {
      number(value, range, what);
    }
  }
  void orders(Seats16 &values) {
    for (auto &value : values) {
      const auto stored = records::readSigned16(next(), 0);
      if (const auto fault = orderFault(stored)) {
        fail(*fault);
        // After a fault the rest of this group is not read. Only the first fault's message is
        // kept, so records read later cannot change it.
        return;
      }
      value = stored;
    }
  }
  void looks(Seats16 &values) {
    for (auto &value : values) {
      const auto stored = next();
      // A record without the tag in its first two bytes is refused before its value is read.
      if (records::readUnsigned16(stored, 0) != records::integerTag) {
        fail("a hero's picture is damaged");
        return;
      }
      const auto lookValue = records::readSigned16(stored, 2);
      if (const auto fault = lookFault(lookValue)) {
        fail(*fault);
        return;
      }
      value = lookValue;
    }
  }

private:
  // Advances before reading, so fail names the record just read.
  records::ByteView next() { return records::record(bytes_, ++recordNumber_); }

  // Keeps only the first fault, with the file name and record number in front of it.
  void fail(const std::string &what) {
    if (error.empty()) {
      error = "The saved game \"" + fileName_ + "\" cannot be loaded: record " +
              std::to_string(recordNumber_) + ", " + what + ".";
    }
  }

  records::ByteView bytes_;
  std::string fileName_;
  std::size_t recordNumber_ = 0;
};

bool isControlCharacter(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Bytes 0 to 31 and 127.
  return byte < 0x20 || byte == 0x7F;
}

// A name that stays inside its folder: no path separator, not "." or "..", no control character.
bool isPlainFileName(const std::string &name) {
  return name.find_first_of("/\\") == std::string::npos && name != "." && name != ".." &&
         std::none_of(name.begin(), name.end(), isControlCharacter);
}

} // namespace

// The result carries the bytes even when error is set, so callers must test error first.
SaveEncodeResult encodeSaveFile(const GameState &state) {
  Encoder encoder;
  encoder.bytes.reserve(saveFileSize);
  walkSaveRecords(encoder, state);
  return {std::move(encoder.bytes), std::move(encoder.error)};
}

void updateSavedBytes(records::Bytes &saved, const GameState &state,
                      std::vector<SavedBytesChange> &changes) {
  changes.clear();
  // An image of the wrong size is replaced by zeros so that every record offset lies inside it.
  // The walk then rewrites each record whose zeros differ from the state.
  if (saved.size() != saveFileSize) {
    saved.assign(saveFileSize, 0);
  }
  Updater updater(saved, changes);
  walkSaveRecords(updater, state);
}

SaveDecodeResult decodeSaveFile(records::ByteView bytes, const GameState &current,
                                const std::string &fileName) {
  // Decoding starts from a copy of the current state, so any field the walk does not set keeps its
  // present value.
  SaveDecodeResult result{current, {}};
  const std::size_t count = records::recordCount(bytes);
  // Too few whole records are reported before any is read; bytes past the last record are never
  // looked at.
  if (count < saveRecordCount) {
    result.error = "The saved game \"" + fileName + "\" cannot be loaded: it holds " +
                   std::to_string(count) + " of the " + std::to_string(saveRecordCount) +
                   " records of a saved game.";
    return result;
  }
  Decoder decoder(bytes, fileName);
  walkSaveRecords(decoder, result.state);
  result.error = std::move(decoder.error);
  return result;
}

std::string checkSaveName(const std::string &name) {
  // Checks control characters first, then separators, then length, and reports the first rule
  // broken.
  const auto control = std::find_if(name.begin(), name.end(), isControlCharacter);
  if (control != name.end()) {
    // told by its code: the character itself would not show
    return "The name holds a control character (code " +
           std::to_string(static_cast<unsigned char>(*control)) +
           "); the game was not saved. Use a name without control characters.";
  }
  // the save writes NAME.ufs, which is never "." or "..": only a separator leads elsewhere
  if (name.find_first_of("/\\") != std::string::npos) {
    return "\"" + name + "\" is not a plain file name; the game was not saved. Use a name " +
           "without / or \\.";
  }
  // the longest file the save writes is its temporary one
  constexpr std::size_t longestFileName = 255;
  // Counted in bytes of the name as given: a name of n bytes needs n + 4 + temporaryExtraLength to
  // stay within 255.
  if ((name + ".ufs").size() + files::temporaryExtraLength > longestFileName) {
    return "The name is too long; the game was not saved.";
  }
  return {};
}

namespace {

std::filesystem::path savedGamePath(const std::filesystem::path &saveFolder,
                                    const std::string &name) {
  return saveFolder / (name + ".ufs");
}

} // namespace

bool fitsSavedGame(const std::string &name) {
  // Counts one byte per character as stored, so é counts once though UTF-8 spends two bytes on it.
  return records::utf8ToLatin1(name).size() <= longestSavedName;
}

bool savedGameExists(const std::filesystem::path &saveFolder, const std::string &name) {
  // A name that fails checkSaveName never forms a path, so it is never reported as existing.
  return checkSaveName(name).empty() && files::isFile(savedGamePath(saveFolder, name));
}

std::string writeSaveFile(const GameState &state, const std::filesystem::path &saveFolder,
                          const std::string &name) {
  if (auto refusal = checkSaveName(name); !refusal.empty()) {
    return refusal;
  }
  const auto encoded = encodeSaveFile(state);
  if (!encoded.error.empty()) {
    return encoded.error;
  }
  // what a killed save left behind goes at the next one
  files::sweepTemporaryFiles(saveFolder);
  return files::writeFileAtomically(savedGamePath(saveFolder, name), encoded.bytes);
}

std::string readSaveFile(GameState &state, const std::filesystem::path &saveFolder,
                         const std::string &fileName) {
  // This name already carries its extension, unlike the one checkSaveName sees, so . and .. must
  // be refused here as well as separators.
  if (!isPlainFileName(fileName)) {
    return "The saved game \"" + fileName + "\" cannot be loaded: it is not a plain file name.";
  }
  // Only the bytes a saved game fills are read.
  const auto file = files::readFilePrefix(saveFolder / fileName, saveFileSize);
  if (!file.error.empty()) {
    return "The saved game " + file.error;
  }
  auto decoded = decodeSaveFile(file.bytes, state, fileName);
  if (!decoded.error.empty()) {
    return decoded.error;
  }
  // The state is replaced only after a full decode, so any fault leaves the game as it was.
  state = std::move(decoded.state);
  return {};
}

} // namespace udderfall
