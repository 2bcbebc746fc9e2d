#include "story_window.h"

#include "control_look.h"
#include "view/hand_over_layout.h"
#include "view/layout.h"

#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <functional>

namespace udderfall {

namespace {

struct Measure {
  const char *title;
  std::function<int(const SeatFigures &)> value;
};

const std::array<Measure, StoryWindow::chartCount> &measures() {
  static const std::array<Measure, StoryWindow::chartCount> all = {{
      {"Milk", [](const SeatFigures &f) { return f.milk; }},
      {"Cows held", [](const SeatFigures &f) { return f.cows; }},
      {"Army strength", [](const SeatFigures &f) { return f.army; }},
      {"Level", [](const SeatFigures &f) { return f.level; }},
      {"Score", [](const SeatFigures &f) { return f.score; }},
  }};
  return all;
}

// The texts of the turning points of a round, for a mark's tooltip.
QString turningPointsOf(const GameStory &story, int round) {
  QStringList texts;
  for (const TurningPoint &point : story.turningPoints) {
    if (point.round == round) {
      texts << QString("Round %1: %2").arg(round).arg(toQString(point.text));
    }
  }
  return texts.join('\n');
}

QChartView *makeChart(const GameStory &story, const Measure &measure) {
  auto *chart = new QChart;
  chart->setTitle(measure.title);
  chart->legend()->hide(); // one legend above all the charts names the seats and the marks
  chart->setMargins(QMargins(4, 4, 4, 4));
  const int rounds = static_cast<int>(story.rounds.size());
  int highest = 1;
  for (int seat = 0; seat < seatCount; ++seat) {
    auto *line = new QLineSeries;
    line->setName(toQString(story.names[static_cast<std::size_t>(seat)]));
    QPen pen(toQColor(seatColours[static_cast<std::size_t>(seat)].banner));
    pen.setWidthF(2);
    line->setPen(pen);
    for (int round = 1; round <= rounds; ++round) {
      const int value = measure.value(
          story.rounds[static_cast<std::size_t>(round - 1)][static_cast<std::size_t>(seat)]);
      highest = std::max(highest, value);
      line->append(round, value);
    }
    chart->addSeries(line);
  }
  // the turning points stand on the line of the seat they befell
  const struct {
    TurningPoint::Kind kind;
    const char *name;
    QScatterSeries::MarkerShape shape;
    QColor fill;
  } marks[] = {
      {TurningPoint::Kind::baseLost, "Base lost", QScatterSeries::MarkerShapeRectangle,
       QColor(40, 40, 40)},
      {TurningPoint::Kind::heroKilled, "Hero killed", QScatterSeries::MarkerShapeCircle,
       QColor(255, 255, 255)},
  };
  for (const auto &mark : marks) {
    auto *points = new QScatterSeries;
    points->setName(mark.name);
    points->setMarkerShape(mark.shape);
    points->setMarkerSize(9);
    points->setColor(mark.fill);
    points->setBorderColor(QColor(40, 40, 40));
    for (const TurningPoint &point : story.turningPoints) {
      if (point.kind == mark.kind && point.round >= 1 && point.round <= rounds) {
        points->append(point.round, measure.value(story.rounds[static_cast<std::size_t>(
                                        point.round - 1)][static_cast<std::size_t>(point.seat)]));
      }
    }
    QObject::connect(points, &QScatterSeries::hovered, points,
                     [&story](const QPointF &at, bool entered) {
                       if (entered) {
                         QToolTip::showText(QCursor::pos(), turningPointsOf(story, qRound(at.x())));
                       } else {
                         QToolTip::hideText();
                       }
                     });
    chart->addSeries(points);
  }
  auto *roundAxis = new QValueAxis;
  roundAxis->setTitleText("Round");
  roundAxis->setLabelFormat("%d");
  roundAxis->setRange(1, std::max(2, rounds));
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

} // namespace

GameReplayWindow::GameReplayWindow(const GameRecord &record, const GameWindowModel &look,
                                   PictureRenderer &renderer, QWidget *parent)
    : QWidget(parent, Qt::Window), record_(record), look_(look), screen_(this, replay_, renderer) {
  setWindowTitle("Udderfall: the whole game");
  setFixedSize(windowWidth, windowHeight);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &GameReplayWindow::run);
  connect(&screen_, &ReplayScreen::panelClicked, this, &GameReplayWindow::clickPanel);
  replay_.setSpeed(ReplaySpeed::fast);
  restart();
}

void GameReplayWindow::restart() {
  clock_.start();
  replay_.begin(record_, 0, look_, true, 0);
  run();
}

void GameReplayWindow::run() {
  replay_.advanceTo(clock_.elapsed());
  screen_.sync();
  const std::int64_t due = replay_.nextDue();
  if (due >= 0) {
    timer_.start(static_cast<int>(std::max<std::int64_t>(0, due - clock_.elapsed())));
  }
}

void GameReplayWindow::clickPanel(int id) {
  replay_.clickPanel(id);
  if (replay_.isOver()) {
    timer_.stop();
    close();
    return;
  }
  run();
}

void GameReplayWindow::keyPressEvent(QKeyEvent *event) {
  switch (event->key()) {
  case Qt::Key_1:
    clickPanel(replayCtl::normalSpeed);
    break;
  case Qt::Key_4:
    clickPanel(replayCtl::fastSpeed);
    break;
  case Qt::Key_0:
    clickPanel(replayCtl::instant);
    break;
  case Qt::Key_Escape:
    clickPanel(replayCtl::skip);
    break;
  default:
    QWidget::keyPressEvent(event);
  }
}

StoryWindow::StoryWindow(const GameRecord &record, const GameWindowModel &look,
                         PictureRenderer &renderer, QWidget *parent)
    : QWidget(parent, Qt::Window), record_(record), look_(look), renderer_(renderer),
      story_(tellStory(record_)), charts_(new QWidget(this)) {
  setWindowTitle("Udderfall: the story of the game");
  auto *grid = new QGridLayout(charts_);
  grid->setContentsMargins(0, 0, 0, 0);
  QString legend;
  for (int seat = 0; seat < seatCount; ++seat) {
    legend += QString("<span style='color:%1'>&#9632;</span> %2&nbsp;&nbsp;&nbsp;")
                  .arg(toQColor(seatColours[static_cast<std::size_t>(seat)].banner).name(),
                       toQString(story_.names[static_cast<std::size_t>(seat)]).toHtmlEscaped());
  }
  legend += "&nbsp;&nbsp;&#9632; base lost&nbsp;&nbsp;&nbsp;&#9675; hero killed";
  auto *legendLabel = new QLabel(legend);
  legendLabel->setAlignment(Qt::AlignCenter);
  grid->addWidget(legendLabel, 0, 0, 1, 2);
  for (int chart = 0; chart < chartCount; ++chart) {
    views_[static_cast<std::size_t>(chart)] =
        makeChart(story_, measures()[static_cast<std::size_t>(chart)]);
    grid->addWidget(views_[static_cast<std::size_t>(chart)], 1 + chart / 2, chart % 2);
  }
  // the sixth place: the turning points as a list
  auto *points = new QListWidget;
  for (const TurningPoint &point : story_.turningPoints) {
    points->addItem(QString("Round %1: %2").arg(point.round).arg(toQString(point.text)));
  }
  if (story_.turningPoints.empty()) {
    points->addItem("No base fell and no hero died.");
  }
  points->setWordWrap(true);
  grid->addWidget(points, 3, 1);

  auto *replayButton = new QPushButton("Replay the game");
  auto *saveButton = new QPushButton("Save charts as PNG…");
  auto *closeButton = new QPushButton("Close");
  connect(replayButton, &QPushButton::clicked, this, &StoryWindow::replayGame);
  connect(saveButton, &QPushButton::clicked, this, &StoryWindow::askWhereToSave);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(replayButton);
  buttons->addWidget(saveButton);
  buttons->addStretch();
  buttons->addWidget(closeButton);
  auto *column = new QVBoxLayout(this);
  column->addWidget(charts_, 1);
  column->addLayout(buttons);
  resize(760, 860);
}

StoryWindow::~StoryWindow() = default;

bool StoryWindow::saveCharts(const QString &path) const {
  return charts_->grab().save(path, "PNG");
}

void StoryWindow::askWhereToSave() {
  QString path = QFileDialog::getSaveFileName(this, "Save charts as PNG", "udderfall-charts.png",
                                              "PNG pictures (*.png)");
  if (path.isEmpty()) {
    return;
  }
  if (!path.endsWith(".png", Qt::CaseInsensitive)) {
    path += ".png";
  }
  if (!saveCharts(path)) {
    QMessageBox::warning(this, "Udderfall", "The charts could not be saved as \"" + path + "\".");
  }
}

void StoryWindow::replayGame() {
  if (!replay_) {
    replay_ = std::make_unique<GameReplayWindow>(record_, look_, renderer_, this);
  } else {
    replay_->restart();
  }
  replay_->show();
  replay_->raise();
}

} // namespace udderfall
