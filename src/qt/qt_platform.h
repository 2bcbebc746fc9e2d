#pragma once

#include "game/platform.h"

#include <functional>
#include <random>
#include <string>

namespace udderfall {

// The outside world of the rules on a desktop: Qt's message boxes, the time of day and the
// program's own life.
class QtPlatform : public Platform {
public:
  // Opening and reopening the game window are handed on to whoever owns the windows.
  struct GameWindows {
    std::function<std::string()> open;
    std::function<void()> reopen;
  };
  explicit QtPlatform(GameWindows gameWindows);

  bool askYesNo(const std::string &question) override;
  void showMessageBox(const std::string &text) override;
  void showHint(const std::string &text) override;
  void endProgram() override;
  [[nodiscard]] std::string openGameWindow() override;
  void reopenGameWindow() override;
  double random() override;

private:
  GameWindows gameWindows_;
  std::mt19937 randomSource_;
};

} // namespace udderfall
