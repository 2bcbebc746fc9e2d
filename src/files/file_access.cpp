#include "file_access.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

namespace udderfall::files {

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

std::filesystem::path temporaryPath(const std::filesystem::path &path) {
  std::filesystem::path temporary = path;
  temporary += ".writing";
  return temporary;
}

std::string writeFileAtomically(const std::filesystem::path &path, const records::Bytes &bytes) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (error) {
    return "The folder \"" + path.parent_path().filename().string() +
           "\" cannot be created: " + error.message() + ".";
  }
  const std::filesystem::path temporary = temporaryPath(path);
  std::FILE *out = std::fopen(temporary.c_str(), "wb");
  bool written = false;
  if (out != nullptr) {
    written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // closing writes out what is buffered: a full disk may only show here
    written = std::fclose(out) == 0 && written;
  }
  if (!written) {
    std::filesystem::remove(temporary, error);
    return "\"" + displayName(path) + "\" cannot be written.";
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return "\"" + displayName(path) + "\" cannot be written.";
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

} // namespace udderfall::files
