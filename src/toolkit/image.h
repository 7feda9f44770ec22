#pragma once

// An image control and the canvas that draws on its picture.

#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

#include "base/canvas.h"
#include "toolkit/control.h"

namespace zev::tk {

// A Canvas on a QImage, with these drawing rules: one-pixel lines without their end
// point, dotted lines one pixel on and two off with the brush colour in the gaps, rectangles
// covering x1 .. x2 - 1, text on an opaque box of the brush colour.
class ImageCanvas : public Canvas {
public:
    ImageCanvas() = default;
    ImageCanvas(int width, int height);

    // A new white picture of the given size.
    void SetSize(int width, int height);
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    const QImage& Picture() const { return image_; }
    // Replaces the picture by a copy of another (the pen position and settings stay).
    void SetPicture(const QImage& picture);
    // Copies another canvas's picture onto this one with its top-left corner at (x, y).
    void Draw(int x, int y, const ImageCanvas& source);
    // Colour of one pixel (0x00BBGGRR); outside the picture 0.
    zev::tk::Color Pixel(int x, int y) const;

    void SetPenColor(zev::tk::Color color) override { penColor_ = color; }
    void SetPenWidth(int width) override { penWidth_ = width; }
    void SetPenStyle(PenStyle style) override { penStyle_ = style; }
    void SetBrushColor(zev::tk::Color color) override { brushColor_ = color; }
    void SetFontName(const std::string& name) override { font_.Name = name; }
    void SetFontPixelSize(int pixels) override { font_.PixelSize = pixels; }
    void SetFontColor(zev::tk::Color color) override { font_.Color = color; }
    void SetFontBold(bool bold) override { font_.Bold = bold; }

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const std::string& text) override;

    int PenX() const { return penX_; }
    int PenY() const { return penY_; }

    // Called after every change of the picture (the image control repaints).
    std::function<void()> OnChange;

private:
    void Changed();

    QImage image_;
    zev::tk::Color penColor_ = clBlack;
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    zev::tk::Color brushColor_ = clWhite;
    Font font_;
    int penX_ = 0;
    int penY_ = 0;
};

// Shows a picture; code draws on it through its canvas. A picture that is drawn with text
// should be given an accessible name that says what it shows.
class Image : public Control<QWidget> {
    Q_OBJECT
public:
    Image(QWidget* parent, const std::string& name);

    // The canvas of the picture; a control without a picture gets one of its own size.
    ImageCanvas& GetCanvas();
    // Gives the control a new white picture of the given size.
    void SetPictureSize(int width, int height);
    void SetPicture(const QImage& picture);
    // Shows a copy of another image's picture.
    void Assign(const Image& other);
    const QImage& Picture() const { return canvas_.Picture(); }

    // An image with a click handler serves as a button: accessibility clients see a push
    // button (named by SetAccessibleName) whose press action clicks it.
    std::function<void()> OnClick;
    bool IsButton() const { return static_cast<bool>(OnClick); }
    // Runs the click handler as a click of the user does (an entry point of its own).
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click: no click of its own.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ImageCanvas canvas_;
    bool pressed_ = false;
};

} // namespace zev::tk
