/*
 * Reads and writes the fixed 128-byte records that map and save files share. On a record or field
 * that runs past the data, readers return an empty view, zero or nothing, so callers test one
 * result instead of bounds. Writers always append exactly one zero-padded record. The two text
 * converters move names between the game's UTF-8 and the one-byte-a-character form stored in
 * records.
 */
#include "records.h"

namespace udderfall::records {

ByteView record(ByteView data, std::size_t number) {
  const std::size_t start = (number - 1) * recordSize;
  // There is no record 0. The end test needs the whole record inside the data, so a partial record
  // at the end is never returned.
  if (number == 0 || start + recordSize > data.size()) {
    return {};
  }
  return data.subspan(start, recordSize);
}

std::size_t recordCount(ByteView data) {
  // Counts whole records only: 300 bytes hold 2 records.
  return data.size() / recordSize;
}

std::uint16_t readUnsigned16(ByteView record, std::size_t offset) {
  if (offset + 2 > record.size()) {
    return 0;
  }
  // Little-endian: bytes 0x34 0x12 give 0x1234.
  return static_cast<std::uint16_t>(record[offset] | (record[offset + 1] << 8));
}

std::int16_t readSigned16(ByteView record, std::size_t offset) {
  return static_cast<std::int16_t>(readUnsigned16(record, offset));
}

std::optional<std::string> readText(ByteView record) {
  if (record.size() < recordSize) {
    return std::nullopt;
  }
  // The first two bytes hold the length and the text follows; the rest of the record is filler.
  const std::size_t length = readUnsigned16(record, 0);
  if (length > maxTextLength) {
    return std::nullopt;
  }
  return std::string(record.begin() + 2, record.begin() + 2 + static_cast<std::ptrdiff_t>(length));
}

namespace {

void appendUnsigned16(Bytes &out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void padRecord(Bytes &out, std::size_t recordStart) {
  out.resize(recordStart + recordSize, 0);
}

} // namespace

void appendText(Bytes &out, std::string_view text) {
  const std::size_t start = out.size();
  // Longer texts are cut to the 126 bytes a record holds after its length field.
  const std::size_t length = text.size() < maxTextLength ? text.size() : maxTextLength;
  appendUnsigned16(out, static_cast<std::uint16_t>(length));
  out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
  // Zero-fills the record up to 128 bytes past where it began.
  padRecord(out, start);
}

void appendNumber(Bytes &out, std::int16_t value) {
  const std::size_t start = out.size();
  appendUnsigned16(out, static_cast<std::uint16_t>(value));
  padRecord(out, start);
}

void appendTaggedNumber(Bytes &out, std::int16_t value) {
  const std::size_t start = out.size();
  // A tagged record holds the tag in bytes 0-1 and the value in bytes 2-3.
  appendUnsigned16(out, integerTag);
  appendUnsigned16(out, static_cast<std::uint16_t>(value));
  padRecord(out, start);
}

std::string utf8ToLatin1(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 1;
    char32_t point = lead;
    // The lead byte sets the sequence length and supplies its top bits: 110xxxxx starts two bytes,
    // 1110xxxx three, 11110xxx four.
    if (lead >= 0xF0) {
      length = 4;
      point = lead & 0x07U;
    } else if (lead >= 0xE0) {
      length = 3;
      point = lead & 0x0FU;
    } else if (lead >= 0xC0) {
      length = 2;
      point = lead & 0x1FU;
    } else if (lead >= 0x80) {
      point = U'?'; // a stray continuation byte
    }
    for (std::size_t k = 1; k < length; ++k) {
      // Each continuation byte must match 10xxxxxx. On a short or broken sequence, one ? stands
      // for what was read and decoding restarts at the offending byte.
      if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
        length = k;
        point = U'?';
        break;
      }
      point = (point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3FU);
    }
    // Only code points up to 0xFF fit in Latin-1. é (C3 A9) gives 0xE9, while a three-byte
    // character such as € becomes ?.
    out.push_back(point <= 0xFF ? static_cast<char>(point) : '?');
    i += length;
  }
  return out;
}

std::string latin1ToUtf8(std::string_view latin1) {
  std::string out;
  for (const char c : latin1) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out.push_back(c);
    } else {
      // Latin-1 byte 0xE9 becomes C3 A9: its top two bits go into the lead byte and its low six
      // into the continuation byte.
      out.push_back(static_cast<char>(0xC0 | (byte >> 6)));
      out.push_back(static_cast<char>(0x80 | (byte & 0x3F)));
    }
  }
  return out;
}

} // namespace udderfall::records
