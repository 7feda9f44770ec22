#include "ui/graphs_window.h"

#include "ui/legend_window.h"
#include "ui/picture_export.h"
#include "views/graph_geometry.h"
#include "views/graph_renderer.h"

#include <string>

namespace zev {

namespace {

constexpr const char* kCaption = "Výsledky v grafoch - ročný čistý príjem / dôchodok";
constexpr int kClientWidth = 697;
constexpr int kClientHeight = 287;
// Where the window stands from its creation until it is arranged or moved.
constexpr int kCreatedLeft = 60;
constexpr int kCreatedTop = 120;

// A label used as a button: centred white text on a coloured background.
tk::Label* MakeLabelButton(QWidget* parent, const char* name, int left, int top, int width,
                           int height, const std::string& caption, tk::Color color,
                           const tk::Font& font)
{
    tk::Label* label = tk::MakeLabel(parent, name, left, top, width, height, caption);
    label->SetAlignment(tk::Alignment::Center);
    label->SetColor(color);
    label->SetFont(font);
    return label;
}

// The white frame round a label-button.
tk::Shape* MakeFrame(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* shape = new tk::Shape(parent, name);
    shape->SetBounds(left, top, width, height);
    shape->SetPenColor(tk::clWhite);
    shape->SetBrushStyle(tk::BrushStyle::Clear);
    return shape;
}

// A black vertical separator: a shape one pixel wide.
tk::Shape* MakeSeparator(QWidget* parent, const char* name, int left)
{
    auto* shape = new tk::Shape(parent, name);
    shape->SetBounds(left, 248, 1, 33);
    return shape;
}

} // namespace

GraphsWindow::GraphsWindow(TResultShared& shared, LegendWindow& legend)
    : tk::Form("Graphs", tk::BorderStyle::ToolWindow), shared_(shared), legend_(legend)
{
    SetCaption(kCaption);
    SetClientSize(kClientWidth, kClientHeight);
    SetColor(tk::clBtnFace);
    SetFont(tk::DesignFont("Verdana", 8));

    // The controls in the order they stack; the settings are the designed ones, made before
    // the handlers are connected, so that creating the window runs none of them.
    Image1 = new tk::Image(this, "Image1");
    Image1->SetBounds(8, 8, kGraphWidth, kGraphHeight);
    // The picture is text and lines only; screen readers get what it shows from the caption.
    Image1->setAccessibleName(tk::ToQString(kCaption));
    ChoosePictureFile = [this] { return AskPictureFileName(this, "graf.png"); };
    AddSavePictureCommand(
        *Image1, [this] { return ChoosePictureFile ? ChoosePictureFile() : std::string(); },
        [this](tk::Canvas& canvas) { DrawIncomeGraph(canvas, shared_.Store, shared_.ViewYears); });

    Shape2 = MakeFrame(this, "Shape2", 627, 8, 62, 14);
    ButtonLegenda = MakeLabelButton(this, "ButtonLegenda", 628, 9, 60, 12, "Legenda", tk::clGray,
                                    tk::DesignFont("Tahoma", 7, tk::clWhite, true));
    ButtonLegenda->SetCursor(tk::CursorShape::HandPoint);
    ButtonLegenda->OnClick = [this] { ButtonLegendaClick(); };

    RadioButton1 = MakePriceBasisButton(this, "RadioButton1", 8, 247, 105, "v cenách roku", true);
    Label24 = tk::MakeLabel(this, "Label24", 112, 248, 33, 13, "2008");
    ScrollBar1 = MakeResultSlider(this, "ScrollBar1", 144, 248, 73, 14, -5, 2008, 2008);
    RadioButton2 =
        MakePriceBasisButton(this, "RadioButton2", 8, 264, 121, "v bežných cenách", false);

    Shape7 = MakeFrame(this, "Shape7", 156, 265, 62, 16);
    // Inert, with the ordinary cursor, until the window is activated once the numbers
    // window holds results.
    ButtonCisla = MakeLabelButton(this, "ButtonCisla", 157, 266, 60, 14, "Čísla", kCislaButtonColor,
                                  tk::DesignFont("Tahoma", 8, tk::clWhite));
    ButtonCisla->OnClick = [this] { ButtonCislaClick(); };

    Shape5 = MakeSeparator(this, "Shape5", 232);
    Label34 = tk::MakeLabel(this, "Label34", 247, 248, 335, 13,
                            "koľko % zárobku navyše oproti zamestnancovi si odkladá:");
    Label34->SetWordWrap(true);
    Label2 = tk::MakeLabel(this, "Label2", 248, 265, 57, 13, "živnostník");
    ScrollBar2 = MakeResultSlider(this, "ScrollBar2", 312, 265, 73, 14, 0, 100, 50);
    Label32 = tk::MakeLabel(this, "Label32", 388, 265, 25, 13, "50");
    Label1 = tk::MakeLabel(this, "Label1", 408, 265, 12, 13, "%");
    Label3 = tk::MakeLabel(this, "Label3", 438, 265, 30, 13, "s.r.o.");
    ScrollBar3 = MakeResultSlider(this, "ScrollBar3", 470, 265, 75, 14, 0, 100, 50);
    Label4 = tk::MakeLabel(this, "Label4", 546, 265, 25, 13, "50");
    Label5 = tk::MakeLabel(this, "Label5", 574, 265, 12, 13, "%");
    Shape1 = MakeSeparator(this, "Shape1", 602);

    CheckBox1 = MakeMoveTogetherBox(this, 616, 252, 74, 29, /*wrap=*/true, /*tabStop=*/true);

    // The results marker: "1" once the window has received results.
    DummyLabelG = tk::MakeLabel(this, "DummyLabelG", 0, 120, 7, 13, "0");
    DummyLabelG->SetVisible(false);

    // Screen readers call the sliders by what they set.
    ScrollBar1->SetAccessibleName(RadioButton1->Caption());
    ScrollBar2->SetAccessibleName(Label34->Caption() + " " + Label2->Caption());
    ScrollBar3->SetAccessibleName(Label34->Caption() + " " + Label3->Caption());

    controls_.ConstantPrices = RadioButton1;
    controls_.CurrentPrices = RadioButton2;
    controls_.BaseYear = ScrollBar1;
    controls_.BaseYearLabel = Label24;
    controls_.SoleTraderShare = ScrollBar2;
    controls_.SoleTraderLabel = Label32;
    controls_.CompanyOwnerShare = ScrollBar3;
    controls_.CompanyOwnerLabel = Label4;
    controls_.MoveTogether = CheckBox1;

    shared_.Views[static_cast<int>(TResultWindow::Graphs)] = this;
    shared_.GraphsButtonCisla = ButtonCisla;
    shared_.DummyLabelG = DummyLabelG;
    shared_.GraphsForm = this;
    ConnectResultControls(shared_, TResultWindow::Graphs);

    legend_.SetLegendaButton(ButtonLegenda);

    OnCreate = [this] { FormCreate(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { FormClose(); };
    Create();
}

GraphsWindow::~GraphsWindow()
{
    // The shared state outlives the window: it must not keep pointers into it.
    if (shared_.Views[static_cast<int>(TResultWindow::Graphs)] == this)
        shared_.Views[static_cast<int>(TResultWindow::Graphs)] = nullptr;
    if (shared_.GraphsButtonCisla == ButtonCisla)
        shared_.GraphsButtonCisla = nullptr;
    if (shared_.DummyLabelG == DummyLabelG)
        shared_.DummyLabelG = nullptr;
    if (shared_.GraphsForm == this)
        shared_.GraphsForm = nullptr;
}

void GraphsWindow::FormCreate()
{
    // All drawing goes on a picture of the image's own size. The line colours are the
    // renderer's constants (graph_renderer.h), which the legend shows too.
    Image1->SetPictureSize(kGraphWidth, kGraphHeight);
    GraphCanvas = &Image1->GetCanvas();
    SetLeft(kCreatedLeft);
    SetTop(kCreatedTop);
}

void GraphsWindow::DrawResults()
{
    // The canvas tells the image of every change, so the picture on the screen follows.
    DrawIncomeGraph(*GraphCanvas, shared_.Store, shared_.ViewYears);
}

void GraphsWindow::ReceiveResults(const TResultHandOff& handOff)
{
    HandOffToWindow(shared_, TResultWindow::Graphs, handOff);
}

std::int64_t GraphsWindow::tx(double year, double firstYear, double lastYear) const
{
    return zev::tx(year, firstYear, lastYear);
}

std::int64_t GraphsWindow::ty(double amount, double amountLow, double amountHigh) const
{
    return zev::ty(amount, amountLow, amountHigh);
}

void GraphsWindow::KresliCiaru(tk::Color lineColor, int lineWidth, std::span<const double> values,
                               std::int32_t firstYear, std::int32_t lastYear, double amountLow,
                               double amountHigh, int workingCount)
{
    zev::KresliCiaru(*GraphCanvas, lineColor, lineWidth, values, firstYear, lastYear, amountLow,
                     amountHigh, workingCount);
}

void GraphsWindow::FormActivate()
{
    ResultWindowActivated(shared_, TResultWindow::Graphs);
}

void GraphsWindow::FormClose()
{
    // The legend belongs to the graph: it closes with it, and its close handler turns
    // "Legenda" grey again.
    legend_.Close();
    ResultWindowClosed(shared_, TResultWindow::Graphs);
}

void GraphsWindow::ButtonLegendaClick()
{
    // The label's colour is the legend's state.
    if (ButtonLegenda->Color() == tk::clGray) {
        ButtonLegenda->SetColor(kLegendaShownColor);
        legend_.Show();
        // Against the right edge of this window, wherever it stands now.
        legend_.SetLeft(Left() + Width());
        legend_.SetTop(Top());
    } else {
        legend_.Hide();
        ButtonLegenda->SetColor(tk::clGray);
    }
}

void GraphsWindow::ButtonCislaClick()
{
    OpenOtherResultWindow(shared_, TResultWindow::Graphs);
}

} // namespace zev
