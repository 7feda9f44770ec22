// The result windows without a display refuse a recalculation's hand-off exactly where one
// of the three windows would refuse its figures, each window's own figures included, as the
// program's windows check their receptions.

#include "flow/figure_checks.h"
#include "flow/headless_windows.h"

#include "base/numeric.h"
#include "results/result_store.h"
#include "results/result_window.h"
#include "results/window_controls.h"
#include "support/failure_of.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace zev {
namespace {

using testing::FailureOf;
using testing::kNoFailure;

// The hand-off of a recalculation at the defaults, cut to `years` working years of the
// employee's amount and nothing for the other forms: in constant prices of the first year
// every shown amount is that amount.
TResultHandOff WorkingYears(int years, double employee)
{
    auto program = std::make_unique<THeadlessProgram>(nullptr, true);
    program->Recalc();
    TResultHandOff handOff = program->Windows().LastHandOff();
    handOff.WorkYears = years;
    handOff.RetirementYears = 0;
    for (std::size_t i = 0; i < handOff.EmployeeWorkIncome.size(); ++i) {
        handOff.EmployeeWorkIncome[i] = static_cast<int>(i) < years ? employee : 0.0;
        handOff.EmployeePension[i] = 0.0;
        handOff.SoleTraderWorkIncome[i] = 0.0;
        handOff.SoleTraderPension[i] = 0.0;
        handOff.CompanyOwnerWorkIncome[i] = 0.0;
        handOff.CompanyOwnerPension[i] = 0.0;
    }
    return handOff;
}

TEST(HeadlessWindows, RefuseAHandOffWhereOneWindowsFiguresDoNotFit)
{
    // The largest amount below 2^63: its row and its totals fit the money text, the graph's
    // axis top, rounded up above it, does not.
    const double largest = std::nextafter(0x1p63, 0.0);
    const struct {
        const char* What;
        TResultHandOff HandOff;
        std::string Expected;
    } cases[] = {
        {"ordinary amounts", WorkingYears(2, 250000.0), kNoFailure},
        {"the graph's axis top beyond 64 bits, every amount and total within",
         WorkingYears(1, largest), kOverflow},
        {"the totals of two years beyond 64 bits, which the computation refuses",
         WorkingYears(2, 5.0e18), kOverflow},
    };
    constexpr int kFirstYear = 2008;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        auto windows = std::make_unique<THeadlessWindows>();
        std::array<std::optional<TWindowControls>, 3> settings;
        for (TResultWindow window : kResultWindows) {
            windows->ResetBaseYearSlider(window, kFirstYear, kFirstYear + 2, kFirstYear);
            TWindowControls own;
            own.BaseYear = kFirstYear;
            settings.at(static_cast<std::size_t>(window)) = own;
        }
        EXPECT_EQ(FailureOf([&] { windows->CheckHandOff(c.HandOff, kFirstYear); }), c.Expected);
        // The program's windows check their receptions the same way.
        const auto store = std::make_unique<ResultStore>();
        TResultsCache cache;
        EXPECT_EQ(
            FailureOf([&] { CheckReceptions(*store, TViewYears{}, c.HandOff, settings, cache); }),
            c.Expected);
    }
}

} // namespace
} // namespace zev
