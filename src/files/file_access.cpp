#include "file_access.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

namespace udderfall::files {

namespace {

// A file descriptor closed when it goes out of scope.
class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;

  int get() const { return fd_; }
  bool isOpen() const { return fd_ >= 0; }
  // Closes now, telling whether the data went out without an error.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

private:
  int fd_;
};

bool writeAll(int fd, const records::Bytes &bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (step < 0 && errno == EINTR) {
      continue;
    }
    if (step <= 0) {
      return false;
    }
    written += static_cast<std::size_t>(step);
  }
  return true;
}

std::string randomLetters(std::size_t count) {
  static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  // one source per thread: games played at once on several threads each write their files
  thread_local std::mt19937 source{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += letters[pick(source)];
  }
  return text;
}

// Creates a new temporary file beside `name` in the folder, never opening one that exists or a
// link planted there. Returns its descriptor and sets `temporary` to its name.
Descriptor createTemporary(int folder, const std::string &name, std::string &temporary) {
  constexpr int attempts = 16;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    temporary = name + "." + randomLetters(temporarySuffixLength - 1);
    const int fd = ::openat(folder, temporary.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) {
      return Descriptor(fd);
    }
  }
  return Descriptor(-1);
}

} // namespace

std::string displayName(const std::filesystem::path &path) {
  return path.filename().string();
}

ReadResult readFilePrefix(const std::filesystem::path &path, std::size_t maxBytes) {
  ReadResult result;
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    result.error = "\"" + displayName(path) + "\" is a folder, not a file.";
    return result;
  }
  // plain C files: the streams' locale machinery would cost the game's start-up a third of a
  // megabyte of memory
  std::FILE *in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    result.error = "\"" + displayName(path) + "\" cannot be opened.";
    return result;
  }
  result.bytes.resize(maxBytes);
  const std::size_t got = std::fread(result.bytes.data(), 1, maxBytes, in);
  const bool failed = std::ferror(in) != 0;
  std::fclose(in);
  if (failed) {
    result.bytes.clear();
    result.error = "\"" + displayName(path) + "\" cannot be read.";
    return result;
  }
  result.bytes.resize(got);
  return result;
}

std::string writeFileAtomically(const std::filesystem::path &path, const records::Bytes &bytes) {
  std::error_code error;
  const std::filesystem::path folderPath =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  std::filesystem::create_directories(folderPath, error);
  if (error) {
    return "The folder \"" + folderPath.filename().string() +
           "\" cannot be created: " + error.message() + ".";
  }
  const std::string cannotWrite = "\"" + displayName(path) + "\" cannot be written.";
  const Descriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.isOpen()) {
    return cannotWrite;
  }
  const std::string name = displayName(path);
  std::string temporary;
  Descriptor file = createTemporary(folder.get(), name, temporary);
  if (!file.isOpen()) {
    return cannotWrite;
  }
  // the data is on the disk before the file takes the old one's place, and the new name is on
  // the disk before the save is told done: a crash leaves the old file or the new one
  const bool written = writeAll(file.get(), bytes) && ::fsync(file.get()) == 0 && file.close();
  if (!written || ::renameat(folder.get(), temporary.c_str(), folder.get(), name.c_str()) != 0) {
    ::unlinkat(folder.get(), temporary.c_str(), 0);
    return cannotWrite;
  }
  if (::fsync(folder.get()) != 0) {
    return cannotWrite;
  }
  return {};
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
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::error_code notAFile;
    std::string name = entry->path().filename().string();
    if (entry->is_regular_file(notAFile) && endsWithIgnoringCase(name, suffix)) {
      names.push_back(std::move(name));
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<FoundFile> listFilesAcross(const std::vector<std::filesystem::path> &folders,
                                       std::string_view pattern) {
  std::vector<FoundFile> found;
  for (const std::filesystem::path &folder : folders) {
    for (std::string &name : listFiles(folder, pattern)) {
      const bool hidden = std::any_of(found.begin(), found.end(),
                                      [&name](const FoundFile &file) { return file.name == name; });
      if (!hidden) {
        found.push_back({std::move(name), folder});
      }
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const FoundFile &a, const FoundFile &b) { return a.name < b.name; });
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
