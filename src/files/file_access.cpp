#include "file_access.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <system_error>
#include <utility>

namespace udderfall::files {

namespace fs = std::filesystem;

OpenedFile::~OpenedFile() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
  }
}

OpenedFile &OpenedFile::operator=(OpenedFile &&other) noexcept {
  if (this != &other) {
    OpenedFile gone(release());
    descriptor_ = other.release();
  }
  return *this;
}

int OpenedFile::release() {
  return std::exchange(descriptor_, -1);
}

namespace {

bool writeAll(int fd, const records::Bytes &bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (step < 0 && errno == EINTR) {
      continue;
    }
    if (step <= 0) {
      // a write that took nothing without an error is a full disk
      if (step == 0) {
        errno = ENOSPC;
      }
      return false;
    }
    written += static_cast<std::size_t>(step);
  }
  return true;
}

constexpr std::string_view temporaryLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string randomLetters(std::size_t count) {
  // one source per thread: games played at once on several threads each write their files
  thread_local std::mt19937 source{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, temporaryLetters.size() - 1);
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += temporaryLetters[pick(source)];
  }
  return text;
}

// Whether a name is one that createTemporary gives.
bool isTemporaryName(std::string_view name) {
  const std::size_t mark = name.rfind(temporaryMark);
  return name.size() > temporaryExtraLength && name.front() == '.' && mark != std::string::npos &&
         mark + temporaryMark.size() + temporaryRandomLength == name.size() &&
         name.find_first_not_of(temporaryLetters, mark + temporaryMark.size()) ==
             std::string_view::npos;
}

// Creates a new temporary file beside `name` in the folder, never opening one that exists or a
// link planted there. Returns its descriptor and sets `temporary` to its name.
OpenedFile createTemporary(int folder, const std::string &name, std::string &temporary) {
  constexpr int attempts = 16;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    temporary = "." + name + std::string(temporaryMark) + randomLetters(temporaryRandomLength);
    const int fd = ::openat(folder, temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      return OpenedFile(fd);
    }
  }
  return OpenedFile(-1);
}

std::string quoted(const fs::path &path) {
  return "\"" + path.string() + "\"";
}

// What stands at a path in the player's words: "a named pipe", "a folder".
std::string whatIsThere(mode_t mode) {
  if (S_ISDIR(mode)) {
    return "a folder";
  }
  if (S_ISFIFO(mode)) {
    return "a named pipe";
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return "a device";
  }
  if (S_ISSOCK(mode)) {
    return "a socket";
  }
  if (S_ISREG(mode)) {
    return "a file";
  }
  return "something other than a file";
}

// The nearest folder above a path, or the path itself, that is there.
fs::path nearestExisting(fs::path path) {
  std::error_code error;
  while (path.has_relative_path() && !fs::exists(fs::symlink_status(path, error))) {
    path = path.parent_path();
  }
  return path.empty() ? fs::path(".") : path;
}

} // namespace

std::string displayName(const std::filesystem::path &path) {
  return path.filename().string();
}

std::string writeFailureReason(int errorNumber, const std::filesystem::path &folder) {
  const std::string system = std::strerror(errorNumber);
  switch (errorNumber) {
  case ENOSPC:
  case EDQUOT:
    return "the disk is full (the folder " + quoted(folder) + ": " + system + ")";
  case EACCES:
  case EPERM:
    return "the folder " + quoted(folder) + " cannot be written to (" + system + ")";
  case EROFS:
    return "the folder " + quoted(folder) + " is on a disk that cannot be written to (" + system +
           ")";
  case ENOENT:
    return "the folder " + quoted(folder) + " is not there (" + system + ")";
  case ENOTDIR:
    return "a part of " + quoted(folder) + " is not a folder (" + system + ")";
  case EISDIR:
  case ENOTEMPTY:
  case EEXIST:
    return "a folder of the same name stands in its place in " + quoted(folder) + " (" + system +
           ")";
  case EIO:
    return "the disk failed (the folder " + quoted(folder) + ": " + system + ")";
  default:
    return "the folder " + quoted(folder) + " refused it (" + system + ")";
  }
}

std::string makeFolder(const std::filesystem::path &folder) {
  std::error_code error;
  const fs::file_status there = fs::symlink_status(folder, error);
  if (fs::is_symlink(there) && !fs::exists(fs::status(folder, error))) {
    return quoted(folder) + " is a link to " + quoted(fs::read_symlink(folder, error)) +
           ", which is not there";
  }
  if (fs::create_directories(folder, error); !error) {
    return {};
  }
  // the folder that stands in the way is the nearest one there
  const fs::path blocking = nearestExisting(folder);
  struct stat status {};
  if (::stat(blocking.c_str(), &status) == 0 && !S_ISDIR(status.st_mode)) {
    return quoted(blocking) + " is " + whatIsThere(status.st_mode) + ", not a folder";
  }
  return writeFailureReason(error.value(), blocking);
}

