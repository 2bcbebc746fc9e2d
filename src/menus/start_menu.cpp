// The start menu: intro, title animation, the setup of a new game, the list of saved games and
// the about box.
#include "start_menu.h"

#include "files/file_access.h"
#include "files/save_file.h"
#include "files/save_notes.h"

namespace udderfall {

namespace sm = startMenuCtl;

StartMenu::StartMenu(GameState &state, Platform &platform, Folders folders)
    : state_(state), platform_(platform), folders_(std::move(folders)), window_(startMenuLayout()),
      aboutBox_(aboutBoxLayout()) {
  // the link shows where it leads when pointed at
  aboutBox_[aboutCtl::axsHLink1].tooltip = folders_.manual.string();
}

void StartMenu::advanceClock(std::int64_t time) {
  clock_.advanceTo(time, [this](StartMenuTimer) { animateTitle(); });
}

bool StartMenu::isClickable(int id) const {
  if (!window_.contains(id) || closedForGood_) {
    return false;
  }
  // the intro covers the whole window and takes every click while it shows
  if (window_[sm::splashbox].visible && id != sm::splashbox) {
    return false;
  }
  return window_.layerOf(id) == Layer::widgets && window_.isShown(id) && window_[id].enabled;
}

void StartMenu::click(int id) {
  if (!isClickable(id)) {
    return;
  }
  if (id == sm::splashbox) {
    closeIntro();
  } else if (id >= sm::btn(0) && id <= sm::btn(3)) {
    startMenuCommand(id - sm::btn(0));
  } else if (id == sm::izvO) {
    startNewGame();
  } else if (id == sm::izvL) {
    loadChosenGame();
  } else if (id == sm::izvB) {
    backToStartMenu();
  }
}

void StartMenu::clickAboutBox(int id) {
  if (aboutBoxOpen_ && id == aboutCtl::Command1) {
    closeAbout();
  }
}

bool StartMenu::closeRequested() {
  if (!closedForGood_ && !ending_) {
    askToQuit();
  }
  return closedForGood_ || ending_;
}

void StartMenu::closeIntro() {
  window_.hide(sm::splashbox);
  clock_.start(StartMenuTimer::Timer1);
}

void StartMenu::animateTitle() {
  // the last frame stays; the timer goes on ticking without effect
  if (titleFrame_ >= 4) {
    return;
  }
  window_.setPicture(sm::anim, window_[sm::zomb(titleFrame_)].picture);
  ++titleFrame_;
}

void StartMenu::setSetupShown(bool shown) {
  for (int seat = 0; seat < seatCount; ++seat) {
    window_[sm::btn(seat)].visible = !shown;
    window_[sm::izv1(seat)].visible = shown;
    window_[sm::izv2(seat)].visible = shown;
    window_[sm::izv3(seat)].visible = shown;
  }
  for (const int id : {sm::izvO, sm::izvB, sm::Label1, sm::File2}) {
    window_[id].visible = shown;
  }
}

std::vector<files::FoundFile> StartMenu::pointAt(int fileList,
                                                 const std::vector<std::filesystem::path> &folders,
                                                 const char *what) {
  const std::string &pattern = window_[fileList].caption;
  std::vector<files::FoundFile> found = files::listFilesAcross(folders, pattern);
  std::vector<std::string> names;
  for (const files::FoundFile &file : found) {
    names.push_back(file.name);
  }
  window_.setItems(fileList, std::move(names));
  window_[fileList].tooltip = "Listed from " + describeFolders(folders) + ".";
  if (fileList == sm::File1) {
    // saved games tell their round, map, time and seats, the top of the list at once and the
    // rest between events; a new player has none yet, which needs no message
    window_[fileList].itemNotes.assign(found.size(), std::string());
    saveDescriber_.restart(folders_.save, found.size());
    describeMoreSaves();
    return found;
  }
  if (found.empty()) {
    platform_.showMessageBox("No " + std::string(what) + " (" + pattern + ") was found in " +
                             describeFolders(folders) + ".");
  }
  return found;
}

void StartMenu::startMenuCommand(int i) {
  switch (i) {
  case 0: // "New Game"
    setSetupShown(true);
    listedMaps_ = pointAt(sm::File2, folders_.maps, "map");
    break;
  case 1: // "Load Game"
    for (int k = 0; k < 4; ++k) {
      window_.hide(sm::btn(k));
    }
    window_.show(sm::File1);
    window_.show(sm::izvL);
    window_.show(sm::izvB);
    pointAt(sm::File1, {folders_.save}, "saved game");
    break;
  case 2: // "Author": beside the menu, not modal; brought to the front when already open
    aboutBoxOpen_ = true;
    ++aboutBoxRaises_;
    break;
  case 3: // "Exit"
    askToQuit();
    break;
  default:
    break;
  }
}

bool StartMenu::describeMoreSaves() {
  return saveDescriber_.describeMore(window_[sm::File1].items, window_[sm::File1].itemNotes,
                                     SaveDescriber::budget);
}

void StartMenu::askToQuit() {
  if (platform_.askYesNo("Are you sure want to quit?")) {
    ending_ = true;
    platform_.endProgram();
  }
}

void StartMenu::backToStartMenu() {
  // the typed names and kinds stay as they are
  setSetupShown(false);
  window_.hide(sm::izvL);
  window_.hide(sm::File1);
}

void setUpNewGame(GameState &state, const WindowModel &setup, std::string mapPath) {
  for (int seat = 0; seat < seatCount; ++seat) {
    state.playerKind[seat] = setup[sm::izv1(seat)].caption;
    state.heroName[seat] = setup[sm::izv3(seat)].caption;
  }
  state.saveName = "new";
  state.mapPath = std::move(mapPath);
}

void StartMenu::startNewGame() {
  const int chosen = window_[sm::File2].selected;
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= listedMaps_.size()) {
    platform_.showHint("Pick a map from the list first.");
    return;
  }
  // a name too long for a saved game would make every save of the game fail
  for (int seat = 0; seat < seatCount; ++seat) {
    for (const int box : {sm::izv3(seat), sm::izv1(seat)}) {
      if (!fitsSavedGame(window_[box].caption)) {
        platform_.showMessageBox("Player " + std::to_string(seat + 1) + "'s " +
                                 (box == sm::izv3(seat) ? "hero name" : "kind") +
                                 " is too long: a saved game keeps at most " +
                                 std::to_string(longestSavedName) + " letters.");
        return;
      }
    }
  }
  const files::FoundFile &map = listedMaps_[static_cast<std::size_t>(chosen)];
  const Setup before = setup();
  setUpNewGame(state_, window_, (folders_.maps[map.folder] / map.name).string());
  openGameWindow(before);
}

void StartMenu::loadChosenGame() {
  const std::string saved = window_.selectedItem(sm::File1);
  if (saved.empty()) {
    platform_.showHint("Pick a saved game from the list first.");
    return;
  }
  const Setup before = setup();
  state_.saveName = saved;
  openGameWindow(before);
}

StartMenu::Setup StartMenu::setup() const {
  return {state_.playerKind, state_.heroName, state_.saveName, state_.mapPath};
}

void StartMenu::openGameWindow(const Setup &before) {
  window_.show(sm::loadText);
  const std::string error = platform_.openGameWindow();
  if (!error.empty()) {
    // the game state stays as it was and the player stays on the same screen to choose another
    state_.playerKind = before.playerKind;
    state_.heroName = before.heroName;
    state_.saveName = before.saveName;
    state_.mapPath = before.mapPath;
    window_.hide(sm::loadText);
    platform_.showMessageBox(error);
    return;
  }
  closedForGood_ = true;
  aboutBoxOpen_ = false;
  clock_.stop(StartMenuTimer::Timer1);
}

void StartMenu::closeAbout() {
  aboutBoxOpen_ = false;
}

} // namespace udderfall
