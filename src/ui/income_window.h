#pragma once

// The window "Porovnanie podľa príjmu": at which monthly income which legal form leaves the
// most over the whole life. It sweeps the entered scenario over a range of incomes (the
// edits "od" and "do"), draws the whole-life totals of the three forms for the chosen box
// of the numbers window and lists the incomes at which the best form changes.

#include "base/canvas.h"
#include "flow/income_sweep.h"
#include "flow/input_model.h"
#include "flow/scenario.h"
#include "flow/sweep_cache.h"
#include "flow/typed_income.h"
#include "toolkit/controls.h"
#include "toolkit/image.h"
#include "toolkit/window.h"
#include "views/income_graph.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zev {

inline constexpr const char* kIncomeWindowCaption = "Porovnanie podľa príjmu";
// The number of incomes a sweep of the window runs, and on how many threads.
inline constexpr int kIncomeWindowPoints = 200;
inline constexpr int kIncomeWindowWorkers = 2;

// The range a sweep of the window runs for the edits' incomes: RangeOfAbout with the
// window's number of points.
inline TSweepRange IncomeWindowRange(std::int64_t from, std::int64_t to)
{
    return RangeOfAbout(from, to, kIncomeWindowPoints);
}

class IncomeWindow : public tk::Form {
    Q_OBJECT
public:
    // A hidden tool window; Show() brings it up. Its own OnClose and OnActivate stay free
    // for the program (Form's seams).
    IncomeWindow();

    // Takes the entered scenario and the result windows' controls, reads the entered income
    // (ScenarioIncome: the swept wage field's amount, or the first year's wage under the
    // income multiple's own periods), sets the default range when that income has changed
    // (or no range is typed yet), sweeps and draws. A range typed wrong shows why in the
    // label.
    void Update(const TInputModel& model, const std::array<TWindowControls, 3>& controls);

    // Sweeps the last scenario over the range the edits hold and draws; a range that is not
    // two incomes (ReadRangeIncome) with "od" not above "do" shows why in the label and
    // keeps the picture. Enter in an edit, or leaving it changed, runs it.
    void ApplyRange();

    // Redraws the last sweep for the chosen box and view, with the answer on top.
    void Redraw();

    // Draws exactly what the picture shows (the sweep, box and entered income of its last
    // drawing) on a canvas of the given size: what "Uložiť obrázok…" saves.
    void DrawShown(tk::Canvas& canvas, int width, int height) const;

    // Runs after every drawing, when the answer may have changed (the box, a new sweep).
    std::function<void()> AnswerShown;

    // Asks for the picture's file; "" when the user cancels. A seam: tests answer it.
    std::function<std::string()> ChoosePictureFile;

    // The last sweep, the box shown and the entered income.
    const std::optional<TIncomeSweep>& Sweep() const { return sweep_; }
    TTotalsBox Box() const;
    std::optional<std::int64_t> EnteredIncome() const { return entered_; }
    // Whether the picture shows the differences to the employee.
    bool Difference() const;
    // Whether the differences are in per cent of the employee's total.
    bool Percent() const;
    // The one-line answer the picture shows on top ("" before the first sweep).
    const std::string& Answer() const { return answer_; }

    tk::Image* Picture;
    tk::Label* FromLabel;
    tk::Edit* FromEdit;
    tk::Label* ToLabel;
    tk::Edit* ToEdit;
    tk::Label* UnitLabel;
    tk::RadioButton* SpentButton;
    tk::RadioButton* SavingButton;
    // "rozdiel oproti zamestnancovi": the differences to the employee instead of the totals.
    tk::CheckBox* DifferenceBox;
    // "v % zamestnanca": the differences in per cent of the employee's total (enabled with
    // the differences).
    tk::CheckBox* PercentBox;
    tk::Label* BreakEvenLabel;

private:
    // What the picture shows: the window's state at its last drawing. The window's sweep,
    // box and entered income may move on without a drawing (a range typed wrong keeps the
    // picture), so the export draws this and not the current state.
    struct TShown {
        TIncomeSweep Sweep;
        TIncomeView View;
    };

    // The runs of the last sweep's incomes, kept for the next sweep of the same input.
    TSweepCache sweeps_;
    std::optional<TScenario> scenario_;
    std::optional<TIncomeSweep> sweep_;
    std::optional<std::int64_t> entered_;
    // The single run at the entered income, for the answer; none without an income.
    std::optional<TSweepPoint> enteredPoint_;
    std::string answer_;
    std::optional<TShown> shown_;
    std::string sweptFrom_; // the edits' texts of the last sweep
    std::string sweptTo_;
};

} // namespace zev
