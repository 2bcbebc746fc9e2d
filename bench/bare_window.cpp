// The yardstick of the start-up benchmark: the least a Qt program does to put a window of the
// game window's size on screen, painted once in one colour.
#include "view/layout.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
protected:
  void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::darkGreen); }
};

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  BareWindow window;
  window.setFixedSize(udderfall::windowWidth, udderfall::windowHeight);
  window.show();
  return QApplication::exec();
}
