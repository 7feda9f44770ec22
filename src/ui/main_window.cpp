#include "ui/main_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QStandardPaths>
#include <algorithm>
#include <string>

#include "base/failure.h"
#include "base/numeric.h"
#include "toolkit/application.h"
#include "toolkit/window_parts.h"
#include "ui/indicator_pictures.h"
#include "ui/information_window.h"
#include "ui/outputs_together_layout.h"
#include "ui/program.h"
#include "views/answer.h"

namespace zev {

std::string ProgramTitle(const TRuleSet& rules)
{
    const std::string title = kApplicationTitle;
    return rules == DefaultRuleSet() ? title : title + " (" + rules.Name + ")";
}

std::vector<TRuleSet> OfferedRuleSets(std::vector<std::string>& refused)
{
    std::vector<TRuleSet> sets = ShippedRuleSets();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        return sets;
    const QDir dir(folder + QStringLiteral("/rules"));
    const QStringList files =
        dir.entryList({QStringLiteral("*.json")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& file : files) {
        try {
            TRuleSet rules = LoadRuleSet(dir.filePath(file).toStdString());
            if (std::find(sets.begin(), sets.end(), rules) == sets.end())
                sets.push_back(std::move(rules));
        } catch (const Failure& failure) {
            refused.emplace_back(failure.what());
        }
    }
    return sets;
}

namespace {

// "Súbor" stands at the right end of the top row, after "Informácie"; the top row and the
// window are wider by its place, and nothing else moves.
constexpr int kFileButtonLeft = 617;
constexpr int kFileButtonWidth = 50;
constexpr int kFileButtonExtra = kFileButtonLeft + kFileButtonWidth - 611;
// The client area. Measured with a frame of 3 pixels left and right, 22 caption and border
// pixels above and 3 below, the window is 628 x 606 outside (before "Súbor" widened it).
constexpr int kClientWidth = 622 + kFileButtonExtra;
// The row of the rule-set choice under field 16 makes the tax group, the input form and
// the window 24 pixels taller than the measured 581.
constexpr int kRulesRowHeight = 24;
constexpr int kClientHeight = 581 + kRulesRowHeight;
// The top row's group box: its width at start, and the width it gets back when the input
// layout returns.
constexpr int kTopRowWidth = 653 + kFileButtonExtra;
constexpr int kTopRowReturnWidth = 628 + kFileButtonExtra;

constexpr int kFieldHeight = 19;
constexpr int kLabelHeight = 15;
constexpr int kIconWidth = kIndicatorIconWidth;
constexpr int kIconHeight = kIndicatorIconHeight;

} // namespace

// ---------------------------------------------------------------------------------------
// Construction

MainWindow::MainWindow(TInputModel& model, TResultShared& shared)
    : tk::Form("Main", tk::BorderStyle::Single), model_(model), shared_(shared),
      resultWindows_(shared)
{
    SetCaption("ZEV - Tervanik");
    SetFont(tk::WindowFont("Tahoma", 8));
    SetClientSize(kClientWidth, kClientHeight);

    // The input form lies under the top row where they meet.
    CreateInputForm();
    CreateTopRow();

    TilingTimer = new tk::Timer(this, "Timer1", 10);
    TilingTimer->OnTimer = [this] { TilingTimerFired(); };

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
    TopRow = tk::MakeGroupBox(this, "GroupBox7", "", -2, -7, kTopRowWidth, 47);

    // The layouts and "Informácie" in bold, the result windows' buttons in plain white.
    const tk::Font bold = tk::WindowFont("Tahoma", 8, tk::clWhite, tk::kBold);
    const tk::Font plain = tk::WindowFont("Tahoma", 8, tk::clWhite);
    const struct {
        tk::Shape** frame;
        const char* frameName;
        tk::Label** button;
        const char* buttonName;
        const char* caption;
        int left;
        int top;
        int width;
        int height;
        tk::Color color;
        const tk::Font& font;
    } buttons[] = {
        {&InputButtonFrame, "ShapeUdaje", &InputButton, "ButtonUdaje", "Vstupné údaje", 16, 18, 113,
         16, kButtonNotSelected, bold},
        {&OutputsTogetherButtonFrame, "ShapePanely", &OutputsTogetherButton, "ButtonPanely",
         "Výstupy spolu", 168, 18, 113, 16, kButtonNotSelected, bold},
        {&NumbersButtonFrame, "ShapeCisla", &NumbersButton, "ButtonCisla", "Čísla", 287, 19, 52, 14,
         kResultWindowClosed, plain},
        {&TablesButtonFrame, "ShapeTabulky", &TablesButton, "ButtonTabulky", "Tabulky", 345, 19, 64,
         14, kResultWindowClosed, plain},
        {&GraphsButtonFrame, "ShapeGrafy", &GraphsButton, "ButtonGrafy", "Grafy", 415, 19, 55, 14,
         kResultWindowClosed, plain},
        // "Podľa príjmu" stands in the free space after "Grafy"; "Informácie" keeps its
        // right edge and gives up the width its caption does not need.
        {&IncomeButtonFrame, "ShapePrijem", &IncomeButton, "ButtonPrijem", "Podľa príjmu", 476, 19,
         66, 14, kResultWindowClosed, plain},
        {&InformationButtonFrame, "ShapeVysvetlivky", &InformationButton, "ButtonVysvetlivky",
         "Informácie", 548, 18, 63, 16, kButtonNotSelected, bold},
        // The scenario commands, the exports and "Informácie" in one menu, since the window
        // has no menu bar.
        {&FileButtonFrame, "ShapeSubor", &FileButton, "ButtonSubor", "Súbor", kFileButtonLeft, 18,
         kFileButtonWidth, 16, kButtonNotSelected, bold},
    };
    // Every frame before the first button, so that each button lies over its frame.
    for (const auto& b : buttons)
        *b.frame = tk::MakeButtonFrame(TopRow, b.frameName, b.left, b.top, b.width, b.height);
    for (const auto& b : buttons)
        *b.button = tk::MakeLabelButton(TopRow, b.buttonName, b.left, b.top, b.width, b.height,
                                        b.caption, b.color, b.font);

    InputButton->OnClick = [this] { InputButtonClicked(); };
    OutputsTogetherButton->OnClick = [this] { OutputsTogetherButtonClicked(); };
    NumbersButton->OnClick = [this] { NumbersButtonClicked(); };
    TablesButton->OnClick = [this] { TablesButtonClicked(); };
    GraphsButton->OnClick = [this] { GraphsButtonClicked(); };
    InformationButton->OnClick = [this] { InformationButtonClicked(); };
    IncomeButton->OnClick = [this] { IncomeButtonClicked(); };
    FileButton->OnClick = [this] { FileButtonClicked(); };
    FileButton->SetAccessibleDescription("Scenáre, export a Informácie (F10 alebo Alt+S)");

    // The keyboard's way to the menu: F10 as to a menu bar, Alt+S as its underlined letter
    // would be.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_F10), QKeySequence(Qt::ALT | Qt::Key_S)}) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this,
                [this] { tk::RunHandler([this] { OpenFileMenu(true); }); });
    }
}

