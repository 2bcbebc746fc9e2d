#include "game_session.h"
#include "picture_catalog.h"
#include "view/menu_layout.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include <cstdio>

using namespace udderfall;

namespace {

QIcon applicationIcon(PictureRenderer &renderer) {
  QIcon icon;
  for (const qreal density : {1.0, 2.0}) {
    icon.addPixmap(renderer.pixmap(named(NamedPicture::appIcon), density));
  }
  return icon;
}

// A new game on `map` with the seats the start menu's setup offers at first.
void setUpNewGame(GameState &state, const QString &map) {
  const std::vector<ControlLayout> &setup = startMenuLayout();
  for (int seat = 0; seat < seatCount; ++seat) {
    state.playerKind[seat] = setup[static_cast<std::size_t>(startMenuCtl::izv1(seat))].caption;
    state.heroName[seat] = setup[static_cast<std::size_t>(startMenuCtl::izv3(seat))].caption;
  }
  state.saveName = "new";
  state.mapPath = map.toStdString();
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Udderfall");
  QApplication::setOrganizationName("Udderfall");

  QCommandLineParser options;
  options.setApplicationDescription("Udderfall, a turn-based strategy game for four seats.");
  options.addHelpOption();
  // for developers and the start-up benchmark
  const QCommandLineOption mapOption(
      "map", "Skip the start menu: a new game on the map FILE, with the setup's first seats.",
      "FILE");
  options.addOption(mapOption);
  options.process(app);

  GameState state;
  GameSession session(state, foldersBeside(QCoreApplication::applicationDirPath()),
                      pictureCacheFolder());
  QApplication::setWindowIcon(applicationIcon(session.renderer()));
  if (options.isSet(mapOption)) {
    setUpNewGame(state, options.value(mapOption));
    if (const std::string error = session.openGameWindow(); !error.empty()) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  } else {
    session.showStartMenu();
  }
  return QApplication::exec();
}
