#include "toolkit/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "toolkit/controls.h"
#include "toolkit/image.h"
#include "toolkit/window.h"

namespace zev::tk {

namespace {

// A control that a click handler makes a push button: the press action runs the handler
// as a click of the user does; a control without one keeps the role it has by nature.
template <class Clickable>
class ClickableAccessible : public QAccessibleWidget {
public:
    ClickableAccessible(Clickable* control, QAccessible::Role plainRole)
        : QAccessibleWidget(control, plainRole), plainRole_(plainRole)
    {
    }

    QAccessible::Role role() const override
    {
        return Control()->IsButton() ? QAccessible::Button : plainRole_;
    }

    QStringList actionNames() const override
    {
        if (Control()->IsButton())
            return {pressAction()};
        return QAccessibleWidget::actionNames();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction() && Control()->IsButton())
            Control()->Click();
        else
            QAccessibleWidget::doAction(actionName);
    }

protected:
    Clickable* Control() const { return static_cast<Clickable*>(widget()); }

private:
    QAccessible::Role plainRole_;
};

// A label: static text, or a push button with a click handler. Its name is the one the
// window gave it, or its caption; the caption is also its text and, when the label has a
// name of its own, its value.
class LabelAccessible : public ClickableAccessible<Label>, public QAccessibleTextInterface {
public:
    explicit LabelAccessible(Label* label) : ClickableAccessible(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override
    {
        const QString own = widget()->accessibleName();
        switch (kind) {
        case QAccessible::Name:
            return own.isEmpty() ? Caption() : own;
        case QAccessible::Value:
            return own.isEmpty() || role() == QAccessible::Button ? QString() : Caption();
        default:
            return QAccessibleWidget::text(kind);
        }
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // QAccessibleTextInterface: the caption, read-only, without a cursor or a selection.
    QString text(int startOffset, int endOffset) const override
    {
        return Caption().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Caption().size()); }
    void selection(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    QString Caption() const { return Control()->text(); }
};

// An image: a picture, or a push button with a click handler; only its window can say
// what it shows (Qt would fall back to the title of the group box around it).
class ImageAccessible : public ClickableAccessible<Image> {
public:
    explicit ImageAccessible(Image* image) : ClickableAccessible(image, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return widget()->accessibleName();
        return QAccessibleWidget::text(kind);
    }
};

// A shape is drawing only: a line separates, a rectangle frames.
class ShapeAccessible : public QAccessibleWidget {
public:
    explicit ShapeAccessible(Shape* shape) : QAccessibleWidget(shape, QAccessible::Separator) {}

    // Nothing to read, not even the title of a group box around it.
    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return widget()->accessibleName();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::Role role() const override
    {
        const QWidget* shape = widget();
        return shape->width() <= 1 || shape->height() <= 1 ? QAccessible::Separator
                                                           : QAccessible::Border;
    }
};

// A window of the program, called by its caption (Qt would see a plain client area).
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(Form* form) : QAccessibleWidget(form, QAccessible::Window) {}
};

QAccessibleInterface* LayerInterface(const QString&, QObject* object)
{
    if (auto* form = qobject_cast<Form*>(object))
        return new FormAccessible(form);
    if (auto* label = qobject_cast<Label*>(object))
        return new LabelAccessible(label);
    if (auto* image = qobject_cast<Image*>(object))
        return new ImageAccessible(image);
    if (auto* shape = qobject_cast<Shape*>(object))
        return new ShapeAccessible(shape);
    return nullptr;
}

} // namespace

void InstallAccessibility()
{
    QAccessible::installFactory(LayerInterface);
}

} // namespace zev::tk
