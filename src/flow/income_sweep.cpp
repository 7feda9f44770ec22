#include "flow/income_sweep.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "engine/engine_state.h"
#include "engine/fields.h"
#include "engine/types.h"
#include "flow/figure_checks.h"
#include "flow/headless_windows.h"
#include "results/compute_results.h"
#include "views/shown_figures.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <system_error>
#include <thread>

namespace zev {

// ---------------------------------------------------------------- ranges

namespace {

// To - From, exact for every accepted range (From <= To).
std::uint64_t Span(const TSweepRange& range)
{
    return static_cast<std::uint64_t>(range.To) - static_cast<std::uint64_t>(range.From);
}

// Whole steps from From that stay within the range.
std::uint64_t WholeSteps(const TSweepRange& range)
{
    return Span(range) / static_cast<std::uint64_t>(range.Step);
}

// From + index * Step, and To after the last whole step: the last income of a range is its
// end, also where the step does not divide the span.
std::int64_t IncomeAt(const TSweepRange& range, std::int64_t index)
{
    if (static_cast<std::uint64_t>(index) > WholeSteps(range))
        return range.To;
    const std::uint64_t offset =
        static_cast<std::uint64_t>(index) * static_cast<std::uint64_t>(range.Step);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(range.From) + offset);
}

// The points of a range less one: its whole steps, and one more to To where they fall short.
std::uint64_t IntervalCount(const TSweepRange& range)
{
    return WholeSteps(range) + (Span(range) % static_cast<std::uint64_t>(range.Step) != 0 ? 1 : 0);
}

// n + 1 in decimal, also for the largest n, whose successor 2^64 no integer type holds.
std::string SuccessorText(std::uint64_t n)
{
    if (n == std::numeric_limits<std::uint64_t>::max())
        return "18446744073709551616";
    return std::to_string(n + 1);
}

} // namespace

void CheckSweepRange(const TSweepRange& range)
{
    if (range.Step < 1)
        throw TSweepRangeError("the step of an income sweep must be at least 1: " +
                               std::to_string(range.Step));
    if (range.From > range.To)
        throw TSweepRangeError("an income sweep must not start above its end: " +
                               std::to_string(range.From) + " > " + std::to_string(range.To));
    // Counted without overflow: the span of a range may be up to 2^64 - 1 koruna.
    const std::uint64_t steps = IntervalCount(range);
    if (steps >= static_cast<std::uint64_t>(kMaxSweepPoints))
        throw TSweepRangeError("an income sweep has at most " + std::to_string(kMaxSweepPoints) +
                               " points; " + std::to_string(range.From) + ":" +
                               std::to_string(range.To) + ":" + std::to_string(range.Step) +
                               " has " + SuccessorText(steps));
}

std::int64_t SweepPointCount(const TSweepRange& range)
{
    CheckSweepRange(range);
    return static_cast<std::int64_t>(IntervalCount(range)) + 1;
}

TSweepRange ParseSweepRange(const std::string& text)
{
    std::array<std::optional<std::int64_t>, 3> parts;
    std::string::size_type start = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto colon = text.find(':', start);
        const bool last = i + 1 == parts.size();
        if (last != (colon == std::string::npos))
            break;
        parts.at(i) =
            ParseWholeNumber(text.substr(start, last ? std::string::npos : colon - start));
        start = colon + 1;
    }
    if (!parts[0] || !parts[1] || !parts[2])
        throw TSweepRangeError(
            "an income sweep is FROM:TO:STEP in whole units of the rules' currency: " +
            QuotedOptionText(text));
    const TSweepRange range{*parts[0], *parts[1], *parts[2]};
    CheckSweepRange(range);
    return range;
}

// ---------------------------------------------------------------- one run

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

// The scenario put into the program after start-up, and the income put in as the user
// would (see RunIncomePoint).
void PutIncome(TInputModel& model, const TScenario& scenario, std::int64_t income)
{
    ApplyScenario(model, scenario);
    if (SweepsFirstYearWage(scenario)) {
        model.OpenEditor(IncomeMultiple);
        ScaleIncomeMultiple(model, income);
    } else {
        const int field = SweptWageField(scenario);
        model.Type(field, IntegerToText(income));
        model.EnterWageField(field);
    }
}

} // namespace

