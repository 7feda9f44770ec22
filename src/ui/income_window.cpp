#include "ui/income_window.h"
#include "toolkit/window_parts.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "results/result_model.h"
#include "ui/picture_export.h"
#include "views/income_graph.h"
#include "views/shown_figures.h"

#include <algorithm>
#include <exception>
#include <string>

namespace zev {

namespace {

constexpr int kClientWidth = 697;
constexpr int kClientHeight = 320;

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

    FromLabel = tk::MakeLabel(this, "FromLabel", 8, 259, 112, 13, "mesačný príjem od");
    FromEdit = MakeEdit(this, "FromEdit", 122, 256, 80, 21);
    ToLabel = tk::MakeLabel(this, "ToLabel", 208, 259, 20, 13, "do");
    ToEdit = MakeEdit(this, "ToEdit", 230, 256, 80, 21);
    UnitLabel = tk::MakeLabel(this, "UnitLabel", 316, 259, 30, 13, "Sk");
    FromEdit->SetAccessibleName("mesačný príjem od");
    ToEdit->SetAccessibleName("mesačný príjem do");

    SpentButton = MakeRadio(this, "SpentButton", 400, 253, 200, "všetko spotrebuje");
    SavingButton = MakeRadio(this, "SavingButton", 400, 271, 200, "časť odkladá");
    SpentButton->SetChecked(true);

    BreakEvenLabel = tk::MakeLabel(this, "BreakEvenLabel", 8, 292, 681, 26, "");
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
        from = ReadRangeIncome(FromEdit->Text(), "od");
        to = ReadRangeIncome(ToEdit->Text(), "do");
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
        sweep_ = SweepIncome(*scenario_, IncomeWindowRange(from, to), kIncomeWindowWorkers);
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
    shown_ = TShown{*sweep_, Box(), entered_};
    DrawShown(Picture->GetCanvas(), Picture->Picture().width(), Picture->Picture().height());
    BreakEvenLabel->SetCaption(BreakEvenText(*sweep_, Box()));
}

void IncomeWindow::DrawShown(tk::Canvas& canvas, int width, int height) const
{
    if (shown_) {
        DrawIncomeComparison(canvas, shown_->Sweep, shown_->Box, shown_->Entered, width, height);
        return;
    }
    // Nothing drawn yet: the picture is blank.
    canvas.SetPenColor(tk::clWhite);
    canvas.SetBrushColor(tk::clWhite);
    canvas.Rectangle(0, 0, width, height);
}

} // namespace zev
