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

// A whole number typed in an edit, or nothing.
std::optional<std::int64_t> WholeNumber(const std::string& text)
{
    try {
        return TextToInteger(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The amount a wage field holds as a whole koruna, or nothing when it holds no amount.
std::optional<std::int64_t> EnteredAmount(const std::string& text)
{
    try {
        const double amount = TextToReal(text);
        if (!(amount > -9.0e18 && amount < 9.0e18))
            return std::nullopt;
        return RoundToInt64(amount);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

TSweepRange IncomeWindowRange(std::int64_t from, std::int64_t to, int points)
{
    TSweepRange range{from, to, 1};
    const std::int64_t span = to - from;
    const std::int64_t intervals = std::max(points - 1, 1);
    if (span > 0)
        range.Step = std::max<std::int64_t>(1, (span + intervals - 1) / intervals);
    return range;
}

TSweepRange DefaultIncomeBounds(std::int64_t entered)
{
    return TSweepRange{RoundToInt64(static_cast<double>(entered) / 4.0), entered * 4, 1};
}

std::string BreakEvenText(const TIncomeSweep& sweep, TTotalsBox box)
{
    const auto b = static_cast<std::size_t>(box);
    const auto title = [](TLegalForm form) {
        return std::string(kFormTitles[static_cast<std::size_t>(form)]);
    };
    std::string text;
    const auto firstGood = std::find_if(sweep.Points.begin(), sweep.Points.end(),
                                        [](const TSweepPoint& p) { return !p.Failed; });
    if (firstGood == sweep.Points.end()) {
        text = "Pri žiadnom príjme z rozsahu sa výsledky nepodarilo vypočítať.";
    } else if (sweep.BreakEvens[b].empty()) {
        text = "Najlepšia forma sa v tomto rozsahu nemení: " + title(firstGood->Best[b]) + ".";
    } else {
        text = "Najlepšia forma sa mení pri mesačnom príjme:";
        bool first = true;
        for (const TBreakEven& change : sweep.BreakEvens[b]) {
            text += (first ? " od " : "; od ") + MoneyText(static_cast<double>(change.Income)) +
                    " " + title(change.From) + " → " + title(change.To);
            first = false;
        }
        text += ".";
    }
    const auto failed = std::count_if(sweep.Points.begin(), sweep.Points.end(),
                                      [](const TSweepPoint& p) { return p.Failed; });
    if (failed > 0 && firstGood != sweep.Points.end())
        text += " Pri " + std::to_string(failed) + " z " + std::to_string(sweep.Points.size()) +
                " príjmov sa výsledky nepodarilo vypočítať.";
    return text;
}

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
            if (sweep_)
                DrawIncomeComparison(canvas, *sweep_, Box(), entered_, Picture->Picture().width(),
                                     Picture->Picture().height());
            else
                DrawIncomeComparison(canvas, TIncomeSweep{}, Box(), std::nullopt,
                                     Picture->Picture().width(), Picture->Picture().height());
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
    const std::optional<std::int64_t> entered =
        EnteredAmount(scenario.Texts.at(static_cast<std::size_t>(SweptWageField(scenario))));
    const bool noRange = FromEdit->Text().empty() || ToEdit->Text().empty();
    if (entered && (noRange || entered != entered_)) {
        const TSweepRange bounds = DefaultIncomeBounds(*entered);
        FromEdit->SetText(IntegerToText(bounds.From));
        ToEdit->SetText(IntegerToText(bounds.To));
    }
    entered_ = entered;
    scenario_ = std::move(scenario);
    ApplyRange();
}

void IncomeWindow::ApplyRange()
{
    if (!scenario_)
        return;
    const std::optional<std::int64_t> from = WholeNumber(FromEdit->Text());
    const std::optional<std::int64_t> to = WholeNumber(ToEdit->Text());
    if (!from || !to) {
        BreakEvenLabel->SetCaption("Rozsah príjmov zadajte ako dve celé čísla (v korunách).");
        return;
    }
    if (*from > *to) {
        BreakEvenLabel->SetCaption("Príjem „od“ nesmie byť vyšší ako príjem „do“.");
        return;
    }
    sweptFrom_ = FromEdit->Text();
    sweptTo_ = ToEdit->Text();
    try {
        sweep_ = SweepIncome(*scenario_, IncomeWindowRange(*from, *to), kIncomeWindowWorkers);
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
    DrawIncomeComparison(Picture->GetCanvas(), *sweep_, Box(), entered_, Picture->Picture().width(),
                         Picture->Picture().height());
    BreakEvenLabel->SetCaption(BreakEvenText(*sweep_, Box()));
}

} // namespace zev
