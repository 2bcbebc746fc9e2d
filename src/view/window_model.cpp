#include "window_model.h"

namespace udderfall {

WindowModel::WindowModel(const std::vector<ControlLayout> &layout) : layout_(&layout) {
  reset();
}

void WindowModel::reset() {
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
    control.z = ++topZ_[static_cast<int>(layerOf(id))];
  }
}

void WindowModel::bringToFront(int id) {
  (*this)[id].z = ++topZ_[static_cast<int>(layerOf(id))];
}

void WindowModel::setItems(int id, std::vector<std::string> items) {
  Control &list = (*this)[id];
  list.items = std::move(items);
  list.selected = -1;
}

void WindowModel::select(int id, int item) {
  Control &list = (*this)[id];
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
  clock = Clock();
  clock.start(TimerId::victory);
}

} // namespace udderfall
