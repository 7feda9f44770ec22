#pragma once

// The recalculation: the one entry to the engine, and the main window's and the result
// windows' sides of it. The engine computes; the recalculation drives it from the form and
// reports to the windows through the interfaces declared here.

#include "base/numeric.h" // WageFieldText
#include "engine/parameters.h"
#include "results/result_window.h"

#include <string>

namespace zev {

struct TEngineState;
struct TResultHandOff;

// The result windows as a recalculation reaches them.
class TResultWindows {
public:
    virtual ~TResultWindows() = default;
    // Gives a result window's base-year slider a new range and position, so that any
    // range is accepted whatever the old one was.
    virtual void ResetBaseYearSlider(TResultWindow window, int minimum, int maximum,
                                     int position) = 0;
    // Runs, without touching any window, what the three windows' receptions of the
    // hand-off would compute and show, each with its base-year slider at baseYear, and
    // fails as the first of them would. The recalculation calls it before it hands the
    // results to any window, so that a refused recalculation changes no window's results,
    // controls or texts. Windows that show nothing have nothing to check.
    virtual void CheckHandOff(const TResultHandOff& handOff, int baseYear)
    {
        static_cast<void>(handOff);
        static_cast<void>(baseYear);
    }
    // ReceiveResults of the window, then its results marker where it has one.
    virtual void HandOff(TResultWindow window, const TResultHandOff& handOff) = 0;
};

// The main window's side of a recalculation: the form it reads, the wage fields it writes
// and the result windows it reaches.
class TRecalcHost : public TInputForm, public TResultWindows {
public:
    // Whether wage field 6 or 7 is shown in black (the source of the linking).
    virtual bool WageFieldIsBlack(int number) const = 0;
    // Writes the text of wage field 6 or 7. Writing a different text into field 6 counts
    // as a change of that field: the host clears UsesPeriods of IncomeMultiple.
    virtual void WriteWageField(int number, const std::string& text) = 0;
};

// The one entry to the engine: read, check the capacity, link the wage fields, reset the
// numbers window's slider, refresh the single periods, simulate, compute the pensions,
// and hand the results to the numbers, graphs and tables windows in that order.
// A failure stops it where it happens; what was done before stays done.
void Recalculate(TEngineState& state, TRecalcHost& host);

} // namespace zev
