/*
 * Main window of the map editor: a MapView in the centre with tile palette, minimap and checks
 * docks. Presses, drags and releases on cells become Edits from paint(), pushed as PaintCommands
 * on the undo stack. Every applied or undone change reaches cellsChanged, which repaints the view
 * and minimap, drops the computer's findings and restarts a 150 ms timer that reruns checkMap.
 * Saving runs the checks first and offers only a text draft while errors remain. The computer test
 * saves a copy of the map into a temporary folder and plays one seed per task on QtConcurrent's
 * thread pool, merging the summary into the checks when the watcher finishes.
 */
#include "editor_window.h"

#include "map_view.h"
#include "minimap.h"
#include "paint_command.h"
#include "state/codes.h"
#include "tiles.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolBox>
#include <QtConcurrent/QtConcurrentMap>

namespace udderfall::editor {

namespace {

// a computer's test game is as long as the soak of the shipped maps
constexpr int computerRounds = 1000;
// Items in the checks list carry their finding's cell under this role. Items of findings without a
// cell carry nothing, which the click handler tests.
constexpr int findingCellRole = Qt::UserRole;
// The zoom box offers these percentages, while Zoom in and Zoom out step by 50 from the view's
// current zoom.
constexpr int zoomSteps[] = {100, 150, 200, 250, 300};

QString toQString(const std::string &text) {
  return QString::fromStdString(text);
}

// The note case breaks to the final return, which also answers any value not listed.
QString severityName(Severity severity) {
  switch (severity) {
  case Severity::error:
    return "error";
  case Severity::warning:
    return "warning";
  case Severity::note:
    break;
  }
  return "note";
}

QIcon severityIcon(Severity severity) {
  const auto icon = severity == Severity::error     ? QStyle::SP_MessageBoxCritical
                    : severity == Severity::warning ? QStyle::SP_MessageBoxWarning
                                                    : QStyle::SP_MessageBoxInformation;
  return QApplication::style()->standardIcon(icon);
}

// countOf(1, "error", "errors") gives "1 error"; 0 or 3 give "0 errors" or "3 errors".
QString countOf(int count, const QString &one, const QString &many) {
  return QString::number(count) + " " + (count == 1 ? one : many);
}

} // namespace

EditorWindow::EditorWindow(std::filesystem::path playerMaps, QString game, QWidget *parent)
    : QMainWindow(parent), playerMaps_(std::move(playerMaps)), game_(std::move(game)),
      codes_(blankMap()) {
  // The view must exist before makeActions and makeDocks, which add actions to it and connect the
  // minimap to it. The scrolled handler below needs minimap_, so it is connected only after
  // makeDocks.
  view_ = new MapView(codes_, renderer_, this);
  setCentralWidget(view_);
  connect(view_, &MapView::cellPressed, this, &EditorWindow::pressed);
  connect(view_, &MapView::cellDragged, this, &EditorWindow::dragged);
  connect(view_, &MapView::cellReleased, this, &EditorWindow::released);
  connect(view_, &MapView::cellHovered, this, &EditorWindow::hovered);
  makeActions();
  makeDocks();
  connect(view_, &MapView::scrolled, this,
          [this] { minimap_->setVisibleCells(view_->visibleCells()); });
  connect(view_, &MapView::zoomed, this,
          [this](int percent) { zoomBox_->setCurrentText(QString::number(percent) + " %"); });

  cellLabel_ = new QLabel(this);
  statusBar()->addWidget(cellLabel_, 1);
  computerProgress_ = new QProgressBar(this);
  computerProgress_->setFormat("The computer plays: game %v of %m");
  computerProgress_->setMinimumWidth(260);
  computerStop_ = new QPushButton("Stop", this);
  computerStop_->setToolTip("Stop the computer's test games");
  statusBar()->addPermanentWidget(computerProgress_);
  statusBar()->addPermanentWidget(computerStop_);
  computerProgress_->hide();
  computerStop_->hide();
  // Stop only cancels the future. finished still fires, and computerTestFinished reports the games
  // that were done.
  connect(computerStop_, &QPushButton::clicked, this, [this] { computerGames_.cancel(); });
  connect(&computerGames_, &QFutureWatcher<ComputerGame>::progressValueChanged, computerProgress_,
          &QProgressBar::setValue);
  connect(&computerGames_, &QFutureWatcher<ComputerGame>::finished, this,
          &EditorWindow::computerTestFinished);

  // Single-shot and restarted by every change, so a drag over many cells runs the checks once, 150
  // ms after the last cell.
  checkTimer_.setSingleShot(true);
  checkTimer_.setInterval(150);
  connect(&checkTimer_, &QTimer::timeout, this, &EditorWindow::runChecks);
  // The window's modified mark follows the undo stack's clean state, including undoing back to the
  // saved map.
  connect(&undo_, &QUndoStack::cleanChanged, this, &EditorWindow::updateTitle);

  // Shows the blank map in the view and minimap, runs the first checks and sets the title.
  startOver(blankMap(), {}, {}, {});
  resize(1280, 860);
}

EditorWindow::~EditorWindow() {
  // Cancelling stops games not yet started, and waiting lets the started ones end before the
  // window's members go away.
  computerGames_.cancel();
  computerGames_.waitForFinished();
}

void EditorWindow::makeActions() {
  QMenu *file = menuBar()->addMenu("&File");
  file->addAction("&New", QKeySequence::New, this, &EditorWindow::newMap)
      ->setToolTip("Start a new map: grass everywhere");
  file->addAction("&Open...", QKeySequence::Open, this, &EditorWindow::openMap)
      ->setToolTip("Open a map (.ufm) or a map's text source (.txt)");
  file->addAction("&Save", QKeySequence::Save, this, &EditorWindow::save)
      ->setToolTip("Save the map and its text source into the game's maps folder");
  // not every desktop has a key for Save As
  file->addAction("Save &As...", QKeySequence("Ctrl+Shift+S"), this, &EditorWindow::saveAs);
  file->addSeparator();
  file->addAction("&Description...", this, &EditorWindow::editDescription)
      ->setToolTip("The map's name and description, kept at the top of its text source");
  file->addSeparator();
  file->addAction("&Quit", QKeySequence::Quit, this, &QWidget::close);

  QMenu *edit = menuBar()->addMenu("&Edit");
  QAction *undo = undo_.createUndoAction(this, "&Undo");
  undo->setShortcuts(QKeySequence::Undo);
  QAction *redo = undo_.createRedoAction(this, "&Redo");
  redo->setShortcuts(QKeySequence::Redo);
  edit->addAction(undo);
  edit->addAction(redo);

  QToolBar *bar = addToolBar("Tools");
  bar->setObjectName("tools");
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  bar->addAction(undo);
  bar->addAction(redo);
  bar->addSeparator();
  QMenu *toolMenu = menuBar()->addMenu("&Tools");
  tools_ = new QActionGroup(this);
  // Each tool's Tool value is stored as the action's data and read back by pressed, dragged and
  // released.
  const struct {
    const char *name;
    const char *key;
    const char *tip;
    Tool tool;
  } tools[] = {
      {"&Brush", "B", "Paint the tile on every cell you click or drag over", Tool::brush},
      {"&Rectangle", "R", "Fill the rectangle you drag out with the tile", Tool::rectangle},
      {"&Flood fill", "F", "Fill the area of the same tile around the cell you click", Tool::flood},
  };
  for (const auto &tool : tools) {
    QAction *action = toolMenu->addAction(tool.name);
    action->setShortcut(QKeySequence(tool.key));
    action->setToolTip(QString(tool.tip) + " (" + tool.key + ")");
    action->setCheckable(true);
    action->setData(static_cast<int>(tool.tool));
    tools_->addAction(action);
    bar->addAction(action);
  }
  // With the brush checked from the start, the group always has a checked action to read.
  tools_->actions().front()->setChecked(true);
  toolMenu->addSeparator();
  autoPieces_ = toolMenu->addAction("&Auto shores and roads");
  autoPieces_->setShortcut(QKeySequence("A"));
  autoPieces_->setCheckable(true);
  autoPieces_->setChecked(true);
  autoPieces_->setToolTip("Give water the shore pieces for the land around it, and a road over "
                          "water the bridge that crosses it (A)");
  bar->addSeparator();
  bar->addAction(autoPieces_);

  QMenu *view = menuBar()->addMenu("&View");
  zoomBox_ = new QComboBox(this);
  zoomBox_->setToolTip("How large the map is shown (Ctrl and the mouse wheel)");
  for (const int step : zoomSteps) {
    zoomBox_->addItem(QString::number(step) + " %", step);
  }
  connect(zoomBox_, &QComboBox::activated, this,
          [this](int index) { view_->setZoom(zoomBox_->itemData(index).toInt()); });
  bar->addSeparator();
  bar->addWidget(zoomBox_);
  // Zoom in adds 50 to the view's current zoom, and Zoom out subtracts 50.
  view->addAction("Zoom &in", QKeySequence::ZoomIn, this,
                  [this] { view_->setZoom(view_->zoom() + 50); });
  view->addAction("Zoom &out", QKeySequence::ZoomOut, this,
                  [this] { view_->setZoom(view_->zoom() - 50); });
  view->addAction("&Actual size", QKeySequence("Ctrl+0"), this, [this] { view_->setZoom(100); });

  QMenu *map = menuBar()->addMenu("&Map");
  map->addAction("&Test with the computer...", QKeySequence("Ctrl+T"), this,
                 &EditorWindow::testWithComputer)
      ->setToolTip("Play games of four computer seats on the map in the background");
  QAction *play =
      map->addAction("&Play this map", QKeySequence("F5"), this, &EditorWindow::playMap);
  play->setToolTip("Save the map and open the game's setup on it (F5)");
  bar->addSeparator();
  bar->addAction(play);
  view->addSeparator();
  menuBar()->addMenu("&Help")->addAction("About the map editor", this, [this] {
    QMessageBox::about(this, "Udderfall map editor",
                       "The map editor of Udderfall " + QApplication::applicationVersion() +
                           ".\n\nPaint a map, place the four bases, and save it into the game's "
                           "maps folder once the checks find no error.");
  });
  // the keys of one letter choose a tool only while the map has the focus: in the palette they
  // find a tile by its name
  for (QAction *action : tools_->actions() + QList<QAction *>{autoPieces_}) {
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    view_->addAction(action);
  }
  // Appends the key to toolbar tooltips that don't yet show one. A tooltip with a '(' is skipped,
  // such as the tools' "(B)" or Play's "(F5)".
  for (QAction *action : bar->actions()) {
    if (!action->toolTip().isEmpty() && !action->shortcut().isEmpty() &&
        !action->toolTip().contains('(')) {
      action->setToolTip(action->toolTip() + " (" + action->shortcut().toString() + ")");
    }
  }
}

void EditorWindow::makeDocks() {
  auto *palette = new QDockWidget("Tiles", this);
  palette->setObjectName("tiles");
  palette->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  palette->setWidget(makePalette());
  addDockWidget(Qt::LeftDockWidgetArea, palette);

  auto *minimap = new QDockWidget("Minimap", this);
  minimap->setObjectName("minimap");
  minimap->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  minimap_ = new Minimap(codes_, renderer_, minimap);
  minimap->setWidget(minimap_);
  addDockWidget(Qt::RightDockWidgetArea, minimap);
  // Clicking the minimap centres the main view on that cell.
  connect(minimap_, &Minimap::centreRequested, view_, &MapView::centreOnCell);

  auto *checks = new QDockWidget("Checks", this);
  checks->setObjectName("checks");
  checks->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  checks_ = new QListWidget(checks);
  checks_->setWordWrap(true);
  checks_->setMinimumWidth(330);
  checks_->setToolTip("What keeps the map from being played (errors), what a player may not "
                      "like (warnings) and each start's share. Click one to see its cell.");
  checks->setWidget(checks_);
  addDockWidget(Qt::RightDockWidgetArea, checks);
  // Only items that carry a cell move the view; the others, such as the computer's summary note,
  // do nothing.
  connect(checks_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
    if (item && item->data(findingCellRole).isValid()) {
      const QPoint cell = item->data(findingCellRole).toPoint();
      view_->showCell({cell.x(), cell.y()});
    }
  });
}

