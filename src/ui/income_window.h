#pragma once

// The window "Porovnanie podľa príjmu": at which monthly income which legal form leaves the
// most over the whole life. It sweeps the entered scenario over a range of incomes (the
// edits "od" and "do"), draws the whole-life totals of the three forms for the chosen box
// of the numbers window and lists the incomes at which the best form changes.

#include "flow/income_sweep.h"
#include "flow/input_model.h"
#include "flow/scenario.h"
#include "toolkit/controls.h"
#include "toolkit/image.h"
#include "toolkit/window.h"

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

// The range a sweep of about `points` incomes from `from` to `to` runs: the step is the
// smallest whole koruna that needs no more than `points` incomes.
TSweepRange IncomeWindowRange(std::int64_t from, std::int64_t to, int points = kIncomeWindowPoints);

// The default range round an entered income: a quarter of it to four times it, whole koruna.
TSweepRange DefaultIncomeBounds(std::int64_t entered);

// The label's text for a sweep and a box: the changes of the best form, or that there is
// none, and how many incomes failed.
std::string BreakEvenText(const TIncomeSweep& sweep, TTotalsBox box);

class IncomeWindow : public tk::Form {
    Q_OBJECT
public:
    // A hidden tool window; Show() brings it up. Its own OnClose and OnActivate stay free
    // for the program (Form's seams).
    IncomeWindow();

    // Takes the entered scenario and the result windows' controls, reads the entered income
    // from the swept wage field, sets the default range when that income has changed (or no
    // range is typed yet), sweeps and draws. A range typed wrong shows why in the label.
    void Update(const TInputModel& model, const std::array<TWindowControls, 3>& controls);

    // Sweeps the last scenario over the range the edits hold and draws; a range that is not
    // two whole numbers with "od" not above "do" shows why in the label and keeps the
    // picture. Enter in an edit, or leaving it changed, runs it.
    void ApplyRange();

    // Redraws the last sweep for the chosen box.
    void Redraw();

    // Asks for the picture's file; "" when the user cancels. A seam: tests answer it.
    std::function<std::string()> ChoosePictureFile;

    // The last sweep, the box shown and the entered income.
    const std::optional<TIncomeSweep>& Sweep() const { return sweep_; }
    TTotalsBox Box() const;
    std::optional<std::int64_t> EnteredIncome() const { return entered_; }

    tk::Image* Picture;
    tk::Label* FromLabel;
    tk::Edit* FromEdit;
    tk::Label* ToLabel;
    tk::Edit* ToEdit;
    tk::Label* UnitLabel;
    tk::RadioButton* SpentButton;
    tk::RadioButton* SavingButton;
    tk::Label* BreakEvenLabel;

private:
    std::optional<TScenario> scenario_;
    std::optional<TIncomeSweep> sweep_;
    std::optional<std::int64_t> entered_;
    std::string sweptFrom_; // the edits' texts of the last sweep
    std::string sweptTo_;
};

} // namespace zev
