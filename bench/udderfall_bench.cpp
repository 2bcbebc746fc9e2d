// How long the rules and the game window take for a click and its redraw, on a new game on a
// map built here. Runs without a display.
#include "files/file_access.h"
#include "files/map_file.h"
#include "menus/start_menu.h"
#include "qt/game_view.h"
#include "qt/game_window.h"
#include "qt/label_item.h"
#include "qt/picture_grid_item.h"
#include "qt/picture_renderer.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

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
    if (const std::string error =
            files::writeFileAtomically(folder / "bench.ufm", encodeMapFile(variedMap()));
        !error.empty()) {
      throw std::runtime_error(error);
    }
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

// Whether the view shows its captions, waiting a few turns of the event loop for them.
bool showsCaptions(QWidget &viewport) {
  const QGraphicsScene &scene = *static_cast<QGraphicsView *>(viewport.parentWidget())->scene();
  for (int turn = 0; turn < 10; ++turn) {
    for (QGraphicsItem *item : scene.items()) {
      if (auto *label = dynamic_cast<LabelItem *>(item); label && !label->text().isEmpty()) {
        return true;
      }
    }
    QApplication::processEvents();
  }
  return false;
}

// The floor of a repaint of the whole view: every item the view shows, each drawn beforehand into
// a pixmap of device pixels, blitted in the view's stacking order by a bare widget with
// QPainter::drawPixmap over the scene's background colour. No view paints the same pixels faster.
class BlitFloor : public QWidget {
public:
  explicit BlitFloor(QGraphicsView &view) : background_(view.scene()->backgroundBrush().color()) {
    resize(view.viewport()->size());
    QGraphicsScene &scene = *view.scene();
    std::vector<QGraphicsItem *> shown;
    for (QGraphicsItem *item : scene.items(Qt::AscendingOrder)) {
      if (item->parentItem() == nullptr && item->isVisible()) {
        shown.push_back(item);
      }
    }
    // each item drawn alone, with its children, on a see-through canvas
    const QBrush brush = scene.backgroundBrush();
    scene.setBackgroundBrush(Qt::NoBrush);
    for (QGraphicsItem *item : shown) {
      item->hide();
    }
    for (QGraphicsItem *item : shown) {
      if (const auto *grid = dynamic_cast<const PictureGridItem *>(item)) {
        // the map view's cells, which the view draws as one item, are copied one by one as the
        // pictures they are
        addCells(view, *grid);
        continue;
      }
      item->show();
      const QRectF area =
          item->sceneBoundingRect() | item->mapRectToScene(item->childrenBoundingRect());
      const QRect pixels =
          view.mapFromScene(area).boundingRect().adjusted(-1, -1, 1, 1) & view.viewport()->rect();
      QImage piece(pixels.size(), QImage::Format_ARGB32_Premultiplied);
      piece.fill(Qt::transparent);
      QPainter painter(&piece);
      view.render(&painter, QRectF(QPointF(0, 0), pixels.size()), pixels);
      painter.end();
      // cut to the pixels drawn, so that a picture without see-through pixels stays opaque and
      // is copied without blending, as the view copies it
      const QRect drawn = drawnPart(piece);
      pieces_.push_back(
          {pixels.topLeft() + drawn.topLeft(), QPixmap::fromImage(piece.copy(drawn))});
      item->hide();
    }
    for (QGraphicsItem *item : shown) {
      item->show();
    }
    scene.setBackgroundBrush(brush);
  }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    for (const auto &[at, pixmap] : pieces_) {
      painter.drawPixmap(at, pixmap);
    }
  }

private:
  void addCells(const QGraphicsView &view, const PictureGridItem &grid) {
    for (int k = 0; k < static_cast<int>(grid.cellCount()); ++k) {
      if (!grid.isShown(k)) {
        continue;
      }
      const QPointF at = view.mapFromScene(grid.mapToScene(grid.position(k)));
      // in device pixels, as every other piece
      QPixmap picture = grid.picture(k);
      picture.setDevicePixelRatio(1);
      pieces_.push_back({QPoint(qRound(at.x()), qRound(at.y())), picture});
    }
  }

  // The smallest rectangle holding every pixel that is not wholly see-through.
  static QRect drawnPart(const QImage &image) {
    QRect drawn;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) != 0) {
          drawn |= QRect(x, y, 1, 1);
        }
      }
    }
    return drawn;
  }

  QColor background_;
  std::vector<std::pair<QPoint, QPixmap>> pieces_;
};

// The whole redraw of the scene after a scroll, painted offscreen, at a zoom in percent; beside it,
// in the same iterations, the floor of the repaint alone (`floor_us`) and the ratio of the two.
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
  // the captions, which follow the window's first frame, are painted too
  if (!showsCaptions(*viewport)) {
    run.SkipWithError("the captions have not come after the first frame");
  }
  bench.scroll();
  bench.window->refreshScreen();
  BlitFloor floor(bench.window->projection().view());
  QImage canvas(viewport->size(), QImage::Format_ARGB32_Premultiplied);
  // each painted as on screen, where a widget's own background is filled only when it fills it
  // itself, not as a window of its own
  const QWidget::RenderFlags onScreen = QWidget::DrawChildren;
  using Clock = std::chrono::steady_clock;
  Clock::duration viewTime{};
  Clock::duration floorTime{};
  for (auto _ : run) {
    const Clock::time_point start = Clock::now();
    bench.scroll();
    bench.window->refreshScreen();
    viewport->render(&canvas, QPoint(), QRegion(), onScreen);
    const Clock::time_point painted = Clock::now();
    floor.render(&canvas, QPoint(), QRegion(), onScreen);
    const Clock::time_point floored = Clock::now();
    run.SetIterationTime(std::chrono::duration<double>(painted - start).count());
    viewTime += painted - start;
    floorTime += floored - painted;
  }
  run.counters["floor_us"] =
      benchmark::Counter(std::chrono::duration<double, std::micro>(floorTime).count(),
                         benchmark::Counter::kAvgIterations);
  run.counters["to_floor"] = std::chrono::duration<double>(viewTime).count() /
                             std::chrono::duration<double>(floorTime).count();
}
BENCHMARK(scrollSyncAndPaint)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Arg(300)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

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
