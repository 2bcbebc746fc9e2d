/*
 * Finds the default settings file and, before Qt reads any settings, checks that what stands at a
 * settings path is a regular file or nothing. Otherwise it points this run's native settings at a
 * temporary folder.
 */
#include "settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdio>

namespace udderfall {

QString defaultSettingsFile() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
      .filePath(QCoreApplication::organizationName() + "/" + QCoreApplication::applicationName() +
                ".conf");
}

bool guardSettingsFile(const QString &file) {
  // a look at what is there never waits, whatever it is
  struct stat status {};
  const QByteArray path = QFile::encodeName(file);
  if (::stat(path.constData(), &status) != 0 || S_ISREG(status.st_mode)) {
    return true;
  }
  // Static, so the folder lives for the rest of the run and a second call reuses it.
  static const QTemporaryDir apart;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, apart.path());
  std::fprintf(stderr,
               "\"%s\" is not a file: the game's settings are neither read from it nor kept in it "
               "in this run.\n",
               path.constData());
  return false;
}

} // namespace udderfall
