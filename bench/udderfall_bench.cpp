// How long the rules and the game window take for a click and its redraw, on a new game on a
// map built here. Runs without a display.
#include "files/file_access.h"
#include "files/map_file.h"
#include "menus/start_menu.h"
#include "qt/game_view.h"
#include "qt/game_window.h"
#include "qt/picture_renderer.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <stdexcept>

using namespace udderfall;

namespace {

class QuietPlatform : public Platform {
public:
  bool askYesNo(const std::string &) override { return true; }
  void showMessageBox(const std::string &) override {}
  void endProgram() override {}
  std::string openGameWindow() override { return {}; }
  void reopenGameWindow() override {}
  double random() override { return 0.5; }
};

// Grass, forest, mountains, cows, stones, flowers and water in stripes, so that every scroll
// changes most view cells; the four starts apart from each other.
std::array<std::string, mapRecordCount> variedMap() {
  constexpr std::array<const char *, 8> ground = {"00", "01", "15", "25", "42", "53", "54", "02"};
  std::array<std::string, mapRecordCount> codes;
  for (int y = 0; y < mapRows; ++y) {
    for (int x = 0; x < mapColumns; ++x) {
      codes[static_cast<std::size_t>(y * mapColumns + x)] =
          ground[static_cast<std::size_t>((x + 3 * y) % static_cast<int>(ground.size()))];
    }
  }
  const std::array<std::pair<int, int>, seatCount> starts = {{{8, 6}, {40, 6}, {8, 20}, {40, 20}}};
  for (int seat = 0; seat < seatCount; ++seat) {
    const auto [x, y] = starts[static_cast<std::size_t>(seat)];
    codes[static_cast<std::size_t>(y * mapColumns + x)] = std::to_string(18 + seat);
  }
  return codes;
}

// A game window, not shown, on a new game whose whole map is explored.
class BenchGame {
public:
  BenchGame() {
    const std::filesystem::path folder = folder_.path().toStdString();
    files::writeFileAtomically(folder / "bench.ufm", encodeMapFile(variedMap()));
    setUpNewGame(state, WindowModel(startMenuLayout()), (folder / "bench.ufm").string());
    window = std::make_unique<GameWindow>(
        state, platform, Folders{folder / "save", {folder / "maps"}, folder / "manual.html"},
        renderer);
    if (const std::string error = window->start(); !error.empty()) {
      throw std::runtime_error(error);
    }
    state.shownMap = state.worldMap;
    game().rules().view.refreshView();
    window->refreshScreen();
  }

  Game &game() { return window->game(); }

  // Scrolls right and left by turns, so that each call redraws the view.
  void scroll() {
    game().rules().view.scrollView(rightward_ ? 2 : 1);
    rightward_ = !rightward_;
  }

private:
  QTemporaryDir folder_;
  bool rightward_ = true;

public:
  GameState state;
  QuietPlatform platform;
  PictureRenderer renderer;
  std::unique_ptr<GameWindow> window;
};

void refreshView(benchmark::State &run) {
  BenchGame bench;
  for (auto _ : run) {
    bench.game().rules().view.refreshView();
  }
}
BENCHMARK(refreshView);

void refreshViewAndSync(benchmark::State &run) {
  BenchGame bench;
  for (auto _ : run) {
    bench.game().rules().view.refreshView();
    bench.window->refreshScreen();
  }
}
BENCHMARK(refreshViewAndSync);

void syncWithoutChange(benchmark::State &run) {
  BenchGame bench;
  for (auto _ : run) {
    bench.window->refreshScreen();
  }
}
BENCHMARK(syncWithoutChange);

void scrollAndSync(benchmark::State &run) {
  BenchGame bench;
  for (auto _ : run) {
    bench.scroll();
    bench.window->refreshScreen();
  }
}
BENCHMARK(scrollAndSync);

// The whole redraw of the scene after a scroll, painted offscreen, at a zoom in percent.
void scrollSyncAndPaint(benchmark::State &run) {
  BenchGame bench;
  const double zoom = static_cast<double>(run.range(0)) / 100;
  bench.window->projection().setZoom(zoom);
  // shown, so that the view's viewport has its size: a hidden one keeps a default of a few pixels
  bench.window->show();
  QApplication::processEvents();
  QWidget *viewport = bench.window->projection().view().viewport();
  if (viewport->width() != qRound(windowWidth * zoom)) {
    run.SkipWithError("the viewport is not as wide as the zoomed window");
  }
  QImage canvas(viewport->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : run) {
    bench.scroll();
    bench.window->refreshScreen();
    viewport->render(&canvas);
  }
}
BENCHMARK(scrollSyncAndPaint)->Arg(100)->Arg(150)->Arg(200)->Arg(300);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
