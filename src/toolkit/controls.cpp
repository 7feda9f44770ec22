#include "toolkit/controls.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "base/failure.h"

namespace zev::tk {

// ---------------------------------------------------------------------------------------
// Shared helpers of the controls.

void SetPaletteColor(QWidget& widget, std::initializer_list<QPalette::ColorRole> roles, Color color)
{
    QPalette palette = widget.palette();
    const QColor qcolor = ToQColor(color);
    for (QPalette::ColorRole role : roles) {
        palette.setColor(QPalette::Active, role, qcolor);
        palette.setColor(QPalette::Inactive, role, qcolor);
        if (role == QPalette::Window || role == QPalette::Base)
            palette.setColor(QPalette::Disabled, role, qcolor);
    }
    widget.setPalette(palette);
}

Color PaletteColor(const QWidget& widget, QPalette::ColorRole role)
{
    return FromQColor(widget.palette().color(QPalette::Active, role));
}

void ApplyCursor(QWidget& widget, CursorShape shape)
{
    switch (shape) {
    case CursorShape::Default:
        widget.unsetCursor();
        break;
    case CursorShape::Arrow:
        widget.setCursor(Qt::ArrowCursor);
        break;
    case CursorShape::HandPoint:
        widget.setCursor(Qt::PointingHandCursor);
        break;
    }
}

int KeyCodeOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Backspace:
        return kKeyBack;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kKeyReturn;
    case Qt::Key_Escape:
        return kKeyEscape;
    case Qt::Key_End:
        return kKeyEnd;
    case Qt::Key_Home:
        return kKeyHome;
    case Qt::Key_Left:
        return kKeyLeft;
    case Qt::Key_Up:
        return kKeyUp;
    case Qt::Key_Right:
        return kKeyRight;
    case Qt::Key_Down:
        return kKeyDown;
    case Qt::Key_Delete:
        return kKeyDelete;
    default:
        break;
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey; // Qt uses the ASCII codes of digits and capital letters
    return 0;
}

namespace {

bool IsClick(const QMouseEvent& event, const QWidget& widget)
{
    return event.button() == Qt::LeftButton && widget.rect().contains(event.position().toPoint());
}

// Remembers, per window, the edit that was entered last, so that the enter and exit
// handlers run when the focus moves between controls of the window, and not when the window
// itself loses and regains the activation.
class FocusTracker : public QObject {
public:
    explicit FocusTracker(QWidget* window) : QObject(window)
    {
        setObjectName(QStringLiteral("zevFocusTracker"));
    }

    static FocusTracker& Of(QWidget* window)
    {
        auto* tracker = window->findChild<FocusTracker*>(QStringLiteral("zevFocusTracker"),
                                                         Qt::FindDirectChildrenOnly);
        return tracker != nullptr ? *tracker : *new FocusTracker(window);
    }

    QPointer<Edit> entered;
};

bool IsActivationReason(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Label

Label::Label(QWidget* parent, const std::string& name) : Control(parent, name)
{
    setTextFormat(Qt::PlainText);
    setAlignment(horizontal_ | Qt::AlignTop);
    setAutoFillBackground(false);
}

std::string Label::Caption() const
{
    return FromQString(text());
}

void Label::SetCaption(const std::string& caption)
{
    setText(ToQString(caption));
    if (autoSize_)
        FitToCaption();
}

Color Label::Color() const
{
    return PaletteColor(*this, QPalette::Window);
}

void Label::SetColor(zev::tk::Color color)
{
    SetPaletteColor(*this, {QPalette::Window}, color);
    SetTransparent(false);
}

void Label::SetTransparent(bool transparent)
{
    transparent_ = transparent;
    setAutoFillBackground(!transparent);
}

void Label::SetAlignment(Alignment alignment)
{
    horizontal_ = alignment == Alignment::Right    ? Qt::AlignRight
                  : alignment == Alignment::Center ? Qt::AlignHCenter
                                                   : Qt::AlignLeft;
    setAlignment(horizontal_ | Qt::AlignTop);
}

void Label::SetWordWrap(bool wrap)
{
    setWordWrap(wrap);
    if (autoSize_)
        FitToCaption();
}

void Label::SetAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    if (autoSize_)
        FitToCaption();
}

void Label::SetLineSpacing(int pixels)
{
    lineSpacing_ = std::max(pixels, 0);
    if (autoSize_)
        FitToCaption();
    update();
}

int Label::LayOutLines(QTextLayout& layout, int width) const
{
    QTextOption option(horizontal_);
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height() + lineSpacing_;
    }
    layout.endLayout();
    return layout.lineCount() > 0 ? static_cast<int>(std::ceil(y)) - lineSpacing_ : 0;
}