TSweepPoint RunIncomePoint(const TScenario& scenario, std::int64_t income)
{
    TSweepPoint point;
    point.Income = income;
    const auto run = std::make_unique<THeadlessProgram>();
    try {
        run->Windows().SetControls(scenario.Windows);
        PutIncome(run->Model(), scenario, income);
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
            run->Model().OpenEditor(IncomeMultiple);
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

// ---------------------------------------------------------------- the sweep

namespace {

// Runs task(0) .. task(count - 1) on up to `workers` threads, each task once. The first
// exception that is not a program failure (those are the points' results) is rethrown.
void RunTasks(std::size_t count, int workers, const std::function<void(std::size_t)>& task)
{
    const std::size_t threads =
        std::min<std::size_t>(count, static_cast<std::size_t>(std::max(workers, 1)));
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
            errors[worker] = std::current_exception();
            next = count; // the others stop at their next task
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t)
        pool.emplace_back(work, t);
    work(0);
    for (std::thread& thread : pool)
        thread.join();
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

// The point of an income, as RunIncomePoint gives it.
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
        TLegalForm at = target;
        while (static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo) > 1) {
            const std::int64_t mid = std::midpoint(lo, hi);
            const TSweepPoint point = pointAt(mid);
            if (point.Failed)
                return changes;
            if (point.Best.at(box) == from) {
                lo = mid;
            } else {
                hi = mid;
                at = point.Best.at(box);
            }
        }
        changes.push_back({hi, from, at});
        lo = hi;
        from = at;
    }
    return changes;
}

} // namespace

TIncomeSweep SweepIncome(const TScenario& scenario, const TSweepRange& range, int workers)
{
    const std::int64_t count = SweepPointCount(range);
    TIncomeSweep sweep;
    sweep.Field = SweptWageField(scenario);
    sweep.FirstYearWage = SweepsFirstYearWage(scenario);
    sweep.Currency = scenario.Rules.Currency;
    sweep.Points.resize(static_cast<std::size_t>(count));
    RunTasks(sweep.Points.size(), workers, [&](std::size_t i) {
        sweep.Points[i] = RunIncomePoint(scenario, IncomeAt(range, static_cast<std::int64_t>(i)));
    });

    // Every step of a box whose best form changes, searched on its own.
    struct TStep {
        std::size_t Box;
        std::size_t Left;
    };
    std::vector<TStep> steps;
    for (std::size_t box = 0; box < 2; ++box)
        for (std::size_t i = 0; i + 1 < sweep.Points.size(); ++i) {
            const TSweepPoint& left = sweep.Points[i];
            const TSweepPoint& right = sweep.Points[i + 1];
            if (!left.Failed && !right.Failed && left.Best.at(box) != right.Best.at(box))
                steps.push_back({box, i});
        }
    const TPointOf pointAt = [&scenario](std::int64_t income) {
        return RunIncomePoint(scenario, income);
    };
    std::vector<std::vector<TBreakEven>> found(steps.size());
    RunTasks(steps.size(), workers, [&](std::size_t s) {
        const TStep& step = steps[s];
        found[s] =
            FindBreakEvens(pointAt, step.Box, sweep.Points[step.Left], sweep.Points[step.Left + 1]);
    });
    for (std::size_t s = 0; s < steps.size(); ++s) {
        std::vector<TBreakEven>& box = sweep.BreakEvens.at(steps[s].Box);
        box.insert(box.end(), found[s].begin(), found[s].end());
    }
    return sweep;
}

TIncomeSweep SweepIncome(const TInputModel& model, const std::array<TWindowControls, 3>& windows,
                         const TSweepRange& range, int workers)
{
    return SweepIncome(CaptureScenario(model, windows), range, workers);
}

// ---------------------------------------------------------------- a sweep that keeps its runs

namespace {

// The result windows of a run that is kept: the recalculation's base-year sliders and the
// hand-off, recorded where the windows would start to check it; nothing is checked yet.
class TRecordingWindows final : public TResultWindows {
public:
    void ResetBaseYearSlider(TResultWindow window, int minimum, int maximum, int position) override
    {
        Sliders.at(static_cast<std::size_t>(window)) = {minimum, maximum, position};
    }
    void CheckHandOff(const TResultHandOff& handOff, int baseYear) override
    {
        *Received = handOff;
        BaseYear = baseYear;
    }
    void HandOff(TResultWindow window, const TResultHandOff& handOff) override
    {
        static_cast<void>(window);
        static_cast<void>(handOff);
    }

