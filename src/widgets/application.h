// Who the program is to the desktop: the name of its desktop entry, so that a
// window matches its launcher (on Wayland too), and the icon of every window.
#pragma once

#include <QIcon>

namespace pw {

// The icon drawn from its pixel art at every size the desktop asks for; the
// installed theme icon of the same name comes first where there is one.
QIcon applicationIcon();

// Sets the application's names and window icon; call once the QApplication exists.
void setUpApplication();

}  // namespace pw
