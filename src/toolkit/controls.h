#pragma once

// The controls of the windows: label, edit, buttons, radio button, check box, group box,
// scroll bar, shape and the timer. Each handler slot runs through the application's guard;
// a setter runs the control's handler at once, nested, and only when the value changes.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>

#include "toolkit/control.h"

namespace zev::tk {

// Key codes of the key-down events: the numbering of Windows' virtual keys.
inline constexpr int kKeyBack = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyEnd = 35;
inline constexpr int kKeyHome = 36;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyDelete = 46;
// Qt's key to its key code: the codes above, '0'..'9' and 'A'..'Z'; 0 for other keys.
int KeyCodeOf(int qtKey);

// A static text that also serves as a button: caption, background colour or transparent,
// font, alignment, word wrap, cursor and click.
class Label : public Control<QLabel> {
    Q_OBJECT
public:
    Label(QWidget* parent, const std::string& name);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    // The background colour; a transparent label shows its parent through.
    zev::tk::Color Color() const;
    void SetColor(zev::tk::Color color);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    void SetAlignment(Alignment alignment);
    void SetWordWrap(bool wrap);
    // An auto-sized label takes the size of its caption whenever the caption changes.
    void SetAutoSize(bool autoSize);
    // Extra pixels between the lines of a word-wrapped caption (0: the font's own line
    // height), for bold lines whose accents would touch the line above.
    void SetLineSpacing(int pixels);
    int heightForWidth(int width) const override;

    // A label with a click handler serves as a button: accessibility clients see a push
    // button whose press action clicks it.
    std::function<void()> OnClick;
    bool IsButton() const { return static_cast<bool>(OnClick); }
    // Runs the click handler as a click of the user does (an entry point of its own).
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click: no click of its own.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FitToCaption();
    // Lays the caption out in lines of the given width with the line spacing; returns the
    // height of the text.
    int LayOutLines(QTextLayout& layout, int width) const;

    int lineSpacing_ = 0;
    bool transparent_ = true;
    bool autoSize_ = false;
    bool pressed_ = false;
    Qt::Alignment horizontal_ = Qt::AlignLeft;
};

// A label at the given place with its caption; with a width of 0 it takes the size of
// its caption.
Label* MakeLabel(QWidget* parent, const std::string& name, int left, int top, int width, int height,
                 const std::string& caption);

// A single-line edit.
class Edit : public Control<QLineEdit> {
    Q_OBJECT
public:
    Edit(QWidget* parent, const std::string& name);

    std::string Text() const;
    // Runs OnChange, nested, when the text differs from the current one.
    void SetText(const std::string& text);

    // Limits what the user types (0: no limit); a text set from code is kept whole.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength);

    Color FontColor() const { return PaletteColor(*this, QPalette::Text); }
    // The background colour (white by default).
    void SetColor(zev::tk::Color color);
    // A flat edit has a one-pixel border instead of the sunken frame.
    void SetFlat(bool flat);
    // Whether the text is selected when the edit receives the focus other than by the mouse.
    void SetAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }

    std::function<void()> OnChange;
    // The edit receives the focus from another control of its window; leaves it to another.
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    std::function<void()> OnClick;
    // A key goes down; the argument is its key code (kKeyReturn for Enter).
    std::function<void(int key)> OnKeyDown;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void TextEdited();

    int maxLength_ = 0;
    bool autoSelect_ = true;
    bool flat_ = false;
    bool pressed_ = false;
};

// A push button; Enter presses the default button of the window, Esc the cancel button.
class Button : public Control<QPushButton> {
    Q_OBJECT
public:
    Button(QWidget* parent, const std::string& name);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool isCancel) { cancel_ = isCancel; }

    std::function<void()> OnClick;
    // Any mouse button goes down on the button.
    std::function<void()> OnMouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool default_ = false;
    bool cancel_ = false;
};

// A radio button; the radio buttons of one parent form a group.
class RadioButton : public Control<QRadioButton> {
    Q_OBJECT
public:
    RadioButton(QWidget* parent, const std::string& name);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    bool Checked() const { return isChecked(); }
    // Selecting a button runs its OnClick, nested; selecting the selected one runs nothing.
    void SetChecked(bool checked);

