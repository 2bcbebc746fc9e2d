#pragma once

#include "files/file_access.h"
#include "files/save_notes.h"
#include "game/game.h"
#include "view/clock.h"
#include "view/menu_layout.h"
#include "view/window_model.h"

#include <cstdint>
#include <vector>

namespace udderfall {

// A new game on the map at `mapPath` with the seats the setup shows: each row's kind and hero
// name. A setup made afresh from the start menu's layout offers the first seats: four humans
// with their first names.
void setUpNewGame(GameState &state, const WindowModel &setup, std::string mapPath);

enum class StartMenuTimer { Timer1 };

// The start menu's one timer: the title animation.
class StartMenuClock : public TimerClock<StartMenuTimer, 1> {
public:
  StartMenuClock() : TimerClock({200}) {}
};

// The start menu (Form2) and its about box (Dialog): the intro, the menu, the setup of a new game
// and the list of saved games. Its handlers fill the game state's setup and open the game window;
// the front end forwards clicks and ticks here and draws both windows' models afterwards.
class StartMenu {
public:
  StartMenu(GameState &state, Platform &platform, Folders folders);

  WindowModel &window() { return window_; }
  const WindowModel &window() const { return window_; }
  WindowModel &aboutBox() { return aboutBox_; }
  const WindowModel &aboutBox() const { return aboutBox_; }
  StartMenuClock &clock() { return clock_; }

  bool isAboutBoxOpen() const { return aboutBoxOpen_; }
  // How often the about box was brought to the front, its opening included.
  int aboutBoxRaises() const { return aboutBoxRaises_; }
  // Once the game window is open the start menu is gone for the rest of the run.
  bool isClosedForGood() const { return closedForGood_; }
  int titleFrame() const { return titleFrame_; }

  // Moves the clock on to `time` (milliseconds since the window opened), running each tick.
  void advanceClock(std::int64_t time);

  // A click on a control of the start menu or of the about box: runs the rule behind it when the
  // control is shown and enabled; otherwise does nothing.
  void click(int id);
  bool isClickable(int id) const;
  void clickAboutBox(int id);

  // Describes a few more saved games of the load list, between events. Returns whether it
  // described any.
  bool describeMoreSaves();

  // The title bar's close button asks the Exit question. Returns whether the window may close.
  bool closeRequested();

  // Handlers.
  void closeIntro();
  void animateTitle();
  void startMenuCommand(int i);
  void startNewGame();
  void loadChosenGame();
  void backToStartMenu();
  void closeAbout();

private:
  void setSetupShown(bool shown);
  // Lists the files of the folders in a file list, whose tooltip tells where they are; an empty
  // list tells the player where the game looked. Returns the files listed.
  std::vector<files::FoundFile>
  pointAt(int fileList, const std::vector<std::filesystem::path> &folders, const char *what);
  // What the start menu hands to the game.
  struct Setup {
    SeatTexts playerKind;
    SeatTexts heroName;
    std::string saveName;
    std::string mapPath;
  };
  Setup setup() const;
  // Opens the game window on the setup just written; when it cannot open, the setup goes back to
  // what it was `before`.
  void openGameWindow(const Setup &before);
  void askToQuit();

  GameState &state_;
  Platform &platform_;
  Folders folders_;
  // the maps in the setup's list, each opened from the folder it was listed from
  std::vector<files::FoundFile> listedMaps_;
  SaveDescriber saveDescriber_;
  WindowModel window_;
  WindowModel aboutBox_;
  StartMenuClock clock_;
  std::int16_t titleFrame_ = 0;
  bool aboutBoxOpen_ = false;
  int aboutBoxRaises_ = 0;
  bool closedForGood_ = false;
  bool ending_ = false;
};

} // namespace udderfall