QWidget *EditorWindow::makePalette() {
  auto *toolBox = new QToolBox;
  // Builds one list per tile group, taking from mapTiles() only the tiles of that group. Each item
  // keeps the tile's two-digit code under Qt::UserRole, which is what choose() receives.
  for (int group = 0; group < tileGroupCount; ++group) {
    auto *list = new QListWidget(toolBox);
    list->setIconSize(QSize(33, 33));
    list->setObjectName(QString("palette%1").arg(group));
    for (const TileInfo &tile : mapTiles()) {
      if (static_cast<int>(tile.group) != group) {
        continue;
      }
      auto *item = new QListWidgetItem(
          QIcon(renderer_.pixmap({PictureTable::pal1, tile.value}, devicePixelRatioF())), tile.name,
          list);
      item->setData(Qt::UserRole, toQString(twoDigitCode(tile.value)));
      item->setToolTip(toQString(describeTile(tile.value)));
    }
    // A click also covers clicking the item that is already current, where currentItemChanged is
    // not sent. The current-item handler covers choosing with the keyboard.
    connect(list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { choose(item->data(Qt::UserRole).toString()); });
    connect(list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
      if (item) {
        choose(item->data(Qt::UserRole).toString());
      }
    });
    toolBox->addItem(list, groupName(static_cast<TileGroup>(group)));
    paletteLists_.push_back(list);
  }
  // grass, what a new map is made of, is the first tile to paint with
  paletteLists_.front()->setCurrentRow(0);
  toolBox->setMinimumWidth(300);
  return toolBox;
}

