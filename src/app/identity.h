#pragma once

// Who the desktop program is to Qt and to the desktop: name, version, organisation, the
// desktop entry it belongs to and the icon of every window.

#include <QIcon>

namespace zev::app {

// The id of the desktop entry, the AppStream component and the icons: sk.zev.Zev.
inline constexpr const char* kDesktopId = "sk.zev.Zev";

// The program's icon at 48 and 256 pixels, from the program's own resources.
QIcon ApplicationIcon();

// Sets the application name "zev", the project version and the organisation. Needs no
// application object: the command line is answered with them before one exists.
void SetUpNameAndVersion();

// Sets the name, version and organisation as above, the desktop file name and the window
// icon that every window without its own icon shows. The application object must exist.
void SetUpIdentity();

} // namespace zev::app
