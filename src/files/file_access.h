#pragma once

#include "records.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one thin place where the game touches the file system.
namespace udderfall::files {

// The first maxBytes bytes of a file (a larger file is not read further), or an error message.
struct ReadResult {
  records::Bytes bytes;
  std::string error; // empty on success
};
ReadResult readFilePrefix(const std::filesystem::path &path, std::size_t maxBytes);

// Writes the whole file through a temporary file beside it and an atomic rename, so a failed
// write never leaves a half-written file nor harms the one that was there. Creates the folder.
// Returns an error message, empty on success.
std::string writeFileAtomically(const std::filesystem::path &path, const records::Bytes &bytes);

// The temporary file a write goes through before it takes the file's place.
std::filesystem::path temporaryPath(const std::filesystem::path &path);

// The names of the files in a folder that match a pattern "*.ext" (the extension in any case),
// in name order; none when the folder is missing or cannot be read.
std::vector<std::string> listFiles(const std::filesystem::path &folder, std::string_view pattern);

// A file name as the player sees it.
std::string displayName(const std::filesystem::path &path);

} // namespace udderfall::files