    // Runs when the button becomes the selected one, by the user or from code.
    std::function<void()> OnClick;
};

// A check box; a word-wrapped caption is shown by a label inside it.
class CheckBox : public Control<QCheckBox> {
    Q_OBJECT
public:
    CheckBox(QWidget* parent, const std::string& name);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    void SetWordWrap(bool wrap);

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);

protected:
    bool hitButton(const QPoint& pos) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceWrappedCaption();

    std::string caption_;
    QLabel* wrapped_ = nullptr;
};

// A group box; its font is the caption's and the default of the controls inside it. It is
// drawn as an etched frame whose top line runs through the middle of the caption, which stands on
// the face colour 8 pixels from the left edge. Controls inside it are placed from its top-left
// corner, so the caption's row is theirs as well.
class GroupBox : public Control<QGroupBox> {
    Q_OBJECT
public:
    GroupBox(QWidget* parent, const std::string& name);

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    // The row of the frame's top line: the middle of the caption's height.
    int FrameTop() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A horizontal or vertical scroll bar with an integer range and position. Arrows and clicks
// in the track move it by 1; it takes no part in tab navigation.
class ScrollBar : public Control<QScrollBar> {
    Q_OBJECT
public:
    ScrollBar(QWidget* parent, const std::string& name,
              Qt::Orientation orientation = Qt::Horizontal);

    int Min() const { return minimum(); }
    int Max() const { return maximum(); }
    int Position() const { return value(); }

    // Each setter runs OnChange once, nested, after the whole change, and only when the
    // position differs from the one before. A range with min above max, or a position
    // outside the range, fails with "Scroll bar property out of range" and changes nothing.
    void SetPosition(int position);
    // The new range whatever the old one was; the position is kept, or moved to the
    // nearer end of the new range.
    void SetRange(int min, int max);
    void SetMin(int min) { SetRange(min, std::max(min, Max())); }
    void SetMax(int max) { SetRange(std::min(Min(), max), max); }
    // A new range and position in one step, whatever the old range was.
    void SetParams(int position, int min, int max);

    std::function<void()> OnChange;

private:
    void Apply(int position, int min, int max);

    bool muted_ = false;
};

// A drop-down list to choose one of its items; the user cannot type into it.
class ComboBox : public Control<QComboBox> {
    Q_OBJECT
public:
    ComboBox(QWidget* parent, const std::string& name);

    void AddItem(const std::string& text);
    void ClearItems();
    int ItemCount() const { return count(); }
    std::string ItemText(int index) const;

    // The chosen item, -1 for none.
    int ItemIndex() const { return currentIndex(); }
    // Chooses an item from code: runs OnChange once, nested, only when the choice differs
    // from the one before. An index outside -1 .. ItemCount() - 1 fails with "List index out
    // of bounds" and changes nothing.
    void SetItemIndex(int index);

    // Runs when the chosen item changes, by the user or from code; not while items are
    // added or cleared.
    std::function<void()> OnChange;

private:
    bool muted_ = false;
};

enum class BrushStyle { Solid, Clear };

// A rectangle drawn with a pen and filled with a brush; one pixel wide or high it is a line.
// Clicks go through it to the controls underneath.
class Shape : public Control<QFrame> {
    Q_OBJECT
public:
    Shape(QWidget* parent, const std::string& name);

    void SetPenColor(zev::tk::Color color);
    void SetPenStyle(PenStyle style);
    void SetBrushColor(zev::tk::Color color);
    void SetBrushStyle(BrushStyle style);
    zev::tk::Color PenColor() const { return penColor_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    zev::tk::Color penColor_ = clBlack;
    PenStyle penStyle_ = PenStyle::Solid;
    zev::tk::Color brushColor_ = clWhite;
    BrushStyle brushStyle_ = BrushStyle::Solid;
};

// A timer of the user-interface thread; its handler runs between other events.
class Timer : public QObject {
    Q_OBJECT
public:
    Timer(QObject* parent, const std::string& name, int intervalMs = 1000);

    int Interval() const { return timer_.interval(); }
    void SetInterval(int intervalMs);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    std::function<void()> OnTimer;

private:
    void Restart();

    QTimer timer_;
    bool enabled_ = true;
    bool running_ = false;
};

} // namespace zev::tk
