/*
 * Lists a folder's matching files, hidden ones included, sorted by name.
 */
#include "game_files.h"

#include <QDir>

namespace udderfall {

QStringList gameFilesIn(const QString &folder, const QString &pattern) {
  return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace udderfall
