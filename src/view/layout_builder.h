/*
 * Builds layout tables one row at a time: each LayoutBuilder call appends a ControlLayout to
 * entries and returns a reference to it, so the caller can change what the helper left at its
 * defaults. Rows land in call order, which is both the stacking order from the bottom and each
 * control's id. The helpers rest on add: image and label set their kind's fields, button sets the
 * push-button look, and pictureButton reuses button as a 41 by 41 square without caption.
 */
#pragma once

#include "layout.h"

#include <string>
#include <vector>

// Writing a layout table row by row, in stacking order from the bottom.
namespace udderfall {

constexpr Colour black{0, 0, 0};
constexpr Colour white{255, 255, 255};
constexpr Colour buttonGrey{128, 128, 128};

// The name of element `index` of an array of controls: "map(17)".
inline std::string indexed(const char *array, int index) {
  return std::string(array) + "(" + std::to_string(index) + ")";
}

struct LayoutBuilder {
  std::vector<ControlLayout> entries;

  ControlLayout &add(std::string name, ControlKind kind, int x, int y, int width, int height) {
    // Every row starts visible, enabled, black, without picture, caption or tooltip, at 0 points,
    // not bold, with parent -1; the later members keep their defaults.
    entries.push_back(
        {std::move(name), kind, x, y, width, height, {}, {}, 0, false, {}, true, true, black, -1});
    // The reference is good only until the next add, as push_back may move the entries.
    return entries.back();
  }
  ControlLayout &image(std::string name, int x, int y, int width, int height, PictureRef picture,
                       bool visible) {
    auto &entry = add(std::move(name), ControlKind::image, x, y, width, height);
    entry.picture = picture;
    entry.visible = visible;
    return entry;
  }
  ControlLayout &label(std::string name, int x, int y, const char *caption, double points,
                       bool bold) {
    // A width and height of 0 make the label size itself to its caption.
    auto &entry = add(std::move(name), ControlKind::label, x, y, 0, 0);
    entry.caption = caption;
    entry.points = points;
    entry.bold = bold;
    return entry;
  }
  ControlLayout &button(std::string name, int x, int y, int width, int height, const char *caption,
                        bool visible = true) {
    auto &entry = add(std::move(name), ControlKind::pushButton, x, y, width, height);
    entry.caption = caption;
    entry.points = 12;
    entry.bold = true;
    entry.visible = visible;
    entry.textColour = buttonGrey;
    return entry;
  }
  ControlLayout &pictureButton(std::string name, int x, int y, PictureRef picture,
                               const char *tooltip, bool visible) {
    auto &entry = button(std::move(name), x, y, 41, 41, "", visible);
    entry.picture = picture;
    entry.tooltip = tooltip;
    // 0 points, as the control shows a picture and no text.
    entry.points = 0;
    return entry;
  }
};

} // namespace udderfall