void EditorWindow::choose(const QString &code) {
  code_ = code.toStdString();
  // Clearing the current item of the other lists keeps one tile highlighted across all groups. The
  // null item this sends is ignored by the handler above.
  for (QListWidget *list : paletteLists_) {
    const QListWidgetItem *current = list->currentItem();
    if (current && current->data(Qt::UserRole).toString() != code) {
      list->setCurrentItem(nullptr);
    }
  }
  statusBar()->showMessage("Painting with " + toQString(describeTile(codeValue(code_))), 4000);
}

void EditorWindow::pressed(Cell cell) {
  const auto tool = static_cast<Tool>(tools_->checkedAction()->data().toInt());
  // Every command pushed until the next press gets this stroke number.
  ++stroke_;
  spanStart_ = cell;
  // The rectangle only previews on press; it is painted on release, from spanStart_ to the release
  // cell.
  if (tool == Tool::rectangle) {
    view_->showSpan(cell, cell);
    return;
  }
  // Brush and flood fill paint at once on the pressed cell, with the span reduced to that one
  // cell.
  push(paint(codes_, tool, cell, cell, code_, autoPieces_->isChecked()),
       tool == Tool::brush ? "Paint" : "Flood fill");
}

void EditorWindow::dragged(Cell cell) {
  const auto tool = static_cast<Tool>(tools_->checkedAction()->data().toInt());
  if (tool == Tool::rectangle) {
    view_->showSpan(spanStart_, cell);
  } else if (tool == Tool::brush) {
    push(paint(codes_, tool, cell, cell, code_, autoPieces_->isChecked()), "Paint");
  }
  // Keeps the cell label current while the mouse button is held.
  hovered(cell);
}

