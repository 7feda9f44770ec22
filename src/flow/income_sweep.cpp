#include "flow/income_sweep.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "engine/engine_state.h"
#include "engine/fields.h"
#include "engine/types.h"
#include "flow/headless_windows.h"
#include "flow/sweep_driver.h"
#include "results/best_form.h"

#include <cmath>
#include <memory>

namespace zev {

int SweptWageField(const TScenario& scenario)
{
    return scenario.ActiveWage == field::OwnerIncome ? field::OwnerIncome : field::GrossWage;
}

bool SweepsFirstYearWage(const TScenario& scenario)
{
    return scenario.UsesPeriods.at(IncomeMultiple - 1) &&
           SweptWageField(scenario) == field::GrossWage;
}

std::string ZeroFirstYearMultipleMessage(std::int64_t year)
{
    return "Príjmy sa nedajú porovnať: vlastné obdobia násobku priemernej mzdy dávajú prvému "
           "roku výpočtu (" +
           IntegerToText(year) + ") násobok 0, takže mzda prvého roku sa nedá zmeniť.";
}

namespace {

// The first working year of what the model holds and its income multiple, as the
// recalculation will read them; nothing when field 12 or 13 does not convert (the
// recalculation then fails on it with its own message).
struct TFirstYear {
    std::int32_t Year = 0;
    double Multiple = 0.0;
    double AverageWage = 0.0;
};

std::optional<TFirstYear> FirstYearOf(const TInputModel& model)
{
    try {
        TFirstYear first;
        first.Year = RoundToYear(TextToReal(model.Text(field::CurrentYear)));
        first.AverageWage = TextToReal(model.Text(field::AverageWage));
        first.Multiple = PeriodValue(model.Engine().Table(IncomeMultiple), first.Year);
        return first;
    } catch (const Failure&) {
        return std::nullopt;
    }
}

// The income multiple's own periods, scaled so that the first working year's wage is the
// income: each value divided by the first year's multiple, times income / average wage.
// The first year's multiple is then exactly income / average wage, the single value that
// typing the income into field 6 would give.
void ScaleIncomeMultiple(TInputModel& model, std::int64_t income)
{
    const std::optional<TFirstYear> first = FirstYearOf(model);
    if (!first || first->AverageWage == 0.0)
        return; // the recalculation fails on the field, or on its division, by itself
    if (first->Multiple == 0.0 || !std::isfinite(first->Multiple))
        throw Failure(ZeroFirstYearMultipleMessage(first->Year));
    const double multiple = static_cast<double>(income) / first->AverageWage;
    const TPeriodTable& table = model.Engine().Table(IncomeMultiple);
    std::vector<TPeriod> rows(table.begin(), table.begin() + RowsInUse(table));
    for (TPeriod& row : rows)
        row.Value = row.Value / first->Multiple * multiple;
    model.RestorePeriods(IncomeMultiple, rows, true);
}

} // namespace

void PutIncome(TInputModel& model, const TScenario& scenario, std::int64_t income)
{
    ApplyScenario(model, scenario);
    if (SweepsFirstYearWage(scenario)) {
        model.WriteDefaultPeriods();
        ScaleIncomeMultiple(model, income);
    } else {
        const int field = SweptWageField(scenario);
        model.Type(field, IntegerToText(income));
        model.EnterWageField(field);
    }
}

TSweepPoint RunIncomePoint(const TScenario& scenario, std::int64_t income)
{
    return RunPointWith(scenario, income,
                        [&](TInputModel& model) { PutIncome(model, scenario, income); });
}

TSweepPoint RunPointWith(const TScenario& scenario, std::int64_t value,
                         const std::function<void(TInputModel&)>& put)
{
    TSweepPoint point;
    point.Income = value;
    const auto run = std::make_unique<THeadlessProgram>();
    try {
        run->Windows().SetControls(scenario.Windows);
        put(run->Model());
        run->Recalc();
        run->Windows().ComputeShown(scenario.Windows);
    } catch (const Failure& failure) {
        point.Failed = true;
        point.Message = failure.what();
        return point;
    }
    const ResultStore& store = run->Windows().Store();
    const std::array<const TTotals*, 2> boxes = {&store.SpentTotals, &store.SavingTotals};
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        point.WholeLife.at(b) = boxes.at(b)->at(static_cast<std::size_t>(TLifePhase::WholeLife));
        point.Best.at(b) = ChooseBest(*boxes.at(b)).Best;
    }
    return point;
}

std::optional<std::int64_t> ScenarioIncome(const TScenario& scenario)
{
    try {
        double amount = 0.0;
        if (SweepsFirstYearWage(scenario)) {
            const auto run = std::make_unique<THeadlessProgram>();
            ApplyScenario(run->Model(), scenario);
            run->Model().WriteDefaultPeriods();
            const std::optional<TFirstYear> first = FirstYearOf(run->Model());
            if (!first)
                return std::nullopt;
            amount = first->Multiple * first->AverageWage;
        } else {
            amount =
                TextToReal(scenario.Texts.at(static_cast<std::size_t>(SweptWageField(scenario))));
        }
        if (!(amount > -9.0e18 && amount < 9.0e18))
            return std::nullopt;
        return RoundToInt64(amount);
    } catch (const Failure&) {
        return std::nullopt;
    }
}

namespace {

// Every point a fresh run of the program.
class TFreshSource final : public TPointSource {
public:
    explicit TFreshSource(const TScenario& scenario) : scenario_(scenario) {}

    int BeginGrid(const std::vector<std::int64_t>& /*values*/, int workers) override
    {
        return workers;
    }
    TSweepPoint GridPoint(std::size_t /*index*/, std::int64_t value) override
    {
        return RunIncomePoint(scenario_, value);
    }
    void BeginSearches(std::size_t /*searches*/) override {}
    TSweepPoint SearchPoint(std::size_t /*search*/, std::int64_t value) override
    {
        return RunIncomePoint(scenario_, value);
    }
    void EndSearches() override {}

private:
    const TScenario& scenario_;
};

} // namespace

TIncomeSweep SweepIncome(const TScenario& scenario, const TSweepRange& range, int workers)
{
    TFreshSource source(scenario);
    return RunSweep(scenario, 0, range, workers, source);
}

TIncomeSweep SweepIncome(const TInputModel& model, const std::array<TWindowControls, 3>& windows,
                         const TSweepRange& range, int workers)
{
    return SweepIncome(CaptureScenario(model, windows), range, workers);
}

} // namespace zev
