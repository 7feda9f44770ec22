#pragma once

// A top-level window of the program.

#include <QWidget>
#include <functional>
#include <string>

#include "base/graphics.h"

namespace zev::tk {

enum class BorderStyle {
    Single,        // fixed size, caption with system menu and minimise box
    Sizeable,      // resizable, caption with system menu and minimise box
    Dialog,        // fixed size, caption with system menu only
    ToolWindow,    // fixed size, small caption, not in the task bar
    SizeToolWindow // resizable tool window
};

class Form : public QWidget {
    Q_OBJECT
public:
    // The name is the form's object name ("Cisla"); a form is hidden until shown.
    Form(const std::string& name, BorderStyle style);
    ~Form() override;

    std::string Name() const;

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    // The outer frame's position on the screen.
    int Left() const;
    int Top() const;
    void SetLeft(int left);
    void SetTop(int top);

    // The client area, in pixels.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);
    void SetClientWidth(int width);
    void SetClientHeight(int height);

    // The outer size, frame included. The frame is known once the window has been shown
    // (0 with no window manager); before that the outer size is the client size.
    int Width() const;
    int Height() const;
    void SetWidth(int width);
    void SetHeight(int height);
    // Whether the frame is known: the window has been shown at least once.
    bool FrameKnown() const { return shown_; }
    // The height the frame adds to the client area (caption and borders); 0 until known.
    int FrameHeight() const;

    // The face colour of the client area.
    zev::tk::Color Color() const;
    void SetColor(zev::tk::Color color);
    // The font of every control that has none of its own.
    void SetFont(const Font& font);

    // Makes the window visible inside the available area of its screen (moved in where its
    // frame would reach beyond it), brings it to the front and activates it.
    void Show();
    // Moves the window so that its frame lies inside the available area of its screen (the
    // screen without task bars and panels); its top-left corner first where it is larger.
    void KeepInsideScreen();
    // Makes it invisible without the close notification.
    void Hide();
    // Runs the close handler and hides the window; the main form's close ends the program.
    void Close();
    bool Visible() const;
    bool Active() const;

    // Runs the creation handler. A window's constructor calls it once its controls exist.
    void Create();

    // Event handlers. Each runs through the application's guard.
    std::function<void()> OnCreate;
    std::function<void()> OnShow;
    std::function<void()> OnHide;
    std::function<void()> OnActivate;
    std::function<void()> OnClose;
    std::function<void()> OnResize;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QSize FrameExtra() const;
    void ApplyClientSize(int width, int height);

    BorderStyle style_;
    bool shown_ = false;
};

} // namespace zev::tk
