// Writes the map painted with the editor's tools (sample_map.h) as OUTPUT.ufm and OUTPUT.txt, for
// the computer's soak on it.
// Usage: write_sample_map FOLDER NAME
#include "sample_map.h"

#include <iostream>

int main(int argc, char **argv) {
  if (argc != 3) {
    std::cerr << "usage: write_sample_map FOLDER NAME\n";
    return 2;
  }
  const std::string error = udderfall::editor::saveMap(udderfall::editor::paintSampleMap(),
                                                       "Painted Meadow", argv[1], argv[2]);
  if (!error.empty()) {
    std::cerr << error << "\n";
    return 1;
  }
  return 0;
}
