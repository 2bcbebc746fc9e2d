#pragma once

#include "qt/game_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

// What the front-end tests look for among the program's windows.
namespace udderfall::testing {

// Keeps what the program remembers (the zoom, the hand-over screen) in a folder of this test
// program's own, apart from the player's settings and from other tests running at the same time.
inline void keepSettingsApart() {
  static const QTemporaryDir folder;
  QStandardPaths::setTestModeEnabled(true);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
}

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

// Answers every modal box with OK as soon as it opens, for as long as `watch` runs, and keeps
// their texts in the order they came.
inline void answerEveryBox(QTimer &watch, QStringList &told) {
  QObject::connect(&watch, &QTimer::timeout, [&told] {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      told.append(box->text());
      box->button(QMessageBox::Ok)->click();
    }
  });
  watch.start(5);
}

} // namespace udderfall::testing
