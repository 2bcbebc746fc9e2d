#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Files of fixed 128-byte records, numbered from 1, little-endian numbers, one byte a character.
namespace udderfall::records {

constexpr std::size_t recordSize = 128;
constexpr std::size_t maxTextLength = recordSize - 2;

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// The bytes of record n (from 1); empty when the data ends before the whole record.
ByteView record(ByteView data, std::size_t number);
std::size_t recordCount(ByteView data);

std::uint16_t readUnsigned16(ByteView record, std::size_t offset);
std::int16_t readSigned16(ByteView record, std::size_t offset);

// A text record's text, or nothing when its length runs past the record.
std::optional<std::string> readText(ByteView record);

// Writers append one whole record, filler zeros included.
void appendText(Bytes &out, std::string_view text);
void appendNumber(Bytes &out, std::int16_t value);
// the tag before a tagged number's value
constexpr std::uint16_t integerTag = 2;
void appendTaggedNumber(Bytes &out, std::int16_t value);

// Names typed by the players are stored one byte a character, in ISO 8859-1 (Latin-1). A
// character outside it is stored as "?".
std::string utf8ToLatin1(std::string_view utf8);
std::string latin1ToUtf8(std::string_view latin1);

} // namespace udderfall::records
