#include "story_chart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace udderfall {

ChartsLibrary loadChartsLibrary(const QString &programFolder, const QString &installedFolder) {
  const QDir program(programFolder);
  const QDir installed(QDir::cleanPath(program.filePath(installedFolder)));
  for (const QDir &folder : {program, installed}) {
    const QString path = folder.filePath(UDDERFALL_CHARTS_LIBRARY);
    if (!QFileInfo::exists(path)) {
      continue;
    }
    // never unloaded: the charts it drew live on in their windows
    QLibrary library(path);
    const auto make = reinterpret_cast<MakeChartView>(library.resolve("udderfallChartView"));
    if (!make) {
      return {nullptr, library.errorString()};
    }
    return {make, {}};
  }
  return {nullptr, QString("%1 is neither in %2 nor in %3")
                       .arg(UDDERFALL_CHARTS_LIBRARY, QDir::toNativeSeparators(program.path()),
                            QDir::toNativeSeparators(installed.path()))};
}

const ChartsLibrary &chartsLibrary() {
  static const ChartsLibrary library = [] {
    ChartsLibrary loaded =
        loadChartsLibrary(QCoreApplication::applicationDirPath(), UDDERFALL_INSTALLED_LIBRARIES);
    if (!loaded.makeChartView) {
      qWarning("The charts cannot be drawn: %s", qPrintable(loaded.error));
    }
    return loaded;
  }();
  return library;
}

} // namespace udderfall
