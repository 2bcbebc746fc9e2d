#pragma once

#include "records.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one thin place where the game touches the file system.
namespace udderfall::files {

// A file opened for reading, closed when it goes out of scope.
class OpenedFile {
public:
  OpenedFile() = default;
  explicit OpenedFile(int descriptor) : descriptor_(descriptor) {}
  ~OpenedFile();
  OpenedFile(OpenedFile &&other) noexcept : descriptor_(other.release()) {}
  OpenedFile &operator=(OpenedFile &&other) noexcept;

  bool isOpen() const { return descriptor_ >= 0; }
  int descriptor() const { return descriptor_; }
  // Hands the descriptor over to its new owner, which closes it.
  int release();

private:
  int descriptor_ = -1;
};

// Opens a regular file for reading. Nothing else is opened, so that a named pipe, a device or a
// folder put where a file belongs can never keep the game waiting: `error` then says what is
// there instead.
struct OpenResult {
  OpenedFile file;
  std::string error; // empty on success
};
OpenResult openRegularFile(const std::filesystem::path &path);

// The first maxBytes bytes of a regular file (a larger file is not read further), or an error
// message.
struct ReadResult {
  records::Bytes bytes;
  std::string error; // empty on success
};
ReadResult readFilePrefix(const std::filesystem::path &path, std::size_t maxBytes);

// Why something cannot be written in a folder, in the player's words, with the system's own
// words for the error number after them: "the disk is full (the folder "F": No space left on
// device)".
std::string writeFailureReason(int errorNumber, const std::filesystem::path &folder);

// Makes a folder and the folders above it. Returns why it cannot be made, empty on success.
std::string makeFolder(const std::filesystem::path &folder);

// Whether a write is on the disk before it is told done, or may be lost to a power cut.
enum class Durability { durable, cache };

// Writes the whole file through a new temporary file beside it, renamed into place, so a failed
// write or a crash leaves the old file or the new one, never a damaged one, and no stray
// temporary file after a failure (a killed program's is swept by sweepTemporaryFiles). A
// durable write is on the disk before the rename and the rename before the return, so a power
// loss cannot damage it either. The temporary file is created afresh, never through a link or a
// file already there. Creates the folder. Returns an error message that says why and where,
// empty on success.
[[nodiscard]] std::string writeFileAtomically(const std::filesystem::path &path,
                                              const records::Bytes &bytes,
                                              Durability durability = Durability::durable);

// The temporary file of NAME is ".NAME~" and six random letters or digits: hidden, and named as
// nothing a player would write.
constexpr std::string_view temporaryMark = "~";
constexpr std::size_t temporaryRandomLength = 6;
constexpr std::size_t temporaryExtraLength = 1 + temporaryMark.size() + temporaryRandomLength;

// How long a temporary file lies untouched before it is taken for one left by a killed program:
// far longer than any write takes, even on a slow disk or in another running game.
constexpr std::chrono::seconds temporaryFileAge{600};

// Removes the temporary files that a killed write left in a folder: only regular files named
// as the game names its own and untouched for at least `age`. Returns how many went.
int sweepTemporaryFiles(const std::filesystem::path &folder,
                        std::chrono::seconds age = temporaryFileAge);

// The names of the files in a folder that match a pattern "*.ext" (the extension in any case),
// in name order; none when the folder is missing or cannot be read.
std::vector<std::string> listFiles(const std::filesystem::path &folder, std::string_view pattern);

// A file listed from one of several folders: its name and the place of the folder it was found
// in among the folders listed.
struct FoundFile {
  std::string name;
  std::size_t folder = 0;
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
