#pragma once

#include "files/game_record.h"
#include "game/game_story.h"
#include "game/replay.h"
#include "replay_screen.h"
#include "story_chart.h"
#include "view/window_model.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

namespace udderfall {

class PictureRenderer;

// "Replay the game": the whole game's record played back at speed on a window of its own, the
// fog lifted, with the speeds and "Skip" (which closes it) on its panel.
class GameReplayWindow : public QWidget {
  Q_OBJECT

public:
  GameReplayWindow(const GameRecord &record, const GameWindowModel &look, PictureRenderer &renderer,
                   QWidget *parent);

  // Plays the game from its start again.
  void restart();
  Replay &replay() { return replay_; }

protected:
  void keyPressEvent(QKeyEvent *event) override;

private:
  // Shows each entry due by now, then waits for the next.
  void run();
  void clickPanel(int id);

  const GameRecord &record_;
  const GameWindowModel &look_;
  Replay replay_;
  ReplayScreen screen_;
  QTimer timer_;
  QElapsedTimer clock_;
};

// The charts of a game beside its end screen: round by round, each seat in its colour, its milk,
// cows, army strength, level and score, the turning points marked; they can be saved as a PNG
// picture, and the whole game replayed. Without the charts library it says the charts are
// unavailable and lists the turning points.
class StoryWindow : public QWidget {
  Q_OBJECT

public:
  static constexpr int chartCount = 5;

  StoryWindow(const GameRecord &record, const GameWindowModel &look, PictureRenderer &renderer,
              const ChartsLibrary &charts, QWidget *parent);
  ~StoryWindow() override;

  const GameStory &story() const { return story_; }
  // a QChartView, or null without the charts library
  QWidget *chartView(int chart) const { return views_[static_cast<std::size_t>(chart)]; }
  // Writes the charts as one PNG picture. Returns whether it was written.
  bool saveCharts(const QString &path) const;
  // "Replay the game".
  void replayGame();
  GameReplayWindow *replayWindow() const { return replay_.get(); }

private:
  void askWhereToSave();

  GameRecord record_;
  GameWindowModel look_;
  PictureRenderer &renderer_;
  GameStory story_;
  QWidget *charts_;
  std::array<QWidget *, chartCount> views_{};
  std::unique_ptr<GameReplayWindow> replay_;
};

} // namespace udderfall
