/*
 * Builds a small fixed-size window that explains the income graph: sample lines beside their
 * captions, then the axis texts and an "OK" label. The constructor lays everything out in fixed
 * client coordinates and connects the two handlers. Clicking "OK" only closes the window; the
 * close handler then greys the label that opens the legend, so the colour is reset in one place
 * whichever way the window closes.
 */
#include "ui/legend_window.h"

#include "base/palette.h"
#include "toolkit/window_parts.h"
#include "views/graph_renderer.h"

#include <string>

namespace zev {

namespace {

constexpr int kClientWidth = 188;
constexpr int kClientHeight = 237;
// Where the legend stands until the graphs window first shows it.
constexpr int kFirstLeft = 988;
constexpr int kFirstTop = 129;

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

LegendWindow::LegendWindow() : tk::Form("Legend", tk::BorderStyle::ToolWindow)
{
    SetCaption("Legenda");
    SetClientSize(kClientWidth, kClientHeight);
    SetColor(tk::clBtnFace);
    SetFont(tk::WindowFont("Verdana", 8));

    // The white field behind the sample lines.
    SampleField = new tk::Shape(this, "SampleField");
    // Created before the sample lines so that it stacks beneath them. It spans 8 to 49 across and
    // the lines run from 16 to 41, which leaves 8 pixels on either side.
    SampleField->SetBounds(8, 8, 41, 118);

    // The colours are the renderer's own, so that the legend always explains the lines the
    // graph draws.
    EmployeeSample = MakeSampleLine(this, "EmployeeSample", 16, kEmployeeLine);
    EmployeeCaption = tk::MakeLabel(this, "EmployeeCaption", 56, 8, 116, 13, "príjem zamestnanca");
    CompanyOwnerSample = MakeSampleLine(this, "CompanyOwnerSample", 32, kCompanyOwnerLine);
    CompanyOwnerCaption =
        tk::MakeLabel(this, "CompanyOwnerCaption", 56, 24, 71, 13, "príjem s.r.o.");
    SoleTraderSample = MakeSampleLine(this, "SoleTraderSample", 48, kSoleTraderLine);
    SoleTraderCaption =
        tk::MakeLabel(this, "SoleTraderCaption", 56, 40, 105, 13, "príjem živnostníka");
    // A sample sits near the middle of its caption: this one spans 67 to 93, so the line lies at
    // 80.
    EqualIncomesSample = MakeSampleLine(this, "EqualIncomesSample", 80, kEqualIncomesLine);
    EqualIncomesCaption = tk::MakeLabel(this, "EqualIncomesCaption", 56, 67, 109, 26,
                                        "príjmy sú rovnaké pre všetky 3 typy");
    // The height of 26 holds two lines of 13, so a longer text needs a taller label.
    EqualIncomesCaption->SetWordWrap(true);
    // Shares its colour with the equal incomes line; only the dotted pen tells the two apart.
    RetirementSample =
        MakeSampleLine(this, "RetirementSample", 111, kEqualIncomesLine, tk::PenStyle::Dot);
    RetirementCaption = tk::MakeLabel(this, "RetirementCaption", 56, 97, 120, 26,
                                      "prechod z aktívneho života do dôchodku");
    RetirementCaption->SetWordWrap(true);

    HorizontalAxisTitle =
        tk::MakeLabel(this, "HorizontalAxisTitle", 8, 136, 83, 13, "vodorovná os:");
    HorizontalAxisTitle->SetFontUnderline(true);
    HorizontalAxisCaption = tk::MakeLabel(this, "HorizontalAxisCaption", 8, 152, 173, 13,
                                          "rok, v ktorom žije daná osoba");
    VerticalAxisTitle = tk::MakeLabel(this, "VerticalAxisTitle", 8, 172, 54, 13, "zvislá os:");
    VerticalAxisTitle->SetFontUnderline(true);
    // Ends at 188 + 26 = 214, exactly where the button begins, so a third line of text would run
    // into it.
    VerticalAxisCaption = tk::MakeLabel(this, "VerticalAxisCaption", 7, 188, 174, 26,
                                        "celkový čistý príjem osoby za rok");
    VerticalAxisCaption->SetWordWrap(true);

    // The "OK" label-button in its white frame.
    OkButtonFrame = tk::MakeButtonFrame(this, "OkButtonFrame", 119, 214, 60, 14);
    OkButton = tk::MakeLabelButton(this, "OkButton", 119, 214, 60, 14, "OK", kLegendOkButton,
                                   tk::WindowFont("Tahoma", 8, tk::clWhite, tk::kBold));
    OkButton->SetWordWrap(true);
    OkButton->OnClick = [this] { OkButtonClicked(); };

    OnClose = [this] { FormClose(); };

    // Only a starting place: the main window's tiling also moves the legend, to the right of the
    // graphs window.
    SetLeft(kFirstLeft);
    SetTop(kFirstTop);
}

LegendWindow::~LegendWindow() = default;

void LegendWindow::OkButtonClicked()
{
    Close();
}

void LegendWindow::FormClose()
{
    // Null until SetLegendButton is called; closing before that recolours nothing.
    if (legendButton_)
        legendButton_->SetColor(tk::clGray);
}

} // namespace zev
