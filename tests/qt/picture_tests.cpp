/*
 * Tests the picture catalogue and PictureRenderer. For every catalogued picture it checks that an
 * SVG resource exists with the width, height and viewBox the table states, and that no SVG under
 * :/pictures is left out of the catalogue. It also checks that figures are see-through at their
 * corners, that tiles are opaque, and that the end screen drawing leaves room for its texts. The
 * renderer tests count draws with renderCount: pictures are drawn once per density and kept on
 * disk in a folder that later renderers read back. A damaged, stale or blocked entry is drawn
 * again, a cache that cannot be written is reported once per run on the standard error, and
 * without the SVG library only cached pictures appear.
 */
#include "named_pipe.h"
#include "qt/control_look.h"
#include "qt/picture_catalog.h"
#include "qt/picture_renderer.h"
#include "state/codes.h"
#include "view/layout.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QXmlStreamReader>

#include <cstdio>
#include <functional>
#include <unistd.h>

using namespace udderfall;

// Spoils the cache entry at the first path; the second is another picture's entry.
using Damage = std::function<void(const QString &entry, const QString &otherEntry)>;

// Registering these types lets PictureRef and Damage values be put into QTest data columns and
// fetched with QFETCH.
Q_DECLARE_METATYPE(udderfall::PictureRef)
Q_DECLARE_METATYPE(Damage)

