#pragma once

#include <string>

namespace udderfall {

// What leaves the core: the modal boxes, ending the program, opening and reopening the game
// window and the computer player's random numbers. The front end implements it; tests replace it.
class Platform {
public:
  virtual ~Platform() = default;

  // A modal question titled "Udderfall" with a question icon and the buttons Yes and No.
  virtual bool askYesNo(const std::string &question) = 0;
  // A modal message box with an OK button.
  virtual void showMessageBox(const std::string &text) = 0;
  // A short hint at the pointer that goes by itself, for a click that does nothing: no box to
  // close. Where nobody points, as in the simulator, it is shown nowhere.
  virtual void showHint(const std::string & /*text*/) {}
  // Ends the program at once; every window closes and nothing is saved.
  virtual void endProgram() = 0;
  // Opens the game window from the start menu, which starts the game that the game state names
  // (a new game from mapPath, or the saved game saveName), and shows it. Returns the message of a
  // map or saved game that cannot be read; no game window is then open.
  [[nodiscard]] virtual std::string openGameWindow() = 0;
  // Closes the game window and opens it anew, which starts the game again from saveName.
  virtual void reopenGameWindow() = 0;
  // A uniform number in [0, 1) from a source seeded from the time of day.
  virtual double random() = 0;
};

// The outside world of rules that nobody sees, as a replay or a walk played ahead: nothing leaves
// it, and nothing there asks it.
class SilentPlatform : public Platform {
public:
  bool askYesNo(const std::string &) override { return false; }
  void showMessageBox(const std::string &) override {}
  void endProgram() override {}
  std::string openGameWindow() override { return {}; }
  void reopenGameWindow() override {}
  double random() override { return 0; }
};

} // namespace udderfall
