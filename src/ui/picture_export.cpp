/*
 * Turns a drawing function into the bytes of a PNG or SVG picture and writes them to a file. The
 * menu command gets a path from its chooser, the path's extension settles the format, and the
 * drawing then runs either on a raster canvas or on a painter over an SVG generator. The bytes are
 * complete in memory before the file is written, so a refused extension or a failed encoding
 * throws before any writing starts.
 */
#include "ui/picture_export.h"

#include "base/failure.h"
#include "base/text_file.h"
#include "toolkit/commands.h"
#include "toolkit/style.h"
#include "views/table_export.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontMetrics>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>

namespace zev {

namespace {

// A canvas on a QPainter, with the drawing rules of tk::ImageCanvas: lines without their
// end point, rectangles covering x1 .. x2 - 1, text on an opaque box of the brush colour.
class TPainterCanvas final : public tk::Canvas {
public:
    explicit TPainterCanvas(QPainter& painter) : painter_(painter) {}

    // The setters only store; the painter gets the values at the next drawing call, because text
    // and lines each set its one pen anew.
    void SetPenColor(tk::Color color) override { penColor_ = color; }
    void SetPenWidth(int width) override { penWidth_ = width; }
    void SetPenStyle(tk::PenStyle style) override { penStyle_ = style; }
    void SetBrushColor(tk::Color color) override { brushColor_ = color; }
    void SetFontName(const std::string& name) override { font_.Name = name; }
    void SetFontPixelSize(int pixels) override { font_.PixelSize = pixels; }
    void SetFontColor(tk::Color color) override { font_.Color = color; }
    void SetFontBold(bool bold) override { font_.Bold = bold; }

    void MoveTo(int x, int y) override
    {
        penX_ = x;
        penY_ = y;
    }

    void LineTo(int x, int y) override
    {
        // A line to the current position draws nothing, but the position is set either way, so
        // successive calls continue one another.
        if (x != penX_ || y != penY_) {
            PreparePen();
            painter_.drawLine(QPoint(penX_, penY_), QPoint(x, y));
        }
        penX_ = x;
        penY_ = y;
    }

    void Rectangle(int x1, int y1, int x2, int y2) override
    {
        if (x1 > x2)
            std::swap(x1, x2);
        if (y1 > y2)
            std::swap(y1, y2);
        if (x2 - x1 < 1 || y2 - y1 < 1)
            return;
        PreparePen();
        painter_.fillRect(QRect(x1, y1, x2 - x1, y2 - y1), tk::ToQColor(brushColor_));
        // The outline of drawRect reaches one pixel past the width and height given, hence the -1:
        // corners (10, 10) and (20, 15) fill columns 10 to 19 and rows 10 to 14, and a one-pixel
        // outline runs along those same edges.
        painter_.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    }

    void TextOut(int x, int y, const std::string& text) override
    {
        const QString qtext = tk::ToQString(text);
        const QFont font = tk::MakeQFont(font_);
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(qtext);
        painter_.fillRect(QRect(x, y, width, metrics.height()), tk::ToQColor(brushColor_));
        // The box is drawn above: the text itself has no background, which the opaque mode
        // of the last line would give it in the colour of that line's brush.
        painter_.setBackgroundMode(Qt::TransparentMode);
        painter_.setFont(font);
        painter_.setPen(tk::ToQColor(font_.Color));
        // The caller's y is the top of the text while drawText wants the baseline: with y 40 and
        // an ascent of 11 it draws at 51.
        painter_.drawText(QPoint(x, y + metrics.ascent()), qtext);
        penX_ = x + width;
        penY_ = y;
    }

private:
    void PreparePen()
    {
        // Runs before each line and outline, since TextOut leaves the font's colour in the pen and
        // a transparent background. The opaque background fills the gaps of broken lines with the
        // brush colour; there is no brush because Rectangle fills its area itself.
        painter_.setRenderHint(QPainter::Antialiasing, false);
        painter_.setPen(tk::MakePen(penColor_, penWidth_, penStyle_));
        painter_.setBackgroundMode(Qt::OpaqueMode);
        painter_.setBackground(tk::ToQColor(brushColor_));
        painter_.setBrush(Qt::NoBrush);
    }

    QPainter& painter_;
    tk::Color penColor_ = tk::clBlack;
    int penWidth_ = 1;
    tk::PenStyle penStyle_ = tk::PenStyle::Solid;
    tk::Color brushColor_ = tk::clWhite;
    tk::Font font_;
    int penX_ = 0;
    int penY_ = 0;
};

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

TPictureFormat PictureFormatOf(std::string& path)
{
    // Only the part from the last dot counts: "graf.v2" gives ".v2" and is refused, "graf" becomes
    // "graf.png".
    const std::string extension = Lower(std::filesystem::path(path).extension().string());
    if (extension.empty()) {
        path += ".png";
        return TPictureFormat::Png;
    }
    if (extension == ".png")
        return TPictureFormat::Png;
    if (extension == ".svg")
        return TPictureFormat::Svg;
    throw Failure("Obrázok sa dá uložiť len ako PNG (.png) alebo SVG (.svg), nie ako " + extension +
                  ".");
}

std::string PictureBytes(TPictureFormat format, int width, int height, const TPictureDrawing& draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (format == TPictureFormat::Png) {
        tk::ImageCanvas canvas(width, height);
        draw(canvas);
        if (!canvas.Picture().save(&buffer, "PNG"))
            throw Failure("Obrázok sa nepodarilo zakódovať ako PNG.");
    } else {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(width, height));
        generator.setViewBox(QRect(0, 0, width, height));
        generator.setTitle(QStringLiteral("ZEV"));
        QPainter painter;
        if (!painter.begin(&generator))
            throw Failure("Obrázok sa nepodarilo zakódovať ako SVG.");
        TPainterCanvas canvas(painter);
        draw(canvas);
        // The generator writes the document out when painting ends, so this must come before the
        // bytes are read.
        painter.end();
    }
    // The length is passed because PNG data contains zero bytes.
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void SavePicture(std::string path, int width, int height, const TPictureDrawing& draw)
{
    // Must come before the path is used, as it may append ".png" to it.
    const TPictureFormat format = PictureFormatOf(path);
    SaveTextFile(path, PictureBytes(format, width, height, draw));
}

void AddSavePictureCommand(tk::Image& image, std::function<std::string()> chooseFile,
                           TPictureDrawing draw, int extraHeight)
{
    // The command keeps a reference to the image and reads its size when chosen: a 600 by 400
    // picture with extraHeight 30 is saved as 600 by 430.
    tk::AddCommand(image, kSavePictureCaption, "",
                   [&image, choose = std::move(chooseFile), draw = std::move(draw), extraHeight] {
                       const std::string path = choose ? choose() : std::string();
                       if (path.empty())
                           return;
                       SavePicture(path, image.Picture().width(),
                                   image.Picture().height() + extraHeight, draw);
                   });
}

std::string AskPictureFileName(QWidget* parent, const std::string& suggested)
{
    return tk::AskSaveFileName(parent, "Uložiť obrázok", suggested, "PNG (*.png);;SVG (*.svg)");
}

} // namespace zev
