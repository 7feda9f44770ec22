#include "ui/income_window.h"
#include "toolkit/application.h"
#include "toolkit/window_parts.h"

#include "base/currency.h"
#include "base/failure.h"
#include "base/numeric.h"
#include "base/text_file.h"
#include "engine/fields.h"
#include "flow/answer.h"
#include "flow/field_sweep.h"
#include "results/result_window.h"
#include "toolkit/commands.h"
#include "ui/picture_export.h"
#include "views/answer.h"
#include "views/assumption_text.h"
#include "views/income_graph.h"
#include "views/sensitivity_graph.h"
#include "views/shown_figures.h"
#include "views/table_export.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>

namespace zev {

namespace {

constexpr int kClientWidth = 697;
// The choice of the field on top, the pages under it, the controls under the pages.
constexpr int kPagesTop = 36;
constexpr int kTabHeight = 26;
constexpr int kControlsTop = kPagesTop + kTabHeight + kIncomeGraphHeight + 4;
constexpr int kClientHeight = kControlsTop + 80;

tk::Edit* MakeEdit(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* edit = new tk::Edit(parent, name);
    edit->SetBounds(left, top, width, height);
    return edit;
}

tk::RadioButton* MakeRadio(QWidget* parent, const char* name, int left, int top, int width,
                           const std::string& caption)
{
    auto* button = new tk::RadioButton(parent, name);
    button->SetBounds(left, top, width, 17);
    button->SetCaption(caption);
    return button;
}

} // namespace

IncomeWindow::IncomeWindow() : tk::Form("IncomeComparison", tk::BorderStyle::ToolWindow)
{
    SetCaption(kIncomeWindowCaption);
    SetClientSize(kClientWidth, kClientHeight);
    SetColor(tk::clBtnFace);
    SetFont(tk::WindowFont("Verdana", 8));
    // Where the graphs window starts, so that it stands beside the main window's top row.
    SetLeft(60);
    SetTop(120);

    FieldLabel = tk::MakeLabel(this, "FieldLabel", 8, 11, 112, 13, "porovnať podľa");
    FieldChoice = new tk::ComboBox(this, "FieldChoice");
    FieldChoice->SetBounds(122, 8, 360, 21);
    FieldChoice->AddItem("mesačného príjmu (pole 6 alebo 7, to, ktoré určuje druhé)");
    for (const int number : kSensitivityFields)
        FieldChoice->AddItem(AssumptionAxisName(number));
    FieldChoice->SetItemIndex(0);
    FieldChoice->SetAccessibleName("porovnať podľa");

    Pages = new tk::PageControl(this, "Pages");
    Pages->SetBounds(4, kPagesTop, kIncomeGraphWidth + 10, kTabHeight + kIncomeGraphHeight + 2);
    tk::TabSheet* comparisonPage = Pages->AddPage("ComparisonPage", "Porovnanie");
    tk::TabSheet* sensitivityPage = Pages->AddPage("SensitivityPage", kSensitivityPageCaption);

    Picture = new tk::Image(comparisonPage, "Picture");
    Picture->SetBounds(2, 2, kIncomeGraphWidth, kIncomeGraphHeight);
    Picture->SetPictureSize(kIncomeGraphWidth, kIncomeGraphHeight);
    Picture->setAccessibleName(tk::ToQString(kIncomeWindowCaption));

    SensitivityPicture = new tk::Image(sensitivityPage, "SensitivityPicture");
    SensitivityPicture->SetBounds(2, 2, kSensitivityGraphWidth, kSensitivityGraphHeight);
    SensitivityPicture->SetPictureSize(kSensitivityGraphWidth, kSensitivityGraphHeight);
    SensitivityPicture->setAccessibleName(tk::ToQString(kSensitivityPageCaption));

    const int top = kControlsTop;
    FromLabel = tk::MakeLabel(this, "FromLabel", 8, top + 11, 112, 13, "mesačný príjem od");
    FromEdit = MakeEdit(this, "FromEdit", 122, top + 8, 80, 21);
    ToLabel = tk::MakeLabel(this, "ToLabel", 208, top + 11, 20, 13, "do");
    ToEdit = MakeEdit(this, "ToEdit", 230, top + 8, 80, 21);
    UnitLabel = tk::MakeLabel(this, "UnitLabel", 316, top + 11, 30, 13, kDefaultCurrency);
    FromEdit->SetAccessibleName("mesačný príjem od");
    ToEdit->SetAccessibleName("mesačný príjem do");

    SpentButton = MakeRadio(this, "SpentButton", 350, top + 5, 140, "všetko spotrebuje");
    SavingButton = MakeRadio(this, "SavingButton", 350, top + 23, 140, "časť odkladá");
    SpentButton->SetChecked(true);

    // The differences show the answer at a glance: the lead of each form over the employee
    // in its own scale, the break-evens with the employee where a line crosses zero.
    DifferenceBox = new tk::CheckBox(this, "DifferenceBox");
    DifferenceBox->SetBounds(495, top + 5, 198, 17);
    DifferenceBox->SetCaption(kDifferenceSwitchCaption);
    DifferenceBox->SetChecked(true);
    DifferenceBox->SetCursor(tk::CursorShape::HandPoint);
    // The differences in per cent of the employee's total read the same at every income;
    // in amounts the far end of the range sets the scale.
    PercentBox = new tk::CheckBox(this, "PercentBox");
    PercentBox->SetBounds(495, top + 23, 198, 17);
    PercentBox->SetCaption(kPercentSwitchCaption);
    PercentBox->SetChecked(true);
    PercentBox->SetCursor(tk::CursorShape::HandPoint);
    PercentBox->SetAccessibleDescription("rozdiely v percentách celoživotného príjmu "
                                         "zamestnanca; bez zaškrtnutia v sumách");

    BreakEvenLabel = tk::MakeLabel(this, "BreakEvenLabel", 8, top + 44, 681, 26, "");
    BreakEvenLabel->SetWordWrap(true);

    for (tk::Edit* edit : {FromEdit, ToEdit}) {
        edit->OnKeyDown = [this](int key) {
            if (key == tk::kKeyReturn)
                ApplyRange();
        };
        edit->OnExit = [this] {
            if (FromEdit->Text() != sweptFrom_ || ToEdit->Text() != sweptTo_)
                ApplyRange();
        };
    }
    SpentButton->OnClick = [this] { Redraw(); };
    SavingButton->OnClick = [this] { Redraw(); };
    FieldChoice->OnChange = [this] {
        const int index = FieldChoice->ItemIndex();
        SetSweptField(index <= 0 ? 0 : kSensitivityFields.at(static_cast<std::size_t>(index - 1)));
    };
    // Set from code too, the box redraws at once, through the layer's handler entry.
    connect(DifferenceBox, &QCheckBox::toggled, this, [this](bool checked) {
        PercentBox->setEnabled(checked);
        tk::RunHandler([this] { Redraw(); });
    });
    connect(PercentBox, &QCheckBox::toggled, this,
            [this](bool) { tk::RunHandler([this] { Redraw(); }); });

    // The files are named after the page shown: "porovnanie-podla-rastu-miezd.png",
    // "co-rozhoduje.csv".
    ChoosePictureFile = [this] { return AskPictureFileName(this, ShownFileName() + ".png"); };
    // The pictures saved carry under them what they were computed from.
    AddSavePictureCommand(
        *Picture, [this] { return ChoosePictureFile ? ChoosePictureFile() : std::string(); },
        [this](tk::Canvas& canvas) {
            const int height = Picture->Picture().height();
            DrawShown(canvas, Picture->Picture().width(), height);
            DrawPictureNote(canvas, PictureInputs(), height, Picture->Picture().width());
        },
        kPictureNoteHeight);
    AddSavePictureCommand(
        *SensitivityPicture,
        [this] { return ChoosePictureFile ? ChoosePictureFile() : std::string(); },
        [this](tk::Canvas& canvas) {
            const int height = SensitivityPicture->Picture().height();
            DrawSensitivityShown(canvas, SensitivityPicture->Picture().width(), height);
            DrawPictureNote(canvas, PictureInputs(), height, SensitivityPicture->Picture().width());
        },
        kPictureNoteHeight);
    tk::AddCommand(*Picture, kSaveTableCaption, "", [this] { SaveSweepTable(); });
    tk::AddCommand(*SensitivityPicture, kSaveTableCaption, "", [this] { SaveSensitivityTable(); });
    ChooseTableFile = [this] {
        return tk::AskSaveFileName(this, "Uložiť ako CSV", ShownFileName() + ".csv", "CSV (*.csv)");
    };
    Create();
}

TTotalsBox IncomeWindow::Box() const
{
    return SavingButton->Checked() ? TTotalsBox::Saving : TTotalsBox::Spent;
}

bool IncomeWindow::Difference() const
{
    return DifferenceBox->Checked();
}

bool IncomeWindow::Percent() const
{
    return PercentBox->Checked();
}

void IncomeWindow::Update(const TInputModel& model, const std::array<TWindowControls, 3>& controls)
{
    TScenario scenario = CaptureScenario(model, controls);
    // What decides the verdict follows every change of the input, as the comparison does;
    // its entered point is the run at the entered income, which the answer reads.
    sensitivity_ = sensitivities_.Compute(scenario, kIncomeWindowWorkers);
    enteredPoint_.reset();
    if (!sensitivity_->Entered.Failed || !sensitivity_->Entered.Message.empty())
        enteredPoint_ = sensitivity_->Entered;
    scenario_ = std::move(scenario);
    ShowFieldRange();
    ApplyRange();
}

void IncomeWindow::ShowFieldRange()
{
    if (!scenario_)
        return;
    const std::optional<std::int64_t> entered = ScenarioValue(*scenario_, field_);
    const bool wage = field_ == 0;
    const int number = SweptField(*scenario_, field_);
    const std::string& currency = scenario_->Rules.Currency;
    const bool money = wage || number == field::OwnerSalary;
    FromLabel->SetCaption(wage ? "mesačný príjem od" : "hodnota od");
    const std::string unit = money                                    ? currency
                             : std::string(Field(number).Unit) == "%" ? "%"
                                                                      : "rokov";
    UnitLabel->SetCaption(number == field::YearsWorked ? "" : unit);
    FromEdit->SetAccessibleName(wage ? "mesačný príjem od" : "hodnota od");
    ToEdit->SetAccessibleName(wage ? "mesačný príjem do" : "hodnota do");
    entered_ = entered;
    // No value to set a range round: the edits keep what they hold.
    if (!entered)
        return;
    // A typed range is kept while the entered value stays; one put back from a scenario
    // takes the first entered value it meets as its own.
    auto typed = ranges_.find(field_);
    if (typed != ranges_.end()) {
        auto at = rangesEntered_.find(field_);
        if (at == rangesEntered_.end()) {
            rangesEntered_[field_] = entered;
        } else if (at->second != entered) {
            ranges_.erase(typed);
            rangesEntered_.erase(at);
            typed = ranges_.end();
        }
    }
    std::array<std::string, 2> range;
    if (typed != ranges_.end()) {
        range = typed->second;
    } else {
        const TSweepRange bounds = DefaultFieldRange(number, *entered);
        const int decimals = wage ? 0 : SweepDecimals(number);
        range = {SweepValueText(decimals, bounds.From), SweepValueText(decimals, bounds.To)};
    }
    // The edits change only with the range or the field: what is typed and not yet swept
    // stays while a recalculation keeps the range.
    if (range != shownRange_ || shownField_ != field_) {
        shownRange_ = range;
        shownField_ = field_;
        FromEdit->SetText(shownRange_[0]);
        ToEdit->SetText(shownRange_[1]);
    }
}

void IncomeWindow::SetSweptField(int number)
{
    if (number == field_)
        return;
    field_ = number;
    const auto it = std::find(kSensitivityFields.begin(), kSensitivityFields.end(), number);
    FieldChoice->SetItemIndex(
        it == kSensitivityFields.end() ? 0 : static_cast<int>(it - kSensitivityFields.begin()) + 1);
    ShowFieldRange();
    ApplyRange();
    if (SweepChoiceChanged)
        SweepChoiceChanged();
}

TSweepChoice IncomeWindow::SweepChoice() const
{
    return TSweepChoice{field_, ranges_};
}

void IncomeWindow::SetSweepChoice(const TSweepChoice& choice)
{
    ranges_ = choice.Ranges;
    rangesEntered_.clear();
    const int before = field_;
    field_ = -1; // shown anew whatever was chosen
    SetSweptField(choice.Field);
    if (before == choice.Field && SweepChoiceChanged)
        SweepChoiceChanged();
}

void IncomeWindow::ApplyRange()
{
    if (!scenario_)
        return;
    const bool wage = field_ == 0;
    const std::array<std::string, 2> texts = {FromEdit->Text(), ToEdit->Text()};
    std::array<std::int64_t, 2> range{};
    try {
        range = ReadTypedRange(texts, wage ? 0 : SweptField(*scenario_, field_),
                               scenario_->Rules.Currency);
    } catch (const Failure& failure) {
        BreakEvenLabel->SetCaption(failure.what());
        // What decides the verdict does not depend on the range: its page is drawn anyway.
        RedrawSensitivity();
        return;
    }
    const auto [from, to] = range;
    // A range other than the one shown for the field was typed: it is the field's own
    // from now on, and a scenario keeps it.
    const bool typed = texts != shownRange_;
    if (typed) {
        ranges_[field_] = texts;
        rangesEntered_[field_] = entered_;
        shownRange_ = texts;
    }
    sweptFrom_ = texts[0];
    sweptTo_ = texts[1];
    try {
        // A move of a result window's control keeps the input: the sweep then computes
        // only the windows' part from the runs it kept, within a frame at capacity. Any
        // other input (a recalculation after a change) runs every value again, so the
        // picture drawn below is always that of the scenario and controls just taken, and
        // it is drawn before the handler returns: nothing stale is ever shown as current.
        sweep_ =
            sweeps_.Sweep(*scenario_, field_, IncomeWindowRange(from, to), kIncomeWindowWorkers);
    } catch (const TSweepRangeError&) {
        BreakEvenLabel->SetCaption(wage ? "Tento rozsah príjmov sa nedá porovnať."
                                        : "Tento rozsah hodnôt sa nedá porovnať.");
        RedrawSensitivity();
        return;
    }
    Redraw();
    if (typed && SweepChoiceChanged)
        SweepChoiceChanged();
}

void IncomeWindow::Redraw()
{
    if (!sweep_)
        return;
    answer_ =
        AnswerSentence(TAnswerBasis{enteredPoint_ ? &*enteredPoint_ : nullptr, &*sweep_,
                                    entered_.value_or(0), sensitivity_ ? &*sensitivity_ : nullptr},
                       Box(), sweep_->Currency);
    shown_ = TShown{*sweep_, TIncomeView{Box(), entered_, Difference(), answer_, Percent()}};
    DrawShown(Picture->GetCanvas(), Picture->Picture().width(), Picture->Picture().height());
    Picture->setAccessibleDescription(tk::ToQString(answer_));
    BreakEvenLabel->SetCaption(BreakEvenText(*sweep_, Box()));
    RedrawSensitivity();
    if (AnswerShown)
        AnswerShown();
}

void IncomeWindow::RedrawSensitivity()
{
    // The answer on top of the page: the wage's answer with the clause, as the main window
    // states it.
    sensitivityAnswer_ = kNoAnswerText;
    if (enteredPoint_ && sensitivity_)
        sensitivityAnswer_ =
            AnswerSentence(TAnswerBasis{&*enteredPoint_, nullptr, 0, &*sensitivity_}, Box(),
                           sensitivity_->Currency);
    DrawSensitivityShown(SensitivityPicture->GetCanvas(), SensitivityPicture->Picture().width(),
                         SensitivityPicture->Picture().height());
    SensitivityPicture->setAccessibleDescription(
        tk::ToQString(sensitivity_ ? SensitivitySentence(*sensitivity_, Box()) : std::string()));
}

void IncomeWindow::DrawSensitivityShown(tk::Canvas& canvas, int width, int height) const
{
    if (sensitivity_) {
        DrawSensitivity(canvas, *sensitivity_, Box(), sensitivityAnswer_, width, height);
        return;
    }
    canvas.SetPenColor(tk::clWhite);
    canvas.SetBrushColor(tk::clWhite);
    canvas.Rectangle(0, 0, width, height);
}

void IncomeWindow::SaveSensitivityTable()
{
    if (!sensitivity_)
        return;
    std::string path = ChooseTableFile ? ChooseTableFile() : std::string();
    if (path.empty())
        return;
    if (std::filesystem::path(path).extension().empty())
        path += ".csv";
    SaveTextFile(path,
                 SpreadsheetCsv(SensitivityRows(*sensitivity_, Box()), sensitivity_->Currency));
}

void IncomeWindow::SaveSweepTable()
{
    // The sweep of the picture shown.
    if (!shown_)
        return;
    std::string path = ChooseTableFile ? ChooseTableFile() : std::string();
    if (path.empty())
        return;
    if (std::filesystem::path(path).extension().empty())
        path += ".csv";
    SaveTextFile(path, SpreadsheetCsv(SweepRows(shown_->Sweep), shown_->Sweep.Currency));
}

std::string IncomeWindow::ComparisonTitle() const
{
    return zev::ComparisonTitle(field_);
}

std::string IncomeWindow::ShownFileName() const
{
    if (Pages->ActivePageIndex() == 1)
        return "co-rozhoduje";
    // "Porovnanie podľa rastu miezd" as "porovnanie-podla-rastu-miezd".
    std::string name;
    for (const QChar c :
         tk::ToQString(ComparisonTitle()).normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber() && c.unicode() < 0x80)
            name += static_cast<char>(c.toLower().unicode());
        else if (c.isSpace() || c == QChar('.'))
            name += name.empty() || name.back() == '-' ? "" : "-";
    }
    while (!name.empty() && name.back() == '-')
        name.pop_back();
    return name;
}

