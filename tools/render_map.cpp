// Draws a whole map as the game would show it with nothing hidden, each seat's hero standing
// on its start cell.
// Usage: render_map MAP.ufm OUTPUT.png
#include "files/map_file.h"
#include "qt/picture_renderer.h"
#include "state/codes.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <iostream>

using namespace udderfall;

namespace {

constexpr int grid = 32;
constexpr int tileSize = 33;
// A hero stands on its cell with its head rising this far above it; the margin keeps the heads
// of heroes on the top row on the picture.
constexpr int heroHeadRoom = 15;

} // namespace

int main(int argc, char **argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::cerr << "usage: render_map MAP.ufm OUTPUT.png\n";
    return 2;
  }
  GameState state;
  const std::string error = readMapFile(state, argv[1]);
  if (!error.empty()) {
    std::cerr << error << "\n";
    return 1;
  }
  placeStarts(state);

  QImage picture((mapColumns - 1) * grid + tileSize, heroHeadRoom + (mapRows - 1) * grid + tileSize,
                 QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::black);
  QPainter painter(&picture);
  painter.translate(0, heroHeadRoom);
  PictureRenderer renderer;
  for (int y = 0; y < mapRows; ++y) {
    for (int x = 0; x < mapColumns; ++x) {
      const PictureRef tile{PictureTable::pal1, cellValue(state.worldMap, x, y)};
      painter.drawPixmap(x * grid, y * grid, renderer.pixmap(tile, 1.0));
    }
  }
  for (int seat = 0; seat < seatCount; ++seat) {
    const auto k = static_cast<std::size_t>(seat);
    painter.drawPixmap(state.heroX[k] * grid, state.heroY[k] * grid - heroHeadRoom,
                       renderer.pixmap({PictureTable::heroP2, seat}, 1.0));
  }
  painter.end();

  if (!picture.save(QString::fromLocal8Bit(argv[2]))) {
    std::cerr << argv[2] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
