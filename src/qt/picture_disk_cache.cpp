#include "picture_disk_cache.h"

#include "files/file_access.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

// the checksum is compiled in: no library more to load at start-up
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace udderfall {

namespace {

// An entry: its key as a line of text, a byte that tells how its pixels are kept, a checksum of
// them, then the pixels, row by row: a picture without transparency as opaque RGB, which the
// screen takes as it is, any other in premultiplied ARGB. The checksum is XXH3 of the pixels,
// seeded with the byte before it, quick enough to check on every read (the intro's 1.4 MB in
// 1.4 M instructions, most of them on 16 bytes at once, where Qt's own hash took 3.7 M). The key
// names the format and the Qt version: a new format or another Qt, whose SVG drawing may differ,
// makes every older entry stale.
constexpr int entryFormatVersion = 3;
constexpr char opaqueEntry = 'o';
constexpr char transparentEntry = 't';

QImage::Format imageFormatOf(char kept) {
  switch (kept) {
  case opaqueEntry:
    return QImage::Format_RGB32;
  case transparentEntry:
    return QImage::Format_ARGB32_Premultiplied;
  default:
    return QImage::Format_Invalid;
  }
}

QString hex(std::size_t value) {
  return QStringLiteral("%1").arg(quint64(value), 16, 16, QLatin1Char('0'));
}

QByteArray entryKey(std::size_t drawing, QSize pixels, qreal density) {
  return QStringLiteral("udderfall picture %1, Qt %2, %3, %4x%5 @ %6\n")
      .arg(entryFormatVersion)
      .arg(QLatin1String(qVersion()), hex(drawing))
      .arg(pixels.width())
      .arg(pixels.height())
      .arg(density)
      .toUtf8();
}

quint64 checksum(const QImage &image, char kept) {
  return XXH3_64bits_withSeed(image.constBits(), static_cast<std::size_t>(image.sizeInBytes()),
                              static_cast<XXH64_hash_t>(kept));
}

bool isOpaque(const QImage &premultiplied) {
  for (int y = 0; y < premultiplied.height(); ++y) {
    const auto *row = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(y));
    for (int x = 0; x < premultiplied.width(); ++x) {
      if (qAlpha(row[x]) != 255) {
        return false;
      }
    }
  }
  return true;
}

// The pixels are written whole by one read: their memory is made in one call beforehand, not a
// page at a time as the read first touches it (the intro's picture has 270 pages).
// Only a hint: a kernel that does not know it leaves the pages to be made as they are touched.
void makePagesForWriting(QImage &image) {
  static const auto pageMask = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)) - 1;
  const auto first = reinterpret_cast<std::uintptr_t>(image.bits());
  const std::uintptr_t wholeStart = (first + pageMask) & ~pageMask;
  const std::uintptr_t wholeEnd =
      (first + static_cast<std::uintptr_t>(image.sizeInBytes())) & ~pageMask;
  if (wholeEnd > wholeStart) {
    madvise(reinterpret_cast<void *>(wholeStart), wholeEnd - wholeStart, MADV_POPULATE_WRITE);
  }
}

} // namespace

PictureDiskCache::PictureDiskCache(QString folder) : folder_(std::move(folder)) {}

QString PictureDiskCache::entryPath(std::size_t drawing, QSize pixels, qreal density) const {
  return QDir(folder_).filePath(QStringLiteral("%1-%2x%3@%4.pixels")
                                    .arg(hex(drawing))
                                    .arg(pixels.width())
                                    .arg(pixels.height())
                                    .arg(density));
}

QImage PictureDiskCache::read(std::size_t drawing, QSize pixels, qreal density) const {
  // only a regular file, opened without waiting: a named pipe in its place is no entry
  files::OpenResult opened =
      files::openRegularFile(entryPath(drawing, pixels, density).toStdString());
  QFile entry;
  if (!opened.error.empty() ||
      !entry.open(opened.file.descriptor(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    return {};
  }
  opened.file.release();
  const QByteArray key = entryKey(drawing, pixels, density);
  // 32 bits a pixel however they are kept, rows without padding
  const qsizetype pixelBytes = qsizetype(pixels.width()) * pixels.height() * 4;
  char kept = 0;
  quint64 storedChecksum = 0;
  if (entry.size() != key.size() + qsizetype(sizeof kept + sizeof storedChecksum) + pixelBytes ||
      entry.read(key.size()) != key || !entry.getChar(&kept)) {
    return {};
  }
  const QImage::Format format = imageFormatOf(kept);
  if (format == QImage::Format_Invalid) {
    return {};
  }
  QImage image(pixels, format);
  if (image.sizeInBytes() != pixelBytes) {
    return {}; // no memory for it
  }
  makePagesForWriting(image);
  if (entry.read(reinterpret_cast<char *>(&storedChecksum), sizeof storedChecksum) !=
          sizeof storedChecksum ||
      entry.read(reinterpret_cast<char *>(image.bits()), pixelBytes) != pixelBytes ||
      checksum(image, kept) != qFromLittleEndian(storedChecksum)) {
    return {};
  }
  return image;
}

void PictureDiskCache::write(std::size_t drawing, qreal density, const QImage &image) const {
  QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (pixels.isNull() || !writable_) {
    return;
  }
  const char kept = isOpaque(pixels) ? opaqueEntry : transparentEntry;
  if (kept == opaqueEntry) {
    // every pixel's alpha is full: the same bytes are opaque RGB
    pixels.reinterpretAsFormat(QImage::Format_RGB32);
  }
  const QByteArray key = entryKey(drawing, pixels.size(), density);
  const quint64 storedChecksum = qToLittleEndian(checksum(pixels, kept));
  records::Bytes entry(key.begin(), key.end());
  entry.push_back(static_cast<std::uint8_t>(kept));
  const auto *checksumBytes = reinterpret_cast<const std::uint8_t *>(&storedChecksum);
  entry.insert(entry.end(), checksumBytes, checksumBytes + sizeof storedChecksum);
  entry.insert(entry.end(), pixels.constBits(), pixels.constBits() + pixels.sizeInBytes());
  if (!sweptFolder_) {
    // what a killed run left half-written goes before the first new entry
    sweptFolder_ = true;
    files::sweepTemporaryFiles(folder_.toStdString());
  }
  // renamed into place whole, so that a run never meets half an entry; not forced onto the disk,
  // which would cost more than drawing: an entry that a crash tears is found out by its checksum
  const std::string refusal = files::writeFileAtomically(
      entryPath(drawing, pixels.size(), density).toStdString(), entry, files::Durability::cache);
  if (!refusal.empty()) {
    // told once: the pictures are drawn again by the next run, and the rest of this one would
    // only fail the same way
    writable_ = false;
    std::fprintf(stderr, "Pictures cannot be kept for the next start: %s\n", refusal.c_str());
  }
}

} // namespace udderfall
