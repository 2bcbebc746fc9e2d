/*
 * Finds where a run keeps its maps, saves and manual, and drives that run's windows. GameSession
 * owns the picture renderer and the platform, which the start menu and the game windows share, all
 * playing on one game state. openGameWindow builds and starts a fresh GameWindow, places it where
 * the previous window stood, and only then retires the old one. The command-line entries resolve a
 * map or save name before opening a window. Requests to reopen the window, and reports of pictures
 * that cannot be drawn, are queued so that they run after the current call has returned.
 */
#include "game_session.h"

#include "control_look.h"
#include "files/file_access.h"
#include "game_window.h"
#include "start_menu_window.h"
#include "view/menu_layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace udderfall {

Folders foldersBeside(const QString &programFolder) {
  const QDir beside(programFolder);
  return {beside.filePath("save").toStdString(),
          {beside.filePath("maps").toStdString()},
          beside.filePath("docs/manual.html").toStdString()};
}

Folders foldersFor(const QString &programFolder, const QString &installedData,
                   const QString &playerData) {
  const QDir program(programFolder);
  // The installed path is resolved against the program's folder and cleaned, so a relative path
  // that climbs with ".." becomes a plain one.
  const QDir installed(QDir::cleanPath(program.filePath(installedData)));
  // A maps folder beside the program wins even when an installed one also exists, and with neither
  // the folders beside the program are returned.
  if (program.exists("maps") || !installed.exists("maps")) {
    return foldersBeside(programFolder);
  }
  const QDir player(playerData);
  // The player's own maps folder is listed ahead of the shipped one.
  return {player.filePath("save").toStdString(),
          {player.filePath("maps").toStdString(), installed.filePath("maps").toStdString()},
          installed.filePath("docs/manual.html").toStdString()};
}