    std::array<TSliderState, 3> Sliders{kInitialBaseYearSlider, kInitialBaseYearSlider,
                                        kInitialBaseYearSlider};
    std::unique_ptr<TResultHandOff> Received = std::make_unique<TResultHandOff>();
    int BaseYear = 0;
};

// One income's run up to the hand-off, and what the windows have made of it so far.
struct TKeptRun {
    std::int64_t Income = 0;
    bool Ran = false;
    bool Used = false;       // by the running sweep
    bool UsedBefore = false; // by the sweep before it
    // A failure before the windows' checks (the income, the engine): the point's outcome
    // whatever the controls.
    std::optional<std::string> Failure;
    std::unique_ptr<TResultHandOff> HandOff;
    int BaseYear = 0; // the base year of the recalculation's checks
    std::array<TSliderState, 3> Sliders{};
    // The windows' checks that passed: a window's computation with its own settings and
    // the check of its figures. The series a computation writes follow the window's own
    // settings alone, and the totals the numbers window's alone; so once the numbers
    // window's step of a sequence has passed, another window's step passes exactly when it
    // passed before with the same own settings.
    std::vector<std::pair<TResultWindow, TWindowControls>> Passed;
    // The numbers window's totals by its settings (the last few).
    std::vector<std::pair<TWindowControls, std::array<TTotals, 2>>> Totals;
};

// Runs the program up to the hand-off, as RunIncomePoint does.
void RunUpToHandOff(const TScenario& scenario, TKeptRun& run)
{
    run.Ran = true;
    auto engine = std::make_unique<TEngineState>();
    TInputModel model(*engine);
    TRecordingWindows windows;
    try {
        model.StartUp();
        PutIncome(model, scenario, run.Income);
        model.Recalculate(windows);
    } catch (const Failure& failure) {
        run.Failure = failure.what();
        return;
    }
    run.HandOff = std::move(windows.Received);
    run.BaseYear = windows.BaseYear;
    run.Sliders = windows.Sliders;
}

bool Passed(const TKeptRun& run, TResultWindow window, const TWindowControls& own)
{
    return std::any_of(run.Passed.begin(), run.Passed.end(), [&](const auto& passed) {
        return passed.first == window && SameSettings(passed.second, own);
    });
}

// The store and the renderers' years as the windows' receptions fill them from a hand-off.
struct TLoadedStore {
    ResultStore Store;
    TViewYears View;
};

// The point of a kept run with the controls: what RunIncomePoint gives. The steps are those
// of THeadlessWindows (the checks of the recalculation at its base year, then those of the
// controls' base years, then the numbers window's totals), each left out where it passed
// before.
TSweepPoint EvaluateKept(TKeptRun& run, const std::array<TWindowControls, 3>& controls)
{
    TSweepPoint point;
    point.Income = run.Income;
    if (run.Failure) {
        point.Failed = true;
        point.Message = *run.Failure;
        return point;
    }
    const auto settings = [&](TResultWindow window, int baseYear) {
        return WithBaseYear(controls.at(static_cast<std::size_t>(window)), baseYear);
    };
    const auto controlled = [&](TResultWindow window) {
        const auto w = static_cast<std::size_t>(window);
        return ClampToSlider(controls.at(w).BaseYear, run.Sliders.at(w));
    };
    // Some 30 kB, loaded from the hand-off only when something must be computed.
    static thread_local std::unique_ptr<TLoadedStore> loaded;
    bool fresh = false;
    const auto store = [&]() -> TLoadedStore& {
        if (!loaded)
            loaded = std::make_unique<TLoadedStore>();
        if (!fresh) {
            loaded->Store = ResultStore{};
            loaded->View = TViewYears{};
            StoreScalars(loaded->Store, *run.HandOff);
            StoreHandOff(loaded->Store, *run.HandOff);
            StoreViewYears(loaded->View, *run.HandOff);
            fresh = true;
        }
        return *loaded;
    };
    const auto remember = [&](const TWindowControls& numbers, const ResultStore& computed) {
        constexpr std::size_t kKept = 4;
        if (run.Totals.size() == kKept)
            run.Totals.erase(run.Totals.begin());
        run.Totals.push_back({numbers, {computed.SpentTotals, computed.SavingTotals}});
    };
    const auto step = [&](TResultWindow window, const TWindowControls& own,
                          const TWindowControls& numbers) {
        if (Passed(run, window, own))
            return;
        TLoadedStore& s = store();
        ComputeResults(s.Store, own, numbers);
        remember(numbers, s.Store);
        CheckShownFigures(s.Store, s.View, window);
        run.Passed.emplace_back(window, own);
    };
    try {
        const int atRecalculation = run.BaseYear;
        const TWindowControls numbersThen = settings(TResultWindow::Numbers, atRecalculation);
        for (TResultWindow window : kResultWindows)
            step(window, settings(window, atRecalculation), numbersThen);
        const TWindowControls numbers =
            settings(TResultWindow::Numbers, controlled(TResultWindow::Numbers));
        for (TResultWindow window : kResultWindows)
            step(window, settings(window, controlled(window)), numbers);
        const auto kept = std::find_if(run.Totals.begin(), run.Totals.end(), [&](const auto& t) {
            return SameSettings(t.first, numbers);
        });
        std::array<TTotals, 2> totals{};
        if (kept != run.Totals.end()) {
            totals = kept->second;
        } else {
            TLoadedStore& s = store();
            ComputeResults(s.Store, numbers, numbers);
            remember(numbers, s.Store);
            totals = run.Totals.back().second;
        }
        for (std::size_t b = 0; b < totals.size(); ++b) {
            point.WholeLife.at(b) =
                totals.at(b).at(static_cast<std::size_t>(TLifePhase::WholeLife));
            point.Best.at(b) = ChooseBest(totals.at(b)).Best;
        }
    } catch (const Failure& failure) {
        point.Failed = true;
        point.Message = failure.what();
        point.WholeLife = {};
        point.Best = {};
    }
    return point;
}

// Whether EvaluateKept of the run with the controls only reads what the run keeps: it ran,
// and every step of the controls passed before and their totals are kept (or the run
// failed before the windows). Such points cost less than starting a thread.
bool Settled(const TKeptRun& run, const std::array<TWindowControls, 3>& controls)
{
    if (!run.Ran || run.Failure)
        return run.Ran;
    const auto settings = [&](TResultWindow window, int baseYear) {
        return WithBaseYear(controls.at(static_cast<std::size_t>(window)), baseYear);
    };
    const auto controlled = [&](TResultWindow window) {
        const auto w = static_cast<std::size_t>(window);
        return ClampToSlider(controls.at(w).BaseYear, run.Sliders.at(w));
    };
    for (TResultWindow window : kResultWindows)
        if (!Passed(run, window, settings(window, run.BaseYear)) ||
            !Passed(run, window, settings(window, controlled(window))))
            return false;
    const TWindowControls numbers =
        settings(TResultWindow::Numbers, controlled(TResultWindow::Numbers));
    return std::any_of(run.Totals.begin(), run.Totals.end(),
                       [&](const auto& t) { return SameSettings(t.first, numbers); });
}

} // namespace

