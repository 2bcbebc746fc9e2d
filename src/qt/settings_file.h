#pragma once

#include <QString>

namespace udderfall {

// The file the player's settings (the zoom, the hand-over screen) are kept in when nothing else
// is chosen: Udderfall/Udderfall.conf in the user's configuration folder.
QString defaultSettingsFile();

// Lets the game read and keep its settings at `file` only when a regular file is there, or
// nothing yet: a named pipe or a device in its place would keep the game waiting before its first
// window. Otherwise the standard error says why, and this run keeps its settings in a folder of
// its own that goes with it. Returns whether the file is used. Call before the first QSettings.
bool guardSettingsFile(const QString &file);

} // namespace udderfall