Folders foldersOfThisRun() {
  // The installed data path is a macro, fixed when the program is built.
  return foldersFor(QCoreApplication::applicationDirPath(), UDDERFALL_INSTALLED_DATA,
                    QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString pictureCacheFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath("pictures");
}

GameSession::GameSession(GameState &state, Folders folders, const QString &pictureCache,
                         PictureRenderer::SvgLibraryOfRun svgLibraryOfRun)
    : state_(state), folders_(std::move(folders)), renderer_(pictureCache, svgLibraryOfRun),
      platform_({[this] { return openGameWindow(); },
                 [this] {
                   // The reopen goes through the event loop, so it runs only once the rules that
                   // asked for it have returned.
                   QMetaObject::invokeMethod(this, &GameSession::reopenGameWindow,
                                             Qt::QueuedConnection);
                 }}) {
  // The message is captured by value because the queued call outlives this callback.
  renderer_.whenPicturesCannotBeDrawn([this](const QString &why) {
    // told once the window being made stands, not in the middle of making it
    QMetaObject::invokeMethod(
        this,
        [this, why] {
          platform_.showMessageBox(
              "Udderfall cannot draw some of its pictures, which stay blank: " + why.toStdString() +
              ". Installing the game again brings them back.");
        },
        Qt::QueuedConnection);
  });
}

GameSession::~GameSession() = default;

void GameSession::prepareSaveFolder() {
  // An empty string means the folder exists or was made; otherwise it holds the reason.
  const std::string refusal = files::makeFolder(folders_.save);
  // The flag starts true, and only a failure here turns off autosave in the windows opened
  // afterwards.
  saveFolderMade_ = refusal.empty();
  if (!saveFolderMade_) {
    platform_.showMessageBox("The folder for saved games, \"" + folders_.save.string() +
                             "\", cannot be created: " + refusal +
                             ". Games cannot be saved in this run.");
  }
}

void GameSession::sweepSaveFolder() const {
  if (saveFolderMade_) {
    // No sweep is tried on a folder that could not be made.
    files::sweepTemporaryFiles(folders_.save);
  }
}

void GameSession::showStartMenu() {
  // Assigning replaces and deletes any start menu that is already held.
  startMenu_ = std::make_unique<StartMenuWindow>(state_, platform_, folders_, renderer_);
  connect(startMenu_.get(), &StartMenuWindow::closedForGood, this, [this] {
    // its rules are still on the stack: the window goes once they have returned
    startMenu_.release()->deleteLater();
  });
  startMenu_->show();
}

std::string GameSession::openGameWindow() {
  if (startMenu_) {
    // "Loading...please wait!" is on screen while the game window is made
    startMenu_->showChangesNow();
  }
  auto window = std::make_unique<GameWindow>(state_, platform_, folders_, renderer_);
  // With no save folder, autosave stays off for every window of the run.
  window->game().hotSeat().setAutosave(saveFolderMade_);
  std::string error = window->start();
  // On failure the new window is destroyed on return, and window_ is left untouched, so a running
  // game goes on.
  if (!error.empty()) {
    return error;
  }
  // a loaded game opens where the last one stood, a new one where the start menu stood
  if (window_) {
    window->zoom().place(window_->pos());
  } else if (startMenu_) {
    window->zoom().place(startMenu_->pos());
  }
  window->show();
  // the old window goes once the new one stands, so the program never runs out of windows
  if (window_) {
    // The old window stops passing clicks and ticks to the shared state before deleteLater frees
    // it.
    window_->retire();
    window_.release()->deleteLater();
  }
  window_ = std::move(window);
  return {};
}

std::optional<std::filesystem::path> GameSession::findMap(const QString &map,
                                                          std::string &error) const {
  std::filesystem::path path = map.toStdString();
  // A name that is an existing file, or that holds a slash, is taken as a path as it stands and is
  // never looked up in the maps folders.
  if (files::isFile(path) || map.contains('/')) {
    return path;
  }
  if (std::optional<std::filesystem::path> found = files::findFile(folders_.maps, path)) {
    return found;
  }
  // The error is written only when both lookups fail.
  error = "No map \"" + map.toStdString() + "\" was found, neither as a file nor in " +
          describeFolders(folders_.maps) + ".";
  return std::nullopt;
}

std::string GameSession::startNewGameOn(const QString &map) {
  std::string error;
  const auto path = findMap(map, error);
  if (!path) {
    return error;
  }
  // A fresh start-menu model supplies the setup with the seats it offers at first.
  setUpNewGame(state_, WindowModel(startMenuLayout()), path->string());
  return openGameWindow();
}

std::string GameSession::showSetupOn(const QString &map) {
  std::string error;
  const auto path = findMap(map, error);
  if (!path) {
    return error;
  }
  if (!files::isFile(*path)) {
    return "The map \"" + path->string() + "\" is no file.";
  }
  // the map's own folder comes first, so that the list shows this map under its name
  const std::filesystem::path folder = path->parent_path().empty() ? "." : path->parent_path();
  // std::erase removes every copy of this folder, so it appears exactly once, at the front.
  std::erase(folders_.maps, folder);
  folders_.maps.insert(folders_.maps.begin(), folder);
  showStartMenu();
  StartMenu &menu = startMenu_->menu();
  menu.closeIntro();
  menu.startMenuCommand(0); // "New Game"
  const auto &listed = menu.window()[startMenuCtl::File2].items;
  const auto chosen = std::find(listed.begin(), listed.end(), path->filename().string());
  // The list position is the iterator's distance from its start, so a map listed third is selected
  // as 2.
  menu.window().select(startMenuCtl::File2, static_cast<int>(chosen - listed.begin()));
  startMenu_->showChangesNow();
  return {};
}

std::string GameSession::continueSavedGame(const QString &name) {
  const std::string given = name.toStdString();
  // For example, given "week3", "save/week3" is used if it is a file, and otherwise "week3.ufs";
  // given "week3.ufs", that file is used as it stands.
  state_.saveName = files::isFile(folders_.save / given) ? given : given + ".ufs";
  return openGameWindow();
}

void GameSession::reopenGameWindow() {
  // a saved game that cannot be loaded is reported and the running game goes on
  if (const std::string error = openGameWindow(); !error.empty()) {
    // With no parent, the box belongs to no window, since the failed window was never shown.
    QMessageBox::critical(nullptr, "Udderfall", toQString(error));
  }
}

} // namespace udderfall
