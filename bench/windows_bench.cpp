// One move of a saving-share slider in the numbers window with the three result windows
// shown and every "rovnako posúvať %" box ticked: the whole nested cascade, in which
// every window is recomputed and redrawn as often as the propagation makes it, and the
// repaint of the windows that follows. Runs on the offscreen platform.
//
// The same with the window "Porovnanie podľa príjmu" open too, which follows the numbers
// window's controls: its 200 incomes computed again from the runs it keeps, the break-even
// search and its picture, for a move of the share slider and for a change of the price
// basis. And a change of the rule set in the main window with every result window shown,
// the comparison across incomes among them: the fields take the set's defaults, everything
// is recalculated and redrawn.

#include "bench/capacity_periods.h"
#include "engine/parameters.h"
#include "results/result_window.h"
#include "toolkit/application.h"
#include "ui/income_window.h"
#include "ui/main_window.h"
#include "ui/numbers_window.h"
#include "ui/program.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zev;

// What the user changes in the numbers window.
enum class TChange { Share, PriceBasis };

void Cascade(benchmark::State& bench, bool capacity, bool withComparison, TChange change)
{
    // A settings file of the run's own: the user's last rule set must not decide the law.
    const QTemporaryDir settings;
    TProgram program(settings.filePath(QStringLiteral("zev.conf")).toStdString());
    if (capacity) {
        // 100 working years and 100 pension years.
        program.Main().FieldEdit(1)->SetText("20");
        program.Main().FieldEdit(3)->SetText("120");
        program.Main().FieldEdit(4)->SetText("100");
        ReadParameters(program.Engine(), program.Main().InputForm());
        bench::ConfirmCapacityPeriods(program.Engine());
    }
    program.Main().Recalculate();
    program.Numbers().Show();
    program.Shared().GraphsForm->Show();
    program.Shared().Views[static_cast<int>(TResultWindow::Tables)]->Window().Show();
    if (withComparison) {
        // "Podľa príjmu": a recalculation, then the sweep of the window's 200 incomes.
        program.Main().IncomeButtonClicked();
        if (!program.Income().Sweep())
            bench.SkipWithError("the comparison did not sweep");
    }
    QApplication::processEvents();

    NumbersWindow& numbers = program.Numbers();
    tk::ScrollBar& slider = *numbers.Strip.SoleTraderShare;
    int position = 40;
    bool current = false;
    for ([[maybe_unused]] auto _ : bench) {
        if (change == TChange::Share) {
            slider.SetPosition(position);
            position = position == 40 ? 60 : 40;
        } else {
            current = !current;
            (current ? numbers.Strip.CurrentPrices : numbers.Strip.ConstantPrices)
                ->SetChecked(true);
        }
        QApplication::processEvents();
    }
    if (withComparison && program.Income().Sweep()) {
        const TIncomeSweep& sweep = *program.Income().Sweep();
        std::size_t failed = 0;
        for (const TSweepPoint& point : sweep.Points)
            failed += point.Failed ? 1 : 0;
        bench.counters["incomes"] = static_cast<double>(sweep.Points.size());
        bench.counters["failed"] = static_cast<double>(failed);
        bench.counters["changes"] =
            static_cast<double>(sweep.BreakEvens[0].size() + sweep.BreakEvens[1].size());
    }
}

void ShareCascade(benchmark::State& bench, bool capacity)
{
    Cascade(bench, capacity, false, TChange::Share);
}

void ShareCascadeWithComparison(benchmark::State& bench, bool capacity)
{
    Cascade(bench, capacity, true, TChange::Share);
}

void PriceBasisWithComparison(benchmark::State& bench, bool capacity)
{
    Cascade(bench, capacity, true, TChange::PriceBasis);
}

// SK-2008 and SK-2026 in turn, at the defaults.
void RulesChange(benchmark::State& bench)
{
    // Each choice is remembered: in a settings file of the run's own, not the user's.
    const QTemporaryDir settings;
    TProgram program(settings.filePath(QStringLiteral("zev.conf")).toStdString());
    program.Main().Recalculate();
    program.Numbers().Show();
    program.Shared().GraphsForm->Show();
    program.Shared().Views[static_cast<int>(TResultWindow::Tables)]->Window().Show();
    program.Main().IncomeButtonClicked();
    QApplication::processEvents();

    tk::ComboBox& rules = *program.Main().RulesBox;
    int item = 2;
    for ([[maybe_unused]] auto _ : bench) {
        rules.SetItemIndex(item);
        QApplication::processEvents();
        item = item == 2 ? 0 : 2;
    }
}

BENCHMARK_CAPTURE(ShareCascade, Defaults, false)->Unit(benchmark::kMillisecond);
BENCHMARK(RulesChange)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShareCascade, Capacity, true)->Unit(benchmark::kMillisecond);
// Wall-clock time: the comparison computes on two threads.
BENCHMARK_CAPTURE(ShareCascadeWithComparison, Defaults, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ShareCascadeWithComparison, Capacity, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(PriceBasisWithComparison, Defaults, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(PriceBasisWithComparison, Capacity, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    tk::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