tk::Label* MainWindow::CreateCaption(tk::GroupBox* group, const char* name, const char* caption,
                                     int left, int top, int width)
{
    tk::Label* label = tk::MakeLabel(group, name, left, top, width, kLabelHeight, caption);
    label->SetFont(tk::WindowFont("Verdana", 8));
    return label;
}

// The number of an input, right-aligned left of its caption.
void MainWindow::CreateNumberLabel(tk::GroupBox* group, int number, const char* name, int top)
{
    tk::Label* label =
        tk::MakeLabel(group, name, 10, top, 16, kLabelHeight, std::to_string(number));
    label->SetFont(tk::WindowFont("Verdana", 8, kFieldNumber));
    label->SetAlignment(tk::Alignment::Right);
    numberLabels_.at(static_cast<std::size_t>(number)) = label;
}

void MainWindow::CreateField(tk::GroupBox* group, int number, const char* editName,
                             const char* numberLabelName, int left, int top, int width)
{
    CreateNumberLabel(group, number, numberLabelName, top + 3);

    auto* edit = new tk::Edit(group, editName);
    edit->SetBounds(left, top, width, kFieldHeight);
    edit->SetFont(tk::WindowFont("Tahoma", 8, kActiveField, tk::kBold));
    edit->SetFlat(true);
    edit->SetMaxLength(Field(number).MaxLength);
    edit->SetText(model_.Text(number));
    // A screen reader names the field by its number and caption, its unit as the description.
    edit->SetAccessibleName(std::to_string(number) + " " + Field(number).Caption);
    edit->SetAccessibleDescription(Field(number).Unit);
    fieldEdits_.at(static_cast<std::size_t>(number)) = edit;
    edit->OnChange = [this, number] { FieldChanged(number); };
}

