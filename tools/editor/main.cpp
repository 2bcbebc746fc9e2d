// udderfall-editor: the map editor of Udderfall.
// Usage: udderfall-editor [--maps FOLDER] [MAP]   or   udderfall-editor --check MAP
#include "check_command.h"
#include "editor_window.h"
#include "qt/game_session.h"
#include "qt/picture_renderer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>

#include <cstdio>
#include <iostream>

using namespace udderfall;

namespace {

struct Arguments {
  QString check; // the map to check, with no window
  QString maps;  // the player's maps folder, when not the game's
  QString map;   // the map to open
  QString said;  // the help or a mistake, and the program ends
  int exitCode = -1;
};

// Read before any window is made: --check, --help and a mistake need no display.
Arguments readArguments(int &argc, char **argv) {
  const QCoreApplication reading(argc, argv);
  QCommandLineParser options;
  options.setApplicationDescription("The map editor of Udderfall.");
  // made here rather than by the parser, whose help also offers Qt's own options
  const QCommandLineOption help({"h", "help"}, "Show these options and end.");
  const QCommandLineOption version({"v", "version"}, "Show the version and end.");
  options.addOption(help);
  options.addOption(version);
  const QCommandLineOption check(
      "check",
      "Print the errors and warnings of the map MAP (a .ufm file or its text source) and end: "
      "with exit code 1 when it has an error. Needs no display.",
      "MAP");
  const QCommandLineOption maps(
      "maps", "Save maps into FOLDER instead of the maps folder the game lists first.", "FOLDER");
  options.addOption(check);
  options.addOption(maps);
  options.addPositionalArgument("MAP", "The map to open (.ufm or its text source).", "[MAP]");
  Arguments arguments;
  if (!options.parse(QCoreApplication::arguments())) {
    arguments.said = options.errorText() + "\n\n" + options.helpText();
    arguments.exitCode = 2;
    return arguments;
  }
  if (options.isSet(help)) {
    arguments.said = options.helpText();
    arguments.exitCode = 0;
  } else if (options.isSet(version)) {
    arguments.said = "udderfall-editor " + QCoreApplication::applicationVersion() + "\n";
    arguments.exitCode = 0;
  } else if (options.positionalArguments().size() > 1) {
    arguments.said = "Give one map to open.\n\n" + options.helpText();
    arguments.exitCode = 2;
  }
  arguments.check = options.value(check);
  arguments.maps = options.value(maps);
  arguments.map = options.positionalArguments().value(0);
  return arguments;
}

QIcon editorIcon(PictureRenderer &renderer) {
  QIcon icon;
  for (const qreal density : {1.0, 2.0}) {
    icon.addPixmap(renderer.pixmap(named(NamedPicture::editorIcon), density));
  }
  return icon;
}

} // namespace

int main(int argc, char **argv) {
  // the game's names, so that the player's maps folder is the one the game lists
  QCoreApplication::setApplicationName("Udderfall");
  QCoreApplication::setOrganizationName("Udderfall");
  QCoreApplication::setApplicationVersion(UDDERFALL_VERSION);
  const Arguments arguments = readArguments(argc, argv);
  if (arguments.exitCode >= 0) {
    std::fputs(qPrintable(arguments.said), arguments.exitCode == 0 ? stdout : stderr);
    return arguments.exitCode;
  }
  if (!arguments.check.isEmpty()) {
    return editor::checkCommand(arguments.check.toStdString(), std::cout);
  }

  QApplication app(argc, argv);
  QGuiApplication::setDesktopFileName(UDDERFALL_EDITOR_APP_ID);
  QApplication::setApplicationDisplayName("Udderfall map editor");
  PictureRenderer iconRenderer;
  QApplication::setWindowIcon(editorIcon(iconRenderer));
  const std::filesystem::path playerMaps =
      arguments.maps.isEmpty() ? foldersOfThisRun().maps.front()
                               : std::filesystem::path(arguments.maps.toStdString());
  editor::EditorWindow window(playerMaps,
                              QDir(QCoreApplication::applicationDirPath()).filePath("udderfall"));
  window.show();
  if (!arguments.map.isEmpty() && !window.openMapFile(arguments.map)) {
    return 1;
  }
  return QApplication::exec();
}
