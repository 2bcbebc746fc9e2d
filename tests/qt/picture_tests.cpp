#include "qt/control_look.h"
#include "qt/picture_catalog.h"
#include "qt/picture_renderer.h"
#include "view/layout.h"

#include <QDirIterator>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

using namespace udderfall;

Q_DECLARE_METATYPE(udderfall::PictureRef)

namespace {

QByteArray pictureName(PictureRef picture) {
  return QByteArray(pictures::tableName(picture.table)) + ' ' + QByteArray::number(picture.index);
}

void addPicturesOf(std::initializer_list<PictureTable> tables) {
  QTest::addColumn<PictureRef>("picture");
  for (const PictureRef picture : pictures::allPictures()) {
    if (std::find(tables.begin(), tables.end(), picture.table) != tables.end()) {
      QTest::newRow(pictureName(picture).constData()) << picture;
    }
  }
}

constexpr std::initializer_list<PictureTable> everyTable = {
    PictureTable::pal1,  PictureTable::armP, PictureTable::pal2,       PictureTable::heroP2,
    PictureTable::heroP, PictureTable::move, PictureTable::upgradebtn, PictureTable::named};

QImage renderedAtOneToOne(PictureRef picture) {
  PictureRenderer renderer;
  return renderer.pixmap(picture, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class PictureTests : public QObject {
  Q_OBJECT

private slots:
  void everyPictureHasADrawingOfItsStatedSize_data() { addPicturesOf(everyTable); }
  void everyPictureHasADrawingOfItsStatedSize() {
    QFETCH(PictureRef, picture);
    const pictures::PictureFile *file = pictures::pictureFile(picture);
    QVERIFY(file != nullptr);
    QFile svg(pictureResource(file->path));
    QVERIFY2(svg.open(QIODevice::ReadOnly), qPrintable("no drawing " + svg.fileName()));
    QXmlStreamReader xml(&svg);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QLatin1String("svg"));
    const QXmlStreamAttributes attributes = xml.attributes();
    QCOMPARE(attributes.value("width").toInt(), file->width);
    QCOMPARE(attributes.value("height").toInt(), file->height);
    QCOMPARE(attributes.value("viewBox").toString(),
             QStringLiteral("0 0 %1 %2").arg(file->width).arg(file->height));
  }

  // The rules find which control a click reaches from the sizes of the pictures shown.
  void theRulesKnowTheSizeOfEveryTablePicture_data() {
    addPicturesOf({PictureTable::pal1, PictureTable::armP, PictureTable::pal2, PictureTable::heroP2,
                   PictureTable::heroP, PictureTable::move, PictureTable::upgradebtn});
  }
  void theRulesKnowTheSizeOfEveryTablePicture() {
    QFETCH(PictureRef, picture);
    const pictures::PictureFile *file = pictures::pictureFile(picture);
    QVERIFY(file != nullptr);
    QCOMPARE(tablePictureSize(picture).width, file->width);
    QCOMPARE(tablePictureSize(picture).height, file->height);
  }

  void everyDrawingBelongsToAPicture() {
    QSet<QString> catalogued;
    for (const PictureRef picture : pictures::allPictures()) {
      catalogued.insert(pictureResource(pictures::pictureFile(picture)->path));
    }
    QDirIterator drawings(":/pictures", {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (drawings.hasNext()) {
      const QString drawing = drawings.next();
      QVERIFY2(catalogued.contains(drawing), qPrintable(drawing + " is in no picture table"));
    }
  }

  void figuresHaveATransparentBackground_data() {
    addPicturesOf(
        {PictureTable::armP, PictureTable::pal2, PictureTable::heroP2, PictureTable::heroP});
  }
  void figuresHaveATransparentBackground() {
    QFETCH(PictureRef, picture);
    const QImage image = renderedAtOneToOne(picture);
    QVERIFY(!image.isNull());
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
      QCOMPARE(qAlpha(image.pixel(corner)), 0);
    }
  }

  void tilesAreOpaque_data() { addPicturesOf({PictureTable::pal1}); }
  void tilesAreOpaque() {
    QFETCH(PictureRef, picture);
    const QImage image = renderedAtOneToOne(picture);
    QVERIFY(!image.isNull());
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        QVERIFY2(qAlpha(image.pixel(x, y)) == 255,
                 qPrintable(QStringLiteral("see-through at %1,%2").arg(x).arg(y)));
      }
    }
  }

  // The end screen's texts stand where the layout puts them; its drawing leaves room for each:
  // no line of the grid or the border runs through the line of a text, a score of six digits
  // included.
  void theEndScreenLeavesRoomForItsTexts_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("widest");
    const char *rows[] = {"heroes", "resources", "research", "totals"};
    for (int row = 0; row < 4; ++row) {
      const ControlLayout &name = gameWindowLayout()[static_cast<std::size_t>(ctl::end2(row))];
      QTest::newRow(name.caption.c_str()) << ctl::end2(row) << QString::fromStdString(name.caption);
      for (int seat = 0; seat < 4; ++seat) {
        QTest::addRow("%s of seat %d", rows[row], seat) << ctl::score(row, seat) << "000000";
      }
    }
  }
  void theEndScreenLeavesRoomForItsTexts() {
    QFETCH(int, id);
    QFETCH(QString, widest);
    const ControlLayout &entry = gameWindowLayout()[static_cast<std::size_t>(id)];
    const QImage drawing = renderedAtOneToOne(named(NamedPicture::endScreen));
    const QRect text(QPoint(entry.x, entry.y), QFontMetrics(controlFont(entry)).size(0, widest));
    QVERIFY(drawing.rect().contains(text));
    // the board is light grey; its pencil lines are dark
    constexpr int pencil = 150;
    for (int y = text.top(); y <= text.bottom(); ++y) {
      for (int x = text.left(); x <= text.right(); ++x) {
        QVERIFY2(qGray(drawing.pixel(x, y)) >= pencil,
                 qPrintable(QStringLiteral("a line at %1,%2").arg(x).arg(y)));
      }
    }
  }

