/*
 * Does the result windows' work without a display: computes the figures for their controls and
 * checks that they could be shown. CheckHandOff puts a recalculation's hand-off into the store and
 * takes the windows through Step; ComputeShown does the same later for other controls on the
 * stored data. Step and Compute skip what computed_ and checked_ show to be done already, so these
 * must be cleared whenever the data changes. THeadlessProgram joins the windows to an engine and
 * an input model, and turns options into controls.
 */
#include "flow/headless_windows.h"

#include "flow/figure_checks.h"
#include "results/compute_results.h"

#include <algorithm>

namespace zev {

int ClampToSlider(std::int64_t year, const TSliderState& slider)
{
    // Clamped in 64 bits before the narrowing, so 5'000'000'000 gives Maximum and not a wrapped
    // year. Minimum must not exceed Maximum, as std::clamp requires.
    return static_cast<int>(std::clamp<std::int64_t>(year, slider.Minimum, slider.Maximum));
}

bool SameSettings(const TWindowControls& a, const TWindowControls& b)
{
    // Decides whether a computation is reused: a further setting that changes the figures has to
    // be compared here too, or Compute would keep the old ones.
    return a.BaseYear == b.BaseYear && a.ConstantPrices == b.ConstantPrices &&
           a.SoleTraderShare == b.SoleTraderShare && a.CompanyOwnerShare == b.CompanyOwnerShare;
}

TWindowControls WithBaseYear(const TWindowControls& controls, int baseYear)
{
    TWindowControls settings = controls;
    settings.BaseYear = baseYear;
    return settings;
}

bool THeadlessWindows::TComputation::operator==(const TComputation& other) const
{
    return SameSettings(Own, other.Own) && SameSettings(Numbers, other.Numbers);
}

THeadlessWindows::THeadlessWindows(bool keepHandOff)
    : handOff_(keepHandOff ? std::make_unique<TResultHandOff>() : nullptr)
{
}

THeadlessWindows::~THeadlessWindows() = default;

void THeadlessWindows::SetControls(const std::array<TWindowControls, 3>& controls)
{
    controls_ = controls;
    controlsKept_ = true;
}

void THeadlessWindows::ResetBaseYearSlider(TResultWindow window, int minimum, int maximum,
                                           int position)
{
    sliders_.at(static_cast<std::size_t>(window)) = {minimum, maximum, position};
}

void THeadlessWindows::CheckHandOff(const TResultHandOff& handOff, int baseYear)
{
    // The receptions on the store, as CheckReceptions makes them on its copy: every window
    // with its controls and the base year of the recalculation.
    computed_.reset();
    // Equal settings say nothing about new data, so the checks made on the previous hand-off no
    // longer count.
    checked_ = {};
    StoreScalars(store_, handOff);
    StoreHandOff(store_, handOff);
    const auto controls = [&](TResultWindow window) {
        return controls_.at(static_cast<std::size_t>(window));
    };
    const TWindowControls numbers = WithBaseYear(controls(TResultWindow::Numbers), baseYear);
    for (TResultWindow window : kResultWindows) {
        // The check of the numbers window reads only the store's totals, not view_.
        if (window != TResultWindow::Numbers)
            StoreViewYears(view_, handOff);
        // Windows with equal settings share one computation, but each still gets its own check.
        Step(window, {WithBaseYear(controls(window), baseYear), numbers});
    }
}

void THeadlessWindows::HandOff(TResultWindow window, const TResultHandOff& handOff)
{
    // The hand-off is the same for whichever window receives it, so one copy is enough, and it is
    // made only if the constructor was asked to keep it.
    static_cast<void>(window);
    if (handOff_)
        *handOff_ = handOff;
}

void THeadlessWindows::ComputeShown(const std::array<TWindowControls, 3>& controls)
{
    const auto settings = [&](TResultWindow window) {
        const auto w = static_cast<std::size_t>(window);
        // The year asked for may lie outside the slider, which would hold it at its end.
        return WithBaseYear(controls.at(w), ClampToSlider(controls.at(w).BaseYear, sliders_.at(w)));
    };
    const TWindowControls numbers = settings(TResultWindow::Numbers);
    for (TResultWindow window : kResultWindows)
        Step(window, {settings(window), numbers});
    // The loop may end on another window's settings; this leaves the store with the numbers
    // window's figures. Nothing is computed if they are there already.
    Compute({numbers, numbers});
}

const TResultHandOff& THeadlessWindows::LastHandOff() const
{
    // Gives the returned reference something to refer to when no hand-off is kept.
    static const TResultHandOff kNone;
    return handOff_ ? *handOff_ : kNone;
}

std::array<TWindowControls, 3> THeadlessWindows::Controls() const
{
    std::array<TWindowControls, 3> controls = controls_;
    for (TResultWindow window : kResultWindows) {
        TWindowControls& c = controls.at(static_cast<std::size_t>(window));
        const TSliderState& slider = Slider(window);
        // Before SetControls there is no chosen base year, so the slider's own position is taken;
        // afterwards the chosen year is fitted to the slider's present range.
        c.BaseYear = controlsKept_ ? ClampToSlider(c.BaseYear, slider) : slider.Position;
    }
    return controls;
}

void THeadlessWindows::Compute(const TComputation& computation)
{
    if (computed_ && *computed_ == computation)
        return;
    computed_.reset(); // a failing computation leaves the store partly written
    ComputeResults(store_, computation.Own, computation.Numbers, cache_);
    computed_ = computation;
}

void THeadlessWindows::Step(TResultWindow window, const TComputation& computation)
{
    Compute(computation);
    // Remembered by window, as the same computation is checked for different figures in each.
    std::optional<TComputation>& checked = checked_.at(static_cast<std::size_t>(window));
    if (checked && *checked == computation)
        return;
    CheckShownFigures(store_, view_, window);
    // Reached only after a check that did not fail, so a refused one is made again next time.
    checked = computation;
}

// ---------------------------------------------------------------- the program

THeadlessProgram::THeadlessProgram(const TRuleSet* rules, bool keepHandOff) : windows_(keepHandOff)
{
    // The rules and their default texts go in before StartUp, which therefore finds them in place.
    if (rules != nullptr) {
        engine_.Rules = *rules;
        for (const auto& [number, text] : rules->FieldDefaults)
            model_.Type(number, text);
    }
    model_.StartUp();
}

std::array<TWindowControls, 3> THeadlessProgram::Controls(const TControlOptions& options,
                                                          bool inputChanged) const
{
    std::array<TWindowControls, 3> controls = windows_.Controls();
    for (TResultWindow window : kResultWindows) {
        TWindowControls& c = controls.at(static_cast<std::size_t>(window));
        // The option only turns constant prices off; without it the window's own choice stays.
        if (options.CurrentPrices)
            c.ConstantPrices = false;
        // The order matters, as the later step wins: with a kept year of 2030, a slider at 2026
        // and an option of 2040, changed input gives 2026 and the option then 2040.
        if (inputChanged)
            c.BaseYear = windows_.Slider(window).Position;
        if (options.BaseYear)
            c.BaseYear = ClampToSlider(*options.BaseYear, windows_.Slider(window));
        if (options.Shares) {
            c.SoleTraderShare = options.Shares->first;
            c.CompanyOwnerShare = options.Shares->second;
        }
    }
    return controls;
}

} // namespace zev