void MainWindow::CreateInputForm()
{
    Input = tk::MakeGroupBox(this, "Input", "", -2, 32, 628 + kFileButtonExtra,
                             568 + kRulesRowHeight, tk::WindowFont("Verdana", 8));

    // The grey vertical line between the columns at x 336 runs from y 21 to y 545; it is
    // drawn only where the groups on the right leave it visible, from under the pension group.
    ColumnRule = tk::MakeLine(Input, "Bevel1", 336, 282 + 85, 1, 21 + 524 - (282 + 85), tk::clGray);

    const tk::Font groupCaption = tk::WindowFont("Tahoma", 8, tk::clBlack, tk::kBold);

    // Personal parameters, fields 1 to 7.
    PersonalGroup =
        tk::MakeGroupBox(Input, "GroupBox1", "Osobné parametre ", 14, 16, 301, 206, groupCaption);
    CreateCaption(PersonalGroup, "LabelCaption1", Field(field::CurrentAge).Caption, 31, 24, 196);
    CreateCaption(PersonalGroup, "LabelCaption2", Field(field::EntryAge).Caption, 31, 56, 196);
    CreateCaption(PersonalGroup, "LabelCaption3", Field(field::RetirementAge).Caption, 31, 80, 196);
    CreateCaption(PersonalGroup, "LabelCaption4", Field(field::PensionYears).Caption, 31, 104, 196);
    CreateCaption(PersonalGroup, "LabelCaption5", Field(field::YearsWorked).Caption, 31, 128, 196);
    EmployeeWageCaption =
        CreateCaption(PersonalGroup, "Label11", Field(field::GrossWage).Caption, 31, 153, 156);
    BusinessIncomeCaption =
        CreateCaption(PersonalGroup, "Label35", Field(field::OwnerIncome).Caption, 31, 176, 134);
    EmployeeWageUnit =
        CreateCaption(PersonalGroup, "Label33", Field(field::GrossWage).Unit, 268, 153, 20);
    BusinessIncomeUnit =
        CreateCaption(PersonalGroup, "Label34", Field(field::OwnerIncome).Unit, 268, 176, 20);
    CreateField(PersonalGroup, field::CurrentAge, "Edit1", "Label40", 231, 21, 33);
    CreateField(PersonalGroup, field::EntryAge, "Edit2", "Label41", 231, 53, 33);
    CreateField(PersonalGroup, field::RetirementAge, "Edit3", "Label42", 231, 77, 33);
    CreateField(PersonalGroup, field::PensionYears, "Edit4", "Label43", 231, 101, 33);
    CreateField(PersonalGroup, field::YearsWorked, "Edit5", "Label44", 231, 125, 33);
    CreateField(PersonalGroup, field::GrossWage, "Edit9", "Label49", 191, 150, 73);
    CreateField(PersonalGroup, field::OwnerIncome, "Edit20", "Label50", 191, 173, 73);
    CreateIndicatorIcon(PersonalGroup, IncomeMultiple, "Image5", 169, 175);

    // Economic parameters, fields 8 to 11, each with its table icon.
    EconomicGroup = tk::MakeGroupBox(Input, "GroupBox5", " Ekonomické parametre ", 14, 228, 301,
                                     139, groupCaption);
    CreateCaption(EconomicGroup, "LabelCaption8", Field(field::Inflation).Caption, 31, 22, 174);
    CreateCaption(EconomicGroup, "LabelCaption9", Field(field::WageGrowth).Caption, 31, 47, 174);
    // Up to the icon at x 209.
    CreateCaption(EconomicGroup, "LabelCaption10", Field(field::InvestmentReturn).Caption, 31, 78,
                  177);
    // Too long for one line beside its icon: two lines, centred on the field.
    tk::Label* caption11 = CreateCaption(EconomicGroup, "LabelCaption11",
                                         Field(field::PensionFundReturn).Caption, 31, 100, 174);
    caption11->SetWordWrap(true);
    caption11->SetHeight(2 * 13 + 2);
    CreateCaption(EconomicGroup, "LabelUnit8", Field(field::Inflation).Unit, 268, 22, 20);
    CreateCaption(EconomicGroup, "LabelUnit9", Field(field::WageGrowth).Unit, 268, 47, 20);
    CreateCaption(EconomicGroup, "LabelUnit10", Field(field::InvestmentReturn).Unit, 268, 78, 20);
    CreateCaption(EconomicGroup, "LabelUnit11", Field(field::PensionFundReturn).Unit, 268, 107, 20);
    CreateField(EconomicGroup, field::Inflation, "Edit8", "Label45", 231, 19, 33);
    CreateField(EconomicGroup, field::WageGrowth, "Edit11", "Label46", 231, 44, 33);
    CreateField(EconomicGroup, field::InvestmentReturn, "Edit10", "Label47", 231, 75, 33);
    CreateField(EconomicGroup, field::PensionFundReturn, "Edit21", "Label48", 231, 104, 33);
    FieldEdit(field::Inflation)->SetAutoSelect(false);
    CreateIndicatorIcon(EconomicGroup, Inflation, "Image2", 209, 21);
    CreateIndicatorIcon(EconomicGroup, WageGrowth, "Image3", 209, 46);
    CreateIndicatorIcon(EconomicGroup, InvestmentReturn, "Image4", 209, 77);
    CreateIndicatorIcon(EconomicGroup, PensionFundReturn, "Image7", 209, 107);

    // Tax and contribution parameters, fields 12 to 16, all in grey.
    TaxGroup = tk::MakeGroupBox(Input, "GroupBox6", "Daňové a odvodové parametre", 14, 384, 302,
                                153 + kRulesRowHeight,
                                tk::WindowFont("Tahoma", 8, kInactiveField, tk::kBold));
    const struct {
        const char* name;
        const char* caption;
        int left;
        int top;
        int width;
    } taxLabels[] = {
        {"LabelCaption12", Field(field::CurrentYear).Caption, 31, 21, 176},
        {"LabelCaption13", Field(field::AverageWage).Caption, 31, 45, 176},
        {"LabelCaption14", Field(field::NonTaxableMinimum).Caption, 31, 69, 176},
        {"LabelCaption15", Field(field::TaxRate).Caption, 31, 93, 176},
        {"LabelCaption16", Field(field::ReplacementRate).Caption, 31, 118, 190},
        {"LabelUnit13", Field(field::AverageWage).Unit, 269, 45, 20},
        {"LabelUnit14", Field(field::NonTaxableMinimum).Unit, 269, 69, 20},
        {"LabelUnit15", Field(field::TaxRate).Unit, 269, 93, 20},
    };
    for (const auto& l : taxLabels)
        CreateCaption(TaxGroup, l.name, l.caption, l.left, l.top, l.width)
            ->SetFontColor(kInactiveField);
    CreateField(TaxGroup, field::CurrentYear, "Edit12", "Label51", 216, 18, 49);
    CreateField(TaxGroup, field::AverageWage, "Edit15", "Label52", 208, 42, 57);
    CreateField(TaxGroup, field::NonTaxableMinimum, "Edit14", "Label53", 208, 66, 57);
    CreateField(TaxGroup, field::TaxRate, "Edit13", "Label54", 224, 90, 41);
    CreateField(TaxGroup, field::ReplacementRate, "Edit16", "Label55", 224, 115, 41);
    // The rule set, under field 16 and next after it in the tab order.
    RulesCaption = CreateCaption(TaxGroup, "LabelPravidla", "pravidlá", 31, 142, 60);
    RulesCaption->SetFontColor(kInactiveField);
    RulesBox = new tk::ComboBox(TaxGroup, "ComboPravidla");
    RulesBox->SetBounds(95, 139, 170, 21);

    // Parameters of the sole trader and of the company, fields 17 to 21.
    BusinessGroup = tk::MakeGroupBox(Input, "GroupBox2", " parametre živnostníka / s.r.o. ", 327,
                                     16, 285, 257, groupCaption);
    tk::Label* soleTrader =
        CreateCaption(BusinessGroup, "LabelZivnostnik", "živnostník", 14, 22, 200);
    soleTrader->SetFontBold(true);
    tk::Label* expenses1 =
        CreateCaption(BusinessGroup, "LabelVydavky1", "koľko % z príjmov sú výdavky", 31, 44, 220);
    expenses1->SetFontUnderline(true);
    CreateCaption(BusinessGroup, "LabelCaption17", Field(field::SoleTraderRealExpenses).Caption, 31,
                  67, 178);
    CreateCaption(BusinessGroup, "LabelCaption18", Field(field::SoleTraderBookedExpenses).Caption,
                  31, 91, 178);
    tk::Label* owner = CreateCaption(BusinessGroup, "LabelMajitel", "majiteľ s.r.o.", 14, 122, 200);
    owner->SetFontBold(true);
    CreateCaption(BusinessGroup, "LabelCaption19", Field(field::OwnerSalary).Caption, 31, 147, 142);
    tk::Label* expenses2 =
        CreateCaption(BusinessGroup, "LabelVydavky2", "koľko % z príjmov sú výdavky", 31, 176, 220);
    expenses2->SetFontUnderline(true);
    CreateCaption(BusinessGroup, "LabelCaption20", Field(field::CompanyRealExpenses).Caption, 31,
                  199, 178);
    CreateCaption(BusinessGroup, "LabelCaption21", Field(field::CompanyBookedExpenses).Caption, 31,
                  223, 178);
    CreateCaption(BusinessGroup, "LabelUnit17", Field(field::SoleTraderRealExpenses).Unit, 250, 67,
                  20);
    CreateCaption(BusinessGroup, "LabelUnit18", Field(field::SoleTraderBookedExpenses).Unit, 250,
                  91, 20);
    CreateCaption(BusinessGroup, "LabelUnit19", Field(field::OwnerSalary).Unit, 250, 147, 20);
    CreateCaption(BusinessGroup, "LabelUnit20", Field(field::CompanyRealExpenses).Unit, 250, 199,
                  20);
    CreateCaption(BusinessGroup, "LabelUnit21", Field(field::CompanyBookedExpenses).Unit, 250, 223,
                  20);
    CreateField(BusinessGroup, field::SoleTraderRealExpenses, "Edit6", "Label57", 213, 64, 33);
    CreateField(BusinessGroup, field::SoleTraderBookedExpenses, "Edit7", "Label58", 213, 88, 33);
    CreateField(BusinessGroup, field::OwnerSalary, "Edit17", "Label56", 176, 144, 70);
    CreateField(BusinessGroup, field::CompanyRealExpenses, "Edit18", "Label59", 213, 196, 33);
    CreateField(BusinessGroup, field::CompanyBookedExpenses, "Edit19", "Label60", 213, 220, 33);

    // The pension scheme, inputs 22 and 23.
    PensionGroup = tk::MakeGroupBox(Input, "GroupBox4", " spôsob dôchodkového zabezpečenia ", 327,
                                    282, 285, 85, groupCaption);
    CreateNumberLabel(PensionGroup, 22, "Label61", 25);
    CreateNumberLabel(PensionGroup, 23, "Label62", 50);
    FirstPillarOnlyButton = new tk::RadioButton(PensionGroup, "RadioButton1");
    FirstPillarOnlyButton->SetBounds(32, 24, 153, 17);
    FirstPillarOnlyButton->SetFont(tk::WindowFont("Verdana", 8));
    FirstPillarOnlyButton->SetCaption("iba 1. pilier");
    FirstPillarOnlyButton->SetChecked(true);
    SecondPillarButton = new tk::RadioButton(PensionGroup, "RadioButton2");
    SecondPillarButton->SetBounds(32, 49, 153, 17);
    SecondPillarButton->SetFont(tk::WindowFont("Verdana", 8));
    SecondPillarButton->SetCaption("1. pilier + 2. pilier");

    // "Prepočítať".
    RecalculateButtonFrame = tk::MakeButtonFrame(Input, "ShapePrepocitat", 516, 384, 95, 16);
    RecalculateButton =
        tk::MakeLabelButton(Input, "Label63", 516, 384, 95, 16, "Prepočítať", kRecalculateButton,
                            tk::WindowFont("Verdana", 8, tk::clWhite, tk::kBold));

    // The two pictures of the indicator states, hidden.
    SingleValuePicture = new tk::Image(Input, "Image6");
    SingleValuePicture->SetBounds(385, 530, kIconWidth, kIconHeight);
    PeriodsInUsePicture = new tk::Image(Input, "Image1");
    PeriodsInUsePicture->SetBounds(407, 530, kIconWidth, kIconHeight);
    DrawSingleValuePicture(*SingleValuePicture);
    DrawPeriodsInUsePicture(*PeriodsInUsePicture);
    SingleValuePicture->SetVisible(false);
    PeriodsInUsePicture->SetVisible(false);

    CreateRulesChoice();

    // Every field, caption and icon as the model stands: at start field 6 is the active
    // wage field, field 7 and its labels are grey, every indicator shows a single value.
    for (const TFieldDescription& field : Fields())
        ShowFieldShade(field.Number, model_.Shade(field.Number));
    for (int number : {field::GrossWage, field::OwnerIncome})
        ShowWageCaptionShade(number, model_.CaptionShade(number));
    for (int indicator = 1; indicator <= kIndicatorCount; ++indicator)
        ShowIndicatorPeriods(indicator, model_.OwnPeriodsShown(indicator));

    for (int number : {field::GrossWage, field::OwnerIncome}) {
        tk::Edit* wage = FieldEdit(number);
        wage->OnEnter = [this, number] { WageFieldEntered(number); };
        wage->OnExit = [this, number] { WageFieldExited(number); };
        wage->OnKeyDown = [this, number](int key) { WageFieldKeyDown(number, key); };
    }
    FieldEdit(field::OwnerIncome)->OnClick = [this] { WageFieldClicked(field::OwnerIncome); };
    FirstPillarOnlyButton->OnClick = [this] { FirstPillarOnlyClicked(); };
    SecondPillarButton->OnClick = [this] { SecondPillarClicked(); };
    RecalculateButton->OnClick = [this] { RecalculateClicked(); };

    // Under "Prepočítať", right of the grey line, the answer of the last recalculation.
    AnswerLabel = tk::MakeLabel(Input, "AnswerLabel", 346, 414, 264, 128, "");
    AnswerLabel->SetFont(tk::WindowFont("Verdana", 8, tk::clBlack, tk::kBold));
    AnswerLabel->SetWordWrap(true);
    RulesBox->OnChange = [this] { RulesChosen(); };
    for (int indicator = 1; indicator <= kIndicatorCount; ++indicator)
        IndicatorIcon(indicator)->OnClick = [this, indicator] { IndicatorIconClicked(indicator); };
}

