// Compiles a map's text source into the map file the game reads, and refuses a map on which the
// computer player can be stranded (see `strandedWalks`), unless the map is meant for humans only.
// Usage: map_compiler [--human-only] SOURCE.txt OUTPUT.ufm
#include "files/file_access.h"
#include "files/map_source.h"
#include "map_check.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char **argv) {
  const bool humanOnly = argc == 4 && std::string(argv[1]) == "--human-only";
  if (argc != 3 && !humanOnly) {
    std::cerr << "usage: map_compiler [--human-only] SOURCE.txt OUTPUT.ufm\n";
    return 2;
  }
  const char *sourcePath = argv[argc - 2];
  const char *outputPath = argv[argc - 1];
  std::ifstream in(sourcePath);
  if (!in) {
    std::cerr << sourcePath << ": cannot be opened\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const auto parsed = udderfall::parseMapSource(text.str());
  if (!parsed.error.empty()) {
    std::cerr << sourcePath << ": " << parsed.error << "\n";
    return 1;
  }
  if (!humanOnly) {
    const auto stranded = udderfall::sim::strandedWalks(parsed.codes);
    constexpr std::size_t shown = 5;
    for (std::size_t i = 0; i < stranded.size() && i < shown; ++i) {
      std::cerr << sourcePath << ": " << udderfall::sim::describe(stranded[i]) << "\n";
    }
    if (!stranded.empty()) {
      std::cerr << sourcePath << ": " << stranded.size()
                << " cells strand the computer's dead heroes on their way home; a computer hero "
                   "walks home in a straight line (assets/README.md, \"Maps for the computer\"), "
                   "or compile with --human-only\n";
      return 1;
    }
  }
  const auto error =
      udderfall::files::writeFileAtomically(outputPath, udderfall::encodeMapFile(parsed.codes));
  if (!error.empty()) {
    std::cerr << error << "\n";
    return 1;
  }
  return 0;
}
