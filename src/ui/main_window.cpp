#include "ui/main_window.h"

#include <QCloseEvent>
#include <string>

#include "base/numeric.h"
#include "toolkit/application.h"

namespace zev {

namespace {

// The designed client area; with the designed frame (3 pixels left and right, 22 caption
// and border pixels above and 3 below) it is 628 x 606 outside.
constexpr int kClientWidth = 622;
constexpr int kClientHeight = 581;
constexpr int kDesignedFrameHeight = 606 - 581;
// The top row's group box: its designed width, and the width it gets back when the input
// layout returns.
constexpr int kTopRowWidth = 653;
constexpr int kTopRowReturnWidth = 628;
// In the outputs-together layout the designed outer height is the top row's height plus
// 16 (47 + 16 = 63); the client below the real frame is that less the designed frame.
constexpr int kTopRowExtra = 16;

constexpr int kFieldHeight = 19;
constexpr int kLabelHeight = 15;
constexpr int kIconWidth = 16;
constexpr int kIconHeight = 15;

tk::Font Verdana(tk::Color color = tk::clBlack, bool bold = false, bool underline = false)
{
    tk::Font font;
    font.Name = "Verdana";
    font.PixelSize = tk::PointsToPixels(8);
    font.Color = color;
    font.Bold = bold;
    font.Underline = underline;
    return font;
}

tk::Font Tahoma(tk::Color color = tk::clBlack, bool bold = false)
{
    tk::Font font;
    font.Name = "Tahoma";
    font.PixelSize = tk::PointsToPixels(8);
    font.Color = color;
    font.Bold = bold;
    return font;
}

// A label used as a button: background colour, white centred text, hand cursor.
tk::Label* CreateLabelButton(QWidget* parent, const char* name, const char* caption, int left,
                             int top, int width, int height, tk::Color color, const tk::Font& font)
{
    auto* button = new tk::Label(parent, name);
    button->SetBounds(left, top, width, height);
    button->SetFont(font);
    button->SetColor(color);
    button->SetAlignment(tk::Alignment::Center);
    button->SetCursor(tk::CursorShape::HandPoint);
    button->SetCaption(caption);
    return button;
}

// The one-pixel white frame one pixel outside a label-button; created before the button.
tk::Shape* CreateButtonFrame(QWidget* parent, const char* name, int left, int top, int width,
                             int height)
{
    auto* frame = new tk::Shape(parent, name);
    frame->SetBounds(left - 1, top - 1, width + 2, height + 2);
    frame->SetPenColor(tk::clWhite);
    frame->SetBrushStyle(tk::BrushStyle::Clear);
    return frame;
}

tk::GroupBox* CreateGroup(QWidget* parent, const char* name, const char* caption, int left, int top,
                          int width, int height, const tk::Font& font)
{
    auto* group = new tk::GroupBox(parent, name);
    group->SetBounds(left, top, width, height);
    group->SetFont(font);
    group->SetCaption(caption);
    return group;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Construction

MainWindow::MainWindow(TInputModel& model, TResultShared& shared)
    : tk::Form("Main", tk::BorderStyle::Single), model_(model), shared_(shared),
      resultWindows_(shared)
{
    SetCaption("ZEV - Tervanik");
    SetFont(Tahoma());
    SetClientSize(kClientWidth, kClientHeight);

    // The input form lies under the top row where they meet.
    CreateInputForm();
    CreateTopRow();

    Timer1 = new tk::Timer(this, "Timer1", 10);
    Timer1->OnTimer = [this] { Timer1Timer(); };

    OnCreate = [this] { FormCreate(); };
    OnActivate = [this] { FormActivate(); };
    Create();
}

MainWindow::~MainWindow()
{
    // The model outlives the window.
    model_.SetView(nullptr);
}

void MainWindow::CreateTopRow()
{
    GroupBox7 = new tk::GroupBox(this, "GroupBox7");
    GroupBox7->SetBounds(-2, -7, kTopRowWidth, 47);

    const tk::Font bold = Tahoma(tk::clWhite, true);
    const tk::Font plain = Tahoma(tk::clWhite, false);
    ShapeUdaje = CreateButtonFrame(GroupBox7, "ShapeUdaje", 16, 18, 113, 16);
    ShapePanely = CreateButtonFrame(GroupBox7, "ShapePanely", 168, 18, 113, 16);
    ShapeCisla = CreateButtonFrame(GroupBox7, "ShapeCisla", 287, 19, 52, 14);
    ShapeTabulky = CreateButtonFrame(GroupBox7, "ShapeTabulky", 345, 19, 64, 14);
    ShapeGrafy = CreateButtonFrame(GroupBox7, "ShapeGrafy", 415, 19, 55, 14);
    // "Podľa príjmu" stands in the free space after "Grafy"; "Informácie" keeps its right
    // edge and gives up the width its caption does not need.
    ShapePrijem = CreateButtonFrame(GroupBox7, "ShapePrijem", 476, 19, 66, 14);
    ShapeVysvetlivky = CreateButtonFrame(GroupBox7, "ShapeVysvetlivky", 548, 18, 63, 16);

    ButtonUdaje = CreateLabelButton(GroupBox7, "ButtonUdaje", "Vstupné údaje", 16, 18, 113, 16,
                                    kNotSelectedColor, bold);
    ButtonPanely = CreateLabelButton(GroupBox7, "ButtonPanely", "Výstupy spolu", 168, 18, 113, 16,
                                     kNotSelectedColor, bold);
    ButtonCisla = CreateLabelButton(GroupBox7, "ButtonCisla", "Čísla", 287, 19, 52, 14,
                                    kWindowClosedColor, plain);
    ButtonTabulky = CreateLabelButton(GroupBox7, "ButtonTabulky", "Tabulky", 345, 19, 64, 14,
                                      kWindowClosedColor, plain);
    ButtonGrafy = CreateLabelButton(GroupBox7, "ButtonGrafy", "Grafy", 415, 19, 55, 14,
                                    kWindowClosedColor, plain);
    ButtonPrijem = CreateLabelButton(GroupBox7, "ButtonPrijem", "Podľa príjmu", 476, 19, 66, 14,
                                     kWindowClosedColor, plain);
    ButtonVysvetlivky = CreateLabelButton(GroupBox7, "ButtonVysvetlivky", "Informácie", 548, 18, 63,
                                          16, kNotSelectedColor, bold);

    ButtonUdaje->OnClick = [this] { ButtonUdajeClick(); };
    ButtonPanely->OnClick = [this] { ButtonPanelyClick(); };
    ButtonCisla->OnClick = [this] { ButtonCislaClick(); };
    ButtonTabulky->OnClick = [this] { ButtonTabulkyClick(); };
    ButtonGrafy->OnClick = [this] { ButtonGrafyClick(); };
    ButtonVysvetlivky->OnClick = [this] { ButtonVysvetlivkyClick(); };
    ButtonPrijem->OnClick = [this] { ButtonPrijemClick(); };
}

tk::Label* MainWindow::CreateCaption(tk::GroupBox* group, const char* name, const char* caption,
                                     int left, int top, int width)
{
    auto* label = new tk::Label(group, name);
    label->SetBounds(left, top, width, kLabelHeight);
    label->SetFont(Verdana());
    label->SetCaption(caption);
    return label;
}

tk::Edit* MainWindow::CreateField(tk::GroupBox* group, int number, const char* editName,
                                  const char* numberLabelName, int left, int top, int width)
{
    auto* numberLabel = new tk::Label(group, numberLabelName);
    numberLabel->SetBounds(10, top + 3, 16, kLabelHeight);
    numberLabel->SetFont(Verdana(kNumberLabelColor));
    numberLabel->SetAlignment(tk::Alignment::Right);
    numberLabel->SetCaption(std::to_string(number));
    numberLabels_.at(number) = numberLabel;

    auto* edit = new tk::Edit(group, editName);
    edit->SetBounds(left, top, width, kFieldHeight);
    edit->SetFont(Tahoma(kActiveFieldColor, true));
    edit->SetFlat(true);
    edit->SetMaxLength(Field(number).MaxLength);
    edit->SetText(model_.Text(number));
    // A screen reader names the field by its number and caption, its unit as the description.
    edit->SetAccessibleName(std::to_string(number) + " " + Field(number).Caption);
    edit->SetAccessibleDescription(Field(number).Unit);
    fieldEdits_.at(static_cast<std::size_t>(number)) = edit;
    edit->OnChange = [this, number] { FieldChanged(number); };
    return edit;
}

void MainWindow::CreateInputForm()
{
    Input = new tk::GroupBox(this, "Input");
    Input->SetBounds(-2, 32, 628, 568);
    Input->SetFont(Verdana());

    // The grey vertical line, drawn where the groups on the right leave it visible: from
    // under the pension group down to its designed end (x 336, from y 21, 524 long).
    Bevel1 = new tk::Shape(Input, "Bevel1");
    Bevel1->SetBounds(336, 282 + 85, 1, 21 + 524 - (282 + 85));
    Bevel1->SetPenColor(tk::clGray);

    const tk::Font groupCaption = Tahoma(tk::clBlack, true);

    // Personal parameters, fields 1 to 7.
    GroupBox1 =
        CreateGroup(Input, "GroupBox1", "Osobné parametre ", 14, 16, 301, 206, groupCaption);
    CreateCaption(GroupBox1, "LabelCaption1", Field(1).Caption, 31, 24, 196);
    CreateCaption(GroupBox1, "LabelCaption2", Field(2).Caption, 31, 56, 196);
    CreateCaption(GroupBox1, "LabelCaption3", Field(3).Caption, 31, 80, 196);
    CreateCaption(GroupBox1, "LabelCaption4", Field(4).Caption, 31, 104, 196);
    CreateCaption(GroupBox1, "LabelCaption5", Field(5).Caption, 31, 128, 196);
    Label11 = CreateCaption(GroupBox1, "Label11", Field(6).Caption, 31, 153, 156);
    Label35 = CreateCaption(GroupBox1, "Label35", Field(7).Caption, 31, 176, 134);
    Label33 = CreateCaption(GroupBox1, "Label33", Field(6).Unit, 268, 153, 20);
    Label34 = CreateCaption(GroupBox1, "Label34", Field(7).Unit, 268, 176, 20);
    Edit1 = CreateField(GroupBox1, 1, "Edit1", "Label40", 231, 21, 33);
    Edit2 = CreateField(GroupBox1, 2, "Edit2", "Label41", 231, 53, 33);
    Edit3 = CreateField(GroupBox1, 3, "Edit3", "Label42", 231, 77, 33);
    Edit4 = CreateField(GroupBox1, 4, "Edit4", "Label43", 231, 101, 33);
    Edit5 = CreateField(GroupBox1, 5, "Edit5", "Label44", 231, 125, 33);
    Edit9 = CreateField(GroupBox1, 6, "Edit9", "Label49", 191, 150, 73);
    Edit20 = CreateField(GroupBox1, 7, "Edit20", "Label50", 191, 173, 73);
    Image5 = CreateIndicatorIcon(GroupBox1, IncomeMultiple, "Image5", 169, 175);

    // Economic parameters, fields 8 to 11, each with its table icon.
    GroupBox5 =
        CreateGroup(Input, "GroupBox5", " Ekonomické parametre ", 14, 228, 301, 139, groupCaption);
    CreateCaption(GroupBox5, "LabelCaption8", Field(8).Caption, 31, 22, 174);
    CreateCaption(GroupBox5, "LabelCaption9", Field(9).Caption, 31, 47, 174);
    // Up to the icon at x 209.
    CreateCaption(GroupBox5, "LabelCaption10", Field(10).Caption, 31, 78, 177);
    // Too long for one line beside its icon: two lines, centred on the field.
    tk::Label* caption11 =
        CreateCaption(GroupBox5, "LabelCaption11", Field(11).Caption, 31, 100, 174);
    caption11->SetWordWrap(true);
    caption11->SetHeight(2 * 13 + 2);
    CreateCaption(GroupBox5, "LabelUnit8", Field(8).Unit, 268, 22, 20);
    CreateCaption(GroupBox5, "LabelUnit9", Field(9).Unit, 268, 47, 20);
    CreateCaption(GroupBox5, "LabelUnit10", Field(10).Unit, 268, 78, 20);
    CreateCaption(GroupBox5, "LabelUnit11", Field(11).Unit, 268, 107, 20);
    Edit8 = CreateField(GroupBox5, 8, "Edit8", "Label45", 231, 19, 33);
    Edit11 = CreateField(GroupBox5, 9, "Edit11", "Label46", 231, 44, 33);
    Edit10 = CreateField(GroupBox5, 10, "Edit10", "Label47", 231, 75, 33);
    Edit21 = CreateField(GroupBox5, 11, "Edit21", "Label48", 231, 104, 33);
    Edit8->SetAutoSelect(false);
    Image2 = CreateIndicatorIcon(GroupBox5, Inflation, "Image2", 209, 21);
    Image3 = CreateIndicatorIcon(GroupBox5, WageGrowth, "Image3", 209, 46);
    Image4 = CreateIndicatorIcon(GroupBox5, InvestmentReturn, "Image4", 209, 77);
    Image7 = CreateIndicatorIcon(GroupBox5, PensionFundReturn, "Image7", 209, 107);

    // Tax and contribution parameters, fields 12 to 16, all in grey.
    GroupBox6 = CreateGroup(Input, "GroupBox6", "Daňové a odvodové parametre", 14, 384, 302, 153,
                            Tahoma(kInactiveFieldColor, true));
    const struct {
        const char* name;
        const char* caption;
        int left;
        int top;
        int width;
    } taxLabels[] = {
        {"LabelCaption12", Field(12).Caption, 31, 21, 176},
        {"LabelCaption13", Field(13).Caption, 31, 45, 176},
        {"LabelCaption14", Field(14).Caption, 31, 69, 176},
        {"LabelCaption15", Field(15).Caption, 31, 93, 176},
        {"LabelCaption16", Field(16).Caption, 31, 118, 190},
        {"LabelUnit13", Field(13).Unit, 269, 45, 20},
        {"LabelUnit14", Field(14).Unit, 269, 69, 20},
        {"LabelUnit15", Field(15).Unit, 269, 93, 20},
    };
    for (const auto& l : taxLabels)
        CreateCaption(GroupBox6, l.name, l.caption, l.left, l.top, l.width)
            ->SetFontColor(kInactiveFieldColor);
    Edit12 = CreateField(GroupBox6, 12, "Edit12", "Label51", 216, 18, 49);
    Edit15 = CreateField(GroupBox6, 13, "Edit15", "Label52", 208, 42, 57);
    Edit14 = CreateField(GroupBox6, 14, "Edit14", "Label53", 208, 66, 57);
    Edit13 = CreateField(GroupBox6, 15, "Edit13", "Label54", 224, 90, 41);
    Edit16 = CreateField(GroupBox6, 16, "Edit16", "Label55", 224, 115, 41);

    // Parameters of the sole trader and of the company, fields 17 to 21.
    GroupBox2 = CreateGroup(Input, "GroupBox2", " parametre živnostníka / s.r.o. ", 327, 16, 285,
                            257, groupCaption);
    tk::Label* soleTrader = CreateCaption(GroupBox2, "LabelZivnostnik", "živnostník", 14, 22, 200);
    soleTrader->SetFontBold(true);
    tk::Label* expenses1 =
        CreateCaption(GroupBox2, "LabelVydavky1", "koľko % z príjmov sú výdavky", 31, 44, 220);
    expenses1->SetFontUnderline(true);
    CreateCaption(GroupBox2, "LabelCaption17", Field(17).Caption, 31, 67, 178);
    CreateCaption(GroupBox2, "LabelCaption18", Field(18).Caption, 31, 91, 178);
    tk::Label* owner = CreateCaption(GroupBox2, "LabelMajitel", "majiteľ s.r.o.", 14, 122, 200);
    owner->SetFontBold(true);
    CreateCaption(GroupBox2, "LabelCaption19", Field(19).Caption, 31, 147, 142);
    tk::Label* expenses2 =
        CreateCaption(GroupBox2, "LabelVydavky2", "koľko % z príjmov sú výdavky", 31, 176, 220);
    expenses2->SetFontUnderline(true);
    CreateCaption(GroupBox2, "LabelCaption20", Field(20).Caption, 31, 199, 178);
    CreateCaption(GroupBox2, "LabelCaption21", Field(21).Caption, 31, 223, 178);
    CreateCaption(GroupBox2, "LabelUnit17", Field(17).Unit, 250, 67, 20);
    CreateCaption(GroupBox2, "LabelUnit18", Field(18).Unit, 250, 91, 20);
    CreateCaption(GroupBox2, "LabelUnit19", Field(19).Unit, 250, 147, 20);
    CreateCaption(GroupBox2, "LabelUnit20", Field(20).Unit, 250, 199, 20);
    CreateCaption(GroupBox2, "LabelUnit21", Field(21).Unit, 250, 223, 20);
    Edit6 = CreateField(GroupBox2, 17, "Edit6", "Label57", 213, 64, 33);
    Edit7 = CreateField(GroupBox2, 18, "Edit7", "Label58", 213, 88, 33);
    Edit17 = CreateField(GroupBox2, 19, "Edit17", "Label56", 176, 144, 70);
    Edit18 = CreateField(GroupBox2, 20, "Edit18", "Label59", 213, 196, 33);
    Edit19 = CreateField(GroupBox2, 21, "Edit19", "Label60", 213, 220, 33);

    // The pension scheme, inputs 22 and 23.
    GroupBox4 = CreateGroup(Input, "GroupBox4", " spôsob dôchodkového zabezpečenia ", 327, 282, 285,
                            85, groupCaption);
    const struct {
        int number;
        const char* name;
    } pillarNumbers[] = {{22, "Label61"}, {23, "Label62"}};
    for (const auto& n : pillarNumbers) {
        auto* label = new tk::Label(GroupBox4, n.name);
        label->SetBounds(10, n.number == 22 ? 25 : 50, 16, kLabelHeight);
        label->SetFont(Verdana(kNumberLabelColor));
        label->SetAlignment(tk::Alignment::Right);
        label->SetCaption(std::to_string(n.number));
        numberLabels_.at(n.number) = label;
    }
    RadioButton1 = new tk::RadioButton(GroupBox4, "RadioButton1");
    RadioButton1->SetBounds(32, 24, 153, 17);
    RadioButton1->SetFont(Verdana());
    RadioButton1->SetCaption("iba 1. pilier");
    RadioButton1->SetChecked(true);
    RadioButton2 = new tk::RadioButton(GroupBox4, "RadioButton2");
    RadioButton2->SetBounds(32, 49, 153, 17);
    RadioButton2->SetFont(Verdana());
    RadioButton2->SetCaption("1. pilier + 2. pilier");

    // "Prepočítať".
    ShapePrepocitat = CreateButtonFrame(Input, "ShapePrepocitat", 516, 384, 95, 16);
    Label63 = CreateLabelButton(Input, "Label63", "Prepočítať", 516, 384, 95, 16, kRecalculateColor,
                                Verdana(tk::clWhite, true));

    // The two pictures of the indicator states, hidden.
    Image6 = new tk::Image(Input, "Image6");
    Image6->SetBounds(385, 530, kIconWidth, kIconHeight);
    Image1 = new tk::Image(Input, "Image1");
    Image1->SetBounds(407, 530, kIconWidth, kIconHeight);
    CreatePictures();
    Image6->SetVisible(false);
    Image1->SetVisible(false);

    // Every field, caption and icon as the model stands: at start field 6 is the active
    // wage field, field 7 and its labels are grey, every indicator shows a single value.
    for (const TFieldSpec& field : Fields())
        ShowFieldShade(field.Number, model_.Shade(field.Number));
    for (int number : {6, 7})
        ShowWageCaptionShade(number, model_.CaptionShade(number));
    for (int indicator = 1; indicator <= kIndicatorCount; ++indicator)
        ShowIndicatorPeriods(indicator, model_.OwnPeriodsShown(indicator));

    Edit9->OnEnter = [this] { Edit9Enter(); };
    Edit9->OnExit = [this] { Edit9Exit(); };
    Edit9->OnKeyDown = [this](int key) { Edit9KeyDown(key); };
    Edit20->OnClick = [this] { Edit20Click(); };
    Edit20->OnEnter = [this] { Edit20Enter(); };
    Edit20->OnExit = [this] { Edit20Exit(); };
    Edit20->OnKeyDown = [this](int key) { Edit20KeyDown(key); };
    RadioButton1->OnClick = [this] { RadioButton1Click(); };
    RadioButton2->OnClick = [this] { RadioButton2Click(); };
    Label63->OnClick = [this] { Label63Click(); };
    Image2->OnClick = [this] { Image2Click(); };
    Image3->OnClick = [this] { Image3Click(); };
    Image4->OnClick = [this] { Image4Click(); };
    Image5->OnClick = [this] { Image5Click(); };
    Image7->OnClick = [this] { Image7Click(); };
}

tk::Image* MainWindow::CreateIndicatorIcon(tk::GroupBox* group, int indicator, const char* name,
                                           int left, int top)
{
    auto* icon = new tk::Image(group, name);
    icon->SetBounds(left, top, kIconWidth, kIconHeight);
    icon->SetCursor(tk::CursorShape::HandPoint);
    icon->SetAccessibleName(IndicatorTexts(indicator).Description);
    indicatorIcons_.at(static_cast<std::size_t>(indicator)) = icon;
    return icon;
}

// The two 16 x 15 pictures of the indicator icons, on the face colour of the form: a card
// with a blue title strip holding a single "1" (one value for all years), and the same card
// ruled into a small table (values by periods).
void MainWindow::CreatePictures()
{
    constexpr tk::Color frame = 0x606060;
    constexpr tk::Color strip = kSelectedColor;
    constexpr tk::Color rule = 0xA0A0A0;
    const auto card = [&](tk::ImageCanvas& c) {
        c.SetPenColor(tk::clBtnFace);
        c.SetBrushColor(tk::clBtnFace);
        c.Rectangle(0, 0, kIconWidth, kIconHeight);
        c.SetPenColor(frame);
        c.SetBrushColor(tk::clWhite);
        c.Rectangle(1, 1, 15, 14);
        c.SetPenColor(strip);
        c.SetBrushColor(strip);
        c.Rectangle(2, 2, 14, 5);
    };

    Image6->SetPictureSize(kIconWidth, kIconHeight);
    tk::ImageCanvas& single = Image6->GetCanvas();
    card(single);
    single.SetPenColor(tk::clBlack);
    single.MoveTo(8, 6); // the stem of the "1"
    single.LineTo(8, 13);
    single.MoveTo(7, 7); // its flag
    single.LineTo(8, 7);
    single.MoveTo(6, 8);
    single.LineTo(7, 8);
    single.MoveTo(6, 12); // its foot
    single.LineTo(11, 12);

    Image1->SetPictureSize(kIconWidth, kIconHeight);
    tk::ImageCanvas& table = Image1->GetCanvas();
    card(table);
    table.SetPenColor(rule);
    for (int x : {5, 10}) { // three columns
        table.MoveTo(x, 5);
        table.LineTo(x, 13);
    }
    for (int y : {8, 11}) { // three rows
        table.MoveTo(2, y);
        table.LineTo(14, y);
    }
}

// ---------------------------------------------------------------------------------------
// Published operations

const TInputForm& MainWindow::InputForm() const
{
    return model_;
}

tk::Edit* MainWindow::FieldEdit(int number) const
{
    return number >= 1 && number <= kFieldCount ? fieldEdits_[static_cast<std::size_t>(number)]
                                                : nullptr;
}

tk::Image* MainWindow::IndicatorIcon(int indicator) const
{
    return indicator >= 1 && indicator <= kIndicatorCount
               ? indicatorIcons_[static_cast<std::size_t>(indicator)]
               : nullptr;
}

tk::Edit* MainWindow::IndicatorEdit(int indicator) const
{
    return indicator >= 1 && indicator <= kIndicatorCount ? FieldEdit(FieldOfIndicator(indicator))
                                                          : nullptr;
}

void MainWindow::Recalculate()
{
    {
        TRecalculationScope scope(shared_);
        model_.Recalculate(resultWindows_);
    }
    // The comparison across incomes follows every recalculation while it is open.
    if (IncomeComparison != nullptr && IncomeComparison->Visible())
        UpdateIncomeWindow();
}

void MainWindow::ShowDialog(int indicator)
{
    if (ShowDialogHandler)
        ShowDialogHandler(indicator);
}

void MainWindow::SetIndicatorPeriodsShown(int indicator)
{
    model_.ShowOwnPeriods(indicator);
}

// ---------------------------------------------------------------------------------------
// What the model shows

namespace {

tk::Color ShadeColor(TFieldShade shade)
{
    switch (shade) {
    case TFieldShade::Active:
        return kActiveFieldColor;
    case TFieldShade::Inactive:
        return kInactiveFieldColor;
    case TFieldShade::OwnPeriods:
        return kOwnPeriodsFieldColor;
    }
    return kActiveFieldColor;
}

} // namespace

// The edit runs its change handler, which finds the model holding the text already.
void MainWindow::ShowFieldText(int number, const std::string& text)
{
    if (tk::Edit* edit = FieldEdit(number))
        edit->SetText(text);
}

void MainWindow::ShowFieldShade(int number, TFieldShade shade)
{
    if (tk::Edit* edit = FieldEdit(number))
        edit->SetFontColor(ShadeColor(shade));
}

void MainWindow::ShowWageCaptionShade(int number, TFieldShade shade)
{
    tk::Label* caption = number == 6 ? Label11 : Label35;
    tk::Label* unit = number == 6 ? Label33 : Label34;
    caption->SetFontColor(ShadeColor(shade));
    unit->SetFontColor(ShadeColor(shade));
}

// The button's click handler finds the model holding the choice already.
void MainWindow::ShowSecondPillar(bool selected)
{
    (selected ? RadioButton2 : RadioButton1)->SetChecked(true);
}

void MainWindow::ShowIndicatorPeriods(int indicator, bool ownPeriods)
{
    if (tk::Image* icon = IndicatorIcon(indicator))
        icon->Assign(ownPeriods ? *Image1 : *Image6);
}

// ---------------------------------------------------------------------------------------
// Start-up and the top row

void MainWindow::FormCreate()
{
    model_.SetView(this);
    model_.StartUp();
    SetLeft(0);
    SetTop(0);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    bool mayClose = true;
    if (CloseQuery && !tk::RunHandler([&] { mayClose = CloseQuery(); }))
        mayClose = false;
    if (!mayClose) {
        event->ignore();
        return;
    }
    tk::Form::closeEvent(event);
}

void MainWindow::FormActivate()
{
    // Only in the input layout is the window taller than its top row.
    if (Height() > 100)
        ButtonUdaje->SetColor(kSelectedColor);
}

tk::Form* MainWindow::ResultForm(TResultWindow window) const
{
    TResultView* view = shared_.Views[static_cast<int>(window)];
    return view != nullptr ? &view->Window() : nullptr;
}

// Recalculates, then shows the window when its button says it is not open, or hides it.
// A failing recalculation stops before either.
void MainWindow::ToggleResultWindow(TResultWindow window, tk::Label* button)
{
    Recalculate();
    tk::Form* form = ResultForm(window);
    if (form == nullptr)
        return;
    if (button->Color() == kWindowClosedColor) {
        form->Show(); // its activation colours the button
    } else {
        button->SetColor(kWindowClosedColor);
        form->Hide();
    }
}

void MainWindow::ButtonCislaClick()
{
    ToggleResultWindow(TResultWindow::Numbers, ButtonCisla);
}
void MainWindow::ButtonTabulkyClick()
{
    ToggleResultWindow(TResultWindow::Tables, ButtonTabulky);
}
void MainWindow::ButtonGrafyClick()
{
    ToggleResultWindow(TResultWindow::Graphs, ButtonGrafy);
}

// Recalculates, then opens the comparison across incomes with the new results, or closes it.
void MainWindow::ButtonPrijemClick()
{
    Recalculate();
    if (IncomeComparison == nullptr)
        return;
    if (ButtonPrijem->Color() == kWindowClosedColor) {
        UpdateIncomeWindow();
        IncomeComparison->Show(); // its activation colours the button
    } else {
        ButtonPrijem->SetColor(kWindowClosedColor);
        IncomeComparison->Hide();
    }
}

void MainWindow::UpdateIncomeWindow()
{
    if (IncomeComparison != nullptr)
        IncomeComparison->Update(model_, WindowControls(shared_));
}

void MainWindow::ButtonVysvetlivkyClick()
{
    if (ButtonVysvetlivky->Color() == kNotSelectedColor) {
        ButtonVysvetlivky->SetColor(kSelectedColor);
        if (InformationForm != nullptr)
            InformationForm->Show();
    } else {
        ButtonVysvetlivky->SetColor(kNotSelectedColor);
        if (InformationForm != nullptr)
            InformationForm->Hide();
    }
}

// Both buttons switch the layout; "Výstupy spolu"'s colour tells which one is on.
void MainWindow::ButtonUdajeClick()
{
    SwitchLayout(false);
}
void MainWindow::ButtonPanelyClick()
{
    SwitchLayout(true);
}

void MainWindow::SwitchLayout(bool fromPanely)
{
    if (ButtonPanely->Color() == kNotSelectedColor)
        EnterOutputsTogether(fromPanely);
    else
        ReturnToInput();
}

void MainWindow::EnterOutputsTogether(bool fromPanely)
{
    ButtonPanely->SetColor(kSelectedColor);
    ButtonUdaje->SetColor(kNotSelectedColor);

    tk::Form* numbers = ResultForm(TResultWindow::Numbers);
    tk::Form* graphs = ResultForm(TResultWindow::Graphs);
    tk::Form* tables = ResultForm(TResultWindow::Tables);

    FitTopRowToResultWindows();
    if (numbers != nullptr) {
        savedNumbersTop_ = numbers->Top();
        savedNumbersLeft_ = numbers->Left();
    }
    if (graphs != nullptr) {
        savedGraphsTop_ = graphs->Top();
        savedGraphsLeft_ = graphs->Left();
    }
    if (tables != nullptr) {
        savedTablesTop_ = tables->Top();
        savedTablesLeft_ = tables->Left();
    }
    TileResultWindows(false);

    // A failing recalculation stops here; the layout counts as entered.
    if (fromPanely) {
        ButtonCislaClick();
        ButtonGrafyClick();
        ButtonTabulkyClick();
    } else {
        ButtonCislaClick();
    }

    // Whatever the toggles did, all three end up open, the numbers window in front.
    if (tables != nullptr)
        tables->Show();
    if (graphs != nullptr)
        graphs->Show();
    if (numbers != nullptr)
        numbers->Show();

    // A window's frame is known only once it has been shown: the first time the layout is
    // entered the outer sizes above were the client sizes. Size and tile again with the
    // real frames, so that the windows touch without gaps or overlaps.
    FitTopRowToResultWindows();
    TileResultWindows(false);
}

// The main window becomes as wide as the numbers and tables windows side by side, and only
// its top row stays visible.
void MainWindow::FitTopRowToResultWindows()
{
    tk::Form* numbers = ResultForm(TResultWindow::Numbers);
    tk::Form* tables = ResultForm(TResultWindow::Tables);
    const int width =
        (numbers != nullptr ? numbers->Width() : 0) + (tables != nullptr ? tables->Width() : 0);
    if (width > 0) {
        GroupBox7->SetWidth(width);
        SetWidth(width);
    }
    SetClientHeight(GroupBox7->Height() + kTopRowExtra - kDesignedFrameHeight);
}

void MainWindow::ReturnToInput()
{
    ButtonPanely->SetColor(kNotSelectedColor);
    ButtonUdaje->SetColor(kSelectedColor);

    SetClientSize(kClientWidth, kClientHeight);
    GroupBox7->SetBounds(GroupBox7->Left(), GroupBox7->Top(), kTopRowReturnWidth, 47);

    if (tk::Form* numbers = ResultForm(TResultWindow::Numbers)) {
        numbers->SetTop(savedNumbersTop_);
        numbers->SetLeft(savedNumbersLeft_);
    }
    if (tk::Form* tables = ResultForm(TResultWindow::Tables)) {
        tables->SetTop(savedTablesTop_);
        tables->SetLeft(savedTablesLeft_);
    }
    if (tk::Form* graphs = ResultForm(TResultWindow::Graphs)) {
        graphs->SetTop(savedGraphsTop_);
        graphs->SetLeft(savedGraphsLeft_);
    }
}

// The numbers window under the top row, the graphs window under it, the tables window to
// the right of both; the legend (when asked) to the right of the graphs window.
void MainWindow::TileResultWindows(bool withLegend)
{
    const int left = Left();
    const int top = Top() + Height();
    tk::Form* numbers = ResultForm(TResultWindow::Numbers);
    tk::Form* graphs = ResultForm(TResultWindow::Graphs);
    tk::Form* tables = ResultForm(TResultWindow::Tables);
    const int numbersHeight = numbers != nullptr ? numbers->Height() : 0;
    if (numbers != nullptr) {
        numbers->SetLeft(left);
        numbers->SetTop(top);
    }
    if (graphs != nullptr) {
        graphs->SetLeft(left);
        graphs->SetTop(top + numbersHeight);
    }
    const int graphsWidth = graphs != nullptr ? graphs->Width() : 0;
    if (tables != nullptr) {
        tables->SetLeft(left + graphsWidth);
        tables->SetTop(top);
    }
    if (withLegend && LegendForm != nullptr && graphs != nullptr) {
        LegendForm->SetLeft(graphs->Left() + graphsWidth);
        LegendForm->SetTop(top + numbersHeight);
    }
}

void MainWindow::Timer1Timer()
{
    if (ButtonPanely->Color() == kSelectedColor && Active())
        TileResultWindows(true);
}

// ---------------------------------------------------------------------------------------
// Input fields

// The model decides what typing into the field clears.
void MainWindow::FieldChanged(int number)
{
    model_.Type(number, FieldEdit(number)->Text());
}

void MainWindow::Edit9Enter()
{
    model_.EnterWageField(6);
}
void MainWindow::Edit20Enter()
{
    model_.EnterWageField(7);
}
void MainWindow::Edit20Click()
{
    model_.ClickWageField(7);
}

// Leaving a wage field or pressing Enter in it converts it into the other.
void MainWindow::Edit9Exit()
{
    model_.ConvertWageField(6);
}
void MainWindow::Edit20Exit()
{
    model_.ConvertWageField(7);
}

void MainWindow::Edit9KeyDown(int key)
{
    if (key == tk::kKeyReturn)
        model_.ConvertWageField(6);
}

void MainWindow::Edit20KeyDown(int key)
{
    if (key == tk::kKeyReturn)
        model_.ConvertWageField(7);
}

// Each runs only when its button becomes the selected one; a choice that the model shows
// (a scenario opened) is no new choice and recalculates nothing.
void MainWindow::RadioButton1Click()
{
    if (!model_.SecondPillar())
        return;
    model_.SelectSecondPillar(false);
    Recalculate();
}
void MainWindow::RadioButton2Click()
{
    if (model_.SecondPillar())
        return;
    model_.SelectSecondPillar(true);
    Recalculate();
}
void MainWindow::Label63Click()
{
    Recalculate();
}

void MainWindow::Image2Click()
{
    ShowDialog(Inflation);
}
void MainWindow::Image3Click()
{
    ShowDialog(WageGrowth);
}
void MainWindow::Image4Click()
{
    ShowDialog(InvestmentReturn);
}
void MainWindow::Image5Click()
{
    ShowDialog(IncomeMultiple);
}
void MainWindow::Image7Click()
{
    ShowDialog(PensionFundReturn);
}

} // namespace zev