void EditorWindow::released(Cell cell) {
  const auto tool = static_cast<Tool>(tools_->checkedAction()->data().toInt());
  // Brush and flood fill have already painted, so only the rectangle acts on release.
  if (tool == Tool::rectangle) {
    view_->hideSpan();
    push(paint(codes_, tool, spanStart_, cell, code_, autoPieces_->isChecked()), "Rectangle");
  }
}

void EditorWindow::hovered(Cell cell) {
  // Cells are shown counting from one: cell {0, 0} reads "Column 1, row 1".
  cellLabel_->setText(QString("Column %1, row %2: %3")
                          .arg(cell.x + 1)
                          .arg(cell.y + 1)
                          .arg(toQString(describeTile(valueAt(codes_, cell.x, cell.y)))));
}

void EditorWindow::push(const Edit &edit, const QString &what) {
  // An empty edit leaves no undo step and starts no checks.
  if (edit.empty()) {
    return;
  }
  // The callback is how both doing and undoing the command reach the view, minimap and checks.
  undo_.push(new PaintCommand(codes_, edit, stroke_, what,
                              [this](const Edit &changed) { cellsChanged(changed); }));
}

void EditorWindow::cellsChanged(const Edit &edit) {
  view_->showCells(edit);
  minimap_->showCells(edit);
  // the computer's games were played on the map as it was
  computerFindings_.clear();
  // Restarting the timer delays the checks until changes pause for 150 ms.
  checkTimer_.start();
}

