/*
 * Gets the charts library with its entry point typed as MakeChartView: either from the folders the
 * caller names, or once per run through a function-local static set up on the first call.
 */
#include "story_chart.h"

namespace udderfall {

namespace {

constexpr const char *chartsEntry = "udderfallChartView";

} // namespace

ChartsLibrary loadChartsLibrary(const QString &programFolder, const QString &installedFolder) {
  return withEntryType<MakeChartView>(
      loadOwnLibrary(UDDERFALL_CHARTS_LIBRARY, chartsEntry, programFolder, installedFolder));
}

const ChartsLibrary &chartsLibrary() {
  static const ChartsLibrary library = withEntryType<MakeChartView>(
      loadOwnLibraryOfThisRun(UDDERFALL_CHARTS_LIBRARY, chartsEntry, "The charts cannot be drawn"));
  return library;
}

} // namespace udderfall