struct TSweepCache::TKept {
    std::optional<TScenario> Input; // the scenario of the kept runs, its controls left out
    std::map<std::int64_t, std::unique_ptr<TKeptRun>> Runs;
    std::optional<std::int64_t> Point; // the income of the last Point, kept by every sweep

    // Starts a sweep or a point of the scenario: forgets the runs of another input.
    void Begin(const TScenario& scenario)
    {
        TScenario input = scenario;
        input.Windows = {};
        if (!Input || !(*Input == input)) {
            Runs.clear();
            Point.reset();
            Input = std::move(input);
        }
    }
};

TSweepCache::TSweepCache() : kept_(std::make_unique<TKept>()) {}

TSweepCache::~TSweepCache() = default;

void TSweepCache::Clear()
{
    kept_->Input.reset();
    kept_->Runs.clear();
    kept_->Point.reset();
}

TSweepPoint TSweepCache::Point(const TScenario& scenario, std::int64_t income)
{
    lastRuns_ = 0;
    kept_->Begin(scenario);
    std::unique_ptr<TKeptRun>& run = kept_->Runs[income];
    if (!run) {
        run = std::make_unique<TKeptRun>();
        run->Income = income;
    }
    if (!run->Ran) {
        RunUpToHandOff(scenario, *run);
        lastRuns_ = 1;
    }
    kept_->Point = income;
    return EvaluateKept(*run, scenario.Windows);
}

