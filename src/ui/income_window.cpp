#include "ui/income_window.h"
#include "toolkit/application.h"
#include "toolkit/window_parts.h"

#include "base/currency.h"
#include "base/failure.h"
#include "base/numeric.h"
#include "ui/picture_export.h"
#include "views/answer.h"
#include "views/income_graph.h"
#include "views/shown_figures.h"

#include <algorithm>
#include <exception>
#include <string>

namespace zev {

namespace {

constexpr int kClientWidth = 697;
// The controls lie under the picture.
constexpr int kControlsTop = 8 + kIncomeGraphHeight;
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

    Picture = new tk::Image(this, "Picture");
    Picture->SetBounds(8, 8, kIncomeGraphWidth, kIncomeGraphHeight);
    Picture->SetPictureSize(kIncomeGraphWidth, kIncomeGraphHeight);
    Picture->setAccessibleName(tk::ToQString(kIncomeWindowCaption));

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
    // Set from code too, the box redraws at once, through the layer's handler entry.
    connect(DifferenceBox, &QCheckBox::toggled, this, [this](bool checked) {
        PercentBox->setEnabled(checked);
        tk::RunHandler([this] { Redraw(); });
    });
    connect(PercentBox, &QCheckBox::toggled, this,
            [this](bool) { tk::RunHandler([this] { Redraw(); }); });

    ChoosePictureFile = [this] { return AskPictureFileName(this, "porovnanie-podla-prijmu.png"); };
    AddSavePictureCommand(
        *Picture, [this] { return ChoosePictureFile ? ChoosePictureFile() : std::string(); },
        [this](tk::Canvas& canvas) {
            DrawShown(canvas, Picture->Picture().width(), Picture->Picture().height());
        });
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
    const std::optional<std::int64_t> entered = ScenarioIncome(scenario);
    const bool noRange = FromEdit->Text().empty() || ToEdit->Text().empty();
    if (entered && (noRange || entered != entered_)) {
        const TSweepRange bounds = DefaultIncomeRange(*entered);
        FromEdit->SetText(IntegerToText(bounds.From));
        ToEdit->SetText(IntegerToText(bounds.To));
    }
    entered_ = entered;
    // The answer's figures are those of one run at the entered income, kept with the
    // sweep's runs, so that a move of the controls runs nothing again.
    enteredPoint_.reset();
    if (entered)
        enteredPoint_ = sweeps_.Point(scenario, *entered);
    UnitLabel->SetCaption(scenario.Rules.Currency);
    scenario_ = std::move(scenario);
    ApplyRange();
}

void IncomeWindow::ApplyRange()
{
    if (!scenario_)
        return;
    std::int64_t from = 0;
    std::int64_t to = 0;
    try {
        from = ReadRangeIncome(FromEdit->Text(), "od", scenario_->Rules.Currency);
        to = ReadRangeIncome(ToEdit->Text(), "do", scenario_->Rules.Currency);
    } catch (const Failure& failure) {
        BreakEvenLabel->SetCaption(failure.what());
        return;
    }
    if (from > to) {
        BreakEvenLabel->SetCaption("Príjem „od“ nesmie byť vyšší ako príjem „do“.");
        return;
    }
    sweptFrom_ = FromEdit->Text();
    sweptTo_ = ToEdit->Text();
    try {
        // A move of a result window's control keeps the input: the sweep then computes
        // only the windows' part from the runs it kept, within a frame at capacity. Any
        // other input (a recalculation after a change) runs every income again, so the
        // picture drawn below is always that of the scenario and controls just taken, and
        // it is drawn before the handler returns: nothing stale is ever shown as current.
        sweep_ = sweeps_.Sweep(*scenario_, IncomeWindowRange(from, to), kIncomeWindowWorkers);
    } catch (const TSweepRangeError&) {
        BreakEvenLabel->SetCaption("Tento rozsah príjmov sa nedá porovnať.");
        return;
    }
    Redraw();
}

void IncomeWindow::Redraw()
{
    if (!sweep_)
        return;
    answer_ = enteredPoint_ ? AnswerText(*enteredPoint_, Box(), &*sweep_, sweep_->Currency)
                            : kNoAnswerText;
    shown_ = TShown{*sweep_, TIncomeView{Box(), entered_, Difference(), answer_, Percent()}};
    DrawShown(Picture->GetCanvas(), Picture->Picture().width(), Picture->Picture().height());
    Picture->setAccessibleDescription(tk::ToQString(answer_));
    BreakEvenLabel->SetCaption(BreakEvenText(*sweep_, Box()));
    if (AnswerShown)
        AnswerShown();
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
