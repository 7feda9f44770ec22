#pragma once

// Qt's own texts in Slovak: the context menus of the edits, the buttons of message boxes and
// the file dialogs.

#include <QCoreApplication>

namespace zev::app {

// Installs Qt's Slovak catalogue (qtbase_sk.qm from Qt's translations folder, Debian package
// qt6-translations-l10n) into the application, whatever the machine's language: the whole
// program speaks Slovak. Returns false, and leaves Qt's English texts, when the catalogue
// is missing.
bool InstallQtTranslations(QCoreApplication& app);

} // namespace zev::app