void MainWindow::CreateIndicatorIcon(tk::GroupBox* group, int indicator, const char* name, int left,
                                     int top)
{
    auto* icon = new tk::Image(group, name);
    icon->SetBounds(left, top, kIconWidth, kIconHeight);
    icon->SetCursor(tk::CursorShape::HandPoint);
    icon->SetAccessibleName(IndicatorTexts(indicator).Description);
    indicatorIcons_.at(static_cast<std::size_t>(indicator)) = icon;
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
        // Asked before anything of the input changes.
        const bool keepBaseYears = shared_.KeepsBaseYears && shared_.KeepsBaseYears();
        try {
            TRecalculationScope scope(shared_, keepBaseYears);
            model_.Recalculate(resultWindows_);
        } catch (const Failure&) {
            AnswerLabel->SetCaption(KeepAmountsTogether(kNoAnswerText));
            if (shared_.Recalculated)
                shared_.Recalculated();
            throw;
        }
        if (shared_.Recalculated)
            shared_.Recalculated();
    }
    // The comparison across incomes follows every recalculation while it is open.
    if (IncomeComparison != nullptr && IncomeComparison->Visible())
        UpdateIncomeWindow();
    UpdateAnswer();
}

void MainWindow::UpdateAnswer()
{
    if (IncomeComparison != nullptr && IncomeComparison->Visible() &&
        !IncomeComparison->Answer().empty()) {
        AnswerLabel->SetCaption(KeepAmountsTogether(IncomeComparison->Answer()));
        return;
    }
    const TScenario scenario = CaptureScenario(model_, WindowControls(shared_));
    const std::optional<std::int64_t> entered = ScenarioIncome(scenario);
    if (!entered) {
        AnswerLabel->SetCaption(KeepAmountsTogether(kNoAnswerText));
        return;
    }
    const TSweepPoint point = RunIncomePoint(scenario, *entered);
    const TTotalsBox box =
        IncomeComparison != nullptr ? IncomeComparison->Box() : TTotalsBox::Spent;
    if (point.Failed) {
        AnswerLabel->SetCaption(
            KeepAmountsTogether(AnswerText(point, box, nullptr, scenario.Rules.Currency)));
        return;
    }
    const TIncomeSweep sweep =
        answerSweeps_.Sweep(scenario, AnswerRange(*entered), kIncomeWindowWorkers);
    AnswerLabel->SetCaption(
        KeepAmountsTogether(AnswerText(point, box, &sweep, scenario.Rules.Currency)));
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
        return kActiveField;
    case TFieldShade::Inactive:
        return kInactiveField;
    case TFieldShade::OwnPeriods:
        return kOwnPeriodsField;
    }
    return kActiveField;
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
    tk::Label* caption = number == field::GrossWage ? EmployeeWageCaption : BusinessIncomeCaption;
    tk::Label* unit = number == field::GrossWage ? EmployeeWageUnit : BusinessIncomeUnit;
    caption->SetFontColor(ShadeColor(shade));
    unit->SetFontColor(ShadeColor(shade));
}

