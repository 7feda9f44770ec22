#include "flow/sweep_cache.h"

#include "base/failure.h"
#include "engine/engine_state.h"
#include "flow/field_sweep.h"
#include "flow/figure_checks.h"
#include "flow/headless_windows.h"
#include "flow/income_sweep.h"
#include "flow/input_model.h"
#include "flow/recalculation.h"
#include "flow/sweep_driver.h"
#include "flow/sweep_range.h"
#include "results/best_form.h"
#include "results/compute_results.h"
#include "results/result_store.h"
#include "views/shown_figures.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zev {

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
void RunUpToHandOff(const TScenario& scenario, int number, TKeptRun& run)
{
    run.Ran = true;
    auto engine = std::make_unique<TEngineState>();
    TInputModel model(*engine);
    TRecordingWindows windows;
    try {
        model.StartUp();
        PutFieldValue(model, scenario, number, run.Income);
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
    // The thread's computations of results keep their repriced columns here.
    TResultsCache Cache;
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
    // The settings the store was last computed with: the computation writes the store from
    // the hand-off and the settings alone, and the checks only read it, so a window with
    // the same settings as the one before checks the same store without computing it again.
    std::optional<std::pair<TWindowControls, TWindowControls>> computedWith;
    const auto computed = [&](const TWindowControls& own, const TWindowControls& numbers) {
        TLoadedStore& s = store();
        if (computedWith && SameSettings(computedWith->first, own) &&
            SameSettings(computedWith->second, numbers))
            return std::ref(s);
        computedWith.reset();
        ComputeResults(s.Store, own, numbers, s.Cache);
        computedWith.emplace(own, numbers);
        remember(numbers, s.Store);
        return std::ref(s);
    };
    const auto step = [&](TResultWindow window, const TWindowControls& own,
                          const TWindowControls& numbers) {
        if (Passed(run, window, own))
            return;
        TLoadedStore& s = computed(own, numbers);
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
            computed(numbers, numbers);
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
    int Number = 0;                 // the field they vary (0 the wage that drives)
    std::map<std::int64_t, std::unique_ptr<TKeptRun>> Runs;
    std::optional<std::int64_t> Point; // the income of the last Point, kept by every sweep

    // Starts a sweep or a point of the scenario: forgets the runs of another input.
    void Begin(const TScenario& scenario, int number)
    {
        TScenario input = scenario;
        input.Windows = {};
        input.Sweep = {};
        if (!Input || !(*Input == input) || Number != number) {
            Runs.clear();
            Point.reset();
            Input = std::move(input);
            Number = number;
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
    return Point(scenario, 0, income);
}

TSweepPoint TSweepCache::Point(const TScenario& scenario, int number, std::int64_t income)
{
    lastRuns_ = 0;
    kept_->Begin(scenario, number);
    std::unique_ptr<TKeptRun>& run = kept_->Runs[income];
    if (!run) {
        run = std::make_unique<TKeptRun>();
        run->Income = income;
    }
    if (!run->Ran) {
        RunUpToHandOff(scenario, number, *run);
        lastRuns_ = 1;
    }
    kept_->Point = income;
    return EvaluateKept(*run, scenario.Windows);
}

namespace {

// The points of a sweep from the kept runs, each income not kept run up to its hand-off
// first. The incomes of the range are found or added before the threads start; those a
// search adds stay its own until every search has ended.
class TKeptSource final : public TPointSource {
public:
    TKeptSource(const TScenario& scenario, int number,
                std::map<std::int64_t, std::unique_ptr<TKeptRun>>& runs, std::size_t& newRuns,
                const TSweepPoint* known)
        : scenario_(scenario), number_(number), runs_(runs), newRuns_(newRuns), known_(known)
    {
    }

    int BeginGrid(const std::vector<std::int64_t>& values, int workers) override
    {
        grid_.resize(values.size());
        for (std::size_t i = 0; i < grid_.size(); ++i) {
            if (known_ != nullptr && values[i] == known_->Income)
                continue; // given, no run
            std::unique_ptr<TKeptRun>& run = runs_[values[i]];
            if (!run) {
                run = std::make_unique<TKeptRun>();
                run->Income = values[i];
            }
            if (!run->Ran)
                ++newRuns_;
            run->Used = true;
            grid_[i] = run.get();
        }
        // With every point settled (controls seen before, as when a slider moves back and
        // forth), one thread does it all, the break-even searches too.
        const bool settled = std::all_of(grid_.begin(), grid_.end(), [&](const TKeptRun* run) {
            return run == nullptr || Settled(*run, scenario_.Windows);
        });
        return settled ? 1 : workers;
    }

    TSweepPoint GridPoint(std::size_t index, std::int64_t /*value*/) override
    {
        if (grid_[index] == nullptr)
            return *known_;
        if (!grid_[index]->Ran)
            RunUpToHandOff(scenario_, number_, *grid_[index]);
        return EvaluateKept(*grid_[index], scenario_.Windows);
    }

    void BeginSearches(std::size_t searches) override { added_.resize(searches); }

    TSweepPoint SearchPoint(std::size_t search, std::int64_t value) override
    {
        TKeptRun* run = nullptr;
        if (const auto it = runs_.find(value); it != runs_.end()) {
            run = it->second.get();
        } else {
            std::unique_ptr<TKeptRun>& slot = added_[search][value];
            if (!slot) {
                slot = std::make_unique<TKeptRun>();
                slot->Income = value;
            }
            run = slot.get();
        }
        if (!run->Ran)
            RunUpToHandOff(scenario_, number_, *run);
        run->Used = true;
        return EvaluateKept(*run, scenario_.Windows);
    }

    void EndSearches() override
    {
        for (auto& own : added_) {
            newRuns_ += own.size();
            for (auto& [income, run] : own)
                runs_.emplace(income, std::move(run));
        }
    }

private:
    const TScenario& scenario_;
    int number_;
    std::map<std::int64_t, std::unique_ptr<TKeptRun>>& runs_;
    std::size_t& newRuns_;
    const TSweepPoint* known_;
    std::vector<TKeptRun*> grid_;
    std::vector<std::map<std::int64_t, std::unique_ptr<TKeptRun>>> added_;
};

} // namespace

TIncomeSweep TSweepCache::Sweep(const TScenario& scenario, const TSweepRange& range, int workers)
{
    return Sweep(scenario, 0, range, workers);
}

TIncomeSweep TSweepCache::Sweep(const TScenario& scenario, int number, const TSweepRange& range,
                                int workers)
{
    const std::int64_t count = SweepPointCount(range);
    std::vector<std::int64_t> values(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = IncomeAt(range, static_cast<std::int64_t>(i));
    return SweepValues(scenario, number, values, workers, nullptr);
}

TIncomeSweep TSweepCache::SweepValues(const TScenario& scenario, int number,
                                      const std::vector<std::int64_t>& values, int workers,
                                      const TSweepPoint* known)
{
    lastRuns_ = 0;
    kept_->Begin(scenario, number);
    auto& runs = kept_->Runs;
    for (auto& kept : runs) {
        kept.second->UsedBefore = kept.second->Used;
        kept.second->Used = false;
    }
    TKeptSource source(scenario, number, runs, lastRuns_, known);
    TIncomeSweep sweep = RunSweep(scenario, number, values, workers, source);
    // What neither this sweep nor the one before it used is forgotten, but for the run of
    // the last point: controls moved back and forth find the incomes of both settings'
    // break-even searches.
    std::erase_if(runs, [this](const auto& kept) {
        return !kept.second->Used && !kept.second->UsedBefore && kept.first != kept_->Point;
    });
    return sweep;
}

} // namespace zev
