#include "ui/legend_window.h"

#include "views/graph_renderer.h"

#include <string>

namespace zev {

namespace {

constexpr int kClientWidth = 188;
constexpr int kClientHeight = 237;
// Where the legend stands until the graphs window first shows it.
constexpr int kDesignedLeft = 988;
constexpr int kDesignedTop = 129;
constexpr tk::Color kOkButtonColor = 6250335; // RGB 95, 95, 95

// A sample line of the graph: a shape one pixel high in the line's colour.
tk::Shape* MakeSampleLine(QWidget* parent, const char* name, int top, tk::Color color,
                          tk::PenStyle style = tk::PenStyle::Solid)
{
    auto* shape = new tk::Shape(parent, name);
    shape->SetBounds(16, top, 25, 1);
    shape->SetPenColor(color);
    shape->SetPenStyle(style);
    return shape;
}

} // namespace

LegendWindow::LegendWindow() : tk::Form("Legenda", tk::BorderStyle::ToolWindow)
{
    SetCaption("Legenda");
    SetClientSize(kClientWidth, kClientHeight);
    SetColor(tk::clBtnFace);
    SetFont(tk::DesignFont("Verdana", 8));

    // The white field behind the sample lines.
    Shape6 = new tk::Shape(this, "Shape6");
    Shape6->SetBounds(8, 8, 41, 118);

    // The colours are the renderer's own, so that the legend always explains the lines the
    // graph draws.
    Shape1 = MakeSampleLine(this, "Shape1", 16, EmployeeColor);
    Label1 = tk::MakeLabel(this, "Label1", 56, 8, 116, 13, "príjem zamestnanca");
    Shape3 = MakeSampleLine(this, "Shape3", 32, CompanyOwnerColor);
    Label3 = tk::MakeLabel(this, "Label3", 56, 24, 71, 13, "príjem s.r.o.");
    Shape2 = MakeSampleLine(this, "Shape2", 48, SoleTraderColor);
    Label2 = tk::MakeLabel(this, "Label2", 56, 40, 105, 13, "príjem živnostníka");
    Shape4 = MakeSampleLine(this, "Shape4", 80, EqualColor);
    Label4 = tk::MakeLabel(this, "Label4", 56, 67, 109, 26, "príjmy sú rovnaké pre všetky 3 typy");
    Label4->SetWordWrap(true);
    Shape5 = MakeSampleLine(this, "Shape5", 111, EqualColor, tk::PenStyle::Dot);
    Label5 =
        tk::MakeLabel(this, "Label5", 56, 97, 120, 26, "prechod z aktívneho života do dôchodku");
    Label5->SetWordWrap(true);

    Label6 = tk::MakeLabel(this, "Label6", 8, 136, 83, 13, "vodorovná os:");
    Label6->SetFontUnderline(true);
    Label7 = tk::MakeLabel(this, "Label7", 8, 152, 173, 13, "rok, v ktorom žije daná osoba");
    Label8 = tk::MakeLabel(this, "Label8", 8, 172, 54, 13, "zvislá os:");
    Label8->SetFontUnderline(true);
    Label9 = tk::MakeLabel(this, "Label9", 7, 188, 174, 26, "celkový čistý príjem osoby za rok");
    Label9->SetWordWrap(true);

    // The "OK" label-button in its white frame.
    Shape7 = new tk::Shape(this, "Shape7");
    Shape7->SetBounds(118, 213, 62, 16);
    Shape7->SetPenColor(tk::clWhite);
    Shape7->SetBrushStyle(tk::BrushStyle::Clear);
    ButtonCisla = tk::MakeLabel(this, "ButtonCisla", 119, 214, 60, 14, "OK");
    ButtonCisla->SetAlignment(tk::Alignment::Center);
    ButtonCisla->SetColor(kOkButtonColor);
    tk::Font okFont = tk::DesignFont("Tahoma", 8);
    okFont.Bold = true;
    okFont.Color = tk::clWhite;
    ButtonCisla->SetFont(okFont);
    ButtonCisla->SetCursor(tk::CursorShape::HandPoint);
    ButtonCisla->SetWordWrap(true);
    ButtonCisla->OnClick = [this] { ButtonCislaClick(); };

    OnClose = [this] { FormClose(); };

    SetLeft(kDesignedLeft);
    SetTop(kDesignedTop);
}

LegendWindow::~LegendWindow() = default;

void LegendWindow::ButtonCislaClick()
{
    Close();
}

void LegendWindow::FormClose()
{
    if (legendaButton_)
        legendaButton_->SetColor(tk::clGray);
}

} // namespace zev