int Label::heightForWidth(int width) const
{
    if (lineSpacing_ == 0 || !wordWrap())
        return QLabel::heightForWidth(width);
    QTextLayout layout(text(), font());
    return LayOutLines(layout, width);
}

void Label::paintEvent(QPaintEvent* event)
{
    if (lineSpacing_ == 0 || !wordWrap()) {
        QLabel::paintEvent(event);
        return;
    }
    // QLabel has no line spacing of its own: the caption is laid out line by line, wrapped
    // at the same word boundaries, with the extra pixels between the lines.
    QTextLayout layout(text(), font());
    LayOutLines(layout, width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    layout.draw(&painter, QPointF(0, 0));
}

void Label::FitToCaption()
{
    if (wordWrap())
        resize(width(), heightForWidth(width()));
    else
        resize(sizeHint());
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && autoSize_)
        FitToCaption();
}

void Label::mousePressEvent(QMouseEvent* event)
{
    pressed_ = IsClick(*event, *this);
    event->accept();
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && IsClick(*event, *this);
    pressed_ = false;
    event->accept();
    if (click)
        Click();
}

void Label::Click()
{
    if (isEnabled())
        RunHandler(OnClick);
}

void Label::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt passes a double click on as a further press, which would make the release a
    // second click. A double click is one click, the first one: a label-button that opens a
    // window must not close it again at once.
    pressed_ = false;
    event->accept();
}

// ---------------------------------------------------------------------------------------
// Edit

Edit::Edit(QWidget* parent, const std::string& name) : Control(parent, name)
{
    SetPaletteColor(*this, {QPalette::Base}, clWhite);
    connect(this, &QLineEdit::textChanged, this, [this] { RunHandler(OnChange); });
    connect(this, &QLineEdit::textEdited, this, [this] { TextEdited(); });
}

std::string Edit::Text() const
{
    return FromQString(text());
}

void Edit::SetText(const std::string& text)
{
    const QString qtext = ToQString(text);
    Nested([&] {
        // QLineEdit would cut a longer text at its limit; the limit is for typing only.
        if (qtext.size() > QLineEdit::maxLength())
            setMaxLength(static_cast<int>(qtext.size()));
        setText(qtext);
    });
}

void Edit::SetMaxLength(int maxLength)
{
    maxLength_ = std::max(maxLength, 0);
    const int limit = maxLength_ > 0 ? maxLength_ : 32767;
    setMaxLength(std::max(limit, static_cast<int>(text().size())));
}

void Edit::TextEdited()
{
    // A text set from code may exceed the limit; once the user has brought it back within,
    // the limit holds again.
    const int limit = maxLength_ > 0 ? maxLength_ : 32767;
    if (text().size() <= limit && QLineEdit::maxLength() != limit)
        setMaxLength(limit);
}

void Edit::SetColor(zev::tk::Color color)
{
    SetPaletteColor(*this, {QPalette::Base}, color);
}

void Edit::SetFlat(bool flat)
{
    flat_ = flat;
    setFrame(!flat);
    setTextMargins(flat ? QMargins(2, 1, 1, 1) : QMargins());
    update();
}

void Edit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    if (flat_) {
        QPainter painter(this);
        painter.setPen(MakePen(clGray, 1, PenStyle::Solid));
        painter.drawRect(0, 0, width() - 1, height() - 1);
    }
}

void Edit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    FocusTracker& tracker = FocusTracker::Of(window());
    if (tracker.entered == this)
        return; // the window got the activation back; the focus never left this edit
    // Entering the edit other than by the mouse selects its text, unless it must not (Qt
    // itself selects on Tab).
    if (autoSelect_ && reason != Qt::MouseFocusReason)
        selectAll();
    else if (!autoSelect_ && hasSelectedText())
        deselect();
    QPointer<Edit> previous = tracker.entered;
    tracker.entered = this;
    if (previous != nullptr) // the focus moved while the window was inactive
        RunHandler(previous->OnExit);
    RunHandler(OnEnter);
}

void Edit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (IsActivationReason(event->reason()))
        return;
    FocusTracker& tracker = FocusTracker::Of(window());
    if (tracker.entered == this) {
        tracker.entered = nullptr;
        RunHandler(OnExit);
    }
}

void Edit::mousePressEvent(QMouseEvent* event)
{
    pressed_ = IsClick(*event, *this);
    QLineEdit::mousePressEvent(event);
}

void Edit::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && IsClick(*event, *this);
    pressed_ = false;
    QLineEdit::mouseReleaseEvent(event);
    if (click)
        RunHandler(OnClick);
}

