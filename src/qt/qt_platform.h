#pragma once

#include "game/platform.h"

#include <functional>
#include <random>

namespace udderfall {

// The outside world of the rules on a desktop: Qt's message boxes, the time of day and the
// program's own life.
class QtPlatform : public Platform {
public:
  // reopenGameWindow is handed on to whoever owns the game window.
  explicit QtPlatform(std::function<void()> reopenGameWindow);

  bool askYesNo(const std::string &question) override;
  void showMessageBox(const std::string &text) override;
  void endProgram() override;
  void reopenGameWindow() override;
  double random() override;

private:
  std::function<void()> reopenGameWindow_;
  std::mt19937 randomSource_;
};

} // namespace udderfall