// The button's click handler finds the model holding the choice already.
void MainWindow::CreateRulesChoice()
{
    RulesBox->SetFont(tk::WindowFont("Tahoma", 8));
    RulesBox->SetAccessibleName("pravidlá");
    RulesBox->SetAccessibleDescription("zákony, podľa ktorých program počíta odvody a dane");

    std::vector<std::string> refused;
    ruleSets_ = OfferedRuleSets(refused);
    for (const TRuleSet& rules : ruleSets_)
        RulesBox->AddItem(rules.Name);
    // A refused file of the user's is named once, when the program starts.
    for (const std::string& message : refused)
        tk::RunHandler([&message] { throw Failure(message); });

    for (const char* name : {"LabelUnit13", "LabelUnit14"})
        currencyUnits_.push_back(TaxGroup->findChild<tk::Label*>(QString::fromLatin1(name)));
    currencyUnits_.push_back(EmployeeWageUnit);
    currencyUnits_.push_back(BusinessIncomeUnit);
    currencyUnits_.push_back(BusinessGroup->findChild<tk::Label*>(QStringLiteral("LabelUnit19")));
    ShowRules(model_.Engine().Rules);
}

void MainWindow::ShowRules(const TRuleSet& rules)
{
    if (RulesBox == nullptr)
        return;
    auto it = std::find(ruleSets_.begin(), ruleSets_.end(), rules);
    if (it == ruleSets_.end()) {
        // A scenario's own set that is not among the files: offered from now on.
        ruleSets_.push_back(rules);
        RulesBox->AddItem(rules.Name);
        it = ruleSets_.end() - 1;
    }
    const int index = static_cast<int>(it - ruleSets_.begin());
    if (RulesBox->ItemIndex() != index) {
        const auto handler = std::move(RulesBox->OnChange);
        RulesBox->OnChange = nullptr;
        RulesBox->SetItemIndex(index);
        RulesBox->OnChange = handler;
    }
    for (tk::Label* unit : currencyUnits_)
        if (unit != nullptr)
            unit->SetCaption(rules.Currency);
    for (int number : {field::GrossWage, field::OwnerIncome, field::AverageWage,
                       field::NonTaxableMinimum, field::OwnerSalary})
        FieldEdit(number)->SetAccessibleDescription(rules.Currency);
    SetCaption(ProgramTitle(rules));
    if (RulesChanged)
        RulesChanged();
}

