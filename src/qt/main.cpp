#include "command_line.h"
#include "game_session.h"
#include "picture_catalog.h"
#include "settings_file.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <utility>

using namespace udderfall;

namespace {

QIcon applicationIcon(PictureRenderer &renderer) {
  QIcon icon;
  for (const qreal density : {1.0, 2.0}) {
    icon.addPixmap(renderer.pixmap(named(NamedPicture::appIcon), density));
  }
  return icon;
}

// The command line is read before any window is made: --help, --version and a mistake need no
// display.
CommandLine readOwnCommandLine(int &argc, char **argv) {
  const QCoreApplication reading(argc, argv);
  return readCommandLine(QCoreApplication::arguments());
}

// What the window's first frame does not wait for, done once the first window has been painted:
// the program's icon, for the desktop's task bar and window list, and the sweep of the save
// folder, whose cost grows with the saved games.
class AfterFirstFrame : public QObject {
public:
  explicit AfterFirstFrame(std::function<void()> work) : work_(std::move(work)) {
    qApp->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::Expose) {
      qApp->removeEventFilter(this);
      // after the frame that this exposure paints, not before it
      QTimer::singleShot(0, this, work_);
    }
    return QObject::eventFilter(watched, event);
  }

private:
  std::function<void()> work_;
};

} // namespace

int main(int argc, char **argv) {
  QCoreApplication::setApplicationName("Udderfall");
  QCoreApplication::setOrganizationName("Udderfall");
  QCoreApplication::setApplicationVersion(UDDERFALL_VERSION);
  const CommandLine command = readOwnCommandLine(argc, argv);
  if (command.start == CommandLine::Start::quit) {
    std::fputs(qPrintable(command.text), command.exitCode == 0 ? stdout : stderr);
    return command.exitCode;
  }
  guardSettingsFile(defaultSettingsFile());

  QApplication app(argc, argv);
  // the desktop's menu entry, so that the window is known as the game it starts
  QGuiApplication::setDesktopFileName(UDDERFALL_APP_ID);
  GameState state;
  GameSession session(state, foldersOfThisRun(), pictureCacheFolder());
  session.prepareSaveFolder();
  const AfterFirstFrame afterFirstFrame([&session] {
    QApplication::setWindowIcon(applicationIcon(session.renderer()));
    session.sweepSaveFolder();
  });
  std::string error;
  switch (command.start) {
  case CommandLine::Start::map:
    error = session.startNewGameOn(command.file);
    break;
  case CommandLine::Start::setup:
    error = session.showSetupOn(command.file);
    break;
  case CommandLine::Start::savedGame:
    error = session.continueSavedGame(command.file);
    break;
  default:
    session.showStartMenu();
    break;
  }
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return QApplication::exec();
}
