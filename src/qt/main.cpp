#include "game_files.h"
#include "game_session.h"
#include "picture_catalog.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMessageBox>

using namespace udderfall;

namespace {

// A new game for four human seats with the default hero names, on the first map.
GameState newGame(const QString &mapPath) {
  GameState state;
  state.playerKind.fill("Human");
  state.heroName = {"The Death", "Simply Eric", "Joanna of Arc", "McRonald"};
  state.saveName = "new";
  state.mapPath = mapPath.toStdString();
  return state;
}

QIcon applicationIcon(PictureRenderer &renderer) {
  QIcon icon;
  for (const qreal density : {1.0, 2.0}) {
    icon.addPixmap(renderer.pixmap(named(NamedPicture::appIcon), density));
  }
  return icon;
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Udderfall");

  const QDir beside(QCoreApplication::applicationDirPath());
  const Folders folders{beside.filePath("save").toStdString()};
  const QStringList maps = gameFilesIn(beside.filePath("maps"), "*.ufm");
  if (maps.isEmpty()) {
    QMessageBox::critical(nullptr, "Udderfall",
                          "No map (*.ufm) found in " + beside.filePath("maps"));
    return 1;
  }

  GameState state = newGame(beside.filePath("maps/" + maps.first()));
  GameSession session(state, folders);
  QApplication::setWindowIcon(applicationIcon(session.renderer()));
  if (!session.openGameWindow()) {
    return 1;
  }
  return QApplication::exec();
}
