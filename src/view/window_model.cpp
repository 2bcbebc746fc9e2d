#include "window_model.h"

namespace udderfall {

WindowModel::WindowModel() {
  reset();
}

void WindowModel::reset() {
  const auto &layout = gameWindowLayout();
  controls_.assign(layout.size(), Control{});
  topZ_[0] = 0;
  topZ_[1] = 0;
  for (std::size_t id = 0; id < layout.size(); ++id) {
    const ControlLayout &entry = layout[id];
    Control &control = controls_[id];
    control.visible = entry.visible;
    control.enabled = entry.enabled;
    control.caption = entry.caption;
    control.picture = entry.picture;
    control.x = entry.x;
    control.y = entry.y;
    control.tooltip = entry.tooltip;
    control.z = ++topZ_[static_cast<int>(layerOf(static_cast<int>(id)))];
  }
  clock = Clock();
  selectedSaveFile.clear();
  clock.start(TimerId::victory);
}

void WindowModel::bringToFront(int id) {
  (*this)[id].z = ++topZ_[static_cast<int>(layerOf(id))];
}

} // namespace udderfall
