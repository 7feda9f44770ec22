/*
 * Draws on an in-memory picture and shows it in a widget. The drawing methods paint on the QImage
 * at once and then call OnChange, which Image ties to a repaint; paintEvent() merely copies the
 * finished picture to the screen. Colours, font and pen position last between calls, so a line
 * starts where the previous MoveTo(), LineTo() or TextOut() left the pen. Image also turns a left
 * press and release into a click.
 */
#include "toolkit/image.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "toolkit/style.h"

namespace zev::tk {

// ---------------------------------------------------------------------------------------
// ImageCanvas

ImageCanvas::ImageCanvas(int width, int height)
{
    SetSize(width, height);
}

void ImageCanvas::SetSize(int width, int height)
{
    // Negative sizes count as 0. A picture with no width or height is null, and the drawing
    // methods then paint nothing. The old picture is discarded, while the pen position stays.
    image_ = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    image_.fill(Qt::white);
    Changed();
}

void ImageCanvas::SetPicture(const QImage& picture)
{
    image_ = picture.convertToFormat(QImage::Format_RGB32);
    Changed();
}

void ImageCanvas::Draw(int x, int y, const ImageCanvas& source)
{
    if (image_.isNull() || source.image_.isNull())
        return;
    {
        // The inner block ends the painter before Changed() runs, so the OnChange handler meets a
        // picture that is no longer being painted on.
        QPainter painter(&image_);
        painter.drawImage(x, y, source.image_);
    }
    Changed();
}

Color ImageCanvas::Pixel(int x, int y) const
{
    if (!image_.valid(x, y))
        return 0;
    return FromQColor(QColor(image_.pixel(x, y)));
}

void ImageCanvas::MoveTo(int x, int y)
{
    penX_ = x;
    penY_ = y;
}

namespace {

// A painter with the canvas's pen; the background behind dotted lines is the brush colour.
void PreparePainter(QPainter& painter, Color pen, int width, PenStyle style, Color brush)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(MakePen(pen, width, style));
    // Opaque mode is what fills the gaps of a dotted line with the background colour; in Qt's
    // default mode they would stay unpainted.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(ToQColor(brush));
    painter.setBrush(Qt::NoBrush);
}

} // namespace

void ImageCanvas::LineTo(int x, int y)
{
    // A line to the pen's own position paints nothing, but the pen is still set and OnChange still
    // called, also without a picture.
    if (!image_.isNull() && (x != penX_ || y != penY_)) {
        QPainter painter(&image_);
        PreparePainter(painter, penColor_, penWidth_, penStyle_, brushColor_);
        painter.drawLine(QPoint(penX_, penY_), QPoint(x, y));
    }
    penX_ = x;
    penY_ = y;
    Changed();
}

void ImageCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // After the swaps the corners are in order, so an empty rectangle shows as a side below 1 and
    // returns without calling OnChange.
    if (image_.isNull() || x2 - x1 < 1 || y2 - y1 < 1)
        return;
    {
        QPainter painter(&image_);
        PreparePainter(painter, penColor_, penWidth_, penStyle_, brushColor_);
        // For corners (4, 8) and (10, 20) the fill covers x 4 to 9 and y 8 to 19. drawRect() with
        // a one-pixel pen reaches one pixel beyond the size it is given, hence 5 by 11 to keep the
        // outline on the same pixels.
        painter.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), ToQColor(brushColor_));
        painter.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    }
    Changed();
}

void ImageCanvas::TextOut(int x, int y, const std::string& text)
{
    const QString qtext = ToQString(text);
    const QFont font = MakeQFont(font_);
    const QFontMetrics metrics(font);
    // Measured even without a picture, since the pen must move by the text's width either way.
    const int width = metrics.horizontalAdvance(qtext);
    if (!image_.isNull()) {
        QPainter painter(&image_);
        painter.fillRect(QRect(x, y, width, metrics.height()), ToQColor(brushColor_));
        painter.setFont(font);
        painter.setPen(ToQColor(font_.Color));
        // drawText() wants the baseline while y is the top of the box: with an ascent of 12, y =
        // 10 puts the baseline at 22.
        painter.drawText(QPoint(x, y + metrics.ascent()), qtext);
    }
    // The pen moves to the end of the text.
    penX_ = x + width;
    penY_ = y;
    Changed();
}

void ImageCanvas::Changed()
{
    if (OnChange)
        OnChange();
}

// ---------------------------------------------------------------------------------------
// Image

Image::Image(QWidget* parent, const std::string& name) : Control(parent, name)
{
    // update() merely queues a repaint, so a run of drawing calls can share one. Assigning another
    // OnChange through GetCanvas() would cut this link.
    canvas_.OnChange = [this] { update(); };
}

ImageCanvas& Image::GetCanvas()
{
    // The size is taken once: resizing the control later does not resize the picture. While the
    // control has no area the canvas stays null.
    if (canvas_.Picture().isNull() && width() > 0 && height() > 0)
        canvas_.SetSize(width(), height());
    return canvas_;
}

void Image::SetPictureSize(int width, int height)
{
    canvas_.SetSize(width, height);
}

void Image::SetPicture(const QImage& picture)
{
    canvas_.SetPicture(picture);
}

void Image::Assign(const Image& other)
{
    canvas_.SetPicture(other.canvas_.Picture());
}

void Image::paintEvent(QPaintEvent*)
{
    if (canvas_.Picture().isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, canvas_.Picture());
}

void Image::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void Image::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the control, or a press of another button in between, cancels the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    // The handler comes last, when pressed_ is cleared and the event accepted, so no step here
    // follows whatever it does.
    if (click)
        Click();
}

void Image::Click()
{
    if (isEnabled())
        RunHandler(OnClick);
}

void Image::mouseDoubleClickEvent(QMouseEvent* event)
{
    // As on a label: the double click was already clicked by its first press and release.
    pressed_ = false;
    event->accept();
}

} // namespace zev::tk
