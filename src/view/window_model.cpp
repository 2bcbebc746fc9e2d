/*
 * Keeps what each control of a window shows now, starting from its layout table, and works out how
 * controls stack and which one lies under a point. reset copies each row's starting fields and
 * hands out z values per layer in row order, so the table's order is the first stacking;
 * bringToFront and restack later move z values within a layer, using the same counters. controlAt
 * adds positions and visibility up each parent chain and compares layer first. GameWindowModel
 * also starts the victory timer on construction and on every reset.
 */
#include "window_model.h"

#include <algorithm>
#include <array>

namespace udderfall {

WindowModel::WindowModel(const std::vector<ControlLayout> &layout) : layout_(&layout) {
  reset();
}

void WindowModel::reset() {
  // assign first puts back the defaults, so the fields a layout lacks (crosshair, itemNotes,
  // selected, checked) are cleared too.
  controls_.assign(layout_->size(), Control{});
  topZ_[0] = 0;
  topZ_[1] = 0;
  for (int id = 0; id < size(); ++id) {
    const ControlLayout &layout = entry(id);
    Control &control = (*this)[id];
    control.visible = layout.visible;
    control.enabled = layout.enabled;
    control.caption = layout.caption;
    control.picture = layout.picture;
    control.x = layout.x;
    control.y = layout.y;
    control.tooltip = layout.tooltip;
    control.items = layout.items;
    // Each layer counts on its own: rows scene, scene, widget get z 1, 2 and 1.
    control.z = ++topZ_[static_cast<int>(layerOf(id))];
  }
}

void WindowModel::setChangedCaption(int id, std::string_view caption) {
  std::string &shown = (*this)[id].caption;
  if (shown != caption) {
    shown.assign(caption);
  }
}

void WindowModel::bringToFront(int id) {
  (*this)[id].z = ++topZ_[static_cast<int>(layerOf(id))];
}

void WindowModel::restack(std::span<const int> idsFromTheBottom) {
  std::vector<int> places;
  places.reserve(idsFromTheBottom.size());
  for (const int id : idsFromTheBottom) {
    places.push_back((*this)[id].z);
  }
  // The group's z values, sorted, are dealt back in the given order: ids a and b holding 9 and 4
  // become a 4 and b 9; no other z is touched.
  std::sort(places.begin(), places.end());
  for (std::size_t i = 0; i < places.size(); ++i) {
    (*this)[idsFromTheBottom[i]].z = places[i];
  }
}

bool WindowModel::isShown(int id) const {
  // Climbs the parent chain to -1; one hidden control hides all inside it.
  for (int inside = id; inside >= 0; inside = entry(inside).parent) {
    if (!(*this)[inside].visible) {
      return false;
    }
  }
  return true;
}

int WindowModel::controlAt(int x, int y) const {
  // where a shown control lies in the stacking: its layer, its outermost control's z, how deep
  // inside that one it is, its own z
  using Place = std::array<int, 4>;
  int topmost = -1;
  Place topmostPlace{};
  for (int id = 0; id < size(); ++id) {
    if (!isShown(id)) {
      continue; // a hidden control covers nothing
    }
    int left = 0;
    int top = 0;
    int outermost = id;
    int depth = 0;
    // A child's x and y count from its parent's, so positions add up; depth counts the controls it
    // lies inside.
    for (int inside = id; inside >= 0; inside = entry(inside).parent) {
      left += (*this)[inside].x;
      top += (*this)[inside].y;
      outermost = inside;
      depth += inside == id ? 0 : 1;
    }
    const ControlLayout &layout = entry(id);
    PictureSize size{layout.width, layout.height};
    if (layout.kind == ControlKind::image) {
      if (const PictureSize drawn = tablePictureSize((*this)[id].picture); drawn.width > 0) {
        size = drawn;
      }
    }
    // Half-open: a 33-wide image at left 0 covers x 0 to 32, and a 0 by 0 label covers nothing.
    if (x < left || x >= left + size.width || y < top || y >= top + size.height) {
      continue;
    }
    const Place place = {static_cast<int>(layerOf(outermost)), (*this)[outermost].z, depth,
                         (*this)[id].z};
    // Arrays compare element by element, layer first; on a tie the strict > keeps the lower id.
    if (topmost < 0 || place > topmostPlace) {
      topmost = id;
      topmostPlace = place;
    }
  }
  return topmost;
}

void WindowModel::setItems(int id, std::vector<std::string> items) {
  Control &list = (*this)[id];
  list.items = std::move(items);
  // Notes and choice belonged to the old entries.
  list.itemNotes.clear();
  list.selected = -1;
}

void WindowModel::select(int id, int item) {
  Control &list = (*this)[id];
  // An entry outside the list chooses none: 3 in a list of three gives -1.
  list.selected = item >= 0 && item < static_cast<int>(list.items.size()) ? item : -1;
}

std::string WindowModel::selectedItem(int id) const {
  const Control &list = (*this)[id];
  return list.selected < 0 ? std::string() : list.items[static_cast<std::size_t>(list.selected)];
}

GameWindowModel::GameWindowModel() : WindowModel(gameWindowLayout()) {
  clock.start(TimerId::victory);
}

void GameWindowModel::reset() {
  WindowModel::reset();
  // A new Clock drops every running timer before victory starts again.
  clock = Clock();
  clock.start(TimerId::victory);
}

} // namespace udderfall
