#include "qt_platform.h"

#include "control_look.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QTime>
#include <QToolTip>

namespace udderfall {

// Seeded once from the time of day: seeding again before every draw, within one second, would
// give the same number each time, so the computer's hero would only ever roam diagonally.
QtPlatform::QtPlatform(GameWindows gameWindows)
    : gameWindows_(std::move(gameWindows)), randomSource_(static_cast<std::mt19937::result_type>(
                                                QTime::currentTime().msecsSinceStartOfDay())) {}

namespace {

// Runs a modal box showing the rules' text as it is, never as markup.
int runBox(QMessageBox::Icon icon, const std::string &text, QMessageBox::StandardButtons buttons,
           QMessageBox::StandardButton safeAnswer) {
  QMessageBox box(icon, "Udderfall", toQString(text), buttons, QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(safeAnswer);
  box.setEscapeButton(safeAnswer);
  return box.exec();
}

} // namespace

bool QtPlatform::askYesNo(const std::string &question) {
  // every question ends or throws something away: Enter and Escape answer No
  return runBox(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No,
                QMessageBox::No) == QMessageBox::Yes;
}

void QtPlatform::showMessageBox(const std::string &text) {
  runBox(QMessageBox::NoIcon, text, QMessageBox::Ok, QMessageBox::Ok);
}

void QtPlatform::showHint(const std::string &text) {
  QToolTip::showText(QCursor::pos(), QString::fromStdString(text));
}

void QtPlatform::endProgram() {
  QApplication::closeAllWindows();
  QCoreApplication::exit(0);
}

std::string QtPlatform::openGameWindow() {
  return gameWindows_.open();
}

void QtPlatform::reopenGameWindow() {
  gameWindows_.reopen();
}

double QtPlatform::random() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(randomSource_);
}

} // namespace udderfall
