// Compiles a map's text source into the map file the game reads.
// Usage: map_compiler SOURCE.txt OUTPUT.ufm
#include "files/file_access.h"
#include "files/map_source.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char **argv) {
  if (argc != 3) {
    std::cerr << "usage: map_compiler SOURCE.txt OUTPUT.ufm\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << argv[1] << ": cannot be opened\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const auto parsed = udderfall::parseMapSource(text.str());
  if (!parsed.error.empty()) {
    std::cerr << argv[1] << ": " << parsed.error << "\n";
    return 1;
  }
  const auto error =
      udderfall::files::writeFileAtomically(argv[2], udderfall::encodeMapFile(parsed.codes));
  if (!error.empty()) {
    std::cerr << error << "\n";
    return 1;
  }
  return 0;
}
