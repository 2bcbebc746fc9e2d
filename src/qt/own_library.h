#pragma once

#include <QString>

// The game's own libraries: each holds what links a Qt module that the game's start can do without
// (the charts, the drawing of SVG pictures), and is loaded the first time the program needs it.
namespace udderfall {

// The one function a library offers the program, or why it cannot be had.
template <typename Entry> struct OwnLibrary {
  Entry entry = nullptr; // null when the library could not be loaded
  QString error;         // why it could not
};

// Loads the library `fileName` from the program's folder or else from the installed folder, given
// relative to the program's, and finds its function `entryName`. A library is never unloaded:
// what it made may outlive any of its callers.
OwnLibrary<void (*)()> loadOwnLibrary(const QString &fileName, const char *entryName,
                                      const QString &programFolder, const QString &installedFolder);

// The library as this program finds it: beside itself (the build tree) or in the installed game's
// library folder. One that cannot be loaded is told on the standard error: `withoutIt`, and why.
OwnLibrary<void (*)()> loadOwnLibraryOfThisRun(const QString &fileName, const char *entryName,
                                               const char *withoutIt);

// The loaded library with its function as the type it has.
template <typename Entry> OwnLibrary<Entry> withEntryType(const OwnLibrary<void (*)()> &loaded) {
  return {reinterpret_cast<Entry>(loaded.entry), loaded.error};
}

} // namespace udderfall
