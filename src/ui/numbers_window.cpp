#include "ui/numbers_window.h"

#include "results/result_model.h"
#include "toolkit/commands.h"
#include "views/shown_figures.h"
#include "views/table_export.h"

#include <array>

namespace zev {

namespace {

constexpr int kClientWidth = 697;
constexpr int kClientHeight = 287;
constexpr tk::Color kGraphsButtonColor = 10526880; // RGB 160, 160, 160
// Between the two bold lines of "najlepší má navyše": the caron of "š" would otherwise
// touch the descenders of the line above; the two lines still fit the label's 26 pixels.
constexpr int kBoldLineGap = 2;

// A value label of a box: 13 pixels high, right-aligned, "0" until the first computation.
tk::Label* MakeValue(QWidget* parent, const char* name, int left, int top, int width, bool bold)
{
    tk::Label* label = tk::MakeLabel(parent, name, left, top, width, 13, "0");
    label->SetAlignment(tk::Alignment::Right);
    if (bold)
        label->SetFontBold(true);
    return label;
}

tk::Shape* MakeLine(QWidget* parent, const char* name, int left, int top, int width, int height,
                    tk::Color pen)
{
    auto* shape = new tk::Shape(parent, name);
    shape->SetBounds(left, top, width, height);
    shape->SetPenColor(pen);
    return shape;
}

// The description of the best form's column header.
constexpr const char* kBestDescription = "najlepší";

// The rows of a box from the top: working life, retirement, whole life.
constexpr std::array<int, 3> kRowTops = {48, 64, 88};

// The value labels of one box, by life phase and legal form, and the best-has-more column.
struct TBoxLabels {
    std::array<std::array<tk::Label*, 3>, 3> Values; // [TLifePhase][TLegalForm]
    std::array<tk::Label*, 3> Differences;           // [TLifePhase]
    std::array<tk::Label*, 3> Headers;               // [TLegalForm]
};

// The labels of the two boxes.
TBoxLabels SpentBox(const NumbersWindow& w)
{
    return {{{{w.Label6, w.Label7, w.Label25},
              {w.Label8, w.Label9, w.Label26},
              {w.Label10, w.Label11, w.Label27}}},
            {w.Label36, w.Label37, w.Label38},
            {w.Label4, w.Label5, w.Label23}};
}

TBoxLabels SavingBox(const NumbersWindow& w)
{
    return {{{{w.Label15, w.Label14, w.Label29},
              {w.Label13, w.Label12, w.Label30},
              {w.Label21, w.Label20, w.Label31}}},
            {w.Label40, w.Label41, w.Label42},
            {w.Label17, w.Label16, w.Label28}};
}

// The texts one box shows.
TShownBoxTexts ShownTexts(const TBoxLabels& box)
{
    TShownBoxTexts texts;
    for (std::size_t phase = 0; phase < 3; ++phase) {
        for (std::size_t form = 0; form < 3; ++form)
            texts.Values[phase][form] = box.Values[phase][form]->Caption();
        texts.Extras[phase] = box.Differences[phase]->Caption();
    }
    return texts;
}

// Screen readers announce each figure by its column, row and box.
void NameFigures(int boxIndex, const TBoxLabels& box)
{
    for (int phase = 0; phase < 3; ++phase) {
        for (int form = 0; form < 3; ++form)
            box.Values[static_cast<std::size_t>(phase)][static_cast<std::size_t>(form)]
                ->SetAccessibleName(FigureName(boxIndex, phase, form));
        box.Differences[static_cast<std::size_t>(phase)]->SetAccessibleName(
            FigureName(boxIndex, phase, 3));
    }
}

// Steps of the listing for one box: its totals, the best form by the whole-life row, the
// best form's differences to the employee with their colours, the best column's header
// bold and green.
void ListBox(const TTotals& totals, const TBoxLabels& box)
{
    for (int phase = 0; phase < 3; ++phase)
        for (int form = 0; form < 3; ++form)
            box.Values[phase][form]->SetCaption(St(totals[phase][form]));
    const TBestForm best = ChooseBest(totals);
    for (int phase = 0; phase < 3; ++phase) {
        box.Differences[phase]->SetCaption(St(best.Differences[phase]));
        box.Differences[phase]->SetFontColor(best.Colors[phase]);
    }
    tk::Label* header = box.Headers[static_cast<int>(best.Best)];
    header->SetFontBold(true);
    header->SetFontColor(SignColor(1));
    // What bold green says to the eye.
    header->SetAccessibleDescription(kBestDescription);
}

} // namespace

NumbersWindow::NumbersWindow(TResultShared& shared)
    : tk::Form("Cisla", tk::BorderStyle::ToolWindow), shared_(shared)
{
    SetCaption("Výsledky v číslach");
    SetClientSize(kClientWidth, kClientHeight);
    SetColor(tk::clBtnFace);
    SetFont(tk::DesignFont("Verdana", 8));

    // First box: everything earned is spent.
    GroupBox1 = new tk::GroupBox(this, "GroupBox1");
    GroupBox1->SetBounds(8, 4, 681, 113);
    GroupBox1->SetCaption(kSpentBoxTitle);
    Shape1 = MakeLine(GroupBox1, "Shape1", 17, 42, 648, 1, tk::clGray);
    Shape2 = MakeLine(GroupBox1, "Shape2", 160, 28, 1, 71, tk::clGray);
    Label4 = tk::MakeLabel(GroupBox1, "Label4", 160, 24, 99, 13, kFormTitles[0]);
    Label4->SetAlignment(tk::Alignment::Right);
    Label5 = tk::MakeLabel(GroupBox1, "Label5", 304, 24, 81, 13, kFormTitles[1]);
    Label5->SetAlignment(tk::Alignment::Right);
    Label23 = tk::MakeLabel(GroupBox1, "Label23", 416, 11, 121, 26, kFormTitles[2]);
    Label23->SetAlignment(tk::Alignment::Center);
    Label23->SetWordWrap(true);
    Label35 = tk::MakeLabel(GroupBox1, "Label35", 568, 11, 71, 26, kBestExtraTitle);
    Label35->SetAlignment(tk::Alignment::Center);
    Label35->SetWordWrap(true);
    Label35->SetFontBold(true);
    Label35->SetLineSpacing(kBoldLineGap);
    Label2 = tk::MakeLabel(GroupBox1, "Label2", 16, kRowTops[0], 0, 0, kPhaseTitles[0]);
    Label3 = tk::MakeLabel(GroupBox1, "Label3", 16, kRowTops[1], 0, 0, kPhaseTitles[1]);
    Label1 = tk::MakeLabel(GroupBox1, "Label1", 16, kRowTops[2], 0, 0, kPhaseTitles[2]);
    Label1->SetFontBold(true);
    Label6 = MakeValue(GroupBox1, "Label6", 161, kRowTops[0], 122, false);
    Label8 = MakeValue(GroupBox1, "Label8", 161, kRowTops[1], 122, false);
    Label10 = MakeValue(GroupBox1, "Label10", 161, kRowTops[2], 122, false);
    Label7 = MakeValue(GroupBox1, "Label7", 288, kRowTops[0], 123, false);
    Label9 = MakeValue(GroupBox1, "Label9", 288, kRowTops[1], 123, false);
    Label11 = MakeValue(GroupBox1, "Label11", 288, kRowTops[2], 123, false);
    Label25 = MakeValue(GroupBox1, "Label25", 416, kRowTops[0], 123, false);
    Label26 = MakeValue(GroupBox1, "Label26", 416, kRowTops[1], 123, false);
    Label27 = MakeValue(GroupBox1, "Label27", 416, kRowTops[2], 123, false);
    Label36 = MakeValue(GroupBox1, "Label36", 544, kRowTops[0], 123, true);
    Label37 = MakeValue(GroupBox1, "Label37", 544, kRowTops[1], 123, true);
    Label38 = MakeValue(GroupBox1, "Label38", 544, kRowTops[2], 123, true);

    // Second box: part of the extra income is put aside; the same grid.
    GroupBox2 = new tk::GroupBox(this, "GroupBox2");
    GroupBox2->SetBounds(8, 128, 681, 113);
    GroupBox2->SetCaption(kSavingBoxTitle);
    Shape3 = MakeLine(GroupBox2, "Shape3", 17, 42, 648, 1, tk::clGray);
    Shape4 = MakeLine(GroupBox2, "Shape4", 160, 28, 1, 71, tk::clGray);
    Label17 = tk::MakeLabel(GroupBox2, "Label17", 160, 24, 99, 13, kFormTitles[0]);
    Label17->SetAlignment(tk::Alignment::Right);
    Label16 = tk::MakeLabel(GroupBox2, "Label16", 304, 24, 81, 13, kFormTitles[1]);
    Label16->SetAlignment(tk::Alignment::Right);
    Label28 = tk::MakeLabel(GroupBox2, "Label28", 416, 11, 121, 26, kFormTitles[2]);
    Label28->SetAlignment(tk::Alignment::Center);
    Label28->SetWordWrap(true);
    Label39 = tk::MakeLabel(GroupBox2, "Label39", 568, 11, 71, 26, kBestExtraTitle);
    Label39->SetAlignment(tk::Alignment::Center);
    Label39->SetWordWrap(true);
    Label39->SetFontBold(true);
    Label39->SetLineSpacing(kBoldLineGap);
    Label19 = tk::MakeLabel(GroupBox2, "Label19", 16, kRowTops[0], 0, 0, kPhaseTitles[0]);
    Label18 = tk::MakeLabel(GroupBox2, "Label18", 16, kRowTops[1], 0, 0, kPhaseTitles[1]);
    Label22 = tk::MakeLabel(GroupBox2, "Label22", 16, kRowTops[2], 0, 0, kPhaseTitles[2]);
    Label22->SetFontBold(true);
    Label15 = MakeValue(GroupBox2, "Label15", 161, kRowTops[0], 122, false);
    Label13 = MakeValue(GroupBox2, "Label13", 161, kRowTops[1], 122, false);
    Label21 = MakeValue(GroupBox2, "Label21", 161, kRowTops[2], 122, false);
    Label14 = MakeValue(GroupBox2, "Label14", 288, kRowTops[0], 123, false);
    Label12 = MakeValue(GroupBox2, "Label12", 288, kRowTops[1], 123, false);
    Label20 = MakeValue(GroupBox2, "Label20", 288, kRowTops[2], 123, false);
    Label29 = MakeValue(GroupBox2, "Label29", 416, kRowTops[0], 123, false);
    Label30 = MakeValue(GroupBox2, "Label30", 416, kRowTops[1], 123, false);
    Label31 = MakeValue(GroupBox2, "Label31", 416, kRowTops[2], 123, false);
    Label40 = MakeValue(GroupBox2, "Label40", 544, kRowTops[0], 123, true);
    Label41 = MakeValue(GroupBox2, "Label41", 544, kRowTops[1], 123, true);
    Label42 = MakeValue(GroupBox2, "Label42", 544, kRowTops[2], 123, true);

    // The strip of display controls.
    RadioButton1 = MakePriceBasisButton(this, "RadioButton1", 8, 247, 105, "v cenách roku", true);
    RadioButton2 =
        MakePriceBasisButton(this, "RadioButton2", 8, 264, 121, "v bežných cenách", false);
    Label24 = tk::MakeLabel(this, "Label24", 112, 248, 33, 13, "2008");
    ScrollBar1 = MakeResultSlider(this, "ScrollBar1", 144, 248, 73, 14, -5, 2008, 2008);
    Shape7 = new tk::Shape(this, "Shape7");
    Shape7->SetBounds(153, 265, 65, 16);
    Shape7->SetPenColor(tk::clWhite);
    Shape7->SetBrushStyle(tk::BrushStyle::Clear);
    ButtonGrafy = tk::MakeLabel(this, "ButtonGrafy", 154, 266, 63, 14, "Grafy");
    ButtonGrafy->SetAlignment(tk::Alignment::Center);
    ButtonGrafy->SetFont(tk::Font{"Tahoma", tk::PointsToPixels(8), tk::clWhite});
    ButtonGrafy->SetColor(kGraphsButtonColor);
    ButtonGrafy->SetCursor(tk::CursorShape::Arrow);
    Shape5 = MakeLine(this, "Shape5", 232, 248, 1, 33, tk::clBlack);
    Label33 = tk::MakeLabel(this, "Label33", 248, 248, 335, 13,
                            "koľko % zárobku navyše oproti zamestnancovi si odkladá:");
    Label43 = tk::MakeLabel(this, "Label43", 248, 264, 0, 0, "živnostník");
    ScrollBar2 = MakeResultSlider(this, "ScrollBar2", 312, 265, 73, 14, 0, 100, 50);
    Label32 = tk::MakeLabel(this, "Label32", 388, 265, 21, 13, "50");
    Label34 = tk::MakeLabel(this, "Label34", 408, 265, 0, 0, "%");
    Label44 = tk::MakeLabel(this, "Label44", 448, 264, 0, 0, "s.r.o.");
    ScrollBar3 = MakeResultSlider(this, "ScrollBar3", 480, 265, 73, 14, 0, 100, 50);
    Label45 = tk::MakeLabel(this, "Label45", 556, 265, 21, 13, "50");
    Label46 = tk::MakeLabel(this, "Label46", 576, 265, 0, 0, "%");
    Shape6 = MakeLine(this, "Shape6", 602, 248, 1, 33, tk::clBlack);
    CheckBox1 = MakeMoveTogetherBox(this, 616, 248, 74, 33, /*wrap=*/true, /*tabStop=*/false);
    DummyLabelC = tk::MakeLabel(this, "DummyLabelC", 0, 120, 0, 0, "0");
    DummyLabelC->SetVisible(false);

    controls_.ConstantPrices = RadioButton1;
    controls_.CurrentPrices = RadioButton2;
    controls_.BaseYear = ScrollBar1;
    controls_.BaseYearLabel = Label24;
    controls_.SoleTraderShare = ScrollBar2;
    controls_.SoleTraderLabel = Label32;
    controls_.CompanyOwnerShare = ScrollBar3;
    controls_.CompanyOwnerLabel = Label45;
    controls_.MoveTogether = CheckBox1;

    NameFigures(kSpentBox, SpentBox(*this));
    NameFigures(kSavingBox, SavingBox(*this));
    // The sliders by what they set.
    ScrollBar1->SetAccessibleName(RadioButton1->Caption());
    ScrollBar2->SetAccessibleName(Label33->Caption() + " " + Label43->Caption());
    ScrollBar3->SetAccessibleName(Label33->Caption() + " " + Label44->Caption());
    // Both boxes go to other programs as text.
    tk::AddCommand(*this, "Kopírovať", "Ctrl+C", [this] { CopyBoxes(); });

    shared_.Views[static_cast<int>(TResultWindow::Numbers)] = this;
    shared_.NumbersButtonGrafy = ButtonGrafy;
    shared_.DummyLabelC = DummyLabelC;
    shared_.NumbersForm = this;
    ConnectResultControls(shared_, TResultWindow::Numbers);

    OnCreate = [this] { FormCreate(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { FormClose(); };
    ButtonGrafy->OnClick = [this] { ButtonGrafyClick(); };
    Create();
}

NumbersWindow::~NumbersWindow()
{
    // The other windows outlive this one only while the program ends; they must not
    // reach it then.
    if (shared_.Views[static_cast<int>(TResultWindow::Numbers)] == this)
        shared_.Views[static_cast<int>(TResultWindow::Numbers)] = nullptr;
    if (shared_.NumbersForm == this) {
        shared_.NumbersForm = nullptr;
        shared_.NumbersButtonGrafy = nullptr;
        shared_.DummyLabelC = nullptr;
    }
}

void NumbersWindow::FormCreate()
{
    SetLeft(0);
    SetTop(60);
}

void NumbersWindow::ShowTotals()
{
    for (tk::Label* header : {Label4, Label5, Label23, Label17, Label16, Label28}) {
        header->SetFontBold(false);
        header->SetFontColor(tk::clBlack);
        header->SetAccessibleDescription("");
    }
    ListBox(shared_.Store.SpentTotals, SpentBox(*this));
    ListBox(shared_.Store.SavingTotals, SavingBox(*this));
}

void NumbersWindow::CopyBoxes()
{
    tk::SetClipboardText(
        TabSeparated(NumbersWindowRows(ShownTexts(SpentBox(*this)), ShownTexts(SavingBox(*this)))));
}

void NumbersWindow::ComputeResults(int baseYear, bool inConstantPrices, double soleTraderShare,
                                   double companyOwnerShare)
{
    TViewSettings caller;
    caller.BaseYear = baseYear;
    caller.InConstantPrices = inConstantPrices;
    caller.SoleTraderShare = soleTraderShare;
    caller.CompanyOwnerShare = companyOwnerShare;
    ComputeForWindow(shared_, caller);
}

std::string NumbersWindow::St(double amount) const
{
    return zev::St(amount);
}

void NumbersWindow::ReceiveResults(const TResultHandOff& handOff)
{
    HandOffToWindow(shared_, TResultWindow::Numbers, handOff);
}

void NumbersWindow::FormActivate()
{
    ResultWindowActivated(shared_, TResultWindow::Numbers);
}

void NumbersWindow::FormClose()
{
    ResultWindowClosed(shared_, TResultWindow::Numbers);
}

void NumbersWindow::ButtonGrafyClick()
{
    OpenOtherResultWindow(shared_, TResultWindow::Numbers);
}

} // namespace zev
