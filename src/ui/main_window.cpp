#include "ui/main_window.h"

#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QStandardPaths>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "base/failure.h"
#include "base/numeric.h"
#include "base/quoted_text.h"
#include "toolkit/application.h"
#include "toolkit/window_parts.h"
#include "ui/indicator_pictures.h"
#include "ui/information_window.h"
#include "ui/main_window_layout.h"
#include "ui/outputs_together_layout.h"
#include "ui/program.h"
#include "views/answer.h"

namespace zev {

std::string ProgramTitle(const TRuleSet& rules)
{
    const std::string title = kApplicationTitle;
    return rules == DefaultRuleSet() ? title : title + " (" + rules.Name + ")";
}

std::string UserRulesFolder()
{
    // Named like the program's other files, not after the window's title.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return folder.isEmpty() ? std::string() : (folder + QStringLiteral("/zev/rules")).toStdString();
}

std::string EarlierUserRulesFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? std::string() : (folder + QStringLiteral("/rules")).toStdString();
}

const TRuleSet& NewestShippedRuleSet()
{
    const std::vector<TRuleSet>& sets = ShippedRuleSets();
    const auto newest =
        std::max_element(sets.begin(), sets.end(),
                         [](const TRuleSet& a, const TRuleSet& b) { return a.Year < b.Year; });
    return newest != sets.end() ? *newest : DefaultRuleSet();
}

// ---------------------------------------------------------------------------------------
// Construction