void EditorWindow::runChecks() {
  // Stopping the timer matters when runChecks is called directly, as in startOver, writeMap and
  // the computer test, so a pending timeout doesn't check the same map again.
  checkTimer_.stop();
  findings_ = checkMap(codes_);
  findings_.insert(findings_.end(), computerFindings_.begin(), computerFindings_.end());
  // The sort is stable, so findings of equal severity keep their order, with the map's findings
  // before the computer's.
  std::stable_sort(findings_.begin(), findings_.end(),
                   [](const Finding &a, const Finding &b) { return a.severity < b.severity; });
  showFindings();
}

void EditorWindow::showFindings() {
  checks_->clear();
  int errors = 0;
  int warnings = 0;
  for (const Finding &finding : findings_) {
    errors += finding.severity == Severity::error;
    warnings += finding.severity == Severity::warning;
    QString text = toQString(finding.text);
    // Capitalises the finding's first letter for the list.
    text[0] = text[0].toUpper();
    if (finding.hasCell()) {
      text += QString(" (column %1, row %2)").arg(finding.x + 1).arg(finding.y + 1);
    }
    auto *item = new QListWidgetItem(severityIcon(finding.severity), text, checks_);
    item->setToolTip(severityName(finding.severity) + ": " + text);
    if (finding.hasCell()) {
      item->setData(findingCellRole, QPoint(finding.x, finding.y));
    }
  }
  auto *dock = qobject_cast<QDockWidget *>(checks_->parentWidget());
  // For example, two errors and no warnings give "Checks: 2 errors, 0 warnings".
  dock->setWindowTitle(errors == 0 && warnings == 0
                           ? QString("Checks: the map can be played")
                           : "Checks: " + countOf(errors, "error", "errors") + ", " +
                                 countOf(warnings, "warning", "warnings"));
}

void EditorWindow::startOver(MapCodes codes, std::string comment, std::filesystem::path folder,
                             std::string name) {
  // the games of another map say nothing of this one
  computerGamesDropped_ = computerGames_.isRunning();
  computerGames_.cancel();
  codes_ = std::move(codes);
  comment_ = std::move(comment);
  folder_ = std::move(folder);
  name_ = std::move(name);
  computerFindings_.clear();
  // Clearing and then marking clean starts the new map with no undo history and no modified mark.
  undo_.clear();
  undo_.setClean();
  view_->showMap();
  minimap_->showMap();
  runChecks();
  updateTitle();
}

void EditorWindow::updateTitle() {
  // Qt replaces "[*]" with the modified mark while setWindowModified is true.
  setWindowTitle(toQString(name_.empty() ? "New map" : name_) + "[*] - Udderfall map editor");
  setWindowModified(!undo_.isClean());
}

