#pragma once

#include "layout.h"
#include "view/clock.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace udderfall {

// What one control of a window shows right now. The rules write these records exactly where a
// control is said to change; the front end copies them onto the screen.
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
  // the entries of a list: the files a file list shows, the choices of a drop-down list
  std::vector<std::string> items;
  // what a file list shows under each entry's name, where it knows more of it (a saved game's
  // round, map, time and seats); empty, or one for each entry
  std::vector<std::string> itemNotes;
  int selected = -1;    // the chosen entry of a file list, or -1
  bool checked = false; // a check box's tick

  bool operator==(const Control &) const = default;
};

// A caption made of texts and numbers, as "Hp 40/40", put together without a string of its own:
// the status lines are written at every step of a hero.
class CaptionText {
public:
  CaptionText &operator<<(std::string_view text) {
    const std::size_t length = std::min(text.size(), chars_.size() - size_);
    std::memcpy(chars_.data() + size_, text.data(), length);
    size_ += length;
    return *this;
  }
  CaptionText &operator<<(int number) {
    const auto written =
        std::to_chars(chars_.data() + size_, chars_.data() + chars_.size(), number);
    if (written.ec == std::errc()) {
      size_ = static_cast<std::size_t>(written.ptr - chars_.data());
    }
    return *this;
  }
  std::string_view view() const { return {chars_.data(), size_}; }

private:
  // only the first size_ characters are ever read: a caption is not filled first
  std::array<char, 64> chars_;
  std::size_t size_ = 0;
};

// The controls of one window, made from its layout table.
class WindowModel {
public:
  explicit WindowModel(const std::vector<ControlLayout> &layout);

  // Every control as the window opens.
  void reset();

  Control &operator[](int id) { return controls_[static_cast<std::size_t>(id)]; }
  const Control &operator[](int id) const { return controls_[static_cast<std::size_t>(id)]; }
  int size() const { return static_cast<int>(controls_.size()); }
  bool contains(int id) const { return id >= 0 && id < size(); }

  const ControlLayout &entry(int id) const { return (*layout_)[static_cast<std::size_t>(id)]; }
  Layer layerOf(int id) const { return udderfall::layerOf(entry(id)); }

  // Raises the control above all others of its layer.
  void bringToFront(int id);
  // Orders the controls of one layer among themselves, the first lowest: they take the places in
  // the stacking that they held between them, so none rises above any other control.
  void restack(std::span<const int> idsFromTheBottom);

  // Whether the control is on screen: it is visible, and so is every control it lies inside.
  bool isShown(int id) const;

  // The control drawn topmost at a point of the window, or -1 where none is shown. A shown
  // control covers its place: the widgets lie above every picture, label and rectangle, a higher
  // z in front within each; a control inside another is shown only with it and lies above it.
  // A control's place is its position and the size of its layout, or of the picture an image
  // shows; a label that sizes itself to its caption has none and lets clicks through.
  int controlAt(int x, int y) const;

  void show(int id) { (*this)[id].visible = true; }
  void hide(int id) { (*this)[id].visible = false; }
  void setCaption(int id, std::string caption) { (*this)[id].caption = std::move(caption); }
  // The same for a caption put together in place, or kept ready: an unchanged one is left as it
  // is.
  void setCaption(int id, const CaptionText &caption) { setChangedCaption(id, caption.view()); }
  void setChangedCaption(int id, std::string_view caption);
  void setPicture(int id, PictureRef picture) { (*this)[id].picture = picture; }
  void setEnabled(int id, bool enabled) { (*this)[id].enabled = enabled; }

  // Fills a list with new entries, none of them chosen.
  void setItems(int id, std::vector<std::string> items);
  // Chooses an entry of a list; -1 or an entry it does not have chooses none.
  void select(int id, int item);
  // The chosen entry of a file list, or empty when none is chosen.
  std::string selectedItem(int id) const;

private:
  const std::vector<ControlLayout> *layout_;
  std::vector<Control> controls_;
  int topZ_[2] = {0, 0};
};

// The game window's controls and its four timers.
class GameWindowModel : public WindowModel {
public:
  GameWindowModel();

  // Every control and timer as the window opens.
  void reset();

  // The tile code whose picture a view cell shows.
  int viewCellTile(int k) const { return (*this)[ctl::map(k)].picture.index; }

  Clock clock;
};

} // namespace udderfall
