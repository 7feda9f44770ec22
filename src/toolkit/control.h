#pragma once

// What every control of the layer shares: its object name, place and size, visibility,
// enable state, focus, cursor and font. A control is the matching Qt widget itself (a label
// is a QLabel, an edit a QLineEdit, ...), so its text and state reach accessibility clients
// unchanged; window code uses only the methods of the layer.

#include <QPalette>
#include <QWidget>
#include <string>

#include "base/graphics.h"
#include "toolkit/application.h"
#include "toolkit/style.h"

namespace zev::tk {

enum class CursorShape { Default, Arrow, HandPoint };

enum class Alignment { Left, Right, Center };

// Applies the colour to the given palette roles of the widget (active and inactive state; a
// disabled control keeps the style's disabled colours).
void SetPaletteColor(QWidget& widget, std::initializer_list<QPalette::ColorRole> roles,
                     Color color);
Color PaletteColor(const QWidget& widget, QPalette::ColorRole role);
void ApplyCursor(QWidget& widget, CursorShape shape);

template <class QtWidget>
class Control : public QtWidget {
public:
    // The name is the control's object name ("Field17Caption"); tests find controls by it.
    Control(QWidget* parent, const std::string& name) : QtWidget(parent)
    {
        this->setObjectName(ToQString(name));
    }

    std::string Name() const { return FromQString(this->objectName()); }

    int Left() const { return this->x(); }
    int Top() const { return this->y(); }
    int Width() const { return this->width(); }
    int Height() const { return this->height(); }
    void SetBounds(int left, int top, int width, int height)
    {
        Nested([&] { this->setGeometry(left, top, width, height); });
    }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

    // The control's own visibility, also while its window is hidden.
    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool visible)
    {
        Nested([&] { this->setVisible(visible); });
    }

    bool Enabled() const { return !this->testAttribute(Qt::WA_Disabled); }
    void SetEnabled(bool enabled)
    {
        Nested([&] { this->setEnabled(enabled); });
    }

    // Runs the exit handler of the focused control and the enter handler of this one.
    void SetFocus()
    {
        Nested([&] { this->setFocus(Qt::OtherFocusReason); });
    }
    bool Focused() const { return this->hasFocus(); }
    // A control that is no tab stop still takes the focus when clicked, never by Tab.
    bool TabStop() const { return (this->focusPolicy() & Qt::TabFocus) != 0; }
    void SetTabStop(bool tabStop)
    {
        this->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }

    CursorShape Cursor() const { return cursor_; }
    void SetCursor(CursorShape shape)
    {
        cursor_ = shape;
        ApplyCursor(*this, shape);
    }

    // The font of this control; controls without a font of their own use their parent's.
    void SetFont(const Font& font)
    {
        this->setFont(MakeQFont(font));
        SetFontColor(font.Color);
    }
    Color FontColor() const { return PaletteColor(*this, QPalette::WindowText); }
    void SetFontColor(Color color)
    {
        SetPaletteColor(*this, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, color);
    }
    bool FontBold() const { return this->font().bold(); }
    void SetFontBold(bool bold)
    {
        QFont f = this->font();
        f.setBold(bold);
        this->setFont(f);
    }
    // What accessibility clients (screen readers, automation) call the control, and the
    // longer explanation they may give with it (a field's unit, say). A control without a
    // name of its own is called by its caption.
    std::string AccessibleName() const { return FromQString(this->accessibleName()); }
    void SetAccessibleName(const std::string& name) { this->setAccessibleName(ToQString(name)); }
    std::string AccessibleDescription() const { return FromQString(this->accessibleDescription()); }
    void SetAccessibleDescription(const std::string& description)
    {
        this->setAccessibleDescription(ToQString(description));
    }

    bool FontItalic() const { return this->font().italic(); }
    void SetFontItalic(bool italic)
    {
        QFont f = this->font();
        f.setItalic(italic);
        this->setFont(f);
    }

    bool FontUnderline() const { return this->font().underline(); }
    void SetFontUnderline(bool underline)
    {
        QFont f = this->font();
        f.setUnderline(underline);
        this->setFont(f);
    }

private:
    CursorShape cursor_ = CursorShape::Default;
};

} // namespace zev::tk
