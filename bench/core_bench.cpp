// Speed of the two computations that run on user actions: the engine's recalculation
// up to the hand-off, and the per-window computation run on every slider movement.
// "Defaults" is the program at its default inputs; "Capacity" the largest life the
// program holds (100 working and 100 pension years) with 190-row period tables for all
// five indicators and the base year at the far end of the span.

#include "bench/capacity_periods.h"
#include "engine/engine_state.h"
#include "engine/fields.h"
#include "engine/hand_off.h"
#include "engine/parameters.h"
#include "engine/types.h"
#include "flow/income_sweep.h"
#include "flow/recalculation.h"
#include "flow/scenario.h"
#include "flow/sensitivity.h"
#include "results/compute_results.h"
#include "results/result_store.h"
#include "results/result_window.h"
#include "results/window_controls.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zev;

class QuietHost final : public TRecalcHost {
public:
    explicit QuietHost(const TFieldTexts& texts) : texts_(texts) {}
    std::string FieldText(int number) const override { return texts_.FieldText(number); }
    bool SecondPillarChecked() const override { return texts_.SecondPillar; }
    bool WageFieldIsBlack(int number) const override { return number == 6; }
    void WriteWageField(int number, const std::string& text) override
    {
        texts_.Texts.at(number) = text;
    }
    void ResetBaseYearSlider(TResultWindow, int, int, int) override {}
    void HandOff(TResultWindow, const TResultHandOff& handOff) override { last = handOff; }
    TResultHandOff last;

private:
    TFieldTexts texts_;
};

TFieldTexts Inputs(bool capacity)
{
    TFieldTexts texts;
    texts.SecondPillar = true;
    if (capacity) {
        texts.Texts[1] = "20";  // current age
        texts.Texts[3] = "120"; // retirement age: 100 working years
        texts.Texts[4] = "100"; // 100 pension years
    }
    return texts;
}

void FillTables(TEngineState& state, const TFieldTexts& texts)
{
    ReadParameters(state, texts);
    bench::ConfirmCapacityPeriods(state);
}

void Recalculation(benchmark::State& bench, bool capacity)
{
    const TFieldTexts texts = Inputs(capacity);
    TEngineState state;
    if (capacity)
        FillTables(state, texts);
    QuietHost host(texts);
    for ([[maybe_unused]] auto _ : bench) {
        Recalculate(state, host);
        benchmark::DoNotOptimize(host.last.EmployeePension[0]);
    }
}

// A store with the results of the inputs, as a window receives them.
ResultStore StoreOf(const TResultHandOff& handOff)
{
    ResultStore store;
    store.WorkYears = handOff.WorkYears;
    store.RetirementYears = handOff.RetirementYears;
    store.StartYear = handOff.StartYear;
    StoreHandOff(store, handOff);
    return store;
}

TWindowControls ComputationSettings(const ResultStore& store, bool baseAtStart)
{
    TWindowControls settings;
    settings.BaseYear = static_cast<int>(store.StartYear + store.WorkYears + store.RetirementYears);
    if (baseAtStart)
        settings.BaseYear = static_cast<int>(store.StartYear);
    settings.SoleTraderShare = 60;
    settings.CompanyOwnerShare = 40;
    return settings;
}

// One store computed again and again with one cache, as a window computes on every move of
// a slider: the repriced columns that come out the same are copied from the cache. The
// base year at the far end of the span converts by multiplications, at the start year by
// divisions, which are the slower direction.
void ComputeOneStore(benchmark::State& bench, bool capacity, bool baseAtStart)
{
    const TFieldTexts texts = Inputs(capacity);
    TEngineState state;
    if (capacity)
        FillTables(state, texts);
    QuietHost host(texts);
    Recalculate(state, host);
    ResultStore store = StoreOf(host.last);
    const TWindowControls settings = ComputationSettings(store, baseAtStart);
    TResultsCache cache;
    for ([[maybe_unused]] auto _ : bench) {
        ComputeResults(store, settings, settings, cache);
        benchmark::DoNotOptimize(store.SavingTotals[2][2]);
    }
}

// A new store each time, with one cache, as a worker of a sweep computes the results of
// one income after the other: the stores of 64 incomes in turn, whose columns are many
// more than the cache holds, so that nothing is found in it. With the recalculations of
// the same incomes this is the floor of a sweep's cost.
void ComputeFreshStores(benchmark::State& bench, bool capacity)
{
    TFieldTexts texts = Inputs(capacity);
    TEngineState state;
    if (capacity)
        FillTables(state, texts);
    constexpr int kStores = 64;
    std::vector<ResultStore> stores;
    stores.reserve(kStores);
    for (int i = 0; i < kStores; ++i) {
        texts.Texts[6] = std::to_string(10000 + 1000 * i); // the gross wage, in Sk
        QuietHost host(texts);
        Recalculate(state, host);
        stores.push_back(StoreOf(host.last));
    }
    const TWindowControls settings = ComputationSettings(stores.front(), false);
    TResultsCache cache;
    std::size_t next = 0;
    for ([[maybe_unused]] auto _ : bench) {
        ResultStore& store = stores[next];
        next = (next + 1) % stores.size();
        ComputeResults(store, settings, settings, cache);
        benchmark::DoNotOptimize(store.SavingTotals[2][2]);
    }
}

