#pragma once

// What the user does with a window's contents beyond its controls: the commands of a
// control's or a window's context menu (right click), each with an optional keyboard
// shortcut that works while the focus is within it, the clipboard, and the file dialog
// that asks where to save.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace zev::tk {

// Adds a command at the end of the owner's context menu. The shortcut is in Qt's portable
// form ("Ctrl+C"; empty for none) and works while the focus is in the owner or one of its
// controls; it is a window's shortcut when the owner is a window. The handler runs as an
// entry point: a failure goes to the application's error handler.
void AddCommand(QWidget& owner, const std::string& caption, const std::string& shortcut,
                std::function<void()> handler);
// The captions of the owner's commands, in the menu's order.
std::vector<std::string> CommandCaptions(const QWidget& owner);
// Runs the command with the caption as if it was chosen from the menu; false when the
// owner has no such command.
bool RunCommand(QWidget& owner, const std::string& caption);

// The text on the clipboard.
std::string ClipboardText();
void SetClipboardText(const std::string& text);

// Asks for the file to save to, suggesting a name; filter as Qt's ("CSV (*.csv)"). Returns
// "" when the user cancels.
std::string AskSaveFileName(QWidget* parent, const std::string& title, const std::string& suggested,
                            const std::string& filter);

} // namespace zev::tk
