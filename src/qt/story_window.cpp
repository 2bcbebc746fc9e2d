/*
 * Builds the story window's charts from the game's story and drives its replay window. For each
 * measure, storyChart turns the rounds of per-seat figures into one line per seat, plus marks for
 * lost bases and killed heroes. The charts library's entry makes a widget of each chart; without
 * that entry, only a notice and the list of turning points show. GameReplayWindow plays the record
 * against an elapsed clock: run advances the replay to now, syncs the screen and arms a
 * single-shot timer for the next due entry.
 */
#include "story_window.h"

#include "control_look.h"
#include "view/hand_over_layout.h"
#include "view/layout.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace udderfall {

namespace {

// A chart's title and how to read its value from one seat's figures in one round.
struct Measure {
  const char *title;
  std::function<int(const SeatFigures &)> value;
};

// The order is the charts' order: chart c takes grid row 1 + c / 2 and column c % 2, so reordering
// moves the charts on screen.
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

QString turningPointText(const TurningPoint &point) {
  return QString("Round %1: %2").arg(point.round).arg(toQString(point.text));
}

// The texts of the turning points of each round that has any, for a mark's tooltip.
QHash<int, QString> turningPointsByRound(const GameStory &story) {
  QHash<int, QString> texts;
  for (const TurningPoint &point : story.turningPoints) {
    // operator[] inserts an empty text for a new round, so its first point needs no line break.
    // Two points in round 3 give "Round 3: a\nRound 3: b".
    QString &round = texts[point.round];
    if (!round.isEmpty()) {
      round += '\n';
    }
    round += turningPointText(point);
  }
  return texts;
}

StoryChart storyChart(const GameStory &story, const Measure &measure) {
  StoryChart chart;
  chart.title = measure.title;
  // Rounds are numbered from 1, so valueOf reads story.rounds[round - 1]; it expects round from 1
  // to chart.rounds.
  chart.rounds = static_cast<int>(story.rounds.size());
  const auto valueOf = [&](int round, int seat) {
    return measure.value(
        story.rounds[static_cast<std::size_t>(round - 1)][static_cast<std::size_t>(seat)]);
  };
  for (int seat = 0; seat < seatCount; ++seat) {
    StoryChart::Line line{toQString(story.names[static_cast<std::size_t>(seat)]),
                          toQColor(seatColours[static_cast<std::size_t>(seat)].banner),
                          {}};
    // With 3 rounds, a seat's line gets the points (1, v1), (2, v2), (3, v3).
    for (int round = 1; round <= chart.rounds; ++round) {
      line.points.append(QPointF(round, valueOf(round, seat)));
    }
    chart.lines.append(line);
  }
  // the turning points stand on the line of the seat they befell
  const struct {
    TurningPoint::Kind kind;
    StoryChart::Marks marks;
  } kinds[] = {
      {TurningPoint::Kind::baseLost,
       {"Base lost", StoryChart::MarkShape::square, QColor(40, 40, 40), {}}},
      {TurningPoint::Kind::heroKilled,
       {"Hero killed", StoryChart::MarkShape::circle, QColor(255, 255, 255), {}}},
  };
  for (const auto &kind : kinds) {
    // A copy, since kinds is const. Each kind adds one Marks even with no points.
    StoryChart::Marks marks = kind.marks;
    for (const TurningPoint &point : story.turningPoints) {
      // Points outside rounds 1 to chart.rounds are left out, so valueOf stays within
      // story.rounds.
      if (point.kind == kind.kind && point.round >= 1 && point.round <= chart.rounds) {
        marks.points.append(QPointF(point.round, valueOf(point.round, point.seat)));
      }
    }
    chart.marks.append(marks);
  }
  // These texts are not range-filtered the way the marks are.
  chart.turningPointsOfRound = turningPointsByRound(story);
  return chart;
}

} // namespace

// The timer is single-shot and re-armed by run itself; restart at the end starts playback as soon
// as the window is built.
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
  // The clock starts before begin, so elapsed time counts from the replay's start.
  clock_.start();
  replay_.begin(record_, 0, look_, true, 0);
  run();
}