void Edit::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown) {
        const int key = KeyCodeOf(event->key());
        if (!RunHandler([&] { OnKeyDown(key); })) {
            event->accept(); // the handler failed: the key does nothing more
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------
// Button

Button::Button(QWidget* parent, const std::string& name) : Control(parent, name)
{
    setAutoDefault(true); // Enter presses the focused button
    connect(this, &QPushButton::clicked, this, [this] { RunHandler(OnClick); });
}

std::string Button::Caption() const
{
    return FromQString(text());
}

void Button::SetCaption(const std::string& caption)
{
    setText(ToQString(caption));
}

void Button::SetDefault(bool isDefault)
{
    default_ = isDefault;
    setDefault(isDefault);
}

void Button::mousePressEvent(QMouseEvent* event)
{
    if (!RunHandler(OnMouseDown)) {
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

// ---------------------------------------------------------------------------------------
// RadioButton

RadioButton::RadioButton(QWidget* parent, const std::string& name) : Control(parent, name)
{
    setAutoExclusive(true);
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            RunHandler(OnClick);
    });
}

std::string RadioButton::Caption() const
{
    return FromQString(text());
}

void RadioButton::SetCaption(const std::string& caption)
{
    setText(ToQString(caption));
}

void RadioButton::SetChecked(bool checked)
{
    Nested([&] {
        if (checked) {
            setChecked(true);
        } else {
            // Qt keeps the checked button of a group checked; the layer may clear it.
            setAutoExclusive(false);
            setChecked(false);
            setAutoExclusive(true);
        }
    });
}

// ---------------------------------------------------------------------------------------
// CheckBox

CheckBox::CheckBox(QWidget* parent, const std::string& name) : Control(parent, name) {}

std::string CheckBox::Caption() const
{
    return caption_;
}

void CheckBox::SetCaption(const std::string& caption)
{
    caption_ = caption;
    if (wrapped_ != nullptr) {
        wrapped_->setText(ToQString(caption));
        setAccessibleName(ToQString(caption));
    } else {
        setText(ToQString(caption));
    }
}

void CheckBox::SetWordWrap(bool wrap)
{
    if (wrap == (wrapped_ != nullptr))
        return;
    if (wrap) {
        // QCheckBox cannot wrap its text: a label inside the box shows it, and the box
        // keeps the caption as its accessible name.
        wrapped_ = new QLabel(this);
        wrapped_->setObjectName(objectName() + QStringLiteral("Caption"));
        wrapped_->setTextFormat(Qt::PlainText);
        wrapped_->setWordWrap(true);
        wrapped_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        wrapped_->setAttribute(Qt::WA_TransparentForMouseEvents);
        setText(QString());
        wrapped_->show();
    } else {
        delete wrapped_;
        wrapped_ = nullptr;
        setAccessibleName(QString());
    }
    SetCaption(caption_);
    PlaceWrappedCaption();
}

void CheckBox::PlaceWrappedCaption()
{
    if (wrapped_ == nullptr)
        return;
    const int x = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
                  style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
    wrapped_->setGeometry(x, 0, std::max(width() - x, 0), height());
}

void CheckBox::resizeEvent(QResizeEvent* event)
{
    QCheckBox::resizeEvent(event);
    PlaceWrappedCaption();
}

bool CheckBox::hitButton(const QPoint& pos) const
{
    return rect().contains(pos);
}

void CheckBox::SetChecked(bool checked)
{
    Nested([&] { setChecked(checked); });
}

// ---------------------------------------------------------------------------------------
// GroupBox

GroupBox::GroupBox(QWidget* parent, const std::string& name) : Control(parent, name) {}

std::string GroupBox::Caption() const
{
    return FromQString(title());
}

void GroupBox::SetCaption(const std::string& caption)
{
    setTitle(ToQString(caption));
}

int GroupBox::FrameTop() const
{
    return QFontMetrics(font()).height() / 2 - 1;
}

void GroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int top = FrameTop();
    const int w = width();
    const int h = height();
    // The etched frame: a shadow line, and a highlight line one pixel right and below it.
    painter.setPen(MakePen(clWhite, 1, PenStyle::Solid));
    painter.drawRect(1, top + 1, w - 2, h - top - 2);
    painter.setPen(MakePen(clGray, 1, PenStyle::Solid));
    painter.drawRect(0, top, w - 2, h - top - 2);
    if (title().isEmpty())
        return;
    // The caption interrupts the top line.
    const QFontMetrics metrics(font());
    const QRect caption(8, 0, metrics.horizontalAdvance(title()), metrics.height());
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, title());
}

Label* MakeLabel(QWidget* parent, const std::string& name, int left, int top, int width, int height,
                 const std::string& caption)
{
    auto* label = new Label(parent, name);
    label->SetBounds(left, top, width, height);
    label->SetCaption(caption);
    if (width == 0)
        label->SetAutoSize(true);
    return label;
}

// ---------------------------------------------------------------------------------------
// ScrollBar

