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

// Writes the whole file through a new temporary file beside it, made durable and renamed into
// place, so a failed write, a crash or a power loss leaves the old file or the new one, never a
// damaged one, and no stray temporary file after a failure. The temporary file is created
// afresh, never through a link or a file already there. Creates the folder. Returns an error
// message, empty on success.
[[nodiscard]] std::string writeFileAtomically(const std::filesystem::path &path,
                                              const records::Bytes &bytes);

// The temporary file is named after the file, with a dot and random letters added.
constexpr std::size_t temporarySuffixLength = 8;

// The names of the files in a folder that match a pattern "*.ext" (the extension in any case),
// in name order; none when the folder is missing or cannot be read.
std::vector<std::string> listFiles(const std::filesystem::path &folder, std::string_view pattern);

// A file listed from one of several folders: its name and the folder it was found in.
struct FoundFile {
  std::string name;
  std::filesystem::path folder;
  bool operator==(const FoundFile &) const = default;
};

// The files that match a pattern "*.ext" in several folders, in name order. A name found in an
// earlier folder hides the same name in a later one; a missing folder adds nothing.
std::vector<FoundFile> listFilesAcross(const std::vector<std::filesystem::path> &folders,
                                       std::string_view pattern);

// The first of the folders that holds a regular file of that name, as a path to the file.
std::optional<std::filesystem::path> findFile(const std::vector<std::filesystem::path> &folders,
                                              const std::string &name);

// Whether a regular file is at the path.
bool isFile(const std::filesystem::path &path);

// A file name as the player sees it.
std::string displayName(const std::filesystem::path &path);

} // namespace udderfall::files
