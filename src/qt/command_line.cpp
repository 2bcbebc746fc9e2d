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

// The options that Qt's application reads from the same command line for itself (where the
// windows go, their style, the session), and whether each takes a value. Our parser leaves them
// to Qt, which would otherwise read "-platform" as the unknown letters p, l, a, t...
struct QtOption {
  QLatin1StringView name;
  bool takesValue;
};
constexpr QtOption qtOptions[] = {
    {QLatin1StringView("platform"), true},        {QLatin1StringView("platformpluginpath"), true},
    {QLatin1StringView("platformtheme"), true},   {QLatin1StringView("plugin"), true},
    {QLatin1StringView("qwindowgeometry"), true}, {QLatin1StringView("qwindowicon"), true},
    {QLatin1StringView("qwindowtitle"), true},    {QLatin1StringView("session"), true},
    {QLatin1StringView("display"), true},         {QLatin1StringView("geometry"), true},
    {QLatin1StringView("style"), true},           {QLatin1StringView("stylesheet"), true},
    {QLatin1StringView("reverse"), false},        {QLatin1StringView("widgetcount"), false},
    {QLatin1StringView("nograb"), false},         {QLatin1StringView("dograb"), false},
    {QLatin1StringView("sync"), false},
};

// The Qt option an argument names, "-platform", "--platform" or "-style=fusion" alike.
const QtOption *qtOptionOf(const QString &argument) {
  if (!argument.startsWith('-')) {
    return nullptr;
  }
  const QString name = argument.mid(argument.startsWith("--") ? 2 : 1).section('=', 0, 0);
  for (const QtOption &option : qtOptions) {
    if (name == option.name) {
      return &option;
    }
  }
  return nullptr;
}

// The arguments without Qt's own options and their values, which Qt's application takes from the
// same command line. Sets `missing` to a Qt option given last without its value.
QStringList withoutQtOptions(const QStringList &arguments, QString &missing) {
  // the program's name is never an option
  QStringList ours = arguments.mid(0, 1);
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString &argument = arguments[i];
    if (argument == "--") {
      // what follows is no option at all
      ours += arguments.mid(i);
      break;
    }
    const QtOption *option = qtOptionOf(argument);
    if (option == nullptr) {
      ours += argument;
    } else if (option->takesValue && !argument.contains('=')) {
      if (i + 1 == arguments.size()) {
        missing = argument;
      }
      ++i;
    }
  }
  return ours;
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
  QString qtOptionWithoutValue;
  const QStringList ours = withoutQtOptions(arguments, qtOptionWithoutValue);
  if (!qtOptionWithoutValue.isEmpty()) {
    return mistake("Missing value after '" + qtOptionWithoutValue +
                   "', an option of Qt's (the toolkit's) own.");
  }
  if (!options.parse(ours)) {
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
