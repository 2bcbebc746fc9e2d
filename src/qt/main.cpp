#include <QApplication>
#include <QWidget>

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Udderfall");
  window.setFixedSize(512, 488);
  window.show();
  return QApplication::exec();
}
