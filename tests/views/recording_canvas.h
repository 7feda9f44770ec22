#pragma once

// A canvas that records every drawing operation together with the pen, brush and font it
// was drawn with.

#include "base/canvas.h"

#include <string>
#include <utility>
#include <vector>

namespace zev::testing {

// A fresh canvas starts with settings that no drawing of the graph uses, so that a
// setting the renderer forgets to make shows in the record. Only the pen style starts
// solid, as on every real surface.
struct TCanvasState {
    tk::Color PenColor = 0x123456;
    int PenWidth = 5;
    tk::PenStyle PenStyle = tk::PenStyle::Solid;
    tk::Color BrushColor = 0x654321;
    std::string FontName = "unset";
    int FontPixelSize = 99;
    tk::Color FontColor = 0xABCDEF;
    bool FontBold = true;
};

enum class TOpKind { MoveTo, LineTo, Rectangle, TextOut };

struct TCanvasOp {
    TOpKind Kind = TOpKind::MoveTo;
    int X = 0;
    int Y = 0;
    int X2 = 0; // Rectangle only
    int Y2 = 0; // Rectangle only
    std::string Text;
    TCanvasState State;

    // One line per operation with the state it depends on:
    //   "MoveTo 20,213"
    //   "LineTo 661,213 pen 0 w1 solid"
    //   "Rectangle 0,0,681,233 pen 8421504 w1 solid brush 16777215"
    //   "TextOut 5,5 '5 Sk' Tahoma 11px 0 brush 16777215"
    std::string Describe() const
    {
        const auto pen = [&] {
            return " pen " + std::to_string(State.PenColor) + " w" +
                   std::to_string(State.PenWidth) +
                   (State.PenStyle == tk::PenStyle::Dot ? " dot" : " solid");
        };
        const auto brush = [&] { return " brush " + std::to_string(State.BrushColor); };
        const std::string at = std::to_string(X) + "," + std::to_string(Y);
        switch (Kind) {
        case TOpKind::MoveTo:
            return "MoveTo " + at;
        case TOpKind::LineTo:
            return "LineTo " + at + pen();
        case TOpKind::Rectangle:
            return "Rectangle " + at + "," + std::to_string(X2) + "," + std::to_string(Y2) + pen() +
                   brush();
        case TOpKind::TextOut:
            return "TextOut " + at + " '" + Text + "' " + State.FontName + " " +
                   std::to_string(State.FontPixelSize) + "px " + std::to_string(State.FontColor) +
                   (State.FontBold ? " bold" : "") + brush();
        }
        return "?";
    }
};

class TRecordingCanvas : public tk::Canvas {
public:
    std::vector<TCanvasOp> Ops;
    TCanvasState State;

    void SetPenColor(tk::Color color) override { State.PenColor = color; }
    void SetPenWidth(int width) override { State.PenWidth = width; }
    void SetPenStyle(tk::PenStyle style) override { State.PenStyle = style; }
    void SetBrushColor(tk::Color color) override { State.BrushColor = color; }
    void SetFontName(const std::string& name) override { State.FontName = name; }
    void SetFontPixelSize(int pixels) override { State.FontPixelSize = pixels; }
    void SetFontColor(tk::Color color) override { State.FontColor = color; }
    void SetFontBold(bool bold) override { State.FontBold = bold; }

    void MoveTo(int x, int y) override { Record({TOpKind::MoveTo, x, y, 0, 0, {}, State}); }
    void LineTo(int x, int y) override { Record({TOpKind::LineTo, x, y, 0, 0, {}, State}); }
    void Rectangle(int x1, int y1, int x2, int y2) override
    {
        Record({TOpKind::Rectangle, x1, y1, x2, y2, {}, State});
    }
    void TextOut(int x, int y, const std::string& text) override
    {
        Record({TOpKind::TextOut, x, y, 0, 0, text, State});
    }

    std::vector<std::string> Described() const
    {
        std::vector<std::string> lines;
        for (const TCanvasOp& op : Ops)
            lines.push_back(op.Describe());
        return lines;
    }

    std::vector<TCanvasOp> OfKind(TOpKind kind) const
    {
        std::vector<TCanvasOp> found;
        for (const TCanvasOp& op : Ops)
            if (op.Kind == kind)
                found.push_back(op);
        return found;
    }

private:
    void Record(TCanvasOp op) { Ops.push_back(std::move(op)); }
};

} // namespace zev::testing
