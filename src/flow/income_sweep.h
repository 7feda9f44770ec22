#pragma once

// The comparison across incomes: for an entered scenario, the whole-life totals of the
// three legal forms at every monthly income of a range, the best form at each, and the
// incomes at which the best form changes. Every income is one whole run of the program
// with that income typed into the wage field that drives the linking: start-up, the
// scenario put in, the recalculation with the three result windows' receptions and checks,
// then the numbers window's computation with its controls, exactly as zev-calc runs it.

#include "engine/hand_off.h"
#include "flow/input_model.h"
#include "flow/recalculation.h"
#include "flow/scenario.h"
#include "results/result_store.h"
#include "results/result_window.h"
#include "results/sweep_results.h"
#include "results/window_controls.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zev {

// ---------------------------------------------------------------- income sweep

// The most incomes a sweep runs over.
inline constexpr std::int64_t kMaxSweepPoints = 10000;

// A range that a sweep refuses; the message says why, in the words of the command line.
class TSweepRangeError : public std::invalid_argument {
public:
    explicit TSweepRangeError(const std::string& message) : std::invalid_argument(message) {}
};

// Reads "FROM:TO:STEP" (whole numbers, an optional sign). Refuses, with TSweepRangeError,
// a text of another shape and every range that CheckSweepRange refuses.
TSweepRange ParseSweepRange(const std::string& text);

// Refuses, with TSweepRangeError, a step below 1, FROM above TO and more than
// kMaxSweepPoints points.
void CheckSweepRange(const TSweepRange& range);

// The number of points of a range that CheckSweepRange accepts.
std::int64_t SweepPointCount(const TSweepRange& range);

// The wage field whose amount a sweep varies: the one that drives the linking (field 6
// the gross wage, or field 7 the income). With neither (field 6 silver, after own periods
// of the income multiple) it is field 6: field 7 is not linked then, and the income is
// given as the gross wage.
int SweptWageField(const TScenario& scenario);

// Whether the incomes of a sweep are first-year wages under the income multiple's own
// periods: the income multiple (indicator 4) uses its own periods and field 6 is swept.
// Typing field 6 would end those periods, and with them in use field 6 changes nothing, so
// a sweep then keeps them and takes an income as the gross monthly wage of the first
// working year (the current year): every multiple of the periods is scaled by the same
// factor, so that the first year's multiple becomes the income over the average wage
// (field 13) and the later years keep their proportion to it. With field 7 swept the
// periods end at each recalculation, as in the program, since the linking writes field 6.
bool SweepsFirstYearWage(const TScenario& scenario);

// The message of a sweep point whose first-year wage cannot be set: the income multiple's
// own periods give the first working year a multiple of 0 (or none).
std::string ZeroFirstYearMultipleMessage(std::int64_t year);

// The income of the scenario itself, as a sweep counts incomes: the amount of the swept
// wage field rounded to whole koruna or, with SweepsFirstYearWage, the first working
// year's gross wage (its multiple times the average wage). Nothing when that is no amount
// a sweep can take (not a number, or beyond 9E18 either way).
std::optional<std::int64_t> ScenarioIncome(const TScenario& scenario);

// One whole run of the scenario at one income, as zev-calc runs it: a fresh program after
// start-up, the scenario applied, then the income put in as the user would. Usually it is
// typed as a whole number into the swept field, which is then entered, as
// `zev-calc --scenario FILE --field N=INCOME` does. With SweepsFirstYearWage the period
// editor of the income multiple is opened (which writes the single periods first when they
// are due) and its rows are kept with every value scaled (see there), as
// `zev-calc --scenario FILE --periods 4=...` confirms them with the scaled values (a
// table that reaches the last pension year gets no added row). Then one
// recalculation, the windows' controls from the scenario (base years kept within the new
// slider range), every window's figures checked, then the numbers window's totals. A
// failure of the program is a failed point with its message.
TSweepPoint RunIncomePoint(const TScenario& scenario, std::int64_t income);