void MainWindow::ShowDiffersFromRules(int number, bool differs)
{
    if (tk::Edit* edit = FieldEdit(number))
        edit->SetFontItalic(differs);
}

void MainWindow::RulesChosen()
{
    const int index = RulesBox->ItemIndex();
    if (index < 0 || index >= static_cast<int>(ruleSets_.size()))
        return;
    model_.ChooseRules(ruleSets_[static_cast<std::size_t>(index)]);
    Recalculate();
}

void MainWindow::ShowSecondPillar(bool selected)
{
    (selected ? SecondPillarButton : FirstPillarOnlyButton)->SetChecked(true);
}

void MainWindow::ShowIndicatorPeriods(int indicator, bool ownPeriods)
{
    if (tk::Image* icon = IndicatorIcon(indicator))
        icon->Assign(ownPeriods ? *PeriodsInUsePicture : *SingleValuePicture);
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
    if (!outputsTogether_)
        InputButton->SetColor(kButtonSelected);
}

tk::Form* MainWindow::ResultForm(TResultWindow window) const
{
    TResultView* view = shared_.Views[static_cast<int>(window)];
    return view != nullptr ? &view->Window() : nullptr;
}

namespace {

// A result window's button is light grey while its window is not open.
bool ShowsWindowClosed(const tk::Label& button)
{
    return button.Color() == kResultWindowClosed;
}

} // namespace

