// What the desktop knows the editor by: its names, its desktop entry and its
// icon, so that a window is matched to vellix.desktop and shows its icon.
#pragma once

#include <QIcon>

// The "vellix" icon of the icon theme (installed into share/icons/hicolor),
// else the copy compiled into the program, for a build tree or a portable copy.
QIcon applicationIcon();
// Sets the application's name, version, desktop file name and window icon.
void setApplicationIdentity();
