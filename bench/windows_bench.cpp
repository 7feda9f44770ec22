// One move of a saving-share slider in the numbers window with the three result windows
// shown and every "rovnako posúvať %" box ticked: the whole nested cascade, in which
// every window is recomputed and redrawn as often as the propagation makes it, and the
// repaint of the windows that follows. And a change of the rule set in the main window with
// every result window shown, the comparison across incomes among them: the fields take the
// set's defaults, everything is recalculated and redrawn. Runs on the offscreen platform.

#include "bench/capacity_periods.h"
#include "engine/parameters.h"
#include "engine/recalculation.h"
#include "toolkit/application.h"
#include "ui/main_window.h"
#include "ui/numbers_window.h"
#include "ui/program.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace zev;

void ShareCascade(benchmark::State& bench, bool capacity)
{
    TProgram program;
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
    QApplication::processEvents();

    tk::ScrollBar& slider = *program.Numbers().SoleTraderShare;
    int position = 40;
    for ([[maybe_unused]] auto _ : bench) {
        slider.SetPosition(position);
        QApplication::processEvents();
        position = position == 40 ? 60 : 40;
    }
}

// SK-2008 and SK-2026 in turn, at the defaults.
void RulesChange(benchmark::State& bench)
{
    TProgram program;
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