// Recalculates, then shows the window when its button says it is not open, or hides it.
// A failing recalculation stops before either.
void MainWindow::ToggleResultWindow(TResultWindow window, tk::Label* button)
{
    Recalculate();
    tk::Form* form = ResultForm(window);
    if (form == nullptr)
        return;
    if (ShowsWindowClosed(*button)) {
        form->Show(); // its activation colours the button
    } else {
        button->SetColor(kResultWindowClosed);
        form->Hide();
    }
}

void MainWindow::NumbersButtonClicked()
{
    ToggleResultWindow(TResultWindow::Numbers, NumbersButton);
}
void MainWindow::TablesButtonClicked()
{
    ToggleResultWindow(TResultWindow::Tables, TablesButton);
}
void MainWindow::GraphsButtonClicked()
{
    ToggleResultWindow(TResultWindow::Graphs, GraphsButton);
}

// Recalculates, then opens the comparison across incomes with the new results, or closes it.
void MainWindow::IncomeButtonClicked()
{
    Recalculate();
    if (IncomeComparison == nullptr)
        return;
    if (ShowsWindowClosed(*IncomeButton)) {
        UpdateIncomeWindow();
        IncomeComparison->Show(); // its activation colours the button
    } else {
        IncomeButton->SetColor(kResultWindowClosed);
        IncomeComparison->Hide();
    }
}

void MainWindow::UpdateIncomeWindow()
{
    if (IncomeComparison != nullptr)
        IncomeComparison->Update(model_, WindowControls(shared_));
}

void MainWindow::FileButtonClicked()
{
    OpenFileMenu(false);
}

void MainWindow::OpenFileMenu(bool fromKeyboard)
{
    if (!FileMenu)
        return;
    QMenu* menu = FileMenu();
    if (menu == nullptr)
        return;
    // Blue while the menu is open, as the other buttons are while their window is.
    FileButton->SetColor(kButtonSelected);
    connect(menu, &QMenu::aboutToHide, FileButton,
            [button = FileButton] { button->SetColor(kButtonNotSelected); });
    if (fromKeyboard) {
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->isEnabled()) {
                menu->setActiveAction(action);
                break;
            }
        }
    }
    // Under the button, aligned with its white frame.
    menu->popup(FileButton->mapToGlobal(QPoint(-1, FileButton->height() + 1)));
}

