#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

namespace udderfall {

namespace {

// The help, its usage naming the program as a player types it, whatever path started it.
QString helpOf(const QCommandLineParser &options, const QString &program) {
  const QString help = options.helpText();
  return "Usage: " + QFileInfo(program).fileName() + " [options]" + help.mid(help.indexOf('\n'));
}

} // namespace

CommandLine readCommandLine(const QStringList &arguments) {
  QCommandLineParser options;
  options.setApplicationDescription("Udderfall, a turn-based strategy game for four seats.");
  // made here rather than by the parser, whose help also offers Qt's own options
  const QCommandLineOption helpOption({"h", "help"}, "Show these options and end.");
  options.addOption(helpOption);
  const QCommandLineOption versionOption({"v", "version"}, "Show the version and end.");
  options.addOption(versionOption);
  const QCommandLineOption mapOption(
      "map",
      "Skip the start menu: a new game on the map FILE, with the setup's first seats. FILE is a "
      "map file, or the name of a map as the new game's list shows it.",
      "FILE");
  options.addOption(mapOption);
  const QCommandLineOption setupOption(
      "setup",
      "Open the setup of a new game with the map FILE chosen, for the seats to be set. FILE is "
      "a map file, or the name of a map as the new game's list shows it.",
      "FILE");
  options.addOption(setupOption);
  const QCommandLineOption loadOption(
      "load",
      "Skip the start menu: go on with the saved game NAME from the save folder, as the load "
      "list shows it (e.g. evening.ufs).",
      "NAME");
  options.addOption(loadOption);

  CommandLine command;
  command.start = CommandLine::Start::quit;
  const QString help = helpOf(options, arguments.value(0, "udderfall"));
  const auto mistake = [&help, &command](const QString &what) {
    command.text = what + "\n\n" + help;
    command.exitCode = usageExitCode;
    return command;
  };
  if (!options.parse(arguments)) {
    return mistake(options.errorText());
  }
  if (options.isSet(helpOption)) {
    command.text = help;
    return command;
  }
  if (options.isSet(versionOption)) {
    command.text =
        QCoreApplication::applicationName() + " " + QCoreApplication::applicationVersion() + "\n";
    return command;
  }
  if (!options.positionalArguments().isEmpty()) {
    return mistake("Unexpected argument '" + options.positionalArguments().first() + "'.");
  }
  const int starts =
      options.isSet(mapOption) + options.isSet(setupOption) + options.isSet(loadOption);
  if (starts > 1) {
    return mistake("Choose one of --map, --setup and --load.");
  }
  if (options.values(mapOption).size() > 1 || options.values(setupOption).size() > 1 ||
      options.values(loadOption).size() > 1) {
    return mistake("Give --map, --setup or --load once.");
  }
  command.start = CommandLine::Start::startMenu;
  if (options.isSet(mapOption)) {
    command.start = CommandLine::Start::map;
    command.file = options.value(mapOption);
  } else if (options.isSet(setupOption)) {
    command.start = CommandLine::Start::setup;
    command.file = options.value(setupOption);
  } else if (options.isSet(loadOption)) {
    command.start = CommandLine::Start::savedGame;
    command.file = options.value(loadOption);
  }
  return command;
}

} // namespace udderfall
