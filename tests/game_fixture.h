#pragma once

#include "files/file_access.h"
#include "files/map_file.h"
#include "game/game.h"
#include "menus/start_menu.h"
#include "state/codes.h"

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace udderfall {

// A control as a failing test shows it.
inline void PrintTo(const Control &c, std::ostream *out) {
  *out << (c.visible ? "shown" : "hidden") << (c.enabled ? "" : ", disabled") << ", \"" << c.caption
       << "\", picture " << static_cast<int>(c.picture.table) << "/" << c.picture.index << " at ("
       << c.x << ", " << c.y << "), z " << c.z;
}

} // namespace udderfall

namespace udderfall::testing {

// Records what the rules ask of the outside world.
class FakePlatform : public Platform {
public:
  bool askYesNo(const std::string &question) override {
    questions.push_back(question);
    return answer;
  }
  void showMessageBox(const std::string &text) override { messageBoxes.push_back(text); }
  void showHint(const std::string &text) override { hints.push_back(text); }
  void endProgram() override { ended = true; }
  std::string openGameWindow() override {
    ++opened;
    return openError;
  }
  void reopenGameWindow() override { ++reopened; }
  double random() override {
    // a rule drawing without end would hang its test: it fails instead
    if (++draws > 1'000'000) {
      throw std::runtime_error("the random source was drawn a million times");
    }
    if (randoms.empty()) {
      return afterRandoms;
    }
    const double next = randoms.front();
    randoms.erase(randoms.begin());
    return next;
  }

  bool answer = true;
  std::vector<std::string> questions;
  std::vector<std::string> messageBoxes;
  std::vector<std::string> hints;
  bool ended = false;
  int opened = 0;
  std::string openError; // what opening the game window answers
  int reopened = 0;
  std::vector<double> randoms; // drawn first, in order
  double afterRandoms = 0.5;   // then this, for ever
  long draws = 0;
};

// A map of grass written in the test: the starts of seats 0 to 3 at the given cells.
class TestMap {
public:
  TestMap() {
    codes_.fill("00");
    starts_ = {{{10, 6}, {40, 6}, {10, 20}, {40, 20}}};
  }
  TestMap &start(int seat, int x, int y) {
    starts_[static_cast<std::size_t>(seat)] = {x, y};
    return *this;
  }
  TestMap &set(int x, int y, const std::string &code) {
    codes_[static_cast<std::size_t>(y * mapColumns + x)] = code;
    return *this;
  }
  std::array<std::string, mapRecordCount> codes() const {
    auto all = codes_;
    for (int seat = 0; seat < seatCount; ++seat) {
      const auto [x, y] = starts_[static_cast<std::size_t>(seat)];
      all[static_cast<std::size_t>(y * mapColumns + x)] = std::to_string(18 + seat);
    }
    return all;
  }

private:
  std::array<std::string, mapRecordCount> codes_;
  std::array<std::pair<int, int>, seatCount> starts_;
};

// Writes the map as a map file at `path`, its folder made where it is missing; returns the
// message of a failed write.
inline std::string writeTestMap(const std::filesystem::path &path, const TestMap &map = TestMap()) {
  return files::writeFileAtomically(path, encodeMapFile(map.codes()));
}

// A game window on a new game, with its own folder for maps and saves and a virtual clock.
class GameFixture {
public:
  GameFixture()
      : folder_(makeFolder()),
        game(state, platform, {folder_ / "save", {folder_ / "maps"}, folder_ / "manual.html"}) {
    // the setup's first seats; a test may change them before it starts the game
    setUpNewGame(state, WindowModel(startMenuLayout()), "");
  }
  ~GameFixture() { std::filesystem::remove_all(folder_); }
  GameFixture(const GameFixture &) = delete;
  GameFixture &operator=(const GameFixture &) = delete;

  // Starts a new game on the map; returns startGame's message.
  std::string start(const TestMap &map = TestMap()) {
    const auto path = folder_ / "test.ufm";
    if (std::string error = writeTestMap(path, map); !error.empty()) {
      return error;
    }
    state.saveName = "new";
    state.mapPath = path.string();
    return game.startGame();
  }

  std::filesystem::path saveFolder() const { return folder_ / "save"; }

  // Lets the given milliseconds of play pass on the virtual clock.
  void wait(std::int64_t milliseconds) { game.advanceClock(game.now() + milliseconds); }
  bool running(TimerId timer) const { return game.window().clock.isRunning(timer); }

  // Writes a code into the true map and the explored map, and redraws the view.
  void put(int x, int y, const std::string &code) {
    setCell(state.worldMap, x, y, code);
    setCell(state.shownMap, x, y, code);
    game.rules().view.drawView();
  }
  // The view cell that shows map cell (x, y).
  int viewCell(int x, int y) const { return (y - state.viewY) * 16 + (x - state.viewX); }

  const Control &control(int id) const { return game.window()[id]; }
  // Every control as it is now, to compare with later.
  std::vector<Control> controls() const {
    std::vector<Control> all;
    for (int id = 0; id < game.window().size(); ++id) {
      all.push_back(control(id));
    }
    return all;
  }
  const std::string &caption(int id) const { return control(id).caption; }
  bool visible(int id) const { return control(id).visible; }

  // Moves the current hero (and its turn-start, previous and destination cells) to (x, y).
  void placeHero(int seat, int x, int y) {
    const auto sx = static_cast<std::int16_t>(x);
    const auto sy = static_cast<std::int16_t>(y);
    state.heroX[seat] = state.turnStartX[seat] = state.prevX[seat] = state.destX[seat] = sx;
    state.heroY[seat] = state.turnStartY[seat] = state.prevY[seat] = state.destY[seat] = sy;
  }

private:
  static std::filesystem::path makeFolder() {
    static int counter = 0;
    auto path = std::filesystem::temp_directory_path() /
                ("udderfall-game-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(path);
    return path;
  }

  std::filesystem::path folder_;

public:
  GameState state;
  FakePlatform platform;
  Game game;
};

struct Cell {
  int x;
  int y;
  bool operator==(const Cell &) const = default;
  friend std::ostream &operator<<(std::ostream &out, const Cell &cell) {
    return out << "(" << cell.x << ", " << cell.y << ")";
  }
};

inline Cell heroAt(const GameFixture &f, int seat) {
  return {f.state.heroX[seat], f.state.heroY[seat]};
}
inline Cell destOf(const GameFixture &f, int seat) {
  return {f.state.destX[seat], f.state.destY[seat]};
}

inline bool inView(const GameFixture &f, int x, int y) {
  return x >= f.state.viewX && x < f.state.viewX + viewColumns && y >= f.state.viewY &&
         y < f.state.viewY + viewRows;
}

// Sends the current hero off the way the computer player does: a destination and the timer.
inline void head(GameFixture &f, int x, int y) {
  const int seat = f.state.curPlayer;
  f.state.destX[seat] = static_cast<std::int16_t>(x);
  f.state.destY[seat] = static_cast<std::int16_t>(y);
  f.game.window().clock.start(TimerId::moveTimer);
}

inline const PictureRef deadPicture{PictureTable::heroP, lookDead};

} // namespace udderfall::testing