void MainWindow::InformationButtonClicked()
{
    const bool show = !InformationShown(*InformationButton);
    MarkInformationShown(*InformationButton, show);
    if (InformationForm == nullptr)
        return;
    if (show)
        InformationForm->Show();
    else
        InformationForm->Hide();
}

// Both buttons switch the layout.
void MainWindow::InputButtonClicked()
{
    SwitchLayout(false);
}
void MainWindow::OutputsTogetherButtonClicked()
{
    SwitchLayout(true);
}

void MainWindow::SwitchLayout(bool fromOutputsTogether)
{
    if (!OutputsTogether())
        EnterOutputsTogether(fromOutputsTogether);
    else
        ReturnToInput();
}

void MainWindow::EnterOutputsTogether(bool fromOutputsTogether)
{
    outputsTogether_ = true;
    OutputsTogetherButton->SetColor(kButtonSelected);
    InputButton->SetColor(kButtonNotSelected);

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
    if (fromOutputsTogether) {
        NumbersButtonClicked();
        GraphsButtonClicked();
        TablesButtonClicked();
    } else {
        NumbersButtonClicked();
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
    const int width = OutputsTogetherWidth(numbers != nullptr ? numbers->Width() : 0,
                                           tables != nullptr ? tables->Width() : 0);
    if (width > 0) {
        TopRow->SetWidth(width);
        SetWidth(width);
    }
    SetClientHeight(OutputsTogetherClientHeight(TopRow->Height()));
}

void MainWindow::ReturnToInput()
{
    outputsTogether_ = false;
    OutputsTogetherButton->SetColor(kButtonNotSelected);
    InputButton->SetColor(kButtonSelected);

    SetClientSize(kClientWidth, kClientHeight);
    TopRow->SetBounds(TopRow->Left(), TopRow->Top(), kTopRowReturnWidth, 47);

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
    tk::Form* numbers = ResultForm(TResultWindow::Numbers);
    tk::Form* graphs = ResultForm(TResultWindow::Graphs);
    tk::Form* tables = ResultForm(TResultWindow::Tables);
    const TTiledCorners corners =
        zev::TileResultWindows(Left(), Top(), Height(), numbers != nullptr ? numbers->Height() : 0,
                               graphs != nullptr ? graphs->Width() : 0);
    if (numbers != nullptr) {
        numbers->SetLeft(corners.Numbers.Left);
        numbers->SetTop(corners.Numbers.Top);
    }
    if (graphs != nullptr) {
        graphs->SetLeft(corners.Graphs.Left);
        graphs->SetTop(corners.Graphs.Top);
    }
    if (tables != nullptr) {
        tables->SetLeft(corners.Tables.Left);
        tables->SetTop(corners.Tables.Top);
    }
    if (withLegend && LegendForm != nullptr && graphs != nullptr) {
        LegendForm->SetLeft(corners.Legend.Left);
        LegendForm->SetTop(corners.Legend.Top);
    }
}

void MainWindow::TilingTimerFired()
{
    if (OutputsTogether() && Active())
        TileResultWindows(true);
}

// ---------------------------------------------------------------------------------------
// Input fields

// The model decides what typing into the field clears.
void MainWindow::FieldChanged(int number)
{
    model_.Type(number, FieldEdit(number)->Text());
}

void MainWindow::WageFieldEntered(int number)
{
    model_.EnterWageField(number);
}
void MainWindow::WageFieldClicked(int number)
{
    model_.ClickWageField(number);
}

// Leaving a wage field or pressing Enter in it converts it into the other.
void MainWindow::WageFieldExited(int number)
{
    model_.ConvertWageField(number);
}

void MainWindow::WageFieldKeyDown(int number, int key)
{
    if (key == tk::kKeyReturn)
        model_.ConvertWageField(number);
}

// Each runs only when its button becomes the selected one; a choice that the model shows
// (a scenario opened) is no new choice and recalculates nothing.
void MainWindow::FirstPillarOnlyClicked()
{
    if (!model_.SecondPillar())
        return;
    model_.SelectSecondPillar(false);
    Recalculate();
}
void MainWindow::SecondPillarClicked()
{
    if (model_.SecondPillar())
        return;
    model_.SelectSecondPillar(true);
    Recalculate();
}
void MainWindow::RecalculateClicked()
{
    Recalculate();
}

void MainWindow::IndicatorIconClicked(int indicator)
{
    ShowDialog(indicator);
}

} // namespace zev
