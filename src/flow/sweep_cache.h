#pragma once

// A sweep that keeps its runs, for a window whose controls move more often than its input.

#include "flow/scenario.h"
#include "results/sweep_results.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace zev {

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

    // SweepField(scenario, number, range, workers) in the same way; the runs are kept for one
    // field (0 the wage that drives) as for one input.
    TIncomeSweep Sweep(const TScenario& scenario, int number, const TSweepRange& range,
                       int workers = 1);

    // The same over the given values (ascending); a grid value equal to the Income of
    // `known` takes that point as it is, with no run (the sensitivity's entered point).
    TIncomeSweep SweepValues(const TScenario& scenario, int number,
                             const std::vector<std::int64_t>& values, int workers,
                             const TSweepPoint* known);

    // RunIncomePoint(scenario, income), from the kept run of the income where there is one:
    // a move of the result windows' controls then costs no run of the program, only what
    // the windows compute from the hand-off. The run is kept for the next Point and Sweep of
    // the same input, also where no sweep's income is the same; another input forgets the
    // kept runs first, as Sweep does.
    TSweepPoint Point(const TScenario& scenario, std::int64_t income);
    // RunFieldPoint(scenario, number, value) in the same way.
    TSweepPoint Point(const TScenario& scenario, int number, std::int64_t value);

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

} // namespace zev
