/*
 * Holds three containers and text views on Qt widgets: tabbed pages, a scrolling box and a
 * read-only text area. The scrolling box does the real work: an event filter watches its content
 * widget and that widget's direct children, and changes among them lead to UpdateRange(), which
 * resizes the content to fit. The scroll area derives its scroll bars from that size. Several
 * calls that change a widget's state from code are wrapped in Nested().
 */
#include "toolkit/pages.h"

#include <QEvent>
#include <QScrollBar>
#include <algorithm>

namespace zev::tk {

// ---------------------------------------------------------------------------------------
// PageControl

PageControl::PageControl(QWidget* parent, const std::string& name) : Control(parent, name) {}

TabSheet* PageControl::AddPage(const std::string& name, const std::string& caption)
{
    auto* page = new TabSheet(this, name);
    Nested([&] { addTab(page, ToQString(caption)); });
    return page;
}

TabSheet* PageControl::Page(int index) const
{
    // An index without a page gives a null pointer, as widget() returns null and the cast passes
    // it on.
    return qobject_cast<TabSheet*>(widget(index));
}

void PageControl::SetActivePageIndex(int index)
{
    Nested([&] { setCurrentIndex(index); });
}

// ---------------------------------------------------------------------------------------
// ScrollBox

ScrollBox::ScrollBox(QWidget* parent, const std::string& name)
    : Control(parent, name), content_(new QWidget)
{
    content_->setObjectName(ToQString(name) + QStringLiteral("Content"));
    content_->setAutoFillBackground(true);
    setWidget(content_); // the scroll area owns the content
    setWidgetResizable(false);
    setFrameShape(QFrame::StyledPanel);
    // Installed before callers can add children, so that the filter sees each of them arrive.
    content_->installEventFilter(this);
}

void ScrollBox::SetColor(zev::tk::Color color)
{
    // The content lies over the viewport and fills its own background, so both need the colour.
    SetPaletteColor(*content_, {QPalette::Window}, color);
    SetPaletteColor(*viewport(), {QPalette::Window}, color);
}

void ScrollBox::SetBorder(bool border)
{
    setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

void ScrollBox::UpdateRange()
{
    int right = 0;
    int bottom = 0;
    for (QObject* child : content_->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // isHidden() asks for the child's own state, so shown children still count while the box
        // itself is not on screen.
        if (widget == nullptr || widget->isHidden())
            continue;
        // QRect::right() is the last pixel inside: a child at x = 10 with width 100 gives 109, so
        // 110 pixels are needed.
        right = std::max(right, widget->geometry().right() + 1);
        bottom = std::max(bottom, widget->geometry().bottom() + 1);
    }
    const QSize visible = viewport()->size();
    // Never smaller than the viewport: children reaching 110 by 400 in a viewport of 300 by 200
    // make the content 300 by 400, which scrolls vertically.
    content_->resize(std::max(right, visible.width()), std::max(bottom, visible.height()));
}

bool ScrollBox::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (watched == content_) {
            auto* child = static_cast<QChildEvent*>(event)->child();
            // The child may still be under construction here, so it is asked just for its type
            // flag. With the filter on it, its later moves, resizes, shows and hides reach this
            // method too.
            if (child->isWidgetType())
                child->installEventFilter(this);
            UpdateRange();
        }
        break;
    case QEvent::ChildRemoved:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        // UpdateRange() resizes content_, so reacting to that widget's own Resize would call it
        // again from within itself.
        if (watched != content_)
            UpdateRange();
        break;
    default:
        break;
    }
    // The base class has to see the event as well: it updates the scroll bars when its widget is
    // resized.
    return QScrollArea::eventFilter(watched, event);
}

void ScrollBox::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // The content's minimum is the viewport's size, which may just have changed.
    UpdateRange();
}

// ---------------------------------------------------------------------------------------
// Memo

Memo::Memo(QWidget* parent, const std::string& name) : Control(parent, name)
{
    setReadOnly(true);
    // Has to follow setReadOnly(), which sets interaction flags of its own and would drop
    // selection by keyboard.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    SetVerticalScrollBar(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

std::string Memo::Text() const
{
    return FromQString(toPlainText());
}

void Memo::SetText(const std::string& text)
{
    Nested([&] { setPlainText(ToQString(text)); });
}

void Memo::SetColor(zev::tk::Color color)
{
    // A text area paints its background with the Base role, not with Window as the scrolling box
    // does.
    SetPaletteColor(*this, {QPalette::Base}, color);
}

void Memo::SetBorder(bool border)
{
    setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
}

void Memo::SetVerticalScrollBar(bool shown)
{
    setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

} // namespace zev::tk
