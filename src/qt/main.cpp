#include "game_session.h"
#include "picture_catalog.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

using namespace udderfall;

namespace {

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

  // the maps, the saved games and the manual are found beside the program
  const QDir beside(QCoreApplication::applicationDirPath());
  const Folders folders{beside.filePath("save").toStdString(),
                        beside.filePath("maps").toStdString(),
                        beside.filePath("docs/manual.html").toStdString()};

  GameState state;
  GameSession session(state, folders);
  QApplication::setWindowIcon(applicationIcon(session.renderer()));
  session.showStartMenu();
  return QApplication::exec();
}