// Results of a recalculation in the year 1E9 priced against a base year of 2008, as a
// window would if its slider still had another recalculation's range: every amount walks
// a billion years, bounded by the exact part of the walk and one settling per table row.
void FarBaseYear(benchmark::State& bench)
{
    TFieldTexts texts = Inputs(false);
    texts.Texts[12] = "1E9";
    TEngineState state;
    QuietHost host(texts);
    Recalculate(state, host);
    ResultStore store;
    StoreScalars(store, host.last);
    StoreHandOff(store, host.last);
    TWindowControls settings;
    settings.BaseYear = 2008;
    TResultsCache cache;
    for ([[maybe_unused]] auto _ : bench) {
        ComputeResults(store, settings, settings, cache);
        benchmark::DoNotOptimize(store.SavingTotals[2][2]);
    }
}

BENCHMARK(FarBaseYear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recalculation, Defaults, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Recalculation, Capacity, true)->Unit(benchmark::kMicrosecond);
void Computation(benchmark::State& bench, bool capacity, bool baseAtStart = false,
                 bool freshStores = false)
{
    if (freshStores)
        ComputeFreshStores(bench, capacity);
    else
        ComputeOneStore(bench, capacity, baseAtStart);
}

BENCHMARK_CAPTURE(Computation, Defaults, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Computation, Capacity, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Computation, CapacityBaseAtStart, true, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Computation, DefaultsFresh, false, false, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Computation, CapacityFresh, true, false, true)->Unit(benchmark::kMicrosecond);

} // namespace

// ---------------------------------------------------------------- income sweep
//
// The comparison across incomes: 200 monthly incomes from 1 000 to 200 000 Sk, each one
// whole run of the program, and the search of the incomes at which the best form changes,
// on one thread and on two. At capacity the scenario holds the 190-row tables of all five
// indicators; typing the wage ends the income multiple's own periods, as in the program.

namespace {

using namespace zev;

TScenario SweepScenario(bool capacity)
{
    auto engine = std::make_unique<TEngineState>();
    TInputModel model(*engine);
    model.StartUp();
    if (capacity) {
        const TFieldTexts texts = Inputs(true);
        for (int number : {1, 3, 4})
            model.Type(number, texts.Texts.at(number));
        model.SelectSecondPillar(true);
        model.OpenEditor(Inflation); // writes the default periods first, as the editor does
        bench::ConfirmCapacityPeriods(model.Engine());
        for (int indicator = 1; indicator <= kIndicatorCount; ++indicator)
            model.ShowOwnPeriods(indicator);
    }
    return CaptureScenario(model, {});
}

void Sweep(benchmark::State& bench, bool capacity, int workers)
{
    const TScenario scenario = SweepScenario(capacity);
    const TSweepRange range{1000, 200000, 1000};
    std::size_t changes = 0;
    for ([[maybe_unused]] auto _ : bench) {
        const TIncomeSweep sweep = SweepIncome(scenario, range, workers);
        changes = sweep.BreakEvens[0].size() + sweep.BreakEvens[1].size();
        benchmark::DoNotOptimize(sweep.Points.back().WholeLife[1][2]);
    }
    bench.counters["changes"] = static_cast<double>(changes);
}

BENCHMARK_CAPTURE(Sweep, Defaults, false, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Sweep, DefaultsTwoThreads, false, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Sweep, Capacity, true, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Sweep, CapacityTwoThreads, true, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// ---------------------------------------------------------------- what decides the verdict
//
// The sensitivity: the entered scenario and both ends of the default range of the fourteen
// assumptions, and the searches of the values at which the best form changes, on one
// thread. "Fresh" runs every point; "Kept" is the page following a move of a result
// window's control (the input kept, only the windows' part computed from the kept runs);
// "NewInput" is the page following a change of the input, from the same cache.

namespace {

void Sensitivity(benchmark::State& bench, bool capacity)
{
    const TScenario scenario = SweepScenario(capacity);
    std::size_t rows = 0;
    for ([[maybe_unused]] auto _ : bench) {
        const TSensitivity sensitivity = ComputeSensitivity(scenario, 1);
        rows = sensitivity.Rows.size();
        benchmark::DoNotOptimize(sensitivity.Entered.WholeLife[1][2]);
    }
    bench.counters["rows"] = static_cast<double>(rows);
}

void SensitivityKept(benchmark::State& bench, bool capacity)
{
    TScenario scenario = SweepScenario(capacity);
    TSensitivityCache cache;
    cache.Compute(scenario, 1);
    auto& numbers = scenario.Windows[static_cast<std::size_t>(TResultWindow::Numbers)];
    int share = 0;
    for ([[maybe_unused]] auto _ : bench) {
        numbers.SoleTraderShare = share;
        share = (share + 7) % 101;
        benchmark::DoNotOptimize(cache.Compute(scenario, 1).Entered.WholeLife[1][2]);
    }
}

void SensitivityNewInput(benchmark::State& bench, bool capacity)
{
    TScenario scenario = SweepScenario(capacity);
    TSensitivityCache cache;
    std::size_t runs = 0;
    int tenths = 0;
    for ([[maybe_unused]] auto _ : bench) {
        tenths = (tenths + 1) % 10;
        scenario.Texts[field::TaxRate] = "19," + std::to_string(tenths);
        benchmark::DoNotOptimize(cache.Compute(scenario, 1).Entered.WholeLife[1][2]);
        runs = cache.LastRuns();
    }
    bench.counters["runs"] = static_cast<double>(runs);
}

BENCHMARK_CAPTURE(Sensitivity, Defaults, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(Sensitivity, Capacity, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SensitivityKept, Defaults, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SensitivityKept, Capacity, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(SensitivityNewInput, Defaults, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(SensitivityNewInput, Capacity, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
