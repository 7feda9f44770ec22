#pragma once

// The program without a display: the three result windows as a recalculation reaches them
// (their base-year sliders, their receptions of the hand-off, their computations with their
// controls and the checks of every figure they would show), and the program after start-up
// that drives them as the user drives the program's windows. zev-calc, the comparison
// across incomes and the tests run the program this way.

#include "engine/engine_state.h"
#include "engine/hand_off.h"
#include "engine/rule_set.h"
#include "flow/input_model.h"
#include "flow/recalculation.h"
#include "flow/scenario.h"
#include "results/result_store.h"
#include "results/result_window.h"
#include "results/window_controls.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

namespace zev {

// A year kept within a base-year slider's range, as the slider keeps a position.
int ClampToSlider(std::int64_t year, const TSliderState& slider);

// Whether two windows' settings are the same: a computation with either gives the same.
bool SameSettings(const TWindowControls& a, const TWindowControls& b);

// A window's controls with its base-year slider at the year given: what its computation
// takes at a recalculation (the recalculation's year) or afterwards (the year kept within
// the slider's range).
TWindowControls WithBaseYear(const TWindowControls& controls, int baseYear);

// The three result windows of a run without a display: their controls, their base-year
// sliders, the result store and the renderers' years. A recalculation reaches them as it
// reaches the windows of the program: the sliders get their new ranges, and every window's
// reception of the hand-off is computed and its figures checked with its controls and the
// recalculation's base year, in the order numbers, graphs, tables; a failure is the
// recalculation's. ComputeShown then computes and checks what they show with the controls
// as the user sets them.
//
// All of it runs on one store, and leaves out only what cannot change the outcome: a
// computation with the settings the store was last computed with (it would write the same
// values again), a check of a window's figures already passed with the same settings, and
// the windows' own receptions after their checks, which repeat the checked computations.
class THeadlessWindows final : public TResultWindows {
public:
    // With keepHandOff, the windows keep a copy of the last hand-off they received
    // (LastHandOff); a run that prints only totals does without the copy.
    explicit THeadlessWindows(bool keepHandOff = false);
    ~THeadlessWindows() override;
    THeadlessWindows(const THeadlessWindows&) = delete;
    THeadlessWindows& operator=(const THeadlessWindows&) = delete;

    // The controls as a scenario left them. Without it the windows have their controls of
    // the start, and each base-year slider stays where the recalculation puts it.
    void SetControls(const std::array<TWindowControls, 3>& controls);

    void ResetBaseYearSlider(TResultWindow window, int minimum, int maximum, int position) override;
    void CheckHandOff(const TResultHandOff& handOff, int baseYear) override;
    void HandOff(TResultWindow window, const TResultHandOff& handOff) override;

    // What the windows compute and show once their controls are set after a recalculation:
    // each window's computation with its own controls (the totals with the numbers
    // window's) and its figures, checked, in the order numbers, graphs, tables; then the
    // numbers window's computation, which the store keeps. A base year is kept within the
    // window's slider. Fails where one of the windows would.
    void ComputeShown(const std::array<TWindowControls, 3>& controls);

    // The windows' controls as they stand after a recalculation: a base-year slider where
    // the recalculation put it or, with controls from a scenario, at the scenario's year
    // kept within the slider's new range.
    std::array<TWindowControls, 3> Controls() const;

    const TSliderState& Slider(TResultWindow window) const
    {
        return sliders_.at(static_cast<std::size_t>(window));
    }
    const ResultStore& Store() const { return store_; }
    const TViewYears& ViewYears() const { return view_; }
    // The last hand-off received, as the windows received it; only with keepHandOff, else
    // an empty one.
    const TResultHandOff& LastHandOff() const;

private:
    // The settings of one computation: the computing window's, and the numbers window's for
    // the totals.
    struct TComputation {
        TWindowControls Own;
        TWindowControls Numbers;
        bool operator==(const TComputation& other) const;
    };

    void Compute(const TComputation& computation);
    // A window's computation, then the check of its figures.
    void Step(TResultWindow window, const TComputation& computation);

    std::array<TSliderState, 3> sliders_{kInitialBaseYearSlider, kInitialBaseYearSlider,
                                         kInitialBaseYearSlider};
    std::array<TWindowControls, 3> controls_{};
    bool controlsKept_ = false; // the controls come from a scenario
    ResultStore store_;
    TResultsCache cache_;
    TViewYears view_;
    std::unique_ptr<TResultHandOff> handOff_; // with keepHandOff only
    // What the store was last computed with, and each window's last check that passed.
    std::optional<TComputation> computed_;
    std::array<std::optional<TComputation>, 3> checked_;
};

// The result windows' controls as zev-calc's options set them, on every window alike.
struct TControlOptions {
    bool CurrentPrices = false;
    std::optional<std::int64_t> BaseYear;
    std::optional<std::pair<int, int>> Shares; // sole trader, company owner
};

// The program after start-up, driven the way the user would drive its windows: the input
// flow of the main window and the period editor, and the three result windows. Some
// 150 kB: keep it on the heap.
class THeadlessProgram {
public:
    // Started under the default rules, or under the rules given: the program as it would
    // start with that set, its fields at the set's default texts. keepHandOff as for the
    // windows.
    explicit THeadlessProgram(const TRuleSet* rules = nullptr, bool keepHandOff = false);

    TInputModel& Model() { return model_; }
    const TInputModel& Model() const { return model_; }
    THeadlessWindows& Windows() { return windows_; }
    const THeadlessWindows& Windows() const { return windows_; }
    // "Prepočítať": the recalculation with the windows.
    void Recalc() { model_.Recalculate(windows_); }

    // The result windows' controls set as the user would set them: the options act on
    // every window, the base-year sliders keep the years within their ranges. A scenario's
    // base years hold only while the other options left its input as it was: the program,
    // too, keeps a file's base years through a recalculation of the file's own input, and
    // puts every slider back to the current year once a typed change is recalculated.
    std::array<TWindowControls, 3> Controls(const TControlOptions& options,
                                            bool inputChanged) const;

private:
    TEngineState engine_;
    TInputModel model_{engine_};
    THeadlessWindows windows_;
};

} // namespace zev
