#pragma once

#include "game/clock.h"
#include "layout.h"

#include <string>
#include <vector>

namespace udderfall {

// What one control of the game window shows right now. The rules write these records exactly
// where a control is said to change; the front end copies them onto the screen.
struct Control {
  bool visible = true;
  bool enabled = true;
  std::string caption;
  PictureRef picture;
  int x = 0;
  int y = 0;
  int z = 0; // stacking within the control's layer; higher is in front
  std::string tooltip;
  bool crosshair = false; // the pointer over the control

  bool operator==(const Control &) const = default;
};

class WindowModel {
public:
  WindowModel();

  // Every control and timer as the window opens.
  void reset();

  Control &operator[](int id) { return controls_[static_cast<std::size_t>(id)]; }
  const Control &operator[](int id) const { return controls_[static_cast<std::size_t>(id)]; }
  int size() const { return static_cast<int>(controls_.size()); }

  static Layer layerOf(int id) { return id >= ctl::firstWidget ? Layer::widgets : Layer::scene; }

  // Raises the control above all others of its layer.
  void bringToFront(int id);

  void show(int id) { (*this)[id].visible = true; }
  void hide(int id) { (*this)[id].visible = false; }
  void setCaption(int id, std::string caption) { (*this)[id].caption = std::move(caption); }
  void setPicture(int id, PictureRef picture) { (*this)[id].picture = picture; }
  void setEnabled(int id, bool enabled) { (*this)[id].enabled = enabled; }

  // The tile code whose picture a view cell shows.
  int viewCellTile(int k) const { return (*this)[ctl::map(k)].picture.index; }

  Clock clock;
  // the saved game chosen in the list File1, or empty
  std::string selectedSaveFile;

private:
  std::vector<Control> controls_;
  int topZ_[2] = {0, 0};
};

} // namespace udderfall
