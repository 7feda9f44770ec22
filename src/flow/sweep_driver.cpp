/*
 * Runs a sweep in two rounds over one pool of tasks: first the grid's points, then a bisection in
 * each step whose ends succeeded with different best forms. RunSweep gets every point through the
 * source, and RunTasks spreads both rounds over threads. The source sees a fixed order of calls:
 * BeginGrid, the grid points, BeginSearches, the searches, EndSearches. Tasks write only to slots
 * of their own in vectors sized beforehand, so the results need no lock and keep the grid's order.
 */
#include "flow/sweep_driver.h"

#include "flow/field_sweep.h"
#include "flow/sweep_range.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <numeric>
#include <thread>

namespace zev {

void RunTasks(std::size_t count, int workers, const std::function<void(std::size_t)>& task)
{
    // Workers below 1 count as 1, and there are never more threads than tasks: 3 tasks with 8
    // workers get 3 threads.
    const std::size_t threads =
        std::min<std::size_t>(count, static_cast<std::size_t>(std::max(workers, 1)));
    // Without a pool the tasks run in order on the calling thread, and an exception leaves at
    // once.
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            task(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::vector<std::exception_ptr> errors(threads);
    auto work = [&](std::size_t worker) {
        try {
            for (std::size_t i = next++; i < count; i = next++)
                task(i);
        } catch (...) {
            // An exception that left a thread's function would end the program, so it is kept here
            // until after the joins.
            errors[worker] = std::current_exception();
            next = count; // the others stop at their next task
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread is worker 0.
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(work, t);
    work(0);
    for (std::thread& thread : pool)
        thread.join();
    // When several workers failed, the lowest worker number decides which exception is thrown, not
    // the time.
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

namespace {

// The point of a value, as the source gives it.
using TPointOf = std::function<TSweepPoint(std::int64_t income)>;

// The changes of one box's best form between two neighbouring points that succeeded.
std::vector<TBreakEven> FindBreakEvens(const TPointOf& pointAt, std::size_t box,
                                       const TSweepPoint& left, const TSweepPoint& right)
{
    std::vector<TBreakEven> changes;
    std::int64_t lo = left.Income;
    TLegalForm from = left.Best.at(box);
    const TLegalForm target = right.Best.at(box);
    while (from != target) {
        // Invariant: the best form at lo is `from`, at hi it is another.
        std::int64_t hi = right.Income;
        // Holds when no midpoint moves hi: the change then lies at the right point itself.
        TLegalForm at = target;
        // The unsigned difference is exact even where hi - lo would overflow. With a gap above 1,
        // mid lies strictly between the two, so each pass narrows the gap.
        while (static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) > 1) {
            const std::int64_t mid = std::midpoint(lo, hi);
            const TSweepPoint point = pointAt(mid);
            // Changes already found in this step are kept.
            if (point.Failed)
                return changes;
            if (point.Best.at(box) == from) {
                lo = mid;
            } else {
                hi = mid;
                at = point.Best.at(box);
            }
        }
        // With A up to 6 and B from 7 between 0 and 10, the midpoints 5, 7, 6 leave lo 6 and hi 7:
        // the change is {7, A, B}.
        changes.push_back({hi, from, at});
        lo = hi;
        from = at;
    }
    return changes;
}

} // namespace

TIncomeSweep RunSweep(const TScenario& scenario, int number, const TSweepRange& range, int workers,
                      TPointSource& source)
{
    // Throws for a bad range before the source is called.
    const std::int64_t count = SweepPointCount(range);
    std::vector<std::int64_t> values(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = IncomeAt(range, static_cast<std::int64_t>(i));
    return RunSweep(scenario, number, values, workers, source);
}

TIncomeSweep RunSweep(const TScenario& scenario, int number,
                      const std::vector<std::int64_t>& values, int workers, TPointSource& source)
{
    TIncomeSweep sweep = SweepHeader(scenario, number);
    sweep.Points.resize(values.size());
    workers = source.BeginGrid(values, workers);
    RunTasks(values.size(), workers,
             [&](std::size_t i) { sweep.Points[i] = source.GridPoint(i, values[i]); });

    // The searches, one per step between neighbouring points (both boxes, so that no two
    // searches share a value).
    std::vector<std::size_t> intervals;
    // Written as i + 1 < size so that an empty grid does not wrap around.
    for (std::size_t i = 0; i + 1 < sweep.Points.size(); ++i) {
        const TSweepPoint& left = sweep.Points[i];
        const TSweepPoint& right = sweep.Points[i + 1];
        if (!left.Failed && !right.Failed && left.Best != right.Best)
            intervals.push_back(i);
    }
    std::vector<std::array<std::vector<TBreakEven>, 2>> found(intervals.size());
    source.BeginSearches(intervals.size());
    RunTasks(intervals.size(), workers, [&](std::size_t k) {
        // Both boxes' searches of a step often ask for the same values (the first midpoint
        // always): each value is asked of the source once per step.
        std::map<std::int64_t, TSweepPoint> asked;
        const TPointOf pointAt = [&](std::int64_t value) {
            if (const auto it = asked.find(value); it != asked.end())
                return it->second;
            return asked.emplace(value, source.SearchPoint(k, value)).first->second;
        };
        const std::size_t i = intervals[k];
        for (std::size_t box = 0; box < 2; ++box)
            if (sweep.Points[i].Best.at(box) != sweep.Points[i + 1].Best.at(box))
                found[k].at(box) =
                    FindBreakEvens(pointAt, box, sweep.Points[i], sweep.Points[i + 1]);
    });
    source.EndSearches();
    // Joined in step order, whichever search ended first, so each box's changes ascend when the
    // values do.
    for (std::size_t box = 0; box < 2; ++box)
        for (const auto& changes : found)
            sweep.BreakEvens.at(box).insert(sweep.BreakEvens.at(box).end(), changes.at(box).begin(),
                                            changes.at(box).end());
    return sweep;
}

} // namespace zev