OpenResult openRegularFile(const std::filesystem::path &path) {
  OpenResult result;
  // without blocking: opening a named pipe would wait for a writer for ever
  result.file = OpenedFile(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  const std::string name = "\"" + displayName(path) + "\"";
  if (!result.file.isOpen()) {
    result.error = errno == ENOENT ? name + " cannot be opened."
                                   : name + " cannot be opened (" + std::strerror(errno) + ").";
    return result;
  }
  struct stat status {};
  if (::fstat(result.file.descriptor(), &status) != 0) {
    result.error = name + " cannot be opened (" + std::strerror(errno) + ").";
  } else if (!S_ISREG(status.st_mode)) {
    result.error = name + " is " + whatIsThere(status.st_mode) + ", not a file.";
  }
  if (!result.error.empty()) {
    result.file = OpenedFile();
  }
  return result;
}

ReadResult readFilePrefix(const std::filesystem::path &path, std::size_t maxBytes) {
  ReadResult result;
  OpenResult opened = openRegularFile(path);
  if (!opened.error.empty()) {
    result.error = std::move(opened.error);
    return result;
  }
  result.bytes.resize(maxBytes);
  std::size_t got = 0;
  while (got < maxBytes) {
    const ssize_t step =
        ::read(opened.file.descriptor(), result.bytes.data() + got, maxBytes - got);
    if (step < 0 && errno == EINTR) {
      continue;
    }
    if (step < 0) {
      result.bytes.clear();
      result.error = "\"" + displayName(path) + "\" cannot be read (" + std::strerror(errno) + ").";
      return result;
    }
    if (step == 0) {
      break;
    }
    got += static_cast<std::size_t>(step);
  }
  result.bytes.resize(got);
  return result;
}

std::string writeFileAtomically(const std::filesystem::path &path, const records::Bytes &bytes,
                                Durability durability) {
  const fs::path folderPath = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string name = displayName(path);
  const std::string cannotWrite = "\"" + name + "\" cannot be written: ";
  if (std::string refusal = makeFolder(folderPath); !refusal.empty()) {
    return cannotWrite + refusal + ".";
  }
  const auto refused = [&cannotWrite, &folderPath](int errorNumber) {
    return cannotWrite + writeFailureReason(errorNumber, folderPath) + ".";
  };
  const OpenedFile folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.isOpen()) {
    return refused(errno);
  }
  std::string temporary;
  OpenedFile file = createTemporary(folder.descriptor(), name, temporary);
  if (!file.isOpen()) {
    return refused(errno);
  }
  // a durable write's data is on the disk before the file takes the old one's place, and the
  // new name is on the disk before the save is told done: a crash leaves the old file or the
  // new one
  const bool durable = durability == Durability::durable;
  bool written =
      writeAll(file.descriptor(), bytes) && (!durable || ::fsync(file.descriptor()) == 0);
  written = ::close(file.release()) == 0 && written;
  if (!written ||
      ::renameat(folder.descriptor(), temporary.c_str(), folder.descriptor(), name.c_str()) != 0) {
    const int failure = errno;
    ::unlinkat(folder.descriptor(), temporary.c_str(), 0);
    return refused(failure);
  }
  if (durable && ::fsync(folder.descriptor()) != 0) {
    return refused(errno);
  }
  return {};
}

int sweepTemporaryFiles(const std::filesystem::path &folder, std::chrono::seconds age) {
  const OpenedFile opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!opened.isOpen()) {
    return 0;
  }
  const auto now = fs::file_time_type::clock::now();
  int swept = 0;
  std::error_code error;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    std::error_code unknown;
    // never through a link: only the game's own files, made where they lie
    if (!isTemporaryName(name) || !entry->is_regular_file(unknown) || entry->is_symlink(unknown) ||
        now - entry->last_write_time(unknown) < age || unknown) {
      continue;
    }
    if (::unlinkat(opened.descriptor(), name.c_str(), 0) == 0) {
      ++swept;
    }
  }
  return swept;
}

namespace {

bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                    [](char a, char b) {
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

} // namespace

bool isFile(const std::filesystem::path &path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::vector<std::string> listFiles(const std::filesystem::path &folder, std::string_view pattern) {
  const std::string_view suffix = pattern.substr(std::min<std::size_t>(1, pattern.size()));
  std::vector<std::string> names;
  // read as the system lists it, the kind of each entry coming with its name: a folder of ten
  // thousand saved games lists in a few milliseconds
  const std::unique_ptr<DIR, int (*)(DIR *)> listing(opendir(folder.c_str()), closedir);
  if (!listing) {
    return names;
  }
  while (const dirent *entry = readdir(listing.get())) {
    const std::string_view name = entry->d_name;
    if (!endsWithIgnoringCase(name, suffix)) {
      continue;
    }
    // a link, or a file system that does not tell the kind, is looked at
    const bool regular =
        entry->d_type == DT_REG || ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) &&
                                    isFile(folder / std::string(name)));
    if (regular) {
      names.emplace_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<FoundFile> listFilesAcross(const std::vector<std::filesystem::path> &folders,
                                       std::string_view pattern) {
  std::vector<FoundFile> found;
  for (std::size_t folder = 0; folder < folders.size(); ++folder) {
    std::vector<FoundFile> listed;
    for (std::string &name : listFiles(folders[folder], pattern)) {
      listed.push_back({std::move(name), folder});
    }
    // both in name order: merged in one pass, a name already found keeping its earlier folder
    std::vector<FoundFile> merged;
    merged.reserve(found.size() + listed.size());
    std::set_union(std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()),
                   std::make_move_iterator(listed.begin()), std::make_move_iterator(listed.end()),
                   std::back_inserter(merged),
                   [](const FoundFile &a, const FoundFile &b) { return a.name < b.name; });
    found = std::move(merged);
  }
  return found;
}

std::optional<std::filesystem::path> findFile(const std::vector<std::filesystem::path> &folders,
                                              const std::string &name) {
  for (const std::filesystem::path &folder : folders) {
    if (isFile(folder / name)) {
      return folder / name;
    }
  }
  return std::nullopt;
}

} // namespace udderfall::files