void GameReplayWindow::run() {
  replay_.advanceTo(clock_.elapsed());
  screen_.sync();
  // A negative nextDue leaves the timer off. Otherwise, if due is 1200 and 1150 has elapsed, run
  // fires again in 50; an overdue entry gets 0, which means the next pass of the event loop.
  const std::int64_t due = replay_.nextDue();
  if (due >= 0) {
    timer_.start(static_cast<int>(std::max<std::int64_t>(0, due - clock_.elapsed())));
  }
}

void GameReplayWindow::clickPanel(int id) {
  replay_.clickPanel(id);
  // Stopping the timer first keeps a pending run from firing after the window closes.
  if (replay_.isOver()) {
    timer_.stop();
    close();
    return;
  }
  run();
}

void GameReplayWindow::keyPressEvent(QKeyEvent *event) {
  // Keys stand for panel buttons: 1 normal speed, 4 fast, 0 instant, Escape skip. Other keys get
  // the default handling.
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

// story_ is built from the record_ copy, which works only because record_ is declared before
// story_.
StoryWindow::StoryWindow(const GameRecord &record, const GameWindowModel &look,
                         PictureRenderer &renderer, const ChartsLibrary &charts, QWidget *parent)
    : QWidget(parent, Qt::Window), record_(record), look_(look), renderer_(renderer),
      story_(tellStory(record_)), charts_(new QWidget(this)) {
  setWindowTitle("Udderfall: the story of the game");
  auto *grid = new QGridLayout(charts_);
  grid->setContentsMargins(0, 0, 0, 0);
  // the turning points as a list: the sixth place beside the charts, or all that can be shown
  auto *points = new QListWidget;
  for (const TurningPoint &point : story_.turningPoints) {
    points->addItem(turningPointText(point));
  }
  // An empty list still says why it is empty.
  if (story_.turningPoints.empty()) {
    points->addItem("No base fell and no hero died.");
  }
  points->setWordWrap(true);
  // A null entry means the library did not load; its error text is shown instead.
  if (charts.entry) {
    QString legend;
    for (int seat = 0; seat < seatCount; ++seat) {
      // One coloured square per seat. Names are HTML-escaped, since the label reads rich text.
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
          charts.entry(storyChart(story_, measures()[static_cast<std::size_t>(chart)]));
      // Chart 4 lands at row 3, column 0, leaving row 3, column 1 for the list of turning points.
      grid->addWidget(views_[static_cast<std::size_t>(chart)], 1 + chart / 2, chart % 2);
    }
    grid->addWidget(points, 3, 1);
  } else {
    auto *unavailable = new QLabel("The charts are unavailable: " + charts.error);
    unavailable->setWordWrap(true);
    grid->addWidget(unavailable, 0, 0);
    grid->addWidget(points, 1, 0);
  }

  auto *replayButton = new QPushButton("Replay the game");
  auto *saveButton = new QPushButton("Save charts as PNG…");
  // Without the charts there is nothing to save.
  saveButton->setEnabled(charts.entry != nullptr);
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
  // grab paints charts_ with its children, so the legend, the charts and the list go into one
  // picture, but not the buttons below it.
  return charts_->grab().save(path, "PNG");
}

void StoryWindow::askWhereToSave() {
  QString path = QFileDialog::getSaveFileName(this, "Save charts as PNG", "udderfall-charts.png",
                                              "PNG pictures (*.png)");
  if (path.isEmpty()) {
    return;
  }
  // A name without the suffix gets one; "game" becomes "game.png", and ".PNG" is kept as it is.
  if (!path.endsWith(".png", Qt::CaseInsensitive)) {
    path += ".png";
  }
  if (!saveCharts(path)) {
    QMessageBox::warning(this, "Udderfall", "The charts could not be saved as \"" + path + "\".");
  }
}

void StoryWindow::replayGame() {
  // The replay window is made on the first request and kept. Later requests play it again from the
  // start.
  if (!replay_) {
    replay_ = std::make_unique<GameReplayWindow>(record_, look_, renderer_, this);
  } else {
    replay_->restart();
  }
  replay_->show();
  // raise brings a window that is already open to the front.
  replay_->raise();
}

} // namespace udderfall
