/*
 * Builds the sensitivity table: the entered scenario is run once, then each listed field is swept
 * over a few values and its sweep reduced to one row. Both public entry points share one routine
 * and differ only in the two functions they pass it, one for the entered point and one for a
 * field's sweep. The entered point comes first because every field's sweep reuses it.
 */
#include "flow/sensitivity.h"

#include "flow/field_sweep.h"
#include "flow/income_sweep.h"
#include "flow/sweep_driver.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace zev {

namespace {

// The values of a row: the ends of the field's default range and the entered value, in
// ascending order, each once.
std::vector<std::int64_t> RowValues(int number, std::int64_t entered)
{
    const TSweepRange range = DefaultFieldRange(number, entered);
    std::vector<std::int64_t> values = {range.From, entered, range.To};
    // An entered value that equals an end of the range would appear twice; with ends 10 and 30 and
    // 10 entered, {10, 10, 30} becomes {10, 30}.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// A row from the sweep over its values.
TSensitivityRow RowOf(const TIncomeSweep& sweep, const TSweepRange& range, std::int64_t entered)
{
    TSensitivityRow row;
    row.Field = sweep.Field;
    row.Decimals = sweep.Decimals;
    row.ShiftedPeriods = sweep.ShiftedPeriods;
    for (const TSweepPoint& point : sweep.Points) {
        // These tests are independent, not a chain, because one point fills two places when the
        // entered value is also an end.
        if (point.Income == range.From)
            row.Low = point;
        if (point.Income == entered)
            row.Entered = point;
        if (point.Income == range.To)
            row.High = point;
    }
    row.BreakEvens = sweep.BreakEvens;
    return row;
}

// The sensitivity with the entered point and each field's sweep from the functions given.
TSensitivity
Compute(const TScenario& scenario, int workers,
        const std::function<TSweepPoint(std::int64_t income)>& enteredAt,
        const std::function<TIncomeSweep(std::size_t f, const std::vector<std::int64_t>&,
                                         const TSweepPoint& entered)>& sweepOf)
{
    TSensitivity sensitivity;
    sensitivity.Currency = scenario.Rules.Currency;
    const std::optional<std::int64_t> income = ScenarioIncome(scenario);
    if (!income) {
        sensitivity.Entered.Failed = true;
        return sensitivity;
    }
    sensitivity.Entered = enteredAt(*income);
    // Each task writes only its own slot, so the threads need no lock and the rows keep the order
    // of kSensitivityFields whichever finishes first.
    std::vector<std::optional<TSensitivityRow>> rows(kSensitivityFields.size());
    RunTasks(rows.size(), workers, [&](std::size_t f) {
        const int number = kSensitivityFields.at(f);
        const std::optional<std::int64_t> entered = ScenarioValue(scenario, number);
        if (!entered)
            return;
        // The entered outcome is relabelled with this field's value, since a sweep recognises the
        // known point by comparing its Income with the grid values.
        TSweepPoint at = sensitivity.Entered;
        at.Income = *entered;
        const TIncomeSweep sweep = sweepOf(f, RowValues(number, *entered), at);
        rows[f] = RowOf(sweep, DefaultFieldRange(number, *entered), *entered);
    });
    for (auto& row : rows)
        if (row)
            sensitivity.Rows.push_back(std::move(*row));
    return sensitivity;
}

} // namespace

TSensitivity ComputeSensitivity(const TScenario& scenario, int workers)
{
    return Compute(
        scenario, workers, [&](std::int64_t income) { return RunIncomePoint(scenario, income); },
        [&](std::size_t f, const std::vector<std::int64_t>& values, const TSweepPoint& entered) {
            TFreshFieldSource source(scenario, kSensitivityFields.at(f), &entered);
            // One worker here, because the fields themselves are already spread over the threads.
            return RunSweep(scenario, kSensitivityFields.at(f), values, 1, source);
        });
}

TSensitivity TSensitivityCache::Compute(const TScenario& scenario, int workers)
{
    // One count per field, as the tasks run concurrently; they are summed only after all have
    // ended.
    std::array<std::size_t, kSensitivityFields.size()> runs{};
    std::size_t enteredRuns = 0; // none without an entered income
    // The qualifier is needed: inside this method a plain Compute would find the member.
    TSensitivity sensitivity = zev::Compute(
        scenario, workers,
        [&](std::int64_t income) {
            TSweepPoint point = entered_.Point(scenario, income);
            enteredRuns = entered_.LastRuns();
            return point;
        },
        [&](std::size_t f, const std::vector<std::int64_t>& values, const TSweepPoint& entered) {
            TIncomeSweep sweep =
                fields_.at(f).SweepValues(scenario, kSensitivityFields.at(f), values, 1, &entered);
            runs.at(f) = fields_.at(f).LastRuns();
            return sweep;
        });
    lastRuns_ = enteredRuns;
    for (std::size_t r : runs)
        lastRuns_ += r;
    return sensitivity;
}

} // namespace zev
