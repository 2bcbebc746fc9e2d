/*
 * Checks that LabelItem paints its caption pixel for pixel as QPainter::drawText does in the
 * label's bounding rectangle, and that its rectangle fits the caption unless a size is given. Each
 * comparison paints twice on a white canvas at the same zoom, device pixel ratio and place: once
 * through LabelItem::paint and once through drawText with the same font and a black pen. It then
 * counts the differing pixels with differingPixels. Each data row sets the text, point size,
 * boldness and size, and an empty size means the label fits its text and does not wrap.
 */
#include "qt/control_look.h"
#include "qt/label_item.h"
#include "qt/pixel_compare.h"
#include "view/layout.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace udderfall;
using udderfall::testing::differingPixels;

namespace {

// A caption drawn as the scene draws it: by a view at a zoom, on a screen of a pixel ratio, with
// the label placed in the scene.
struct Look {
  // Scales the caption, and because placeAsTheView scales before it translates, it scales the
  // place as well.
  qreal zoom;
  // Device pixel ratio of the canvas; it multiplies the number of pixels but leaves the painter's
  // units unchanged.
  qreal ratio;
  // Where the label's origin goes, in scene units; multiplied by the zoom it gives the offset in
  // the canvas's device-independent units.
  QPointF place;
};

QImage canvas(qreal ratio) {
  // The canvas is 560 by 220 painter units at every ratio, so at 1.5 it holds 840 by 330 pixels;
  // the white fill gives isBlank a known ground.
  QImage image(QSize(560, 220) * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  return image;
}

void placeAsTheView(QPainter &painter, const Look &look) {
  // Scaling first means the translation below is multiplied by the zoom, as a view maps scene
  // coordinates.
  painter.scale(look.zoom, look.zoom);
  painter.translate(look.place);
}

QImage paintedByLabel(LabelItem &label, const Look &look) {
  QImage image = canvas(look.ratio);
  QPainter painter(&image);
  placeAsTheView(painter, look);
  // Painted with no style option and no widget, outside any scene.
  label.paint(&painter, nullptr, nullptr);
  return image;
}

// The caption laid out and drawn afresh by QPainter::drawText in the label's rectangle.
QImage paintedByDrawText(const LabelItem &label, const QFont &font, bool wraps, const Look &look) {
  QImage image = canvas(look.ratio);
  QPainter painter(&image);
  placeAsTheView(painter, look);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // Laid out in the label's own rectangle with left and top alignment, and word wrapping only when
  // the label was given a size.
  painter.drawText(label.boundingRect(),
                   Qt::AlignLeft | Qt::AlignTop | (wraps ? Qt::TextWordWrap : 0), label.text());
  return image;
}

bool isBlank(const QImage &image) {
  // Blank means that no pixel differs from a fresh white canvas of the same ratio.
  return differingPixels(image, canvas(image.devicePixelRatio())) == 0;
}

} // namespace

class LabelItemTests : public QObject {
  Q_OBJECT

private slots:
  void drawsTheCaptionAsDrawTextDoes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QSizeF>("size");
    // A default QSizeF is invalid and therefore empty, so these labels fit their caption and do
    // not wrap.
    const QSizeF fits;
    QTest::newRow("one line") << "Gold 1200  Milk 35  Wood 12" << 12.75 << true << fits;
    QTest::newRow("small, with an ampersand and trailing space")
        << "Bread & milk, 3 days " << 9.75 << false << fits;
    QTest::newRow("lines broken by line feeds")
        << "With thanks to\nour first players.\n\nThe end" << 8.25 << true << fits;
    QTest::newRow("large, red-letter message")
        << "Your base is under attack!\nA golem stands at the gate" << 15.75 << true << fits;
    QTest::newRow("wrapped within its width")
        << "Wolf pack\nAttack 12 against your 9, defence 4 against your 7: a narrow win" << 9.0
        << false << QSizeF(208, 60);
    QTest::newRow("more lines than its height, cut at its bottom")
        << "Dragon\nAttack 40 against your 9\nDefence 30 against your 7\nYou would lose\n"
           "and then the giant and then the golems"
        << 9.0 << false << QSizeF(208, 60);
    // the fourth line starts right at the label's bottom edge
    ControlLayout small{};
    small.points = 9;
    // Measured with the same control font the label gets, so this height holds exactly three of
    // its lines.
    const qreal threeLines = QFontMetricsF(controlFont(small)).size(0, "1\n2\n3").height();
    QTest::newRow("more lines than fit exactly in its height")
        << "Troll\nAttack 6\nDefence 3\nYou would win" << 9.0 << false << QSizeF(208, threeLines);
    QTest::newRow("a word wider than its width, cut at its side")
        << "Unbreakablewordwiderthanthelabelitselfbyfar" << 11.25 << true << QSizeF(208, 25);
    QTest::newRow("one line in a wide order line")
        << "Build the milk mill (300 gold)" << 11.25 << true << QSizeF(425, 25);
  }
  void drawsTheCaptionAsDrawTextDoes() {
    QFETCH(QString, text);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(QSizeF, size);
    ControlLayout entry{};
    entry.points = points;
    entry.bold = bold;
    const QFont font = controlFont(entry);
    LabelItem label(font, Qt::black, size);
    // the caption shown before is laid out again for the new one
    label.setText("Label");
    label.setText(text);
    // An empty size, as in the rows given fits, turns wrapping off in the expected drawing too.
    const bool wraps = !size.isEmpty();
    for (const qreal zoom : {1.0, 1.5, 2.0, 3.0}) {
      for (const qreal ratio : {1.0, 1.5, 2.0}) {
        // One place on whole units and one on half and quarter units, so that fractional placement
        // is compared as well.
        for (const QPointF place : {QPointF(8, 296 - 200), QPointF(97.5, 43.25)}) {
          // Dividing by the zoom keeps the canvas offset the same at every zoom: at zoom 2,
          // 97.5,43.25 becomes 48.75,21.625, which the scale of 2 puts back at 97.5,43.25.
          const Look look{zoom, ratio, place / zoom};
          const QByteArray where = QString("zoom %1, pixel ratio %2, at %3,%4")
                                       .arg(zoom)
                                       .arg(ratio)
                                       .arg(look.place.x())
                                       .arg(look.place.y())
                                       .toUtf8();
          const QImage expected = paintedByDrawText(label, font, wraps, look);
          // Guards against a comparison that passes only because neither drawing shows anything.
          QVERIFY2(!isBlank(expected), where);
          // drawn once laid out for this look, and again from that layout
          for (int paint = 0; paint < 2; ++paint) {
            QVERIFY2(differingPixels(paintedByLabel(label, look), expected) == 0, where);
          }
        }
      }
    }
  }

  void fitsItsCaptionUnlessGivenASize() {
    ControlLayout entry{};
    entry.points = 12;
    const QFontMetricsF metrics(controlFont(entry));
    LabelItem fitting(controlFont(entry), Qt::black, QSizeF());
    fitting.setText("Heroes score and more");
    fitting.setText("Heroes score");
    // A shorter caption set after a longer one must shrink the rectangle to the new text's size,
    // at the origin.
    QCOMPARE(fitting.boundingRect(), QRectF(QPointF(0, 0), metrics.size(0, "Heroes score")));
    fitting.setText("Heroes\nscore");
    QCOMPARE(fitting.boundingRect(), QRectF(QPointF(0, 0), metrics.size(0, "Heroes\nscore")));
    // Two lines must be taller than one line's height.
    QVERIFY(fitting.boundingRect().height() > metrics.height());
    LabelItem sized(controlFont(entry), Qt::black, QSizeF(40, 16));
    sized.setText("A caption far wider than forty");
    // A given size stays the rectangle, however wide the caption is.
    QCOMPARE(sized.boundingRect(), QRectF(0, 0, 40, 16));
  }
};

QTEST_MAIN(LabelItemTests)
#include "label_item_tests.moc"
