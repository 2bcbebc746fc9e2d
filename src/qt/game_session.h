#pragma once

#include "game/game.h"
#include "picture_renderer.h"
#include "qt_platform.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace udderfall {

class GameWindow;
class StartMenuWindow;

// The maps, the saved games and the manual, found beside the program in `programFolder`.
Folders foldersBeside(const QString &programFolder);

// Where the game's files are for the program in `programFolder`: beside it when a `maps` folder is
// there, as in the build. Otherwise, when `installedData` (relative to the program's folder) holds
// the shipped maps, the program runs installed: the player's own maps in `playerData`/maps come
// before the shipped ones, saved games go to `playerData`/save, the manual is the installed one.
// With neither, the folders beside the program, whose empty lists say where the game looked.
Folders foldersFor(const QString &programFolder, const QString &installedData,
                   const QString &playerData);

// The folders of this run: those of this program, installed or not, with the player's data folder
// that the desktop's standard paths give.
Folders foldersOfThisRun();

// Where the pictures drawn by one run are kept for the next ones: in the user's cache folder.
QString pictureCacheFolder();

// One run of the program: the start menu, then the game window on the one game state, and what
// the rules ask of the desktop.
class GameSession : public QObject {
  Q_OBJECT

public:
  // Without a picture cache folder, pictures are drawn afresh by every run. Pictures that must be
  // drawn but cannot, for want of the SVG library, are told of in a message box, once.
  GameSession(GameState &state, Folders folders, const QString &pictureCache = {},
              PictureRenderer::SvgLibraryOfRun svgLibraryOfRun = svgLibrary);
  ~GameSession() override;

  // Makes the folder for saved games. When it cannot be made the player is told once, here, why,
  // and the game windows of this run keep no autosave, which would fail at every turn.
  void prepareSaveFolder();
  // Sweeps from the folder for saved games the temporary files of saves that were killed
  // part-way (every save sweeps them too).
  void sweepSaveFolder() const;

  // Opens the start menu at its intro.
  void showStartMenu();

  // Opens a game window on the game the state names and shows it. Returns the message of a map
  // or saved game that cannot be read; no window is then shown and a running game goes on.
  [[nodiscard]] std::string openGameWindow();

  // Skipping the start menu: a new game on `map` with the seats its setup offers at first. The map
  // is a map file, or else the name of a map in the maps folders, the player's own first.
  [[nodiscard]] std::string startNewGameOn(const QString &map);
  // The start menu at the setup of a new game, with `map` chosen in its list for the seats to be
  // set: a map file, whose folder the list then shows first, or the name of a map in the maps
  // folders. Returns the message of a map not found; no window is then shown.
  [[nodiscard]] std::string showSetupOn(const QString &map);
  // Skipping the start menu: the saved game `name` from the save folder, with or without ".ufs".
  [[nodiscard]] std::string continueSavedGame(const QString &name);

  StartMenuWindow *startMenuWindow() const { return startMenu_.get(); }
  GameWindow *gameWindow() const { return window_.get(); }
  PictureRenderer &renderer() { return renderer_; }
  Platform &platform() { return platform_; }

private:
  // The map file a command line names: the file, or else the map of that name in the maps
  // folders; nothing, with the message, when there is neither.
  std::optional<std::filesystem::path> findMap(const QString &map, std::string &error) const;
  // Replaces the game window by a fresh one, once the rules that asked for it have returned.
  void reopenGameWindow();

  GameState &state_;
  Folders folders_;
  PictureRenderer renderer_;
  QtPlatform platform_;
  std::unique_ptr<StartMenuWindow> startMenu_;
  std::unique_ptr<GameWindow> window_;
  bool saveFolderMade_ = true;
};

} // namespace udderfall
