#pragma once

#include <QString>
#include <QStringList>

namespace udderfall {

// What the program's command line asks for.
struct CommandLine {
  enum class Start {
    startMenu, // no option: the start menu at its intro
    map,       // a new game on `file` with the setup's first seats
    setup,     // the setup of a new game, with the map `file` chosen
    savedGame, // the saved game `file` from the save folder
    quit,      // nothing to play: `text` goes out and the program ends with `exitCode`
  };
  Start start = Start::startMenu;
  QString file;
  // for `quit`: the help or the version on the standard output, or, with a non-zero exit code, a
  // mistake and the usage on the standard error
  QString text;
  int exitCode = 0;
};

// The exit code of a command line that cannot be understood.
constexpr int usageExitCode = 2;

// Reads the program's arguments, the program's own name first. Needs no display, so that --help
// and a mistake are answered in a terminal without one.
CommandLine readCommandLine(const QStringList &arguments);

} // namespace udderfall