namespace {

// Row names take the table's name and the index, joined by a space.
QByteArray pictureName(PictureRef picture) {
  return QByteArray(pictures::tableName(picture.table)) + ' ' + QByteArray::number(picture.index);
}

// Adds the picture column and one row for each catalogued picture whose table is among the given
// ones, in the order allPictures yields them.
void addPicturesOf(std::initializer_list<PictureTable> tables) {
  QTest::addColumn<PictureRef>("picture");
  for (const PictureRef picture : pictures::allPictures()) {
    if (std::find(tables.begin(), tables.end(), picture.table) != tables.end()) {
      QTest::newRow(pictureName(picture).constData()) << picture;
    }
  }
}

// Every table, including named; the test of the rules' sizes leaves named out.
constexpr std::initializer_list<PictureTable> everyTable = {
    PictureTable::pal1,  PictureTable::armP, PictureTable::pal2,       PictureTable::heroP2,
    PictureTable::heroP, PictureTable::move, PictureTable::upgradebtn, PictureTable::named};

// A fresh renderer at density 1, converted to ARGB32 so that comparisons with other images do not
// depend on the pixmap's own format.
QImage renderedAtOneToOne(PictureRef picture) {
  PictureRenderer renderer;
  return renderer.pixmap(picture, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Brings any pixmap to ARGB32, so that two pixmaps compare pixel by pixel with QCOMPARE.
QImage pixelsOf(const QPixmap &pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Two tiles of the same size, and a hero of another.
constexpr PictureRef grass{PictureTable::pal1, 0};
// Grass and forest are tiles of the same size, so a copy of one's entry over the other's cannot be
// told apart by size alone.
constexpr PictureRef forest{PictureTable::pal1, 1};
// The hero is 33 by 48 at density 1, as rendersEachPictureOncePerDensity checks.
constexpr PictureRef hero{PictureTable::heroP2, 2};

// The SVG library of a run that cannot load it.
const SvgLibrary &noSvgLibrary() {
  // A library with no handle and a message; that message is what whenPicturesCannotBeDrawn must
  // pass on, as checked in withoutTheSvgLibraryOnlyCachedPicturesAreShown.
  static const SvgLibrary missing{nullptr, "udderfall-svg.so is nowhere"};
  return missing;
}

// Where a cache in `folder` keeps the picture at `density`.
QString cacheEntry(const QString &folder, PictureRef picture, qreal density) {
  // A throwaway renderer on the folder gives the entry's path, so the tests find the files without
  // building paths themselves.
  return PictureRenderer(folder).diskCacheEntry(picture, density);
}

void rewrite(const QString &path, const std::function<void(QByteArray &)> &change) {
  // Reads the whole file, lets the change alter the bytes, then truncates the file and writes the
  // bytes back; a failed QVERIFY or QCOMPARE here marks the test failed and returns from this
  // helper only.
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  file.close();
  change(bytes);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QCOMPARE(file.write(bytes), bytes.size());
}

// What a call writes on the standard error.
QByteArray standardErrorOf(const std::function<void()> &call) {
  // Sends file descriptor 2 into a temporary file for the length of the call and returns what was
  // written there.
  QTemporaryFile told;
  if (!told.open()) {
    return {};
  }
  // Flushing before the switch keeps earlier buffered output out of the file, and the flush after
  // the call makes sure the call's own output lands in it.
  std::fflush(stderr);
  // A duplicate of the original descriptor is kept so that the standard error can be put back
  // afterwards.
  const int kept = ::dup(2);
  ::dup2(told.handle(), 2);
  call();
  std::fflush(stderr);
  ::dup2(kept, 2);
  ::close(kept);
  // The temporary file was written through the descriptor, so it is rewound before reading.
  told.seek(0);
  return told.readAll();
}

} // namespace

class PictureTests : public QObject {
  Q_OBJECT

private slots:
  // One row for each picture in every table.
  void everyPictureHasADrawingOfItsStatedSize_data() { addPicturesOf(everyTable); }
  void everyPictureHasADrawingOfItsStatedSize() {
    QFETCH(PictureRef, picture);
    const pictures::PictureFile *file = pictures::pictureFile(picture);
    QVERIFY(file != nullptr);
    // The table's path becomes a resource path through pictureResource.
    QFile svg(pictureResource(file->path));
    QVERIFY2(svg.open(QIODevice::ReadOnly), qPrintable("no drawing " + svg.fileName()));
    QXmlStreamReader xml(&svg);
    // The first start element must be the svg root, and its width, height and viewBox must all
    // state the table's size, so the drawing is neither scaled nor cut.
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
    // Only the tables for which tablePictureSize answers: named pictures are not among them.
    addPicturesOf({PictureTable::pal1, PictureTable::armP, PictureTable::pal2, PictureTable::heroP2,
                   PictureTable::heroP, PictureTable::move, PictureTable::upgradebtn});
  }
  void theRulesKnowTheSizeOfEveryTablePicture() {
    QFETCH(PictureRef, picture);
    const pictures::PictureFile *file = pictures::pictureFile(picture);
    QVERIFY(file != nullptr);
    // Both sizes must agree with the catalogue, since the rules compute click targets from them.
    QCOMPARE(tablePictureSize(picture).width, file->width);
    QCOMPARE(tablePictureSize(picture).height, file->height);
  }

  void everyDrawingBelongsToAPicture() {
    QSet<QString> catalogued;
    for (const PictureRef picture : pictures::allPictures()) {
      // The set of resource paths of all catalogued pictures.
      catalogued.insert(pictureResource(pictures::pictureFile(picture)->path));
    }
    // Walks every SVG file under :/pictures, subfolders included; any that no table names fails
    // the test.
    QDirIterator drawings(":/pictures", {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (drawings.hasNext()) {
      const QString drawing = drawings.next();
      QVERIFY2(catalogued.contains(drawing), qPrintable(drawing + " is in no picture table"));
    }
  }

  void figuresHaveATransparentBackground_data() {
    // The figure tables: units, the second palette and both hero tables.
    addPicturesOf(
        {PictureTable::armP, PictureTable::pal2, PictureTable::heroP2, PictureTable::heroP});
  }
  void figuresHaveATransparentBackground() {
    QFETCH(PictureRef, picture);
    const QImage image = renderedAtOneToOne(picture);
    QVERIFY(!image.isNull());
    // Only the four corner pixels must be fully transparent.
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
    // Every pixel of a tile must have alpha 255.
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
    // The id indexes gameWindowLayout; widest is the longest text that control shows.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("widest");
    const char *rows[] = {"heroes", "resources", "research", "totals"};
    // For each of the four rows, one data row checks the row's caption and four check the score of
    // each seat, at six digits.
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
    // The text's rectangle starts at the layout's x and y and takes the size of the widest text in
    // that control's font.
    const QRect text(QPoint(entry.x, entry.y), QFontMetrics(controlFont(entry)).size(0, widest));
    // The whole text must lie inside the drawing, or reading its pixels would leave the image.
    QVERIFY(drawing.rect().contains(text));
    // the board is light grey; its pencil lines are dark
    constexpr int pencil = 150;
    // No pixel under the text may be darker than the gray level 150.
    for (int y = text.top(); y <= text.bottom(); ++y) {
      for (int x = text.left(); x <= text.right(); ++x) {
        QVERIFY2(qGray(drawing.pixel(x, y)) >= pencil,
                 qPrintable(QStringLiteral("a line at %1,%2").arg(x).arg(y)));
      }
    }
  }

  void rendersEachPictureOncePerDensity() {
    PictureRenderer renderer;
    // Asking twice at the same density must draw once and give the very same pixmap, as its
    // cacheKey shows.
    const QPixmap first = renderer.pixmap(hero, 1.0);
    const QPixmap again = renderer.pixmap(hero, 1.0);
    QCOMPARE(renderer.renderCount(), 1);
    QCOMPARE(again.cacheKey(), first.cacheKey());
    QCOMPARE(first.size(), QSize(33, 48));

    // Density 2 is a separate entry: its pixels are doubled to 66 by 96, while its
    // device-independent size stays 33 by 48.
    const QPixmap dense = renderer.pixmap(hero, 2.0);
    QCOMPARE(renderer.renderCount(), 2);
    QCOMPARE(dense.size(), QSize(66, 96));
    QCOMPARE(dense.devicePixelRatio(), 2.0);
    QCOMPARE(dense.deviceIndependentSize(), QSizeF(33, 48));
    // A second request at density 2 is served from memory, so the count stays at 2.
    renderer.pixmap(hero, 2.0);
    QCOMPARE(renderer.renderCount(), 2);
  }

  // a figure is kept with its transparency, a tile as opaque pixels
  void aLaterRunReadsThePictureBackInsteadOfDrawingIt_data() {
    QTest::addColumn<PictureRef>("picture");
    QTest::addColumn<qreal>("density");
    QTest::newRow("figure 1x") << hero << 1.0;
    QTest::newRow("figure 2x") << hero << 2.0;
    // Fractional densities must round-trip as well.
    QTest::newRow("figure 1.5x") << hero << 1.5;
    QTest::newRow("tile 1x") << grass << 1.0;
    QTest::newRow("tile 1.5x") << grass << 1.5;
  }
  void aLaterRunReadsThePictureBackInsteadOfDrawingIt() {
    QFETCH(PictureRef, picture);
    QFETCH(qreal, density);
    QTemporaryDir home;
    // a folder not made yet
    const QString folder = home.filePath("cache/pictures");
    PictureRenderer firstRun(folder);
    const QPixmap drawn = firstRun.pixmap(picture, density);
    QCOMPARE(firstRun.renderCount(), 1);
    // The first run leaves a file at the entry's path.
    QVERIFY(QFile::exists(cacheEntry(folder, picture, density)));

    PictureRenderer laterRun(folder);
    const QPixmap read = laterRun.pixmap(picture, density);
    // A count of 0 means the later run read the picture from disk and drew nothing.
    QCOMPARE(laterRun.renderCount(), 0);
    QCOMPARE(read.size(), drawn.size());
    QCOMPARE(read.devicePixelRatio(), density);
    // The alpha channel is kept as drawn: the figure with one, the tile without.
    QCOMPARE(read.hasAlphaChannel(), drawn.hasAlphaChannel());
    QCOMPARE(pixelsOf(read), pixelsOf(drawn));
    // What is read back must also match a renderer built without a folder.
    QCOMPARE(pixelsOf(read), pixelsOf(PictureRenderer().pixmap(picture, density)));
    // another density is another entry
    laterRun.pixmap(picture, density * 2);
    QCOMPARE(laterRun.renderCount(), 1);
  }

  // Without the SVG library the pictures in the cache are shown as ever; one that is not there is
  // a null pixmap, and the first such tells why, once.
  void withoutTheSvgLibraryOnlyCachedPicturesAreShown() {
    QTemporaryDir folder;
    PictureRenderer firstRun(folder.path());
    // The first run keeps the hero and grass at density 1 and nothing else.
    const QPixmap drawn = firstRun.pixmap(hero, 1.0);
    firstRun.pixmap(grass, 1.0);

    // The later run gets a library that cannot be loaded, so it can only show what the first run
    // kept.
    PictureRenderer laterRun(folder.path(), noSvgLibrary);
    QStringList told;
    laterRun.whenPicturesCannotBeDrawn([&told](const QString &why) { told << why; });
    QCOMPARE(pixelsOf(laterRun.pixmap(hero, 1.0)), pixelsOf(drawn));
    QVERIFY(!laterRun.pixmap(grass, 1.0).isNull());
    QVERIFY(told.isEmpty());
    // Forest and the hero at density 2 were never kept, so each is a null pixmap.
    QVERIFY(laterRun.pixmap(forest, 1.0).isNull());
    QVERIFY(laterRun.pixmap(hero, 2.0).isNull());
    // Two misses, yet the reason is reported once, and the cached pictures before them reported
    // nothing.
    QCOMPARE(told, QStringList{"udderfall-svg.so is nowhere"});
    QCOMPARE(laterRun.renderCount(), 0);
    // nothing is kept for a picture not drawn: a run with the library draws it
    PictureRenderer thirdRun(folder.path());
    // Forest is drawn from scratch, so the run without the library wrote no entry for it.
    QCOMPARE(pixelsOf(thirdRun.pixmap(forest, 1.0)), renderedAtOneToOne(forest));
    QCOMPARE(thirdRun.renderCount(), 1);
  }

  void aDamagedOrStaleEntryIsDrawnAgain_data() {
    QTest::addColumn<Damage>("damage");
    QTest::newRow("emptied") << Damage([](const QString &entry, const QString &) {
      // An empty entry.
      rewrite(entry, [](QByteArray &bytes) { bytes.clear(); });
    });
    QTest::newRow("cut short") << Damage([](const QString &entry, const QString &) {
      // An entry missing its last seven bytes.
      rewrite(entry, [](QByteArray &bytes) { bytes.chop(7); });
    });
    QTest::newRow("too long") << Damage([](const QString &entry, const QString &) {
      // An entry with four bytes too many.
      rewrite(entry, [](QByteArray &bytes) { bytes.append("more"); });
    });
    QTest::newRow("a pixel changed") << Damage([](const QString &entry, const QString &) {
      // One bit flipped in a byte 200 from the end.
      rewrite(entry, [](QByteArray &bytes) { bytes[bytes.size() - 200] ^= 0x10; });
    });
    QTest::newRow("a checksum changed") << Damage([](const QString &entry, const QString &) {
      // One bit flipped two bytes after the first line feed, where the row name says a checksum
      // stands.
      rewrite(entry, [](QByteArray &bytes) { bytes[bytes.indexOf('\n') + 2] ^= 0x01; });
    });
    // the same pixels taken as transparent ones
    QTest::newRow("kept the other way") << Damage([](const QString &entry, const QString &) {
      rewrite(entry, [](QByteArray &bytes) {
        // The byte after the first line feed is 'o' in this tile's entry; it becomes 't' while the
        // pixels stay the same.
        QCOMPARE(bytes[bytes.indexOf('\n') + 1], 'o');
        bytes[bytes.indexOf('\n') + 1] = 't';
      });
    });
    QTest::newRow("written by another Qt") << Damage([](const QString &entry, const QString &) {
      rewrite(entry, [](QByteArray &bytes) {
        // The entry names the Qt major version that wrote it; naming another version must make it
        // stale.
        QVERIFY(bytes.contains(", Qt 6."));
        bytes.replace(", Qt 6.", ", Qt 5.");
      });
    });
    QTest::newRow("another drawing's entry")
        << Damage([](const QString &entry, const QString &otherEntry) {
             // Forest's entry replaces grass's, so the file is whole but belongs to another
             // drawing.
             QVERIFY(QFile::remove(entry));
             QVERIFY(QFile::copy(otherEntry, entry));
           });
  }
  void aDamagedOrStaleEntryIsDrawnAgain() {
    QFETCH(Damage, damage);
    QTemporaryDir folder;
    PictureRenderer firstRun(folder.path());
    firstRun.pixmap(grass, 1.0);
    firstRun.pixmap(forest, 1.0);
    // Only grass's entry at density 1 is damaged; forest's serves as the other entry.
    damage(cacheEntry(folder.path(), grass, 1.0), cacheEntry(folder.path(), forest, 1.0));

    PictureRenderer laterRun(folder.path());
    const QPixmap shown = laterRun.pixmap(grass, 1.0);
    // The damaged entry is not used: grass is drawn once and matches a fresh drawing.
    QCOMPARE(laterRun.renderCount(), 1);
    QCOMPARE(pixelsOf(shown), renderedAtOneToOne(grass));

    // and kept afresh
    PictureRenderer thirdRun(folder.path());
    QCOMPARE(pixelsOf(thirdRun.pixmap(grass, 1.0)), renderedAtOneToOne(grass));
    // A third run reads the entry the second one wrote again, drawing nothing.
    QCOMPARE(thirdRun.renderCount(), 0);
  }

  void aCacheThatCannotBeWrittenOnlyCostsDrawing_data() {
    QTest::addColumn<QString>("cache"); // below the test's folder
    QTest::addColumn<QString>("fileInTheWay");
    // HOME in the message is replaced with the temporary folder's path before comparing.
    QTest::addColumn<QString>("why"); // HOME is the test's folder
    QTest::newRow("a file where the folder should be")
        << "pictures"
        << "pictures"
        << "\"HOME/pictures\" is a file, not a folder.";
    QTest::newRow("a file where a parent should be") << "cache/pictures"
                                                     << "cache"
                                                     << "\"HOME/cache\" is a file, not a folder.";
    // With no file in the way, a folder is made at the entry's own path.
    QTest::newRow("a folder where the entry should be")
        << "pictures" << QString()
        << "a folder of the same name stands in its place in \"HOME/pictures\"";
  }
  void aCacheThatCannotBeWrittenOnlyCostsDrawing() {
    QFETCH(QString, cache);
    QFETCH(QString, fileInTheWay);
    QFETCH(QString, why);
    QTemporaryDir home;
    const QString folder = home.filePath(cache);
    if (fileInTheWay.isEmpty()) {
      // mkpath on the entry's path makes the entry itself a folder.
      QVERIFY(QDir().mkpath(cacheEntry(folder, hero, 1.0)));
    } else {
      QFile file(home.filePath(fileInTheWay));
      // Opening for writing creates an empty file, which blocks the folder the cache needs.
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Each run must report the problem once on its own.
    for (int run = 0; run < 2; ++run) {
      PictureRenderer renderer(folder);
      // The picture still shows and is drawn once; drawing grass as well checks that a second
      // failed write adds no second line.
      const QString told = standardErrorOf([&renderer] {
        QCOMPARE(pixelsOf(renderer.pixmap(hero, 1.0)), renderedAtOneToOne(hero));
        QCOMPARE(renderer.renderCount(), 1);
        renderer.pixmap(grass, 1.0);
      });
      // why and where, once a run
      QVERIFY2(told.startsWith("Pictures cannot be kept for the next start: \""), qPrintable(told));
      QVERIFY2(told.contains(QString(why).replace("HOME", home.path())), qPrintable(told));
      // One line feed means one report for the two pictures.
      QCOMPARE(told.count('\n'), 1);
    }
    // nothing half written is left behind
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 0);
  }

  // A named pipe where an entry should be would keep the game from its first window: it is no
  // entry, and the picture is drawn.
  void aNamedPipeInTheCacheIsNoEntryAndKeepsNoOneWaiting() {
    QTemporaryDir folder;
    // A named pipe stands at the entry's path; opening it for reading would wait until a writer
    // appears.
    const QString entry = cacheEntry(folder.path(), hero, 1.0);
    QVERIFY(testing::makeNamedPipe(entry));
    PictureRenderer renderer(folder.path());
    QPixmap shown;
    // returnsWithoutWaiting fails if the call was still waiting after five seconds and had to be
    // woken.
    QVERIFY(testing::returnsWithoutWaiting(entry, [&] { shown = renderer.pixmap(hero, 1.0); }));
    // The picture is drawn instead of read.
    QCOMPARE(pixelsOf(shown), renderedAtOneToOne(hero));
  }

  // The codes the rules name show the drawings of what they are: a row moved in a picture table
  // fails here.
  void theCodesTheRulesNameShowTheirDrawings_data() {
    QTest::addColumn<PictureRef>("picture");
    QTest::addColumn<QString>("file");
    // Pairs of a tile code from the rules and the path of the drawing it must show.
    const std::pair<int, const char *> tiles[] = {
        {tile::grass, "tiles/grass"},
        {tile::mountain, "tiles/mountain"},
        {tile::snowyMountain, "tiles/snowy_mountain"},
        {tile::unexplored, "tiles/unexplored"},
        {tile::firstBase, "tiles/base_red"},
        {tile::firstBase + 3, "tiles/base_yellow"},
        {tile::skeletonRemains, "tiles/skeleton"},
        {tile::brownCow, "tiles/cow_brown"},
        {tile::firstOwnedCow + 1, "tiles/cow_blue_ring"},
        {tile::berryBush, "tiles/berry_bush_monster"},
        {tile::whiteRabbit, "tiles/rabbit"},
        {tile::ruins, "tiles/ruins"},
        {tile::web, "tiles/web"},
        {tile::bridgeUpright, "tiles/bridge_north_south"},
        {tile::bridgeCrosswise, "tiles/bridge_west_east"},
        {tile::whiteRingCow, "tiles/cow_white_ring"},
        {tile::stones, "tiles/stones"},
        {tile::otherStones, "tiles/stones_alt"},
        {tile::spider, "tiles/spider"},
    };
    for (const auto &[code, file] : tiles) {
      // A tile's index in pal1 is its code, and the row is named after its path.
      QTest::newRow(file) << PictureRef{PictureTable::pal1, code} << QString(file);
    }
    QTest::newRow("units/empty_slot")
        << PictureRef{PictureTable::armP, unit::empty} << QString("units/empty_slot");
    QTest::newRow("units/zombie") << PictureRef{PictureTable::armP, unit::zombie}
                                  << QString("units/zombie");
    // named() gives the PictureRef of a named picture.
    QTest::newRow("base/planetarium")
        << named(NamedPicture::planetarium) << QString("base/planetarium");
    QTest::newRow("base/milk_mill") << named(NamedPicture::milkMill) << QString("base/milk_mill");
  }
  void theCodesTheRulesNameShowTheirDrawings() {
    QFETCH(PictureRef, picture);
    QFETCH(QString, file);
    const pictures::PictureFile *found = pictures::pictureFile(picture);
    QVERIFY(found != nullptr);
    // Table paths are compared as stored, before pictureResource turns them into resource paths.
    QCOMPARE(QString(found->path), file);
  }

  void givesNothingForAPictureWithoutDrawing_data() {
    QTest::addColumn<PictureRef>("picture");
    // No table, an index past the tiles, a negative index, upgrade button 7, and the first index
    // past the named pictures.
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
    // Each one gives a null pixmap and draws nothing.
    QVERIFY(renderer.pixmap(picture, 1.0).isNull());
    QCOMPARE(renderer.renderCount(), 0);
  }
};

QTEST_MAIN(PictureTests)
#include "picture_tests.moc"