ScrollBar::ScrollBar(QWidget* parent, const std::string& name, Qt::Orientation orientation)
    : Control(parent, name)
{
    setOrientation(orientation);
    setFocusPolicy(Qt::NoFocus);
    setSingleStep(1);
    // Qt's page step is both the step of a click in the track and the thumb's share of the
    // track: 1 gives a step of 1 and the smallest thumb, which a page size of 0 asks for.
    // The layer's style makes that smallest thumb as long as the bar is thick (the
    // application's style would draw one of 26 pixels, most of a short bar's track).
    setPageStep(1);
    setStyle(LayerStyle::Instance());
    setRange(0, 100);
    setValue(0);
    connect(this, &QAbstractSlider::valueChanged, this, [this] {
        if (!muted_)
            RunHandler(OnChange);
    });
}

void ScrollBar::SetPosition(int position)
{
    Apply(position, Min(), Max());
}

void ScrollBar::SetRange(int min, int max)
{
    Apply(min <= max ? std::clamp(Position(), min, max) : Position(), min, max);
}

void ScrollBar::SetParams(int position, int min, int max)
{
    Apply(position, min, max);
}

void ScrollBar::Apply(int position, int min, int max)
{
    if (min > max || position < min || position > max)
        throw Failure("Scroll bar property out of range");
    const int before = Position();
    Nested([&] {
        // Qt clamps the position to every range it passes through and reports each move;
        // widening to the union of both ranges, placing the position and then narrowing
        // reaches the new state without an intermediate position. The change handler runs
        // once, for the final state.
        muted_ = true;
        setRange(std::min(min, minimum()), std::max(max, maximum()));
        setValue(position);
        setRange(min, max);
        muted_ = false;
        if (Position() != before)
            RunHandler(OnChange);
    });
}

// ---------------------------------------------------------------------------------------
// ComboBox

ComboBox::ComboBox(QWidget* parent, const std::string& name) : Control(parent, name)
{
    setEditable(false);
    setFocusPolicy(Qt::StrongFocus);
    // The user's choice (mouse, arrow keys, the popup) and the layer's SetItemIndex both
    // arrive here; Qt reports only a real change of the current index.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!muted_)
            RunHandler(OnChange);
    });
}

void ComboBox::AddItem(const std::string& text)
{
    // The first item becomes the current one without a change the handler would see.
    muted_ = true;
    addItem(ToQString(text));
    muted_ = false;
}

void ComboBox::ClearItems()
{
    muted_ = true;
    clear();
    muted_ = false;
}

std::string ComboBox::ItemText(int index) const
{
    return FromQString(itemText(index));
}

void ComboBox::SetItemIndex(int index)
{
    if (index < -1 || index >= count())
        throw Failure("List index out of bounds");
    Nested([&] { setCurrentIndex(index); });
}

// ---------------------------------------------------------------------------------------
// Shape

Shape::Shape(QWidget* parent, const std::string& name) : Control(parent, name)
{
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::SetPenColor(zev::tk::Color color)
{
    penColor_ = color;
    update();
}
void Shape::SetPenStyle(PenStyle style)
{
    penStyle_ = style;
    update();
}
void Shape::SetBrushColor(zev::tk::Color color)
{
    brushColor_ = color;
    update();
}
void Shape::SetBrushStyle(BrushStyle style)
{
    brushStyle_ = style;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const bool solid = brushStyle_ == BrushStyle::Solid;
    if (solid) {
        // The gaps of a dotted pen show the brush colour.
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(ToQColor(brushColor_));
    }
    painter.setPen(MakePen(penColor_, 1, penStyle_));
    if (h == 1) {
        painter.drawLine(0, 0, w, 0);
    } else if (w == 1) {
        painter.drawLine(0, 0, 0, h);
    } else if (w > 1 && h > 1) {
        if (solid)
            painter.fillRect(1, 1, w - 2, h - 2, ToQColor(brushColor_));
        painter.drawRect(0, 0, w - 1, h - 1);
    }
}

// ---------------------------------------------------------------------------------------
// Timer

Timer::Timer(QObject* parent, const std::string& name, int intervalMs) : QObject(parent)
{
    setObjectName(ToQString(name));
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // A tick that comes while the handler still runs (a message box of its failure is
        // open) is dropped.
        if (running_)
            return;
        running_ = true;
        RunHandler(OnTimer);
        running_ = false;
    });
    Restart();
}

void Timer::SetInterval(int intervalMs)
{
    timer_.setInterval(intervalMs);
    Restart();
}

void Timer::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Restart();
}

void Timer::Restart()
{
    if (enabled_ && timer_.interval() > 0)
        timer_.start();
    else
        timer_.stop();
}

} // namespace zev::tk
