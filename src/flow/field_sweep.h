#pragma once

// The comparison along another input than the wage: the ages and years, the indicators, the
// expense shares and the owner's salary (IsSweepField). Every value is one whole run of the
// program with that value typed into the field, as
// `zev-calc --scenario FILE --field N=VALUE` runs it; an indicator that uses its own periods
// keeps them, every period shifted by the same amount, so that the first working year's
// value is the swept one. The wage fields 6 and 7 are swept as the income sweep sweeps them,
// the field named made the one that drives the other.

#include "flow/input_model.h"
#include "flow/scenario.h"
#include "flow/sweep_driver.h"
#include "results/sweep_results.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zev {

// The field a sweep of `number` varies: the wage field that drives (SweptWageField) for 0,
// `number` itself otherwise.
int SweptField(const TScenario& scenario, int number);

// The scenario a sweep of `number` starts from: for wage field 6 or 7 the field named made
// the one that drives the other, as typing and entering it does; the scenario itself
// otherwise.
TScenario SweepStart(const TScenario& scenario, int number);

// Whether a sweep of `number` shifts the own periods of the field's indicator (8 to 11 with
// own periods in use) instead of typing the field.
bool ShiftsPeriods(const TScenario& scenario, int number);

// The value of the swept field in the scenario, in the field's units (SweepValueOf): the
// income (ScenarioIncome) for a wage, the first working year's value of the indicator
// under shifted periods, the field's text otherwise. Nothing when it is no such value.
std::optional<std::int64_t> ScenarioValue(const TScenario& scenario, int number);

// The scenario put into a started program and the value put in: typed into the field as
// its text (SweepValueText), or, under shifted periods, the indicator's table with every
// value shifted by value minus the first working year's value. A wage as PutIncome.
void PutFieldValue(TInputModel& model, const TScenario& scenario, int number, std::int64_t value);

// One whole run at one value of the field, as RunIncomePoint is at one income.
TSweepPoint RunFieldPoint(const TScenario& scenario, int number, std::int64_t value);

// The points of a field's sweep, each a fresh run; known, if given, is the run at its value
// already (the entered scenario's), which the grid takes instead of running it again.
class TFreshFieldSource final : public TPointSource {
public:
    TFreshFieldSource(const TScenario& scenario, int number, const TSweepPoint* known = nullptr)
        : scenario_(scenario), number_(number), known_(known)
    {
    }
    int BeginGrid(const std::vector<std::int64_t>& /*values*/, int workers) override
    {
        return workers;
    }
    TSweepPoint GridPoint(std::size_t index, std::int64_t value) override;
    void BeginSearches(std::size_t /*searches*/) override {}
    TSweepPoint SearchPoint(std::size_t search, std::int64_t value) override;
    void EndSearches() override {}

private:
    const TScenario& scenario_;
    int number_;
    const TSweepPoint* known_;
};

// The sweep of field `number` (0 for the wage that drives) over a range of its values, as
// SweepIncome sweeps incomes. Refuses a bad range with TSweepRangeError before any run.
TIncomeSweep SweepField(const TScenario& scenario, int number, const TSweepRange& range,
                        int workers = 1);

// The header of a sweep of `number` (0 for the wage that drives): the field, its decimals,
// whether it takes first-year wages or shifts periods, the currency; no points.
TIncomeSweep SweepHeader(const TScenario& scenario, int number);

// "FROM:TO:STEP" of field `number` (0 for the wage that drives): whole numbers for a wage
// as ParseSweepRange reads them; for another field numbers of the field's own precision
// (SweepDecimals) with a decimal comma or point, in its units. Refuses, with
// TSweepRangeError, what ParseSweepRange refuses and a value finer than the field's
// precision.
TSweepRange ParseFieldSweepRange(const std::string& text, int number);

} // namespace zev
