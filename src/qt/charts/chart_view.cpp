// The charts library: draws one chart of a game's story with Qt Charts. The game loads it when a
// story window first opens, so that its start needs neither Qt Charts nor the OpenGL libraries
// that come with it.
#include "qt/story_chart.h"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLineSeries>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <type_traits>

using udderfall::StoryChart;

extern "C" Q_DECL_EXPORT QWidget *udderfallChartView(const StoryChart &story) {
  auto *chart = new QChart;
  chart->setTitle(story.title);
  chart->legend()->hide(); // one legend above all the charts names the seats and the marks
  chart->setMargins(QMargins(4, 4, 4, 4));
  int highest = 1;
  for (const StoryChart::Line &seat : story.lines) {
    auto *line = new QLineSeries;
    line->setName(seat.name);
    QPen pen(seat.colour);
    pen.setWidthF(2);
    line->setPen(pen);
    for (const QPointF &point : seat.points) {
      highest = std::max(highest, qRound(point.y()));
    }
    line->append(seat.points);
    chart->addSeries(line);
  }
  for (const StoryChart::Marks &mark : story.marks) {
    auto *points = new QScatterSeries;
    points->setName(mark.name);
    points->setMarkerShape(mark.shape == StoryChart::MarkShape::square
                               ? QScatterSeries::MarkerShapeRectangle
                               : QScatterSeries::MarkerShapeCircle);
    points->setMarkerSize(9);
    points->setColor(mark.fill);
    points->setBorderColor(QColor(40, 40, 40));
    points->append(mark.points);
    QObject::connect(points, &QScatterSeries::hovered, points,
                     [texts = story.turningPointsOfRound](const QPointF &at, bool entered) {
                       if (entered) {
                         QToolTip::showText(QCursor::pos(), texts.value(qRound(at.x())));
                       } else {
                         QToolTip::hideText();
                       }
                     });
    chart->addSeries(points);
  }
  auto *roundAxis = new QValueAxis;
  roundAxis->setTitleText("Round");
  roundAxis->setLabelFormat("%d");
  roundAxis->setRange(1, std::max(2, story.rounds));
  auto *valueAxis = new QValueAxis;
  valueAxis->setLabelFormat("%d");
  valueAxis->setRange(0, highest + highest / 10 + 1);
  valueAxis->applyNiceNumbers();
  chart->addAxis(roundAxis, Qt::AlignBottom);
  chart->addAxis(valueAxis, Qt::AlignLeft);
  for (QAbstractSeries *series : chart->series()) {
    series->attachAxis(roundAxis);
    series->attachAxis(valueAxis);
  }
  auto *view = new QChartView(chart);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(240, 180);
  return view;
}

static_assert(std::is_same_v<decltype(&udderfallChartView), udderfall::MakeChartView>,
              "the game calls udderfallChartView as a MakeChartView");