TIncomeSweep TSweepCache::Sweep(const TScenario& scenario, const TSweepRange& range, int workers)
{
    const std::int64_t count = SweepPointCount(range);
    lastRuns_ = 0;
    kept_->Begin(scenario);
    auto& runs = kept_->Runs;
    for (auto& kept : runs) {
        kept.second->UsedBefore = kept.second->Used;
        kept.second->Used = false;
    }

    TIncomeSweep sweep;
    sweep.Field = SweptWageField(scenario);
    sweep.FirstYearWage = SweepsFirstYearWage(scenario);
    sweep.Currency = scenario.Rules.Currency;
    sweep.Points.resize(static_cast<std::size_t>(count));
    // The incomes of the range, found or added before the threads start.
    std::vector<TKeptRun*> grid(sweep.Points.size());
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const std::int64_t income = IncomeAt(range, static_cast<std::int64_t>(i));
        std::unique_ptr<TKeptRun>& run = runs[income];
        if (!run) {
            run = std::make_unique<TKeptRun>();
            run->Income = income;
        }
        if (!run->Ran)
            ++lastRuns_;
        run->Used = true;
        grid[i] = run.get();
    }
    // With every point settled (controls seen before, as when a slider moves back and
    // forth), one thread does it all, the break-even searches too.
    const bool settled = std::all_of(grid.begin(), grid.end(), [&](const TKeptRun* run) {
        return Settled(*run, scenario.Windows);
    });
    if (settled)
        workers = 1;
    RunTasks(grid.size(), workers, [&](std::size_t i) {
        if (!grid[i]->Ran)
            RunUpToHandOff(scenario, *grid[i]);
        sweep.Points[i] = EvaluateKept(*grid[i], scenario.Windows);
    });

    // The bisections, one task per step between neighbouring incomes (both boxes, so that
    // no two tasks share an income); the incomes a task adds stay its own until it ends.
    std::vector<std::size_t> intervals;
    for (std::size_t i = 0; i + 1 < sweep.Points.size(); ++i) {
        const TSweepPoint& left = sweep.Points[i];
        const TSweepPoint& right = sweep.Points[i + 1];
        if (!left.Failed && !right.Failed && left.Best != right.Best)
            intervals.push_back(i);
    }
    std::vector<std::array<std::vector<TBreakEven>, 2>> found(intervals.size());
    std::vector<std::map<std::int64_t, std::unique_ptr<TKeptRun>>> added(intervals.size());
    RunTasks(intervals.size(), workers, [&](std::size_t k) {
        auto& own = added[k];
        const TPointOf pointAt = [&](std::int64_t income) {
            TKeptRun* run = nullptr;
            if (const auto it = runs.find(income); it != runs.end()) {
                run = it->second.get();
            } else {
                std::unique_ptr<TKeptRun>& slot = own[income];
                if (!slot) {
                    slot = std::make_unique<TKeptRun>();
                    slot->Income = income;
                }
                run = slot.get();
            }
            if (!run->Ran)
                RunUpToHandOff(scenario, *run);
            run->Used = true;
            return EvaluateKept(*run, scenario.Windows);
        };
        const std::size_t i = intervals[k];
        for (std::size_t box = 0; box < 2; ++box)
            if (sweep.Points[i].Best.at(box) != sweep.Points[i + 1].Best.at(box))
                found[k].at(box) =
                    FindBreakEvens(pointAt, box, sweep.Points[i], sweep.Points[i + 1]);
    });
    for (std::size_t box = 0; box < 2; ++box)
        for (const auto& changes : found)
            sweep.BreakEvens.at(box).insert(sweep.BreakEvens.at(box).end(), changes.at(box).begin(),
                                            changes.at(box).end());
    for (auto& own : added) {
        lastRuns_ += own.size();
        for (auto& [income, run] : own)
            runs.emplace(income, std::move(run));
    }
    // What neither this sweep nor the one before it used is forgotten, but for the run of
    // the last point: controls moved back and forth find the incomes of both settings'
    // break-even searches.
    std::erase_if(runs, [this](const auto& kept) {
        return !kept.second->Used && !kept.second->UsedBefore && kept.first != kept_->Point;
    });
    return sweep;
}

