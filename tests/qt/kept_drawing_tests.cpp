#include "qt/kept_drawing.h"
#include "qt/pixel_compare.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <functional>

using namespace udderfall;
using udderfall::testing::differingPixels;

namespace {

// A drawing with the edges that show a wrong copy: antialiased text and a round outline, over a
// patterned ground.
const QRectF drawingArea(0, 0, 120, 40);

void drawMarks(QPainter &painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::darkRed, 1.2));
  painter.setBrush(QColor(40, 90, 200, 160));
  painter.drawEllipse(QRectF(4.5, 3.5, 50, 30));
  painter.setFont(QFont("Liberation Sans", 11));
  painter.drawText(drawingArea, Qt::AlignRight | Qt::AlignVCenter, "Milk: 20");
}

// A pattern that starts at `origin` (device pixels), as the map's cells do at a scroll.
QImage ground(QSize size, qreal ratio, int seed, QPoint origin = {}) {
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const int u = x - origin.x() + 1000;
      const int v = y - origin.y() + 1000;
      image.setPixel(x, y, qRgb((u * 7 + seed) % 256, (v * 5) % 256, ((u + v) * 3) % 256));
    }
  }
  return image;
}

// Where and how a painter takes the drawing onto its image.
struct Look {
  qreal zoom = 1;
  QPointF place;
  bool clipped = false;
};

void paintOn(QImage &image, const Look &look, const std::function<void(QPainter &)> &paint) {
  QPainter painter(&image);
  if (look.clipped) {
    // a repaint of the image's left part, through the drawing
    painter.setClipRect(QRectF(0, 0, 50, image.deviceIndependentSize().height()));
  }
  painter.translate(look.place);
  painter.scale(look.zoom, look.zoom);
  paint(painter);
}

// A kept drawing of the marks that counts how often they are drawn rather than copied back.
struct CountedDrawing {
  QRectF area = drawingArea;
  int margin = 2;
  KeptDrawing kept;
  int draws = 0;

  void operator()(QPainter &painter) {
    kept.paint(painter, area, margin, [&] {
      ++draws;
      drawMarks(painter);
    });
  }
};

struct Paint {
  Look look;
  int groundSeed = 0;
  QPointF groundOrigin; // where the ground's pattern starts, in the painter's units

  QImage groundOf(QSize size, qreal ratio) const {
    return ground(size, ratio, groundSeed, (groundOrigin * ratio).toPoint());
  }
};

} // namespace

Q_DECLARE_METATYPE(Paint)

class KeptDrawingTests : public QObject {
  Q_OBJECT

private slots:
  // A second paint after a first, compared with the same drawing drawn afresh; whether the
  // drawing was drawn again or copied back is told by its calls.
  void paintsAsDrawnAfresh_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<Paint>("first");
    QTest::addColumn<Paint>("second");
    QTest::addColumn<bool>("drawnAgain");
    const Paint plain{{1, QPointF(20, 30)}, 0, QPointF()};
    for (const qreal ratio : {1.0, 2.0}) {
      const QByteArray density = ratio == 1 ? " at 1x" : " at 2x";
      QTest::newRow("the same place over the same ground" + density)
          << ratio << plain << plain << false;
      QTest::newRow("moved by whole pixels, with the ground under it" + density)
          << ratio << plain << Paint{{1, QPointF(33, 41)}, 0, QPointF(13, 11)} << false;
      QTest::newRow("moved by whole pixels over another part of the ground" + density)
          << ratio << plain << Paint{{1, QPointF(33, 41)}, 0, QPointF()} << true;
      QTest::newRow("over another ground" + density)
          << ratio << plain << Paint{{1, QPointF(20, 30)}, 5, QPointF()} << true;
      QTest::newRow("moved by a fraction of a pixel" + density)
          << ratio << plain << Paint{{1, QPointF(20.25, 30)}, 0, QPointF()} << true;
      QTest::newRow("zoomed" + density)
          << ratio << plain << Paint{{1.5, QPointF(20, 30)}, 0, QPointF()} << true;
      QTest::newRow("at a zoom of 1.5 and half pixels, moved by whole ones" + density)
          << ratio << Paint{{1.5, QPointF(20.5, 30.5)}, 0, QPointF()}
          << Paint{{1.5, QPointF(40.5, 30.5)}, 0, QPointF(20, 0)} << false;
      QTest::newRow("half beyond the image's left edge" + density)
          << ratio << Paint{{1, QPointF(-60, 30)}, 0, QPointF()}
          << Paint{{1, QPointF(-60, 30)}, 0, QPointF()} << false;
      QTest::newRow("clipped the second time" + density)
          << ratio << plain << Paint{{1, QPointF(20, 30), true}, 0, QPointF()} << true;
      QTest::newRow("clipped the first time, so nothing kept" + density)
          << ratio << Paint{{1, QPointF(20, 30), true}, 0, QPointF()} << plain << true;
    }
  }
  void paintsAsDrawnAfresh() {
    QFETCH(qreal, ratio);
    QFETCH(Paint, first);
    QFETCH(Paint, second);
    QFETCH(bool, drawnAgain);
    const QSize size(240, 120);
    CountedDrawing drawing;
    const auto paintKept = std::ref(drawing);
    QImage image = first.groundOf(size, ratio);
    paintOn(image, first.look, paintKept);
    QCOMPARE(drawing.draws, 1);
    image = second.groundOf(size, ratio);
    paintOn(image, second.look, paintKept);
    QCOMPARE(drawing.draws, drawnAgain ? 2 : 1);
    QImage afresh = second.groundOf(size, ratio);
    paintOn(afresh, second.look, drawMarks);
    QVERIFY(differingPixels(afresh, second.groundOf(size, ratio)) > 0);
    QCOMPARE(differingPixels(image, afresh), 0);
  }

  void drawsAgainOnceForgotten() {
    CountedDrawing drawing;
    const auto paintKept = std::ref(drawing);
    QImage image = ground(QSize(200, 100), 1, 0);
    paintOn(image, {}, paintKept);
    drawing.kept.forget();
    paintOn(image, {}, paintKept);
    QCOMPARE(drawing.draws, 2);
  }

  // Marks beyond the area and its margin cannot be kept: a copy would leave them out.
  void drawsEachTimeWhatReachesBeyondItsArea() {
    CountedDrawing drawing;
    drawing.area = QRectF(30, 10, 10, 10);
    drawing.margin = 1;
    const auto paintKept = std::ref(drawing);
    for (int paint = 0; paint < 3; ++paint) {
      QImage image = ground(QSize(200, 100), 1, 0);
      paintOn(image, {}, paintKept);
      QImage afresh = ground(QSize(200, 100), 1, 0);
      paintOn(afresh, {}, drawMarks);
      QCOMPARE(differingPixels(image, afresh), 0);
    }
    QCOMPARE(drawing.draws, 3);
  }
};

QTEST_MAIN(KeptDrawingTests)
#include "kept_drawing_tests.moc"
