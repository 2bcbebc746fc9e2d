#include "game_session.h"
#include "picture_catalog.h"

#include <QApplication>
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
  QApplication::setOrganizationName("Udderfall");

  GameState state;
  GameSession session(state, foldersBeside(QCoreApplication::applicationDirPath()));
  QApplication::setWindowIcon(applicationIcon(session.renderer()));
  session.showStartMenu();
  return QApplication::exec();
}
