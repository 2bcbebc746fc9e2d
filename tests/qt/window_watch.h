#pragma once

#include "qt/game_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QTimer>

// What the front-end tests look for among the program's windows.
namespace udderfall::testing {

inline QList<GameWindow *> shownGameWindows() {
  QList<GameWindow *> shown;
  for (QWidget *widget : QApplication::topLevelWidgets()) {
    if (auto *window = qobject_cast<GameWindow *>(widget); window && window->isVisible()) {
      shown.append(window);
    }
  }
  return shown;
}

// Answers the next modal box with the given button as soon as it opens, and keeps its text.
inline void answerNextBox(QMessageBox::StandardButton answer, QString &text) {
  auto *watch = new QTimer(QApplication::instance());
  QObject::connect(watch, &QTimer::timeout, [watch, answer, &text] {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      text = box->text();
      box->button(answer)->click();
      watch->deleteLater();
    }
  });
  watch->start(5);
}

} // namespace udderfall::testing
