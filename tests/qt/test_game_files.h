#pragma once

#include "game_fixture.h"

#include <QTemporaryDir>

#include <filesystem>
#include <string>

namespace udderfall::testing {

// A folder of the test's own holding a small map written by the test, and the saves, maps and
// manual folders a game window is given there.
class TestGameFiles {
public:
  explicit TestGameFiles(const TestMap &map = TestMap()) {
    if (const std::string error = writeTestMap(mapPath(), map); !error.empty()) {
      qFatal("%s", error.c_str());
    }
  }

  // A new game on the map, four human seats with the names the setup offers first.
  void setUpNewGame(GameState &state) const {
    state = GameState();
    udderfall::setUpNewGame(state, WindowModel(startMenuLayout()), mapPath().string());
  }

  std::filesystem::path path() const { return folder_.path().toStdString(); }
  std::filesystem::path mapPath() const { return path() / "test.ufm"; }
  Folders folders() const { return {path() / "save", {path() / "maps"}, path() / "manual.html"}; }

private:
  QTemporaryDir folder_;
};

} // namespace udderfall::testing
