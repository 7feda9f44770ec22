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
#include "flow/sweep_range.h"
#include "results/result_store.h"
#include "results/result_window.h"
#include "results/sweep_results.h"
#include "results/window_controls.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zev {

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

// The scenario put into a started program, and the income put in as the user would (see
// RunIncomePoint).
void PutIncome(TInputModel& model, const TScenario& scenario, std::int64_t income);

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

// One whole run of the scenario with the controls of its windows, the input put in by
// `put` into the started program: a fresh program, put, one recalculation, every window's
// figures checked, then the numbers window's totals; a failure is a failed point with its
// message. The point's value is `value`.
TSweepPoint RunPointWith(const TScenario& scenario, std::int64_t value,
                         const std::function<void(TInputModel&)>& put);

// The sweep of a scenario over a range of incomes, every point a fresh RunIncomePoint (see
// RunSweep); the scenario is not changed. Runs on `workers` threads (at least one); the
// results do not depend on their number. Refuses a bad range with TSweepRangeError before
// any run.
TIncomeSweep SweepIncome(const TScenario& scenario, const TSweepRange& range, int workers = 1);

// The same for what the model holds and the result windows' controls; the model is not
// changed.
TIncomeSweep SweepIncome(const TInputModel& model, const std::array<TWindowControls, 3>& windows,
                         const TSweepRange& range, int workers = 1);

} // namespace zev
