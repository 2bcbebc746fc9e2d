/*
 * Finds one of the game's libraries, first in the program's folder and then in the installed one,
 * and resolves a single function from it.
 */
#include "own_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace udderfall {

OwnLibrary<void (*)()> loadOwnLibrary(const QString &fileName, const char *entryName,
                                      const QString &programFolder,
                                      const QString &installedFolder) {
  const QDir program(programFolder);
  // A relative installedFolder is resolved against the program's folder and cleaned of dot
  // segments.
  const QDir installed(QDir::cleanPath(program.filePath(installedFolder)));
  for (const QDir &folder : {program, installed}) {
    const QString path = folder.filePath(fileName);
    if (!QFileInfo::exists(path)) {
      continue;
    }
    QLibrary library(path);
    const QFunctionPointer entry = library.resolve(entryName);
    // The first folder holding the file decides: if that file lacks the entry, the other folder is
    // not tried.
    if (!entry) {
      return {nullptr, library.errorString()};
    }
    return {entry, {}};
  }
  return {nullptr, QString("%1 is neither in %2 nor in %3")
                       .arg(fileName, QDir::toNativeSeparators(program.path()),
                            QDir::toNativeSeparators(installed.path()))};
}

OwnLibrary<void (*)()> loadOwnLibraryOfThisRun(const QString &fileName, const char *entryName,
                                               const char *withoutIt) {
  OwnLibrary<void (*)()> loaded = loadOwnLibrary(
      fileName, entryName, QCoreApplication::applicationDirPath(), UDDERFALL_INSTALLED_LIBRARIES);
  if (!loaded.entry) {
    // The warning only tells; the caller still gets the null entry and its error.
    qWarning("%s: %s", withoutIt, qPrintable(loaded.error));
  }
  return loaded;
}

} // namespace udderfall