  void rendersEachPictureOncePerDensity() {
    PictureRenderer renderer;
    const PictureRef hero{PictureTable::heroP2, 2};

    const QPixmap first = renderer.pixmap(hero, 1.0);
    const QPixmap again = renderer.pixmap(hero, 1.0);
    QCOMPARE(renderer.renderCount(), 1);
    QCOMPARE(again.cacheKey(), first.cacheKey());
    QCOMPARE(first.size(), QSize(33, 48));

    const QPixmap dense = renderer.pixmap(hero, 2.0);
    QCOMPARE(renderer.renderCount(), 2);
    QCOMPARE(dense.size(), QSize(66, 96));
    QCOMPARE(dense.devicePixelRatio(), 2.0);
    QCOMPARE(dense.deviceIndependentSize(), QSizeF(33, 48));
    renderer.pixmap(hero, 2.0);
    QCOMPARE(renderer.renderCount(), 2);
  }

  void givesNothingForAPictureWithoutDrawing_data() {
    QTest::addColumn<PictureRef>("picture");
    QTest::newRow("no picture") << PictureRef{PictureTable::none, 0};
    QTest::newRow("past the tiles") << PictureRef{PictureTable::pal1, 55};
    QTest::newRow("negative index") << PictureRef{PictureTable::armP, -1};
    QTest::newRow("upgradebtn 7") << PictureRef{PictureTable::upgradebtn, 7};
    QTest::newRow("past the named pictures")
        << PictureRef{PictureTable::named, static_cast<int>(NamedPicture::count)};
  }
  void givesNothingForAPictureWithoutDrawing() {
    QFETCH(PictureRef, picture);
    PictureRenderer renderer;
    QVERIFY(renderer.pixmap(picture, 1.0).isNull());
    QCOMPARE(renderer.renderCount(), 0);
  }
};

QTEST_MAIN(PictureTests)
#include "picture_tests.moc"
