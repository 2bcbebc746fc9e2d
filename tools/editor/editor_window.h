#pragma once

#include "computer_test.h"
#include "map_checks.h"
#include "map_document.h"
#include "qt/picture_renderer.h"

#include <QFutureWatcher>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

#include <filesystem>
#include <memory>

class QActionGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace udderfall::editor {

class MapView;
class Minimap;

// The map editor's window: the map, the palette of tiles, the checks and the minimap in docks,
// the tools, undo and redo, saving into the player's maps folder, the computer's test games and
// playing the map in the game. Every change of the map goes through the undo stack.
class EditorWindow : public QMainWindow {
  Q_OBJECT

public:
  // `playerMaps` is the maps folder the game lists first, where maps are saved; `game` the game
  // program that plays a map.
  EditorWindow(std::filesystem::path playerMaps, QString game, QWidget *parent = nullptr);
  ~EditorWindow() override;

  // Opens a map file or a map's text source; tells the maker and returns false when it cannot.
  bool openMapFile(const QString &path);

  const MapCodes &codes() const { return codes_; }
  QUndoStack &undoStack() { return undo_; }
  const std::vector<Finding> &findings() const { return findings_; }

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  void makeActions();
  void makeDocks();
  QWidget *makePalette();
  void choose(const QString &code);

  void pressed(Cell cell);
  void dragged(Cell cell);
  void released(Cell cell);
  void hovered(Cell cell);
  void push(const Edit &edit, const QString &what);
  void cellsChanged(const Edit &edit);

  void runChecks();
  void showFindings();

  void newMap();
  void openMap();
  bool save();
  bool saveAs();
  bool writeMap(const std::filesystem::path &folder, const std::string &name);
  bool mayDiscard();
  void editDescription();
  void startOver(MapCodes codes, std::string comment, std::filesystem::path folder,
                 std::string name);
  void updateTitle();

  void testWithComputer();
  void computerTestFinished();
  void playMap();

  std::filesystem::path playerMaps_;
  QString game_;
  MapCodes codes_;
  std::string comment_;
  std::filesystem::path folder_; // where the map was opened from or saved to; empty for a new one
  std::string name_;
  PictureRenderer renderer_;
  QUndoStack undo_;

  MapView *view_ = nullptr;
  Minimap *minimap_ = nullptr;
  QListWidget *checks_ = nullptr;
  QLabel *cellLabel_ = nullptr;
  QComboBox *zoomBox_ = nullptr;
  QActionGroup *tools_ = nullptr;
  QAction *autoPieces_ = nullptr;
  std::vector<QListWidget *> paletteLists_;
  std::string code_ = "00";
  Cell spanStart_;
  int stroke_ = 0;

  QTimer checkTimer_;
  std::vector<Finding> findings_;
  std::vector<Finding> computerFindings_;

  QFutureWatcher<ComputerGame> computerGames_;
  QList<int> computerSeeds_;
  bool computerGamesDropped_ = false;
  std::unique_ptr<QTemporaryDir> computerScratch_;
  QProgressBar *computerProgress_ = nullptr;
  QPushButton *computerStop_ = nullptr;
};

} // namespace udderfall::editor
