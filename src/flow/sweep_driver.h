#pragma once

// The one driver of every sweep: the points of a range, each one whole run of the program,
// and the changes of the best form between them found by bisection. Where a point comes
// from (a fresh run, or a kept one) is the driver's parameter.

#include "flow/scenario.h"
#include "results/sweep_results.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace zev {

// Runs task(0) .. task(count - 1) on up to `workers` threads, each task once. The first
// exception that is not a program failure (those are the points' results) is rethrown.
void RunTasks(std::size_t count, int workers, const std::function<void(std::size_t)>& task);

// Where the points of a sweep come from. The grid's points and the searches' points may be
// asked for from several threads at once; a search's own points come from one thread at a
// time, and no two searches ask for the same value.
class TPointSource {
public:
    TPointSource() = default;
    TPointSource(const TPointSource&) = delete;
    TPointSource& operator=(const TPointSource&) = delete;
    virtual ~TPointSource() = default;

    // Before any run, on the calling thread: the values of the range in order. Gives the
    // number of threads the sweep then runs on (`workers` unless the source knows better).
    virtual int BeginGrid(const std::vector<std::int64_t>& values, int workers) = 0;
    // The point of the range's value `index`, once per index.
    virtual TSweepPoint GridPoint(std::size_t index, std::int64_t value) = 0;
    // Before the searches, on the calling thread: how many there are.
    virtual void BeginSearches(std::size_t searches) = 0;
    // The point at `value` for the search `search`.
    virtual TSweepPoint SearchPoint(std::size_t search, std::int64_t value) = 0;
    // After every search, on the calling thread.
    virtual void EndSearches() = 0;
};

// The sweep of a scenario over a range: the header from the scenario, every point of the
// range from the source, then, between neighbouring points that both succeeded and whose
// best form of a box differs, the first value of the new best form by bisection; when the
// form found there is not yet the right point's, the search goes on from there, so each
// step gets a chain of changes that leads from the left point's form to the right point's.
// A change that comes back within one step (A to B and back to A) is not seen, nor is a
// change next to a failing value inside the step: a bisection that meets a failed run gives
// up that step's change. One search per step (both boxes), on up to `workers` threads; the
// results do not depend on their number. Refuses a bad range with TSweepRangeError before
// any run.
// The field swept is `number` (0 for the wage that drives), which gives the header
// (SweepHeader).
TIncomeSweep RunSweep(const TScenario& scenario, int number, const TSweepRange& range, int workers,
                      TPointSource& source);

// The same over the given values, ascending (a range's points, or the few of the
// sensitivity).
TIncomeSweep RunSweep(const TScenario& scenario, int number,
                      const std::vector<std::int64_t>& values, int workers, TPointSource& source);

} // namespace zev
