/*
 * Keeps a widget's commands as marked QActions in the widget's own action list, so the context
 * menu, the caption list and the lookup by caption all read one list through the same filter, in
 * the order of adding. A menu choice, a shortcut and RunCommand all end in the action's triggered
 * signal, which hands the handler to RunHandler. The clipboard and save dialog functions convert
 * strings around Qt's calls.
 */
#include "toolkit/commands.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>

#include "toolkit/application.h"
#include "toolkit/style.h"

namespace zev::tk {

namespace {

// Marks the actions that are commands of the layer (a widget may hold other actions).
constexpr const char* kCommandProperty = "zevCommand";

std::vector<QAction*> Commands(const QWidget& owner)
{
    std::vector<QAction*> commands;
    for (QAction* action : owner.actions())
        if (action->property(kCommandProperty).toBool())
            commands.push_back(action);
    return commands;
}

void ShowMenu(QWidget& owner, const QPoint& at)
{
    // A scroll area reports the position in its viewport.
    const auto* area = qobject_cast<QAbstractScrollArea*>(&owner);
    const QWidget* origin = area != nullptr ? area->viewport() : &owner;
    auto* menu = new QMenu(&owner);
    // popup() returns at once, so the menu lives on the heap and deletes itself when closed; the
    // actions belong to the owner and stay.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : Commands(owner))
        menu->addAction(action);
    menu->popup(origin->mapToGlobal(at));
}

} // namespace

void AddCommand(QWidget& owner, const std::string& caption, const std::string& shortcut,
                std::function<void()> handler)
{
    // Tested before the new action is added, so only the first command connects the menu; a
    // connection per command would open several menus on one right click.
    if (Commands(owner).empty()) {
        owner.setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(&owner, &QWidget::customContextMenuRequested, &owner,
                         [&owner](const QPoint& at) { ShowMenu(owner, at); });
    }
    auto* action = new QAction(ToQString(caption), &owner);
    action->setProperty(kCommandProperty, true);
    if (!shortcut.empty()) {
        action->setShortcut(QKeySequence(ToQString(shortcut), QKeySequence::PortableText));
        // A window's shortcut works also while none of its controls has the focus.
        action->setShortcutContext(owner.isWindow() ? Qt::WindowShortcut
                                                    : Qt::WidgetWithChildrenShortcut);
    }
    QObject::connect(action, &QAction::triggered, &owner,
                     [handler = std::move(handler)] { RunHandler(handler); });
    owner.addAction(action);
}

std::vector<std::string> CommandCaptions(const QWidget& owner)
{
    std::vector<std::string> captions;
    for (const QAction* action : Commands(owner))
        captions.push_back(FromQString(action->text()));
    return captions;
}

// The caption must match exactly, including any mnemonic mark: "&Copy" is not found as "Copy".
// With duplicate captions the one added first runs.
bool RunCommand(QWidget& owner, const std::string& caption)
{
    for (QAction* action : Commands(owner)) {
        if (FromQString(action->text()) == caption) {
            action->trigger();
            return true;
        }
    }
    return false;
}

std::string ClipboardText()
{
    return FromQString(QGuiApplication::clipboard()->text());
}

void SetClipboardText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(ToQString(text));
}

// Returns once the dialog is closed; it yields a name and creates no file.
std::string AskSaveFileName(QWidget* parent, const std::string& title, const std::string& suggested,
                            const std::string& filter)
{
    return FromQString(QFileDialog::getSaveFileName(parent, ToQString(title), ToQString(suggested),
                                                    ToQString(filter)));
}

} // namespace zev::tk