std::string IncomeWindow::PictureInputs() const
{
    if (!scenario_)
        return "";
    const TScenario& scenario = *scenario_;
    TPictureInputs inputs;
    inputs.RulesName = scenario.Rules.Name;
    inputs.Currency = scenario.Rules.Currency;
    for (const int number : kPictureFields) {
        // Of the two linked wages the one that drives the other.
        const bool wage = number == field::GrossWage || number == field::OwnerIncome;
        if (wage && scenario.ActiveWage != 0 && number != scenario.ActiveWage)
            continue;
        inputs.Fields.emplace_back(number, scenario.Texts.at(static_cast<std::size_t>(number)));
    }
    for (int indicator = 1; indicator <= kIndicatorCount; ++indicator)
        if (scenario.UsesPeriods.at(static_cast<std::size_t>(indicator - 1)))
            inputs.OwnPeriods.push_back(FieldOfIndicator(indicator));
    inputs.SecondPillar = scenario.SecondPillar;
    inputs.Numbers = scenario.Windows.at(static_cast<std::size_t>(TResultWindow::Numbers));
    return PictureInputsText(inputs);
}

void IncomeWindow::DrawShown(tk::Canvas& canvas, int width, int height) const
{
    if (shown_) {
        DrawIncomeComparison(canvas, shown_->Sweep, shown_->View, width, height);
        return;
    }
    // Nothing drawn yet: the picture is blank.
    canvas.SetPenColor(tk::clWhite);
    canvas.SetBrushColor(tk::clWhite);
    canvas.Rectangle(0, 0, width, height);
}

} // namespace zev
