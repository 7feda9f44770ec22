/*
 * Gathers the runs behind the program's answer and words them. TAnswerCache::Runs takes the run at
 * the entered income, then the sweep round it, then the sensitivity, and returns early without an
 * income or after a failed run. AnswerSentence accepts whatever parts are there, so such a partial
 * result can be passed straight on.
 */
#include "flow/answer.h"

#include "flow/income_sweep.h"
#include "views/answer.h"
#include "views/assumption_text.h"
#include "views/income_graph.h"

namespace zev {

std::string AnswerSentence(const TAnswerBasis& basis, TTotalsBox box, const std::string& currency)
{
    if (basis.Entered == nullptr)
        return kNoAnswerText;
    // EnteredValue is read only for a sweep of another field.
    std::string sentence =
        basis.Sweep == nullptr || IsWageSweep(*basis.Sweep)
            ? AnswerText(*basis.Entered, box, basis.Sweep, currency)
            : AssumptionAnswerText(*basis.Entered, basis.EnteredValue, box, *basis.Sweep);
    if (basis.Sensitivity == nullptr)
        return sentence;
    return WithSureClause(sentence, SureClause(*basis.Sensitivity, box));
}

std::string AnswerSentence(const TAnswerRuns& runs, TTotalsBox box)
{
    // The basis only points into runs, so it must not outlive this call.
    TAnswerBasis basis;
    if (runs.Entered)
        basis.Entered = &*runs.Entered;
    if (runs.Sweep)
        basis.Sweep = &*runs.Sweep;
    if (runs.Sensitivity)
        basis.Sensitivity = &*runs.Sensitivity;
    return AnswerSentence(basis, box, runs.Currency);
}

TAnswerRuns TAnswerCache::Runs(const TScenario& scenario, int workers, const TSweepPoint* known)
{
    lastRuns_ = 0;
    TAnswerRuns runs;
    runs.Currency = scenario.Rules.Currency;
    const std::optional<std::int64_t> entered = ScenarioIncome(scenario);
    if (!entered)
        return runs;
    // A run handed in is not counted in lastRuns_.
    if (known != nullptr) {
        runs.Entered = *known;
    } else {
        // The run at the entered income is kept with the sweep's: a move of the result
        // windows' controls computes only the windows' part from it.
        runs.Entered = sweeps_.Point(scenario, *entered);
        lastRuns_ += sweeps_.LastRuns();
    }
    if (runs.Entered->Failed)
        return runs;
    runs.Sweep = sweeps_.Sweep(scenario, AnswerRange(*entered), workers);
    // sweeps_ is asked twice, for the point and for the sweep, so its count is added after each
    // call.
    lastRuns_ += sweeps_.LastRuns();
    // How sure the verdict is: the nearest change within the assumptions' default ranges.
    runs.Sensitivity = sensitivity_.Compute(scenario, workers);
    lastRuns_ += sensitivity_.LastRuns();
    return runs;
}

std::string FirstMonthLines(const ResultStore& store, TTotalsBox box, int decimals)
{
    // Element 0 of the year arrays is read below as the first working year, so there must be one.
    if (store.WorkYears < 1)
        return {};
    std::string text = OtherBoxText(store.SpentTotals, store.SavingTotals, box);
    if (!text.empty())
        text += "\n";
    return text +
           FirstMonthText({store.EmployeeYears[0].WorkIncome, store.SoleTraderYears[0].WorkIncome,
                           store.CompanyOwnerYears[0].WorkIncome},
                          store.Currency, decimals);
}

} // namespace zev