// ---------------------------------------------------------------- the comparison window's range

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The no-break spaces that a copied amount may hold, as plain blanks.
std::string PlainBlanks(const std::string& text)
{
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\xC2\xA0") == 0) { // U+00A0
            plain += ' ';
            ++i;
        } else if (text.compare(i, 3, "\xE2\x80\xAF") == 0 ||
                   text.compare(i, 3, "\xE2\x80\x89") == 0) { // U+202F, U+2009
            plain += ' ';
            i += 2;
        } else {
            plain += text[i] == '\t' ? ' ' : text[i];
        }
    }
    return plain;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The currencies the shipped sets write amounts in.
constexpr std::array<const char*, 2> kKnownCurrencies = {"Sk", "\u20AC"};

} // namespace

std::string CurrencyUnitsText(const std::string& currency)
{
    if (currency == "Sk")
        return "v korunách";
    if (currency == "\u20AC")
        return "v eurách";
    return "v mene " + currency;
}

std::int64_t ReadRangeIncome(const std::string& text, const std::string& name,
                             const std::string& currency)
{
    // The example in the set's currency: a koruna wage as the program always showed it, a
    // euro wage as the program writes it.
    const std::string example =
        currency == "Sk" ? "40000 alebo 40 000" : "2000 alebo 2 000 " + currency;
    const std::string notWhole = "Príjem „" + name + "“ zadajte ako celé číslo " +
                                 CurrencyUnitsText(currency) + ", napríklad " + example + ".";
    std::string s = PlainBlanks(text);
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        throw Failure(notWhole);
    s = s.substr(first, s.find_last_not_of(' ') - first + 1);
    // The currency of a money text, after one or two blanks: the set's, never another.
    for (const char* other : kKnownCurrencies) {
        if (other == currency || !EndsWith(s, other) || EndsWith(s, currency))
            continue;
        std::string message = "Príjem „" + name + "“ zadajte ";
        message += CurrencyUnitsText(currency);
        message += " (" + currency + ") ako zvolené pravidlá, nie ";
        message += CurrencyUnitsText(other);
        message += ", napríklad " + example + ".";
        throw Failure(message);
    }
    if (EndsWith(s, currency)) {
        s.resize(s.size() - currency.size());
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
    }
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+'))
        ++i;
    // Digits, either plain or in groups of three after a first group of one to three,
    // single blanks between the groups.
    std::string digits;
    std::size_t group = 0;
    bool grouped = false;
    for (; i < s.size(); ++i) {
        if (IsDigit(s[i])) {
            digits += s[i];
            ++group;
        } else if (s[i] == ' ' && group > 0 && i + 1 < s.size() && IsDigit(s[i + 1]) &&
                   (grouped ? group == 3 : group <= 3)) {
            grouped = true;
            group = 0;
        } else {
            throw Failure(notWhole);
        }
    }
    if (digits.empty() || (grouped && group != 3))
        throw Failure(notWhole);
    const auto significant = digits.find_first_not_of('0');
    const std::string value = significant == std::string::npos ? "0" : digits.substr(significant);
    std::int64_t amount = 0;
    if (value.size() <= 18)
        std::from_chars(value.data(), value.data() + value.size(), amount);
    if (value.size() > 18 || amount > kMaxRangeIncome) {
        const std::string limit = MoneyInText(static_cast<double>(kMaxRangeIncome), currency);
        throw Failure(negative ? "Príjem „" + name + "“ musí byť aspoň -" + limit + "."
                               : "Príjem „" + name + "“ môže byť najviac " + limit + ".");
    }
    return negative ? -amount : amount;
}

} // namespace zev