bool EditorWindow::mayDiscard() {
  if (undo_.isClean()) {
    return true;
  }
  const auto answer = QMessageBox::question(
      this, "Udderfall map editor",
      "The map \"" + toQString(name_.empty() ? "New map" : name_) +
          "\" has changes that are not saved. Save them?",
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
  // Save counts as discarding only if the save succeeds. Cancel, or a cancelled or failed save,
  // keeps the map open.
  return answer == QMessageBox::Discard || (answer == QMessageBox::Save && save());
}

void EditorWindow::newMap() {
  if (mayDiscard()) {
    startOver(blankMap(), {}, {}, {});
  }
}

void EditorWindow::openMap() {
  if (!mayDiscard()) {
    return;
  }
  const QString path = QFileDialog::getOpenFileName(
      this, "Open a map", toQString(playerMaps_.string()),
      "Maps and their sources (*.ufm *.txt);;Maps (*.ufm);;Map sources (*.txt)");
  if (!path.isEmpty()) {
    openMapFile(path);
  }
}

bool EditorWindow::openMapFile(const QString &path) {
  // The qualified call reaches the free function, which the member of the same name hides.
  OpenedMap opened = editor::openMap(path.toStdString());
  if (!opened.error.empty()) {
    QMessageBox::warning(this, "Udderfall map editor", toQString(opened.error));
    return false;
  }
  const QFileInfo file(path);
  // The file's folder and base name become the map's place and name: ".../river.txt" gives the
  // name "river".
  startOver(std::move(opened.codes), std::move(opened.comment), file.absolutePath().toStdString(),
            file.completeBaseName().toStdString());
  return true;
}

bool EditorWindow::save() {
  // a map opened from elsewhere, a shipped one say, is saved into the player's own folder
  if (name_.empty() || std::filesystem::weakly_canonical(folder_) !=
                           std::filesystem::weakly_canonical(playerMaps_)) {
    return saveAs();
  }
  return writeMap(folder_, name_);
}

bool EditorWindow::saveAs() {
  std::error_code ignored;
  // A failure here is ignored and shows up later, when the map is written.
  std::filesystem::create_directories(playerMaps_, ignored);
  const QString suggested =
      toQString((playerMaps_ / ((name_.empty() ? "my_map" : name_) + ".ufm")).string());
  const QString path = QFileDialog::getSaveFileName(this, "Save the map", suggested, "Maps (*.ufm)",
                                                    nullptr, QFileDialog::DontConfirmOverwrite);
  if (path.isEmpty()) {
    return false;
  }
  const QFileInfo file(path);
  const std::filesystem::path folder = file.absolutePath().toStdString();
  const std::string name = file.completeBaseName().toStdString();
  const bool taken = std::filesystem::exists(folder / (name + ".ufm")) ||
                     std::filesystem::exists(folder / (name + ".txt"));
  if (taken && QMessageBox::question(this, "Udderfall map editor",
                                     "A map named \"" + toQString(name) + "\" is already in \"" +
                                         toQString(folder.string()) + "\". Replace it?") !=
                   QMessageBox::Yes) {
    return false;
  }
  return writeMap(folder, name);
}

bool EditorWindow::writeMap(const std::filesystem::path &folder, const std::string &name) {
  // Fresh checks, so the decision below doesn't rest on findings from before the last change.
  runChecks();
  SaveAs what = SaveAs::mapAndSource;
  if (hasError(findings_)) {
    QString errors;
    int shown = 0;
    for (const Finding &finding : findings_) {
      // Lists at most five errors; shown counts only error findings.
      if (finding.severity == Severity::error && shown++ < 5) {
        errors += "\n- " + toQString(describe(finding));
      }
    }
    const auto answer = QMessageBox::warning(
        this, "Udderfall map editor",
        "The map cannot be played yet:" + errors +
            "\n\nThe game lists only maps without errors (see the checks). Save only the map's "
            "text source, \"" +
            toQString(name) + ".txt\", as a draft to go on with later?",
        QMessageBox::Save | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Save) {
      return false;
    }
    // A draft writes only the text source, so the game cannot list the map.
    what = SaveAs::draft;
  }
  const std::string error = saveMap(codes_, comment_, folder, name, what);
  if (!error.empty()) {
    QMessageBox::critical(this, "Udderfall map editor", toQString(error));
    return false;
  }
  // Place and name change only after a successful write, so the next Save goes to the same files.
  folder_ = folder;
  name_ = name;
  undo_.setClean();
  updateTitle();
  statusBar()->showMessage(what == SaveAs::draft
                               ? "Saved the draft " + toQString((folder / (name + ".txt")).string())
                               : "Saved " + toQString((folder / (name + ".ufm")).string()) +
                                     " and its text source",
                           8000);
  return true;
}

void EditorWindow::editDescription() {
  bool ok = false;
  const QString text = QInputDialog::getMultiLineText(
      this, "Description", "The map's name and a few words about it:", toQString(comment_), &ok);
  if (ok && text.toStdString() != comment_) {
    comment_ = text.toStdString();
    // a change of the words is no change of the map, but it has to be saved too
    undo_.resetClean();
    updateTitle();
  }
}

void EditorWindow::testWithComputer() {
  // Only one computer test runs at a time.
  if (computerGames_.isRunning()) {
    return;
  }
  runChecks();
  if (hasError(findings_)) {
    QMessageBox::information(this, "Udderfall map editor",
                             "The computer plays only a map without errors: see the checks.");
    return;
  }
  bool ok = false;
  // Asks for 10 games by default, allowing 1 to 200.
  const int games = QInputDialog::getInt(
      this, "Test with the computer",
      QString("Games of four computer seats to play, %1 rounds each:").arg(computerRounds), 10, 1,
      200, 1, &ok);
  if (!ok) {
    return;
  }
  // the games play a copy of the map, so that it may be edited meanwhile
  computerScratch_ = std::make_unique<QTemporaryDir>();
  const std::filesystem::path scratch = computerScratch_->path().toStdString();
  if (const std::string error = saveMap(codes_, {}, scratch, "tested"); !error.empty()) {
    QMessageBox::critical(this, "Udderfall map editor", toQString(error));
    return;
  }
  computerSeeds_.clear();
  // Seeds 1 to games, so the same count replays the same games.
  for (int seed = 1; seed <= games; ++seed) {
    computerSeeds_.append(seed);
  }
  computerProgress_->setRange(0, games);
  computerProgress_->setValue(0);
  computerProgress_->show();
  computerStop_->show();
  const std::filesystem::path map = scratch / "tested.ufm";
  // The worker lambda captures only the two paths, not the window, so the games touch no member of
  // the window. The watcher's progress value counts finished games.
  computerGames_.setFuture(QtConcurrent::mapped(computerSeeds_, [map, scratch](int seed) {
    return playComputerGame(map, seed, computerRounds, scratch);
  }));
}

void EditorWindow::computerTestFinished() {
  computerProgress_->hide();
  computerStop_->hide();
  const QFuture<ComputerGame> future = computerGames_.future();
  std::vector<ComputerGame> games;
  // After a stop, some results are never produced, so only the ready ones are collected.
  for (int i = 0; i < future.resultCount(); ++i) {
    if (future.isResultReadyAt(i)) {
      games.push_back(future.resultAt(i));
    }
  }
  computerScratch_.reset();
  // exchange reads and clears the flag in one step, so the next test is reported normally.
  if (std::exchange(computerGamesDropped_, false)) {
    return;
  }
  computerFindings_ = summarize(games);
  const bool stopped = future.isCanceled();
  // runChecks merges the new computer findings into the checks list.
  runChecks();
  const bool failed = std::any_of(computerFindings_.begin(), computerFindings_.end(),
                                  [](const Finding &f) { return f.severity == Severity::error; });
  statusBar()->showMessage(
      QString(stopped ? "Stopped: the" : "The") + " computer played " +
          countOf(static_cast<int>(games.size()), "game", "games") +
          (failed ? ", and something went wrong: see the checks" : " without getting stuck"),
      15000);
}

void EditorWindow::playMap() {
  // The game reads the saved file, so an unsaved or never-saved map must be saved first.
  if (!undo_.isClean() || name_.empty()) {
    const auto answer = QMessageBox::question(this, "Udderfall map editor",
                                              "The game plays the saved map. Save it now?",
                                              QMessageBox::Save | QMessageBox::Cancel);
    if (answer != QMessageBox::Save || !save()) {
      return;
    }
  }
  const std::filesystem::path map = folder_ / (name_ + ".ufm");
  // A draft save writes no .ufm, and findings_ still holds its errors, so a map saved only as a
  // draft stops here.
  if (hasError(findings_) || !std::filesystem::exists(map)) {
    QMessageBox::information(this, "Udderfall map editor",
                             "The map cannot be played yet: see the checks.");
    return;
  }
  // The game runs as a separate process, and the editor stays open.
  if (!QProcess::startDetached(game_, {"--setup", toQString(map.string())})) {
    QMessageBox::critical(this, "Udderfall map editor",
                          "The game \"" + game_ + "\" could not be started.");
  }
}

void EditorWindow::closeEvent(QCloseEvent *event) {
  // Closing asks about unsaved changes, just as New and Open do.
  if (mayDiscard()) {
    event->accept();
  } else {
    event->ignore();
  }
}

} // namespace udderfall::editor
