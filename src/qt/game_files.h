#pragma once

#include <QString>
#include <QStringList>

namespace udderfall {

// The files of a folder that match a pattern such as "*.ufs", by name, as the game's lists show
// them: every file the game writes, also those the system calls hidden (a save named "" is
// ".ufs").
QStringList gameFilesIn(const QString &folder, const QString &pattern);

} // namespace udderfall
