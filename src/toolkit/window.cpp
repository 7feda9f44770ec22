/*
 * Wraps a Qt top-level window so that program code sets geometry, colours and visibility through
 * plain setters, while window events come back as calls to its On... handlers. Every size change,
 * client or outer, ends in one function that clamps it and picks a resizable or a fixed size.
 * Show, Hide and Close only ask Qt; the event overrides then run the handlers, and the close event
 * decides whether the window may go. The first show event also marks the frame as known, which the
 * frame height depends on.
 */
#include "toolkit/window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>

#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/style.h"

namespace zev::tk {

namespace {

Qt::WindowFlags FlagsOf(BorderStyle style)
{
    // CustomizeWindowHint turns off the default title bar hints, so only the buttons named here or
    // added by a case below are requested.
    const Qt::WindowFlags caption = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    switch (style) {
    case BorderStyle::Single:
        return Qt::Window | caption | Qt::WindowMinimizeButtonHint;
    case BorderStyle::Sizeable:
        return Qt::Window | caption | Qt::WindowMinMaxButtonsHint;
    case BorderStyle::Dialog:
        return Qt::Dialog | caption;
    case BorderStyle::ToolWindow:
    case BorderStyle::SizeToolWindow:
        return Qt::Tool | caption;
    }
    return Qt::Window;
}

bool IsSizeable(BorderStyle style)
{
    return style == BorderStyle::Sizeable || style == BorderStyle::SizeToolWindow;
}

} // namespace

Form::Form(const std::string& name, BorderStyle style)
    : QWidget(nullptr, FlagsOf(style)), style_(style)
{
    setObjectName(ToQString(name));
    // Takes the form out of Qt's quitting after the last window closes; closeEvent ends the
    // program for the main form instead.
    setAttribute(Qt::WA_QuitOnClose, false);
    setAutoFillBackground(true);
    SetColor(clBtnFace);
    SetFont(Font{});
}

Form::~Form()
{
    // Otherwise the application would go on handing out a pointer to a destroyed form.
    if (Application::Instance().MainForm() == this)
        Application::Instance().SetMainForm(nullptr);
}

std::string Form::Name() const
{
    return FromQString(objectName());
}

std::string Form::Caption() const
{
    return FromQString(windowTitle());
}

void Form::SetCaption(const std::string& caption)
{
    setWindowTitle(ToQString(caption));
}

int Form::Left() const
{
    return pos().x();
}
int Form::Top() const
{
    return pos().y();
}
void Form::SetLeft(int left)
{
    Nested([&] { move(left, pos().y()); });
}
void Form::SetTop(int top)
{
    Nested([&] { move(pos().x(), top); });
}

int Form::ClientWidth() const
{
    return width();
}
int Form::ClientHeight() const
{
    return height();
}

void Form::ApplyClientSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    Nested([&] {
        // setFixedSize pins both the minimum and the maximum, so the user cannot drag the border;
        // resize leaves both limits alone.
        if (IsSizeable(style_))
            resize(width, height);
        else
            setFixedSize(width, height);
    });
}

void Form::SetClientSize(int width, int height)
{
    ApplyClientSize(width, height);
}
void Form::SetClientWidth(int width)
{
    ApplyClientSize(width, ClientHeight());
}
void Form::SetClientHeight(int height)
{
    ApplyClientSize(ClientWidth(), height);
}

QSize Form::FrameExtra() const
{
    return frameGeometry().size() - geometry().size();
}

int Form::FrameHeight() const
{
    // Hiding the window does not reset shown_, so the height stays available afterwards.
    return shown_ ? FrameExtra().height() : 0;
}

int Form::Width() const
{
    return frameGeometry().width();
}
int Form::Height() const
{
    return frameGeometry().height();
}
void Form::SetWidth(int width)
{
    // With a frame 8 pixels wider than the client area, a width of 300 gives a client width of
    // 292; a width of 5 gives -3, which ApplyClientSize raises to 0.
    ApplyClientSize(width - FrameExtra().width(), ClientHeight());
}
void Form::SetHeight(int height)
{
    ApplyClientSize(ClientWidth(), height - FrameExtra().height());
}

Color Form::Color() const
{
    return PaletteColor(*this, QPalette::Window);
}

void Form::SetColor(zev::tk::Color color)
{
    SetPaletteColor(*this, {QPalette::Window}, color);
}

void Form::SetFont(const Font& font)
{
    setFont(MakeQFont(font));
    // The QFont carries no colour, so the font's colour goes into the palette roles for plain,
    // entry and button text.
    SetPaletteColor(*this, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText},
                    font.Color);
}

void Form::Show()
{
    Nested([&] {
        // Showing comes first because the frame size is needed to fit the window in. OnShow runs
        // inside this call, so a position set by that handler is corrected too.
        show();
        KeepInsideScreen();
        raise();
        activateWindow();
    });
}

void Form::KeepInsideScreen()
{
    const QScreen* shownOn = screen();
    if (shownOn == nullptr)
        return;
    const QRect area = shownOn->availableGeometry();
    const QRect frame = frameGeometry();
    // On an area from 0 to 1920, a frame 300 wide at 1800 moves to 1620. One 2000 wide gets -80
    // here, and the max below brings it back to 0, so the left edge wins.
    int left = std::min(frame.left(), area.left() + area.width() - frame.width());
    int top = std::min(frame.top(), area.top() + area.height() - frame.height());
    left = std::max(left, area.left());
    top = std::max(top, area.top());
    if (left != frame.left() || top != frame.top())
        Nested([&] { move(left, top); });
}

void Form::Hide()
{
    // OnHide still runs, through hideEvent; OnClose does not.
    Nested([&] { hide(); });
}

void Form::Close()
{
    Nested([&] { close(); });
}

bool Form::Visible() const
{
    return isVisible();
}

bool Form::Active() const
{
    return isActiveWindow();
}

void Form::Create()
{
    RunHandler(OnCreate);
}

bool Form::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        RunHandler(OnActivate);
    return QWidget::event(event);
}

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Set before OnShow runs, so that handler already finds FrameKnown() true.
    shown_ = true;
    // Spontaneous events come from the window system, such as restoring a minimised window, and do
    // not count as a show.
    if (!event->spontaneous())
        RunHandler(OnShow);
}

void Form::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        RunHandler(OnHide);
}

void Form::closeEvent(QCloseEvent* event)
{
    // A failing close handler keeps the window open.
    if (!RunHandler(OnClose)) {
        event->ignore();
        return;
    }
    event->accept();
    // Reached only after the close handler succeeded, so a failing one also keeps the program
    // running.
    if (Application::Instance().MainForm() == this)
        QCoreApplication::quit();
}

void Form::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RunHandler(OnResize);
}

void Form::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc reach the form when the focused control leaves them: they press the
    // default and the cancel button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    // Enter on the numeric keypad carries KeypadModifier, so that one is masked out; Ctrl+Enter
    // and the like are passed on.
    if ((enter || escape) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // The search covers nested children too. A hidden or disabled match is skipped and the
        // search goes on, so the first usable button is pressed, and only that one.
        for (Button* button : findChildren<Button*>()) {
            if ((enter && button->Default()) || (escape && button->Cancel())) {
                if (button->isVisible() && button->isEnabled()) {
                    button->click();
                    return;
                }
            }
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace zev::tk