// The sweep of a scenario over a range of incomes; the scenario is not changed. Between
// neighbouring points that both succeeded and whose best form of a box differs, the first
// income of the new best form is found by bisection; when the form found there is not yet
// the right point's, the search goes on from there, so each step gets a chain of changes
// that leads from the left point's form to the right point's. A change that comes back
// within one step (A to B and back to A) is not seen, nor is a change next to a failing
// income inside the step: a bisection that meets a failed run gives up that step's change.
// Runs on `workers` threads (at least one); the results do not depend on their number.
// Refuses a bad range with TSweepRangeError before any run.
TIncomeSweep SweepIncome(const TScenario& scenario, const TSweepRange& range, int workers = 1);

// The same for what the model holds and the result windows' controls; the model is not
// changed.
TIncomeSweep SweepIncome(const TInputModel& model, const std::array<TWindowControls, 3>& windows,
                         const TSweepRange& range, int workers = 1);

// ---------------------------------------------------------------- a sweep that keeps its runs

// The sweep of a window whose controls move more often than its input. A point's run of the
// program up to the hand-off (start-up, the scenario, the income, the engine) does not
// depend on the result windows' controls; only what the windows compute and check from the
// hand-off does. So the cache keeps, per income, the run's hand-off with the base-year
// sliders the recalculation set (or the failure that stopped the run before any window),
// and what the windows' checks have already passed there; a sweep with other controls
// only computes, from each kept hand-off, the computations and checks that the new
// controls make new, and the numbers window's totals.
//
// Never stale: the runs are kept for one input, the whole scenario but its controls
// (fields, periods, pension scheme, the wage field that drives); a sweep of any other
// input forgets them all and runs every income again. An income not kept (a new range, a
// new bisection step) is run then. Every result is the one SweepIncome gives, bit for
// bit, failures and their messages included.
class TSweepCache {
public:
    TSweepCache();
    ~TSweepCache();
    TSweepCache(const TSweepCache&) = delete;
    TSweepCache& operator=(const TSweepCache&) = delete;

    // SweepIncome(scenario, range, workers), from the kept runs where it can. Keeps the
    // runs of this sweep's incomes (those of the range and of its bisections) and of the
    // sweep before it, so that controls moved back and forth run no income again, and
    // forgets the others. Refuses a bad range with TSweepRangeError before any run.
    TIncomeSweep Sweep(const TScenario& scenario, const TSweepRange& range, int workers = 1);

    // RunIncomePoint(scenario, income), from the kept run of the income where there is one:
    // a move of the result windows' controls then costs no run of the program, only what
    // the windows compute from the hand-off. The run is kept for the next Point and Sweep of
    // the same input, also where no sweep's income is the same; another input forgets the
    // kept runs first, as Sweep does.
    TSweepPoint Point(const TScenario& scenario, std::int64_t income);

    // Forgets every run.
    void Clear();

    // How many incomes the last Sweep or Point had to run up to the hand-off (those it did
    // not keep).
    std::size_t LastRuns() const { return lastRuns_; }

private:
    struct TKept;
    std::unique_ptr<TKept> kept_;
    std::size_t lastRuns_ = 0;
};

// ---------------------------------------------------------------- the comparison window's range

// An income typed into the range edit called `name` ("od" or "do"): whole units of the
// chosen set's `currency`, plain ("40000") or as the program writes amounts ("40 000",
// "40 000 Sk", "2 000 €", also with no-break spaces), an optional sign, blanks around.
// Fails with a Failure that says in Slovak what is wrong, naming the set's currency: no
// whole number, the other currency's sign ("1000 Sk" under a set in euro), or beyond
// kMaxRangeIncome either way.
std::int64_t ReadRangeIncome(const std::string& text, const std::string& name,
                             const std::string& currency = kDefaultCurrency);

// "v korunách", "v eurách", "v mene X": amounts in a currency, in running text.
std::string CurrencyUnitsText(const std::string& currency);

} // namespace zev
