#pragma once

#include "own_library.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

class QWidget;

// One chart of a game's story as plain figures, and the library that draws it. Qt Charts (with the
// OpenGL libraries it brings) lives only in that library, loaded the first time a story window
// opens, so that the game starts without it.
namespace udderfall {

struct StoryChart {
  struct Line {
    QString name;
    QColor colour;
    QList<QPointF> points; // (round, value)
  };
  enum class MarkShape { square, circle };
  // turning points of one kind, each on the line of the seat it befell
  struct Marks {
    QString name;
    MarkShape shape;
    QColor fill;
    QList<QPointF> points;
  };

  QString title;
  int rounds = 0;
  QList<Line> lines;
  QList<Marks> marks;
  // a mark's tooltip: every turning point of its round
  QHash<int, QString> turningPointsOfRound;
};

// Draws a chart as a widget of its own, which the caller owns.
using MakeChartView = QWidget *(*)(const StoryChart &chart);

using ChartsLibrary = OwnLibrary<MakeChartView>;

// The charts library of this run, loaded on the first call: beside the program (the build tree) or
// in the installed game's library folder.
const ChartsLibrary &chartsLibrary();

// Loads the charts library from the program's folder or else from the installed folder, given
// relative to the program's.
ChartsLibrary loadChartsLibrary(const QString &programFolder, const QString &installedFolder);

} // namespace udderfall
