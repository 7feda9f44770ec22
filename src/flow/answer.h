#pragma once

// The program's answer, built in one place from the runs it rests on: the sentence at the
// entered values with the next change of the best form and the clause that says how sure
// it is, and the lines under it (the other box's best form, the first month). The main
// window, the comparison window and zev-calc show what these functions give; the words are
// those of views/answer.h and views/assumption_text.h.

#include "flow/scenario.h"
#include "flow/sensitivity.h"
#include "flow/sweep_cache.h"
#include "results/result_store.h"
#include "results/sweep_results.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zev {

// What the sentence rests on, as a window keeps it. Every part may be missing.
struct TAnswerBasis {
    // The run at the entered values; none: no answer (kNoAnswerText).
    const TSweepPoint* Entered = nullptr;
    // The sweep in which the next change of the best form above the entered value is
    // looked for: of the wage that drives, or of another field (whose entered value is
    // EnteredValue). None: the sentence names no change.
    const TIncomeSweep* Sweep = nullptr;
    std::int64_t EnteredValue = 0;
    // What decides the verdict, for the clause; none: no clause.
    const TSensitivity* Sensitivity = nullptr;
};

// The answer's sentence for a box: AnswerText (a sweep of the wage or none) or
// AssumptionAnswerText (a sweep of another field), with the sensitivity's SureClause in place
// of its final full stop. Amounts in the currency given.
std::string AnswerSentence(const TAnswerBasis& basis, TTotalsBox box, const std::string& currency);

// The runs of the answer of a scenario as the main window and zev-calc state it: the run at
// the entered income, the sweep round it (AnswerRange) and what decides the verdict (the
// assumptions' default ranges). Without an entered income, or when its run fails, there
// is no sweep and no sensitivity.
struct TAnswerRuns {
    std::optional<TSweepPoint> Entered;
    std::optional<TIncomeSweep> Sweep;
    std::optional<TSensitivity> Sensitivity;
    std::string Currency;
};

// The sentence of a box from those runs (AnswerSentence).
std::string AnswerSentence(const TAnswerRuns& runs, TTotalsBox box);

// The answer's runs from kept runs: a move of the result windows' controls computes only
// the windows' part of the runs again, another input runs them anew. Every result is the
// one a fresh computation gives, bit for bit.
class TAnswerCache {
public:
    // The runs for the scenario. `known`, if given, is the run at the entered income
    // already made (zev-calc's own run); otherwise it is run, or taken from the kept runs.
    TAnswerRuns Runs(const TScenario& scenario, int workers, const TSweepPoint* known = nullptr);
    // How many runs up to the hand-off the last Runs needed.
    std::size_t LastRuns() const { return lastRuns_; }

private:
    TSweepCache sweeps_;
    TSensitivityCache sensitivity_;
    std::size_t lastRuns_ = 0;
};

// The lines under the answer: the other box's best form where it differs (OtherBoxText),
// then what each form leaves per month in the first year (FirstMonthText), from the results
// a recalculation handed to the windows. Empty without a working year.
std::string FirstMonthLines(const ResultStore& store, TTotalsBox box, int decimals);

} // namespace zev