MainWindow::MainWindow(TInputModel& model, TResultShared& shared)
    : tk::Form("Main", tk::BorderStyle::Single), model_(model), shared_(shared),
      resultWindows_(shared)
{
    SetCaption("ZEV - Tervanik");
    SetFont(tk::WindowFont("Tahoma", 8));
    SetClientSize(kMainClientWidth, kMainClientHeight);

    // The input form lies under the top row where they meet.
    CreateInputForm();
    CreateTopRow();

    TilingTimer = new tk::Timer(this, "TilingTimer", 10);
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
    TopRow = tk::MakeGroupBox(this, kTopRowName, "", kTopRowBounds.Left, kTopRowBounds.Top,
                              kTopRowBounds.Width, kTopRowBounds.Height);

    // The commands in bold, the result windows' buttons in plain white.
    const tk::Font bold = tk::WindowFont("Tahoma", 8, tk::clWhite, tk::kBold);
    const tk::Font plain = tk::WindowFont("Tahoma", 8, tk::clWhite);
    // The members of each button and its frame, in the order of TTopButton.
    const std::array<std::pair<tk::Shape**, tk::Label**>, kTopButtonCount> members{{
        {&InputButtonFrame, &InputButton},
        {&OutputsTogetherButtonFrame, &OutputsTogetherButton},
        {&NumbersButtonFrame, &NumbersButton},
        {&TablesButtonFrame, &TablesButton},
        {&GraphsButtonFrame, &GraphsButton},
        {&IncomeButtonFrame, &IncomeButton},
        {&InformationButtonFrame, &InformationButton},
        {&FileButtonFrame, &FileButton},
    }};
    for (const TTopButtonPlace& b : TopRowButtons())
        *members[static_cast<std::size_t>(b.Button)].first = tk::MakeButtonFrame(
            TopRow, b.FrameName, b.Bounds.Left, b.Bounds.Top, b.Bounds.Width, b.Bounds.Height);
    for (const TTopButtonPlace& b : TopRowButtons()) {
        const bool command = b.Kind == TTopButtonKind::Command;
        *members[static_cast<std::size_t>(b.Button)].second = tk::MakeLabelButton(
            TopRow, b.Name, b.Bounds.Left, b.Bounds.Top, b.Bounds.Width, b.Bounds.Height, b.Caption,
            command ? kButtonNotSelected : kResultWindowClosed, command ? bold : plain);
    }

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

namespace {

tk::Font FormFont(tk::Color color = tk::clBlack, tk::FontStyle style = tk::kPlain)
{
    return tk::WindowFont("Verdana", 8, color, style);
}

// A part the window keeps, of the class its kind of place creates.
template <class T>
T* Kept(const std::array<QWidget*, kFormPartCount>& kept, TFormPart part)
{
    return qobject_cast<T*>(kept[static_cast<std::size_t>(part)]);
}

} // namespace

QWidget* MainWindow::CreateFormPart(QWidget* parent, const TFormPlace& place)
{
    const TBounds& b = place.Bounds;
    switch (place.Kind) {
    case TFormPartKind::Panel:
        return tk::MakeGroupBox(parent, place.Name, "", b.Left, b.Top, b.Width, b.Height,
                                FormFont());
    case TFormPartKind::Group:
        return tk::MakeGroupBox(
            parent, place.Name, place.Text, b.Left, b.Top, b.Width, b.Height,
            tk::WindowFont("Tahoma", 8,
                           place.Look == TFormLook::Grey ? kInactiveField : tk::clBlack,
                           tk::kBold));
    case TFormPartKind::Line:
        return tk::MakeLine(parent, place.Name, b.Left, b.Top, b.Width, b.Height, tk::clGray);
    case TFormPartKind::Caption:
    case TFormPartKind::FieldCaption:
    case TFormPartKind::FieldUnit:
        return CreateCaption(parent, place);
    case TFormPartKind::Field:
        CreateNumberLabel(parent, place.Number, FieldPartName(place.Number, TFieldPart::Number),
                          {kNumberLabelColumn.Left, b.Top + kNumberLabelColumn.Top,
                           kNumberLabelColumn.Width, kNumberLabelColumn.Height});
        return CreateField(parent, place);
    case TFormPartKind::NumberLabel:
        return CreateNumberLabel(parent, place.Number, ObjectName(place), b);
    case TFormPartKind::IndicatorIcon:
        return CreateIndicatorIcon(parent, place);
    case TFormPartKind::RadioButton: {
        auto* button = new tk::RadioButton(parent, place.Name);
        button->SetBounds(b.Left, b.Top, b.Width, b.Height);
        button->SetFont(FormFont());
        button->SetCaption(place.Text);
        return button;
    }
    case TFormPartKind::DropDown: {
        auto* box = new tk::ComboBox(parent, place.Name);
        box->SetBounds(b.Left, b.Top, b.Width, b.Height);
        return box;
    }
    case TFormPartKind::ButtonFrame:
        return tk::MakeButtonFrame(parent, place.Name, b.Left, b.Top, b.Width, b.Height);
    case TFormPartKind::LabelButton:
        return tk::MakeLabelButton(parent, place.Name, b.Left, b.Top, b.Width, b.Height, place.Text,
                                   kRecalculateButton, FormFont(tk::clWhite, tk::kBold));
    case TFormPartKind::Picture: {
        auto* picture = new tk::Image(parent, place.Name);
        picture->SetBounds(b.Left, b.Top, b.Width, b.Height);
        return picture;
    }
    case TFormPartKind::Answer: {
        tk::Label* answer = tk::MakeLabel(parent, place.Name, b.Left, b.Top, b.Width, b.Height, "");
        answer->SetFont(FormFont(tk::clBlack, tk::kBold));
        answer->SetWordWrap(true);
        return answer;
    }
    case TFormPartKind::Note: {
        tk::Label* note = tk::MakeLabel(parent, place.Name, b.Left, b.Top, b.Width, b.Height, "");
        note->SetFont(FormFont());
        note->SetWordWrap(true);
        return note;
    }
    }
    return nullptr;
}

tk::Label* MainWindow::CreateCaption(QWidget* parent, const TFormPlace& place)
{
    const char* text = place.Kind == TFormPartKind::FieldCaption ? Field(place.Number).Caption
                       : place.Kind == TFormPartKind::FieldUnit  ? Field(place.Number).Unit
                                                                 : place.Text;
    const TBounds& b = place.Bounds;
    tk::Label* label =
        tk::MakeLabel(parent, ObjectName(place), b.Left, b.Top, b.Width, b.Height, text);
    label->SetFont(FormFont());
    switch (place.Look) {
    case TFormLook::Plain:
        break;
    case TFormLook::Bold:
        label->SetFontBold(true);
        break;
    case TFormLook::Underlined:
        label->SetFontUnderline(true);
        break;
    case TFormLook::Grey:
        label->SetFontColor(kInactiveField);
        break;
    case TFormLook::TwoLines:
        label->SetWordWrap(true);
        break;
    }
    return label;
}

// The number of an input, right-aligned left of its caption.
tk::Label* MainWindow::CreateNumberLabel(QWidget* parent, int number, const std::string& name,
                                         const TBounds& bounds)
{
    tk::Label* label = tk::MakeLabel(parent, name, bounds.Left, bounds.Top, bounds.Width,
                                     bounds.Height, std::to_string(number));
    label->SetFont(FormFont(kFieldNumber));
    label->SetAlignment(tk::Alignment::Right);
    numberLabels_.at(static_cast<std::size_t>(number)) = label;
    return label;
}

tk::Edit* MainWindow::CreateField(QWidget* parent, const TFormPlace& place)
{
    const int number = place.Number;
    const TBounds& b = place.Bounds;
    auto* edit = new tk::Edit(parent, ObjectName(place));
    edit->SetBounds(b.Left, b.Top, b.Width, b.Height);
    edit->SetFont(tk::WindowFont("Tahoma", 8, kActiveField, tk::kBold));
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

tk::Image* MainWindow::CreateIndicatorIcon(QWidget* parent, const TFormPlace& place)
{
    const int indicator = place.Number;
    const TBounds& b = place.Bounds;
    auto* icon = new tk::Image(parent, place.Name);
    icon->SetBounds(b.Left, b.Top, b.Width, b.Height);
    icon->SetCursor(tk::CursorShape::HandPoint);
    icon->SetAccessibleName(IndicatorTexts(indicator).Description);
    indicatorIcons_.at(static_cast<std::size_t>(indicator)) = icon;
    return icon;
}

void MainWindow::CreateInputForm()
{
    // Every part in its parent, in the order of the table; the parts the window keeps by
    // name by their place in it.
    std::array<QWidget*, kFormPartCount> kept{};
    kept[static_cast<std::size_t>(TFormPart::Window)] = this;
    for (const TFormPlace& place : FormPlaces()) {
        QWidget* part = CreateFormPart(kept[static_cast<std::size_t>(place.In)], place);
        if (place.Is != TFormPart::None)
            kept[static_cast<std::size_t>(place.Is)] = part;
    }
    Input = Kept<tk::GroupBox>(kept, TFormPart::Input);
    ColumnRule = Kept<tk::Shape>(kept, TFormPart::ColumnRule);
    PersonalGroup = Kept<tk::GroupBox>(kept, TFormPart::PersonalGroup);
    EconomicGroup = Kept<tk::GroupBox>(kept, TFormPart::EconomicGroup);
    TaxGroup = Kept<tk::GroupBox>(kept, TFormPart::TaxGroup);
    BusinessGroup = Kept<tk::GroupBox>(kept, TFormPart::BusinessGroup);
    PensionGroup = Kept<tk::GroupBox>(kept, TFormPart::PensionGroup);
    EmployeeWageCaption = Kept<tk::Label>(kept, TFormPart::EmployeeWageCaption);
    EmployeeWageUnit = Kept<tk::Label>(kept, TFormPart::EmployeeWageUnit);
    BusinessIncomeCaption = Kept<tk::Label>(kept, TFormPart::BusinessIncomeCaption);
    BusinessIncomeUnit = Kept<tk::Label>(kept, TFormPart::BusinessIncomeUnit);
    RulesCaption = Kept<tk::Label>(kept, TFormPart::RulesCaption);
    RulesBox = Kept<tk::ComboBox>(kept, TFormPart::RulesBox);
    RulesHint = Kept<tk::Label>(kept, TFormPart::RulesHint);
    FirstPillarOnlyButton = Kept<tk::RadioButton>(kept, TFormPart::FirstPillarOnlyButton);
    SecondPillarButton = Kept<tk::RadioButton>(kept, TFormPart::SecondPillarButton);
    RecalculateButtonFrame = Kept<tk::Shape>(kept, TFormPart::RecalculateButtonFrame);
    RecalculateButton = Kept<tk::Label>(kept, TFormPart::RecalculateButton);
    SingleValuePicture = Kept<tk::Image>(kept, TFormPart::SingleValuePicture);
    PeriodsInUsePicture = Kept<tk::Image>(kept, TFormPart::PeriodsInUsePicture);
    AnswerLabel = Kept<tk::Label>(kept, TFormPart::AnswerLabel);
    FirstMonthLabel = Kept<tk::Label>(kept, TFormPart::FirstMonthLabel);
    // The answer and the note under it take the height of their lines, and the note
    // follows the answer (PlaceAnswer), whatever set their captions.
    for (tk::Label* label : {AnswerLabel, FirstMonthLabel}) {
        label->SetAutoSize(true);
        label->installEventFilter(this);
    }

    FieldEdit(field::Inflation)->SetAutoSelect(false);
    FirstPillarOnlyButton->SetChecked(true);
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
    RulesBox->OnChange = [this] { RulesChosen(); };
    for (int indicator = 1; indicator <= kIndicatorCount; ++indicator)
        IndicatorIcon(indicator)->OnClick = [this, indicator] { IndicatorIconClicked(indicator); };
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
            FirstMonthLabel->SetCaption("");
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
    lastAnswerRuns_ = 0;
    ShowFirstMonth();
    if (IncomeComparison != nullptr && IncomeComparison->Visible() &&
        !IncomeComparison->Answer().empty()) {
        AnswerLabel->SetCaption(KeepAmountsTogether(IncomeComparison->Answer()));
        return;
    }
    const TScenario scenario = CaptureScenario(model_, WindowControls(shared_));
    const TAnswerRuns runs = answers_.Runs(scenario, kIncomeWindowWorkers);
    lastAnswerRuns_ = answers_.LastRuns();
    const TTotalsBox box =
        IncomeComparison != nullptr ? IncomeComparison->Box() : TTotalsBox::Spent;
    AnswerLabel->SetCaption(KeepAmountsTogether(AnswerSentence(runs, box)));
}

void MainWindow::ShowFirstMonth()
{
    // From the results the last recalculation handed to the windows: the first year's
    // amounts and the numbers window's totals.
    if (!shared_.ReceivedResults[static_cast<std::size_t>(TResultWindow::Numbers)]) {
        FirstMonthLabel->SetCaption("");
        return;
    }
    const TTotalsBox box =
        IncomeComparison != nullptr ? IncomeComparison->Box() : TTotalsBox::Spent;
    FirstMonthLabel->SetCaption(KeepAmountsTogether(
        FirstMonthLines(shared_.Store, box, model_.Engine().Rules.CurrencyDecimals)));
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
    tk::Edit* edit = FieldEdit(number);
    if (edit == nullptr)
        return;
    // Fields 15 and 16 show what the set gives while they are read-only; their own text
    // waits for a set that reads it.
    if ((number == field::TaxRate || number == field::ReplacementRate) && edit->isReadOnly())
        return;
    edit->SetText(text);
}

void MainWindow::ShowRulesText(int number, bool shown, const std::string& text)
{
    tk::Edit* edit = FieldEdit(number);
    if (edit == nullptr)
        return;
    edit->setReadOnly(shown);
    const auto handler = std::move(edit->OnChange);
    edit->OnChange = nullptr;
    edit->SetText(shown ? text : model_.Text(number));
    edit->OnChange = handler;
    // A start under another set: the hint follows what field 16 holds.
    if (number == field::ReplacementRate && IsStartHintText(AnswerLabel->Caption()))
        ShowStartHint();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && (watched == AnswerLabel || watched == FirstMonthLabel))
        PlaceAnswer();
    return tk::Form::eventFilter(watched, event);
}

void MainWindow::PlaceAnswer()
{
    if (AnswerLabel == nullptr || FirstMonthLabel == nullptr)
        return;
    // The note right under the answer's last line.
    const int noteTop = AnswerLabel->Top() + AnswerLabel->Height() + kAnswerNoteGap;
    if (FirstMonthLabel->Top() != noteTop)
        FirstMonthLabel->SetTop(noteTop);
    if (outputsTogether_)
        return;
    // Both in sight: the form and the window as tall as the note's last line needs, never
    // less than the measured size.
    const int needed = FirstMonthLabel->Top() + FirstMonthLabel->Height() + kAnswerNoteGap;
    if (Input->Height() < needed)
        Input->SetHeight(needed);
    const int client = std::max(kMainClientHeight, Input->Top() + needed);
    if (ClientHeight() != client)
        SetClientHeight(client);
}

void MainWindow::ShowStartHint()
{
    const tk::Edit* rate = FieldEdit(field::ReplacementRate);
    AnswerLabel->SetCaption(StartHintText(rate != nullptr && rate->Text().empty()));
}

void MainWindow::ShowTaxRateField(const TRuleSet& rules)
{
    // No calculation reads field 15. Under a set with tax bands it shows their rates
    // ("19–35") and cannot be typed in; the text the field holds stays for a set with one
    // rate.
    const std::string rates = IncomeTaxRatesText(rules);
    ShowRulesText(field::TaxRate, !rates.empty(), rates);
    if (tk::Edit* edit = FieldEdit(field::TaxRate))
        edit->SetAccessibleDescription(rates.empty()
                                           ? std::string(Field(field::TaxRate).Unit)
                                           : "% – pásma dane podľa zvolených pravidiel, pole sa "
                                             "nedá meniť");
    // Under a set with the pension by wage points no calculation reads field 16: it shows
    // the replacement rate of the formula after each recalculation.
    const bool formula = rules.Pension.has_value();
    tk::Edit* rate = FieldEdit(field::ReplacementRate);
    if (rate != nullptr && (formula != rate->isReadOnly() || !formula))
        ShowRulesText(field::ReplacementRate, formula, "");
    if (rate != nullptr)
        rate->SetAccessibleDescription(formula ? "miera náhrady, ktorú dáva dôchodkový vzorec "
                                                 "pravidiel pri priemernej mzde; pole sa nedá "
                                                 "meniť"
                                               : "");
}

void MainWindow::ShowFormulaReplacementRate(double rate)
{
    ShowRulesText(field::ReplacementRate, true, RealToText(RoundHalfEven(rate * 100) / 100));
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
    // The set's name kept on one line.
    std::string newest = NewestShippedRuleSet().Name;
    for (std::size_t at = newest.find(' '); at != std::string::npos; at = newest.find(' ', at))
        newest.replace(at, 1, "\u00A0");
    RulesHint->SetCaption("Dnešné zákony sú najnovšie pravidlá: " + newest);
    RulesHint->SetAccessibleName("pravidlá dneška");

    // The refused files of the user's are reported once the program has started, without
    // holding up its start (TProgram::ShowRefusedRuleFiles).
    std::vector<TRefusedRuleFile> refused;
    ruleSets_ = OfferedRuleSets({UserRulesFolder(), EarlierUserRulesFolder()}, refused);
    for (const TRefusedRuleFile& file : refused) {
        refusedRuleFolders_.push_back(file.Folder);
        refusedRuleFiles_.push_back(file.Message);
    }
    for (const TRuleSet& rules : ruleSets_)
        RulesBox->AddItem(rules.Name);

    const auto unitOf = [this](int number) {
        return findChild<tk::Label*>(
            QString::fromStdString(FieldPartName(number, TFieldPart::Unit)));
    };
    currencyUnits_.push_back(unitOf(field::AverageWage));
    currencyUnits_.push_back(unitOf(field::NonTaxableMinimum));
    currencyUnits_.push_back(EmployeeWageUnit);
    currencyUnits_.push_back(BusinessIncomeUnit);
    currencyUnits_.push_back(unitOf(field::OwnerSalary));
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
    ShowTaxRateField(rules);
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
    const TRuleSet& rules = ruleSets_[static_cast<std::size_t>(index)];
    model_.ChooseRules(rules);
    if (RulesChosenByUser)
        RulesChosenByUser(rules);
    Recalculate();
}

void MainWindow::ShowRulesHint(bool shown)
{
    RulesHint->SetVisible(shown);
    RulesBox->SetAccessibleDescription(
        shown ? "zákony, podľa ktorých program počíta odvody a dane; " + RulesHint->Caption()
              : std::string("zákony, podľa ktorých program počíta odvody a dane"));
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
    ShowStartHint();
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
    // Back at the input form: it comes in front of the result windows.
    if (!OutputsTogether())
        Show();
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

    SetClientSize(kMainClientWidth, kMainClientHeight);
    PlaceAnswer();
    TopRow->SetBounds(TopRow->Left(), TopRow->Top(), kTopRowReturnWidth, kTopRowBounds.Height);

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
