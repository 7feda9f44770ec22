// The comparison across incomes: every point is the run that zev-calc makes with that
// income, every break-even is where the best form really changes, failing incomes are
// reported and passed over, the caller's scenario stays as it was, ranges are checked, and
// the threads change nothing.

#include "flow/income_sweep.h"
#include "flow/sweep_cache.h"
#include "flow/typed_income.h"
#include "results/best_form.h"
#include "results/compute_results.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "cli/calc.h"
#include "engine/engine_state.h"
#include "engine/fields.h"
#include "engine/parameters.h"
#include "engine/period_confirmation.h"
#include "flow/figure_checks.h"
#include "flow/headless_windows.h"
#include "flow/input_model.h"
#include "flow/scenario.h"
#include "sweep_test_support.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace zev {
namespace {

constexpr std::size_t kSpent = static_cast<std::size_t>(TTotalsBox::Spent);
constexpr std::size_t kSaving = static_cast<std::size_t>(TTotalsBox::Saving);

using testing::Confirm;
using testing::ExactText;
using testing::ScenarioOf;

// With the income multiple's own periods, an income is the first working year's wage:
// the rows of the opened period editor, every value times income / (average wage x the
// first year's multiple), as texts to confirm. Empty when field 12 or 13 does not convert.
std::vector<TPeriodRowTexts> ScaledIncomeMultipleRows(const TInputModel& model, std::int64_t income)
{
    std::vector<TPeriodRowTexts> rows;
    std::int32_t year = 0;
    double averageWage = 0;
    try {
        year = RoundToYear(TextToReal(model.Text(field::CurrentYear)));
        averageWage = TextToReal(model.Text(field::AverageWage));
    } catch (const Failure&) {
        return rows;
    }
    const TPeriodTable& table = model.Engine().Table(IncomeMultiple);
    double first = 0;
    for (const TPeriod& row : table)
        if (row.ToYear == 0 || row.ToYear >= year) {
            first = row.Value;
            break;
        }
    if (first == 0)
        throw Failure(ZeroFirstYearMultipleMessage(year));
    for (int r = 0; r < RowsInUse(table); ++r) {
        const TPeriod& row = table[static_cast<std::size_t>(r)];
        rows.push_back(
            {std::to_string(row.FromYear), std::to_string(row.ToYear),
             ExactText(row.Value / first * (static_cast<double>(income) / averageWage))});
    }
    return rows;
}

// The result windows the plain way, as the program's windows take a recalculation: every
// reception checked on copies of the store, then received by each window, then each
// window's computation with its controls and the check of its figures, then the numbers
// window's computation; nothing left out. The headless windows must come to the same.
class PlainWindows final : public TResultWindows {
public:
    explicit PlainWindows(const std::array<TWindowControls, 3>& controls) : controls_(controls) {}

    void ResetBaseYearSlider(TResultWindow window, int minimum, int maximum, int position) override
    {
        sliders_.at(static_cast<std::size_t>(window)) = {minimum, maximum, position};
    }
    void CheckHandOff(const TResultHandOff& handOff, int baseYear) override
    {
        std::array<std::optional<TWindowControls>, 3> settings;
        for (TResultWindow window : kResultWindows)
            settings.at(static_cast<std::size_t>(window)) = Settings(window, baseYear);
        CheckReceptions(*store_, view_, handOff, settings, cache_);
    }
    void HandOff(TResultWindow window, const TResultHandOff& handOff) override
    {
        ReceiveHandOff(*store_, view_, window, handOff, Settings(window, Slider(window).Position),
                       Settings(TResultWindow::Numbers, Slider(TResultWindow::Numbers).Position),
                       cache_);
    }
    // Every window's computation and figures with its controls' base year kept within its
    // slider, then the numbers window's totals.
    std::array<TTotals, 2> ShownTotals()
    {
        const auto controlled = [&](TResultWindow window) {
            return Settings(window, ClampToSlider(Controls(window).BaseYear, Slider(window)));
        };
        const TWindowControls numbers = controlled(TResultWindow::Numbers);
        for (TResultWindow window : kResultWindows) {
            ComputeResults(*store_, controlled(window), numbers, cache_);
            CheckShownFigures(*store_, view_, window);
        }
        ComputeResults(*store_, numbers, numbers, cache_);
        return {store_->SpentTotals, store_->SavingTotals};
    }

private:
    const TWindowControls& Controls(TResultWindow window) const
    {
        return controls_.at(static_cast<std::size_t>(window));
    }
    const TSliderState& Slider(TResultWindow window) const
    {
        return sliders_.at(static_cast<std::size_t>(window));
    }
    TWindowControls Settings(TResultWindow window, int baseYear) const
    {
        TWindowControls settings = Controls(window);
        settings.BaseYear = baseYear;
        return settings;
    }

    std::array<TWindowControls, 3> controls_;
    std::array<TSliderState, 3> sliders_{kInitialBaseYearSlider, kInitialBaseYearSlider,
                                         kInitialBaseYearSlider};
    std::unique_ptr<ResultStore> store_ = std::make_unique<ResultStore>();
    TResultsCache cache_;
    TViewYears view_;
};

// The run of one income the plain way, as zev-calc makes it: the income typed into the
// swept field, or the scaled periods of the income multiple confirmed in its editor; the
// plain windows receive the recalculation, then every window computes and checks its
// figures with its controls.
TSweepPoint PlainRun(const TScenario& scenario, std::int64_t income)
{
    auto engine = std::make_unique<TEngineState>();
    TInputModel model(*engine);
    PlainWindows windows(scenario.Windows);
    TSweepPoint point;
    point.Income = income;
    std::array<TTotals, 2> boxes{};
    try {
        model.StartUp();
        ApplyScenario(model, scenario);
        const int field = SweptWageField(scenario);
        if (scenario.UsesPeriods[IncomeMultiple - 1] && field == 6) {
            model.OpenEditor(IncomeMultiple);
            std::vector<TPeriodRowTexts> rows = ScaledIncomeMultipleRows(model, income);
            if (!rows.empty())
                model.ConfirmEditor(IncomeMultiple, rows);
        } else {
            model.Type(field, std::to_string(income));
            model.EnterWageField(field);
        }
        model.Recalculate(windows);
        boxes = windows.ShownTotals();
    } catch (const Failure& failure) {
        point.Failed = true;
        point.Message = failure.what();
        return point;
    }
    for (std::size_t b = 0; b < 2; ++b) {
        point.WholeLife[b] = boxes[b][static_cast<std::size_t>(TLifePhase::WholeLife)];
        point.Best[b] = ChooseBest(boxes[b]).Best;
    }
    return point;
}

struct NamedScenario {
    const char* Name;
    TScenario Scenario;
};

// Scenarios that take every path of a run: each wage field as the source and neither, own
// periods, and result-window controls that differ from window to window, with base years
// inside, before and beyond the sliders' range.
std::vector<NamedScenario> Scenarios()
{
    const TWindowControls currentPrices{false, 2030, 20, 80, false};
    const TWindowControls late{true, 2100, 50, 50, true};  // beyond the last slider year
    const TWindowControls early{true, 1990, 0, 100, true}; // before the first
    const TWindowControls middle{true, 2030, 65, 35, false};
    const auto nothing = [](TInputModel&) {};
    const auto incomeDrives = [](TInputModel& m) {
        m.Type(field::OwnerIncome, "45000");
        m.EnterWageField(field::OwnerIncome);
        m.SelectSecondPillar(true);
    };
    const auto incomeMultiplePeriods = [](TInputModel& m) {
        Confirm(m, IncomeMultiple, {{"2008", "2020", "1,5"}, {"2021", "2060", "2"}});
    };
    const auto laterYearOwnPeriods = [](TInputModel& m) {
        m.Type(field::CurrentYear, "2012");
        m.Type(field::CurrentAge, "30");
        Confirm(m, Inflation, {{"2012", "2030", "6"}, {"2031", "2080", "2"}});
        Confirm(m, InvestmentReturn, {{"2012", "2040", "4,5"}});
    };
    return {
        {"defaults", ScenarioOf(nothing)},
        {"window controls", ScenarioOf(nothing, {currentPrices, late, early})},
        {"numbers window in a later year", ScenarioOf(nothing, {middle, early, late})},
        {"field 7 drives, both pillars", ScenarioOf(incomeDrives, {late, middle, currentPrices})},
        {"income multiple periods, neither drives", ScenarioOf(incomeMultiplePeriods)},
        {"own periods, a later current year",
         ScenarioOf(laterYearOwnPeriods, {early, middle, late})},
    };
}

// Incomes that succeed, and two that fail: 0 and one beyond every amount.
constexpr std::int64_t kIncomes[] = {-5000, 0,     1000,   20443,
                                     38000, 91080, 250000, 100000000000000000};

TEST(IncomeSweepPoint, IsThePlainRunOfThatIncome)
{
    for (const NamedScenario& s : Scenarios()) {
        for (const std::int64_t income : kIncomes) {
            SCOPED_TRACE(std::string(s.Name) + ", income " + std::to_string(income));
            const TSweepPoint point = RunIncomePoint(s.Scenario, income);
            EXPECT_EQ(point, PlainRun(s.Scenario, income));
            EXPECT_EQ(point.Failed, income == 0 || income > 1000000000000) << point.Message;
        }
    }
}

TEST(IncomeSweepPoint, FailsWhereOnlyAWindowsFiguresDoNotFit)
{
    // zev-calc's inputs at which the recalculation succeeds and one window refuses its
    // figures: each is a failed point with the window's message, as the single run fails.
    const TWindowControls currentPricesAllSaved{false, 2008, 100, 100, true};
    const struct {
        const char* What;
        TScenario Scenario;
        std::int64_t Income;
    } cases[] = {
        {"the difference of the best form does not fit the money text",
         ScenarioOf([](TInputModel& m) {
             m.Type(field::RetirementAge, "42");
             m.Type(field::PensionYears, "0");
             m.Type(field::CompanyRealExpenses, "150");
             m.Type(field::SoleTraderRealExpenses, "100");
         }),
         -307000000000000000},
        {"a retirement row (pension plus drawdown) does not fit the money text",
         ScenarioOf(
             [](TInputModel& m) {
                 m.Type(field::RetirementAge, "42");
                 m.Type(field::PensionYears, "2");
                 m.Type(field::ReplacementRate, "3,23E13");
                 Confirm(m, Inflation, {{"2008", "2010", "3,42"}, {"2011", "2011", "-505,79"}});
                 Confirm(m, InvestmentReturn,
                         {{"2008", "2009", "1,09E9"}, {"2010", "2011", "-100"}});
             },
             {currentPricesAllSaved, currentPricesAllSaved, currentPricesAllSaved}),
         20443},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const TSweepPoint point = RunIncomePoint(c.Scenario, c.Income);
        EXPECT_TRUE(point.Failed);
        EXPECT_EQ(point.Message, kOverflow);
        EXPECT_EQ(point, PlainRun(c.Scenario, c.Income));
        EXPECT_EQ(SweepIncome(c.Scenario, {c.Income, c.Income, 1}).Points,
                  std::vector<TSweepPoint>{point});
    }
}

// The first income at which the plain run fails, between an income that runs and one that
// fails: where the amounts first overflow in one of the steps of a run.
std::int64_t FirstFailingIncome(const TScenario& scenario, std::int64_t runs, std::int64_t fails)
{
    EXPECT_FALSE(PlainRun(scenario, runs).Failed);
    EXPECT_TRUE(PlainRun(scenario, fails).Failed);
    while (fails - runs > 1) {
        const std::int64_t mid = runs + (fails - runs) / 2;
        (PlainRun(scenario, mid).Failed ? fails : runs) = mid;
    }
    return fails;
}

TEST(IncomeSweepPoint, FailsFromTheSameIncomeOnAsThePlainRun)
{
    // Depending on the windows' controls the first overflow comes in the recalculation's
    // check of the receptions or in a window's computation with its own base year.
    for (const NamedScenario& s : Scenarios()) {
        SCOPED_TRACE(s.Name);
        const std::int64_t first = FirstFailingIncome(s.Scenario, 1000, 100000000000000000);
        EXPECT_EQ(RunIncomePoint(s.Scenario, first - 1), PlainRun(s.Scenario, first - 1));
        EXPECT_EQ(RunIncomePoint(s.Scenario, first), PlainRun(s.Scenario, first));
    }
}

// The scaled periods of the income multiple at an income as zev-calc's --periods value
// FROM:TO:VALUE;... (a whole year's row when the editor cannot open: zev-calc then fails
// on opening it with the same message as the sweep).
std::string ScaledPeriodsOption(const TScenario& scenario, std::int64_t income)
{
    auto engine = std::make_unique<TEngineState>();
    TInputModel model(*engine);
    std::vector<TPeriodRowTexts> rows;
    try {
        model.StartUp();
        ApplyScenario(model, scenario);
        model.OpenEditor(IncomeMultiple);
        rows = ScaledIncomeMultipleRows(model, income);
    } catch (const Failure&) {
        rows.clear();
    }
    if (rows.empty())
        return "2008:2045:1";
    std::string option;
    for (const TPeriodRowTexts& row : rows)
        option += (option.empty() ? "" : ";") + row[0] + ":" + row[1] + ":" + row[2];
    return option;
}

void ExpectTrueBreakEvens(const TScenario& scenario, const TIncomeSweep& sweep);

class IncomeSweepCalcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("zev-sweep-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // zev-calc with the scenario saved as a file and the income typed into the swept field,
    // or, for first-year wages, the income multiple's periods scaled to it and confirmed.
    // A typed field puts the base-year sliders back to the current year, as in the program,
    // while the sweep keeps the numbers window's base year as it stands: it is given.
    void ExpectSameAsCalc(const TScenario& scenario, const TSweepPoint& point) const
    {
        const std::string path = (folder / "s.zev").string();
        SaveScenarioFile(path, scenario);
        std::vector<std::string> arguments = {"--scenario", path, "--format", "json"};
        if (SweepsFirstYearWage(scenario)) {
            arguments.push_back("--periods");
            arguments.push_back("4=" + ScaledPeriodsOption(scenario, point.Income));
        } else {
            arguments.push_back("--field");
            arguments.push_back(std::to_string(SweptWageField(scenario)) + "=" +
                                std::to_string(point.Income));
        }
        std::ostringstream out, err;
        const TWindowControls& numbers = scenario.Windows[static_cast<int>(TResultWindow::Numbers)];
        arguments.push_back("--base-year");
        arguments.push_back(std::to_string(numbers.BaseYear));
        const int status = RunCalc(arguments, out, err);
        if (point.Failed) {
            EXPECT_EQ(status, 1);
            EXPECT_EQ(err.str(), point.Message + "\n");
            return;
        }
        ASSERT_EQ(status, 0) << err.str();
        const nlohmann::json json = nlohmann::json::parse(out.str());
        constexpr const char* kForms[] = {"Employee", "SoleTrader", "CompanyOwner"};
        const std::array<const char*, 2> totals = {"spentTotals", "savingTotals"};
        const std::array<const char*, 2> boxes = {"spent", "saving"};
        for (std::size_t b = 0; b < 2; ++b) {
            for (std::size_t f = 0; f < 3; ++f)
                EXPECT_EQ(json[totals[b]]["WholeLife"][kForms[f]].get<double>(),
                          point.WholeLife[b][f])
                    << totals[b] << " " << kForms[f];
            EXPECT_EQ(json["numbers"][boxes[b]]["best"], kForms[static_cast<int>(point.Best[b])])
                << boxes[b];
        }
    }

    std::filesystem::path folder;
};

TEST_F(IncomeSweepCalcTest, EveryPointIsWhatZevCalcGivesForThatIncome)
{
    for (const NamedScenario& s : Scenarios()) {
        for (const std::int64_t income :
             {std::int64_t{0}, std::int64_t{38000}, std::int64_t{100000000000000000}}) {
            SCOPED_TRACE(std::string(s.Name) + ", income " + std::to_string(income));
            ExpectSameAsCalc(s.Scenario, RunIncomePoint(s.Scenario, income));
        }
    }
}

TEST_F(IncomeSweepCalcTest, WithTheIncomeMultiplesOwnPeriodsAnIncomeIsTheFirstYearsWage)
{
    const TWindowControls currentPrices{false, 2030, 20, 80, false};
    const TWindowControls later{true, 2030, 65, 35, false};
    const struct {
        const char* Name;
        TScenario Scenario;
    } cases[] = {
        {"one multiple, then three times as much", ScenarioOf([](TInputModel& m) {
             Confirm(m, IncomeMultiple, {{"2008", "2020", "1"}, {"2021", "2045", "3"}});
         })},
        {"a later current year, a multiple below one, a table beyond the last year",
         ScenarioOf(
             [](TInputModel& m) {
                 m.Type(field::CurrentYear, "2012");
                 Confirm(
                     m, IncomeMultiple,
                     {{"2012", "2020", "0,8"}, {"2021", "2030", "1,2"}, {"2031", "2070", "0,5"}});
             },
             {later, currentPrices, later})},
        {"field 6 entered after the periods, both pillars",
         ScenarioOf(
             [](TInputModel& m) {
                 Confirm(m, IncomeMultiple, {{"2008", "2025", "2,5"}, {"2026", "2045", "1,75"}});
                 m.EnterWageField(field::GrossWage);
                 m.SelectSecondPillar(true);
             },
             {currentPrices, later, currentPrices})},
        {"a life-span field typed after the periods: the editor writes the single periods",
         ScenarioOf([](TInputModel& m) {
             Confirm(m, IncomeMultiple, {{"2008", "2020", "1"}, {"2021", "2045", "3"}});
             m.Type(field::CurrentAge, "45");
         })},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SweepsFirstYearWage(c.Scenario)) << c.Name;
        const TIncomeSweep sweep = SweepIncome(c.Scenario, {10000, 250000, 60000}, 2);
        EXPECT_TRUE(sweep.FirstYearWage);
        std::vector<TSweepPoint> points = sweep.Points;
        for (const std::int64_t income :
             {std::int64_t{0}, std::int64_t{30000}, std::int64_t{100000000000000000}})
            points.push_back(RunIncomePoint(c.Scenario, income));
        for (const TSweepPoint& point : points) {
            SCOPED_TRACE(std::string(c.Name) + ", income " + std::to_string(point.Income));
            EXPECT_EQ(point.Failed, point.Income == 0 || point.Income > 1000000000000)
                << point.Message;
            EXPECT_EQ(point, PlainRun(c.Scenario, point.Income));
            ExpectSameAsCalc(c.Scenario, point);
        }
        // The incomes do count: the totals grow with the first year's wage.
        ASSERT_FALSE(sweep.Points[0].Failed);
        EXPECT_LT(sweep.Points[0].WholeLife[kSpent][0], sweep.Points[1].WholeLife[kSpent][0])
            << c.Name;
        ExpectTrueBreakEvens(c.Scenario, sweep);
    }

    // At the scenario's own income (a multiple of 1 in its first year) a point is the
    // scenario's own result, and so is zev-calc's single run of it with any field 6.
    const TScenario& own = cases[0].Scenario;
    EXPECT_EQ(ScenarioIncome(own), 20443);
    const TSweepPoint atOwn = RunIncomePoint(own, 20443);
    for (const char* typed : {"20443", "30000"}) {
        std::ostringstream out, err;
        ASSERT_EQ(RunCalc({"--field", std::string("6=") + typed, "--periods",
                           "4=2008:2020:1;2021:2045:3", "--format", "json"},
                          out, err),
                  0)
            << err.str();
        const nlohmann::json json = nlohmann::json::parse(out.str());
        EXPECT_EQ(json["spentTotals"]["WholeLife"]["Employee"].get<double>(),
                  atOwn.WholeLife[kSpent][0]);
    }
    // A first year's multiple of 1,5 puts the scenario's own income at 1,5 average wages.
    EXPECT_EQ(ScenarioIncome(cases[2].Scenario), 51108); // 2,5 x 20 443 = 51 107,5, to even
}

TEST(IncomeSweepPoint, WithAFirstYearMultipleOfZeroNoIncomeCanBeSet)
{
    // The periods start after the first working year: that year has no wage whatever the
    // income, so no income is the first year's wage.
    const TScenario scenario = ScenarioOf([](TInputModel& m) {
        Confirm(m, IncomeMultiple, {{"2008", "2010", "0"}, {"2011", "2045", "2"}});
    });
    const TIncomeSweep sweep = SweepIncome(scenario, {10000, 30000, 10000});
    for (const TSweepPoint& point : sweep.Points) {
        EXPECT_TRUE(point.Failed);
        EXPECT_EQ(point.Message, ZeroFirstYearMultipleMessage(2008));
    }
    EXPECT_EQ(ScenarioIncome(scenario), 0);
}

TEST_F(IncomeSweepCalcTest, ABreakEvenIsWhereZevCalcChangesItsBestForm)
{
    const TScenario scenario = Scenarios()[0].Scenario;
    const TIncomeSweep sweep = SweepIncome(scenario, {10000, 200000, 10000});
    ASSERT_FALSE(sweep.BreakEvens[kSpent].empty());
    const TBreakEven& change = sweep.BreakEvens[kSpent].front();
    const TSweepPoint before = RunIncomePoint(scenario, change.Income - 1);
    const TSweepPoint at = RunIncomePoint(scenario, change.Income);
    EXPECT_EQ(before.Best[kSpent], change.From);
    EXPECT_EQ(at.Best[kSpent], change.To);
    ExpectSameAsCalc(scenario, before);
    ExpectSameAsCalc(scenario, at);
}

// Every change a sweep reports is a real one, between two neighbouring whole koruna, and
// the changes within a step lead from the left point's best form to the right point's.
void ExpectTrueBreakEvens(const TScenario& scenario, const TIncomeSweep& sweep)
{
    for (std::size_t box = 0; box < 2; ++box) {
        for (const TBreakEven& change : sweep.BreakEvens[box]) {
            SCOPED_TRACE("box " + std::to_string(box) + ", income " +
                         std::to_string(change.Income));
            EXPECT_NE(change.From, change.To);
            const TSweepPoint before = RunIncomePoint(scenario, change.Income - 1);
            const TSweepPoint at = RunIncomePoint(scenario, change.Income);
            EXPECT_EQ(before.Best[box], change.From);
            EXPECT_EQ(at.Best[box], change.To);
            EXPECT_EQ(before, PlainRun(scenario, change.Income - 1));
            EXPECT_EQ(at, PlainRun(scenario, change.Income));
        }
        for (std::size_t i = 0; i + 1 < sweep.Points.size(); ++i) {
            const TSweepPoint& left = sweep.Points[i];
            const TSweepPoint& right = sweep.Points[i + 1];
            std::vector<TBreakEven> inside;
            for (const TBreakEven& change : sweep.BreakEvens[box])
                if (change.Income > left.Income && change.Income <= right.Income)
                    inside.push_back(change);
            if (left.Failed || right.Failed || left.Best[box] == right.Best[box]) {
                EXPECT_TRUE(inside.empty())
                    << "box " << box << " between " << left.Income << " and " << right.Income;
                continue;
            }
            ASSERT_FALSE(inside.empty())
                << "box " << box << " between " << left.Income << " and " << right.Income;
            EXPECT_EQ(inside.front().From, left.Best[box]);
            EXPECT_EQ(inside.back().To, right.Best[box]);
            for (std::size_t c = 0; c + 1 < inside.size(); ++c) {
                EXPECT_LT(inside[c].Income, inside[c + 1].Income);
                EXPECT_EQ(inside[c].To, inside[c + 1].From);
            }
        }
    }
}

TEST(IncomeSweep, FindsWhereTheBestFormChanges)
{
    const std::vector<NamedScenario> scenarios = Scenarios();
    const struct {
        std::size_t Scenario;
        TSweepRange Range;
    } cases[] = {
        {0, {10000, 200000, 10000}}, {0, {1000, 200000, 199000}}, // one step over every change
        {1, {5000, 150000, 5000}},   {3, {2000, 300000, 7000}},
        {4, {10000, 200000, 19000}}, {5, {1000, 151000, 25000}},
    };
    for (const auto& c : cases) {
        const TScenario& scenario = scenarios[c.Scenario].Scenario;
        SCOPED_TRACE(std::string(scenarios[c.Scenario].Name) + " from " +
                     std::to_string(c.Range.From));
        const TIncomeSweep sweep = SweepIncome(scenario, c.Range);
        ASSERT_EQ(sweep.Points.size(), static_cast<std::size_t>(SweepPointCount(c.Range)));
        for (std::size_t i = 0; i < sweep.Points.size(); ++i)
            EXPECT_EQ(
                sweep.Points[i].Income,
                std::min(c.Range.From + static_cast<std::int64_t>(i) * c.Range.Step, c.Range.To));
        // The last income is the end of the range, also after a shorter last step.
        EXPECT_EQ(sweep.Points.back().Income, c.Range.To);
        ExpectTrueBreakEvens(scenario, sweep);
    }
}

TEST(IncomeSweep, AtTheDefaultsTheEmployeeLeadsAtLowIncomesAndTheCompanyAtHighOnes)
{
    // The sole trader's and the company's minimum contributions outweigh a small income; a
    // large one is taxed least in the company.
    const TIncomeSweep sweep = SweepIncome(Scenarios()[0].Scenario, {1000, 200000, 199000});
    for (const std::size_t box : {kSpent, kSaving}) {
        EXPECT_EQ(sweep.Points.front().Best[box], TLegalForm::Employee);
        EXPECT_EQ(sweep.Points.back().Best[box], TLegalForm::CompanyOwner);
        ASSERT_FALSE(sweep.BreakEvens[box].empty());
        EXPECT_EQ(sweep.BreakEvens[box].front().From, TLegalForm::Employee);
        EXPECT_EQ(sweep.BreakEvens[box].back().To, TLegalForm::CompanyOwner);
    }
}

TEST(IncomeSweep, SweepsTheWageFieldThatDrivesTheLinking)
{
    const std::vector<NamedScenario> scenarios = Scenarios();
    EXPECT_EQ(scenarios[0].Scenario.ActiveWage, 6);
    EXPECT_EQ(SweptWageField(scenarios[0].Scenario), 6);
    EXPECT_EQ(scenarios[3].Scenario.ActiveWage, 7);
    EXPECT_EQ(SweptWageField(scenarios[3].Scenario), 7);
    EXPECT_EQ(scenarios[4].Scenario.ActiveWage, 0);
    EXPECT_EQ(SweptWageField(scenarios[4].Scenario), 6);
    EXPECT_EQ(SweepIncome(scenarios[3].Scenario, {40000, 40000, 1}).Field, field::OwnerIncome);
    // The same amount is a gross wage in field 6 and a labour cost in field 7, which pays
    // the employee less.
    TScenario incomeDrives = scenarios[0].Scenario;
    incomeDrives.ActiveWage = 7;
    const TSweepPoint asWage = RunIncomePoint(scenarios[0].Scenario, 40000);
    const TSweepPoint asIncome = RunIncomePoint(incomeDrives, 40000);
    ASSERT_FALSE(asWage.Failed);
    ASSERT_FALSE(asIncome.Failed);
    EXPECT_GT(asWage.WholeLife[kSpent][0], asIncome.WholeLife[kSpent][0]);
}

TEST(IncomeSweep, AFailingIncomeIsReportedAndTheSweepGoesOn)
{
    const TScenario scenario = Scenarios()[0].Scenario;
    const TIncomeSweep sweep = SweepIncome(scenario, {-200000, 200000, 100000});
    ASSERT_EQ(sweep.Points.size(), 5u);
    for (const TSweepPoint& point : sweep.Points) {
        SCOPED_TRACE(point.Income);
        EXPECT_EQ(point.Failed, point.Income == 0);
        EXPECT_EQ(point, PlainRun(scenario, point.Income));
    }
    EXPECT_EQ(sweep.Points[2].Message, PlainRun(scenario, 0).Message);
    EXPECT_FALSE(sweep.Points[2].Message.empty());
    // The best form differs on either side of the failing income, which is no neighbour
    // that a change could be searched from; the steps after it are searched as usual.
    EXPECT_NE(sweep.Points[1].Best[kSpent], sweep.Points[4].Best[kSpent]);
    for (const std::size_t box : {kSpent, kSaving})
        for (const TBreakEven& change : sweep.BreakEvens[box])
            EXPECT_GT(change.Income, 100000);
    ExpectTrueBreakEvens(scenario, sweep);

    // Beyond every amount: the sweep still gives the points before and after.
    const TIncomeSweep far =
        SweepIncome(scenario, {100000000000000, 300000000000000000, 100000000000000000});
    ASSERT_EQ(far.Points.size(), 4u); // the last one is the end of the range
    EXPECT_FALSE(far.Points[0].Failed);
    EXPECT_TRUE(far.Points[1].Failed);
    EXPECT_TRUE(far.Points[2].Failed);
    EXPECT_TRUE(far.Points[3].Failed);
    EXPECT_EQ(far.Points[3].Income, 300000000000000000);
    EXPECT_EQ(far.Points[3].Message, PlainRun(scenario, far.Points[3].Income).Message);
}

TEST(IncomeSweep, LeavesTheModelAndItsScenarioAsTheyWere)
{
    auto engine = std::make_unique<TEngineState>();
    TInputModel model(*engine);
    model.StartUp();
    Confirm(model, IncomeMultiple, {{"2008", "2030", "1,25"}});
    model.Type(field::CurrentAge, "45");
    THeadlessWindows windows;
    model.Recalculate(windows);
    const std::array<TWindowControls, 3> controls = {TWindowControls{false, 2020, 10, 90, false},
                                                     TWindowControls{}, TWindowControls{}};
    const TScenario before = CaptureScenario(model, controls);
    const TParameters parameters = engine->Parameters;
    const double firstNetIncome = engine->EmployeeRecords[0].NetIncome;

    const TIncomeSweep sweep = SweepIncome(model, controls, {10000, 90000, 20000}, 2);
    ASSERT_EQ(sweep.Points.size(), 5u);
    EXPECT_EQ(sweep.Field, field::GrossWage);

    EXPECT_EQ(CaptureScenario(model, controls), before);
    EXPECT_EQ(model.LinkingSource(), 0); // the income multiple's periods are still in use
    EXPECT_TRUE(engine->UsesPeriods[IncomeMultiple - 1]);
    EXPECT_EQ(engine->Parameters.IncomeMultiple, parameters.IncomeMultiple);
    EXPECT_EQ(engine->Parameters.YearsToRetirement, parameters.YearsToRetirement);
    EXPECT_EQ(engine->EmployeeRecords[0].NetIncome, firstNetIncome);
    // The sweep of the captured scenario is the same.
    const TIncomeSweep fromScenario = SweepIncome(before, {10000, 90000, 20000});
    EXPECT_EQ(fromScenario.Points, sweep.Points);
    EXPECT_EQ(fromScenario.BreakEvens, sweep.BreakEvens);
}

TEST(IncomeSweepRange, AcceptsWholeKorunaFromToStep)
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const struct {
        const char* Text;
        TSweepRange Range;
        std::int64_t Points;
    } cases[] = {
        {"10000:200000:1000", {10000, 200000, 1000}, 191},
        {"5000:5000:1", {5000, 5000, 1}, 1},
        {"1:10000:1", {1, 10000, 1}, 10000},
        {"0:10:3", {0, 10, 3}, 5}, // 0, 3, 6, 9 and TO: the last point is the end
        {"0:9:3", {0, 9, 3}, 4},
        {"-2000:+2000:1000", {-2000, 2000, 1000}, 5},
        {"-9223372036854775808:9223372036854775807:9223372036854775807", {kMin, kMax, kMax}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const TSweepRange range = ParseSweepRange(c.Text);
        EXPECT_EQ(range.From, c.Range.From);
        EXPECT_EQ(range.To, c.Range.To);
        EXPECT_EQ(range.Step, c.Range.Step);
        EXPECT_EQ(SweepPointCount(range), c.Points);
    }
}

TEST(IncomeSweepRange, RefusesWhatIsNoRangeOfAtMostTenThousandPoints)
{
    const struct {
        const char* Text;
        const char* Why; // a part of the message
    } cases[] = {
        {"", "FROM:TO:STEP"},
        {"1000:2000", "FROM:TO:STEP"},
        {"1000:2000:10:5", "FROM:TO:STEP"},
        {"1000::10", "FROM:TO:STEP"},
        {"1000:2000:10,5", "FROM:TO:STEP"},
        {"1 000:2000:10", "FROM:TO:STEP"},
        {"1e3:2000:10", "FROM:TO:STEP"},
        {"1000:99999999999999999999:10", "FROM:TO:STEP"},
        {"1000:2000:0", "potrebuje krok aspoň 1: 0"},
        {"1000:2000:-10", "potrebuje krok aspoň 1: -10"},
        {"2000:1000:10", "porovnanie príjmov sa nesmie začínať nad svojím koncom: 2000 > 1000"},
        {"1:10001:1", "porovnanie príjmov má najviac 10000 bodov; 1:10001:1 ich má 10001"},
        // The count of points does not fit 64 bits.
        {"-9223372036854775808:9223372036854775807:1",
         "najviac 10000 bodov; -9223372036854775808:9223372036854775807:1 ich má "
         "18446744073709551616"},
        {"-9223372036854775808:9223372036854775807:2", "ich má 9223372036854775809"},
        // 0, 3, ..., 29997 and the end 29998.
        {"0:29998:3", "najviac 10000 bodov; 0:29998:3 ich má 10001"},
        {"1e400:1:1", "FROM:TO:STEP"},
        {"-9223372036854775809:0:1", "FROM:TO:STEP"},
        {":::", "FROM:TO:STEP"},
        {"1:2:3\n", "FROM:TO:STEP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            ParseSweepRange(c.Text);
            ADD_FAILURE() << "accepted";
        } catch (const TSweepRangeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Why), std::string::npos) << e.what();
        }
    }
    // A long text is quoted cut, not whole.
    try {
        ParseSweepRange(std::string(100000, '9'));
        ADD_FAILURE() << "accepted";
    } catch (const TSweepRangeError& e) {
        EXPECT_LT(std::string(e.what()).size(), 200U);
        EXPECT_NE(std::string(e.what()).find("(100000 bajtov)"), std::string::npos) << e.what();
    }
    // The sweep itself refuses a range given as numbers, before any run.
    EXPECT_THROW(SweepIncome(Scenarios()[0].Scenario, {0, 10, 0}), TSweepRangeError);
    EXPECT_THROW(SweepIncome(Scenarios()[0].Scenario, {10, 0, 1}), TSweepRangeError);
    EXPECT_THROW(SweepPointCount({0, 10000, 1}), TSweepRangeError);
}

TEST(IncomeSweepWindowRange, TheDefaultRangeIsAQuarterToFourTimesKeptWithinTheEdits)
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::int64_t Entered, From, To;
    } cases[] = {
        {1000, 250, 4000},
        {1002, 250, 4008}, // 250,5 to even
        {1006, 252, 4024}, // 251,5 to even
        {0, 0, 0},
        {-1000, -4000, -250}, // a negative income: the lower end first
        {250000000000000, 62500000000000, kMaxRangeIncome},
        // Incomes whose four times do not fit 64 bits, as 3E18 typed into field 6.
        {3000000000000000000, kMaxRangeIncome, kMaxRangeIncome},
        {kMax, kMaxRangeIncome, kMaxRangeIncome},
        {kMin, -kMaxRangeIncome, -kMaxRangeIncome},
    };
    for (const auto& c : cases) {
        const TSweepRange range = DefaultIncomeRange(c.Entered);
        EXPECT_EQ(range.From, c.From) << c.Entered;
        EXPECT_EQ(range.To, c.To) << c.Entered;
        // What the edits show they take back.
        EXPECT_EQ(ReadRangeIncome(IntegerToText(range.From), "od"), range.From);
        EXPECT_EQ(ReadRangeIncome(IntegerToText(range.To), "do"), range.To);
    }
}

TEST(IncomeSweepWindowRange, AboutTwoHundredIncomesOverAnyRange)
{
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::int64_t From, To, Step, Points;
    } cases[] = {
        {250, 4000, 19, 199}, // 250, 269, ..., 3993 and the end 4000
        {1000, 1100, 1, 101},
        {1000, 1200, 2, 101},
        {1000, 1199, 1, 200},
        {1000, 1198, 1, 199},
        {500, 500, 1, 1},
        {-kMaxRangeIncome, kMaxRangeIncome, 10050251256282, 200},
        {kMin, kMax, 92697206400550511, 200}, // the span does not fit a signed number
    };
    for (const auto& c : cases) {
        const TSweepRange range = RangeOfAbout(c.From, c.To, 200);
        EXPECT_EQ(range.From, c.From);
        EXPECT_EQ(range.To, c.To);
        EXPECT_EQ(range.Step, c.Step) << c.From << ".." << c.To;
        EXPECT_EQ(SweepPointCount(range), c.Points) << c.From << ".." << c.To;
    }
}

TEST(IncomeSweepWindowRange, AnIncomeIsReadAsTypedOrAsTheProgramWritesAmounts)
{
    const struct {
        std::string Text;
        std::int64_t Income;
    } accepted[] = {
        {"40000", 40000},
        {"40 000", 40000},
        {"  40 000  ", 40000},
        {"40 000 Sk", 40000},
        {"40 000  Sk", 40000}, // as the money text writes it
        {"1 234 567", 1234567},
        {"40\u00A0000", 40000}, // no-break spaces, as copied from other programs
        {"40\u202F000", 40000},
        {"-1 000", -1000},
        {"+5", 5},
        {"0", 0},
        {"-0", 0},
        {"007", 7},
        {"99999999999", 99999999999},
        {"1 000 000 000 000 000", kMaxRangeIncome},
        {"-1000000000000000", -kMaxRangeIncome},
    };
    for (const auto& c : accepted)
        EXPECT_EQ(ReadRangeIncome(c.Text, "od"), c.Income) << c.Text;

    const std::string notWhole =
        "Príjem „od“ zadajte ako celé číslo v korunách, napríklad 40000 alebo 40 000.";
    const std::string tooLarge = "Príjem „od“ môže byť najviac 1 000 000 000 000 000 Sk.";
    const std::string tooSmall = "Príjem „od“ musí byť aspoň -1 000 000 000 000 000 Sk.";
    const struct {
        std::string Text;
        std::string Message;
    } refused[] = {
        {"", notWhole},
        {"   ", notWhole},
        {"abc", notWhole},
        {"1000,5", notWhole},
        {"1e400", notWhole},
        {"1E3", notWhole},
        {"40  000", notWhole}, // two blanks between the groups
        {"4 0000", notWhole},
        {"40 00", notWhole},
        {"1 000 00", notWhole},
        {"- 5", notWhole},
        {"--5", notWhole},
        {"Sk", notWhole},
        {"5 Kč", notWhole},
        {std::string(100000, 'x'), notWhole},
        {"1000000000000001", tooLarge},
        {"99999999999999999999999999999", tooLarge},
        {std::string(100000, '9'), tooLarge},
        {"-1 000 000 000 000 001", tooSmall},
        {"-9223372036854775809", tooSmall},
    };
    for (const auto& c : refused) {
        try {
            ReadRangeIncome(c.Text, "od");
            ADD_FAILURE() << "accepted: " << c.Text.substr(0, 40);
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.what(), c.Message) << c.Text.substr(0, 40);
        }
    }
    // The message names the edit.
    try {
        ReadRangeIncome("x", "do");
        ADD_FAILURE() << "accepted";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()).rfind("Príjem „do“ ", 0), 0U) << failure.what();
    }
}

// Under a set in euro the edits take amounts as the program writes them in euro, refuse
// the koruna's sign, and every message names the euro; under the first set the other way
// round.
TEST(IncomeSweepWindowRange, AnIncomeIsReadInTheCurrencyOfTheChosenSet)
{
    const std::string euro = "\u20AC";
    const struct {
        std::string Text;
        std::string Currency;
        std::int64_t Income;
    } accepted[] = {
        {"2 000 €", euro, 2000},     {"2 000  €", euro, 2000}, {"1 200", euro, 1200},
        {"4800\u00A0€", euro, 4800}, {"-500 €", euro, -500},   {"40 000 Sk", "Sk", 40000},
    };
    for (const auto& c : accepted)
        EXPECT_EQ(ReadRangeIncome(c.Text, "od", c.Currency), c.Income) << c.Text;

    const std::string notEuro = "Príjem „od“ zadajte ako celé číslo v eurách, napríklad 2000 "
                                "alebo 2 000 €.";
    const struct {
        std::string Text;
        std::string Currency;
        std::string Message;
    } refused[] = {
        {"1000 Sk", euro,
         "Príjem „od“ zadajte v eurách (€) ako zvolené pravidlá, nie v korunách, "
         "napríklad 2000 alebo 2 000 €."},
        {"2 000 €", "Sk",
         "Príjem „od“ zadajte v korunách (Sk) ako zvolené pravidlá, nie v eurách, "
         "napríklad 40000 alebo 40 000."},
        {"abc", euro, notEuro},
        {"2 000,50 €", euro, notEuro},
        {"€", euro, notEuro},
        {"1000000000000001 €", euro, "Príjem „od“ môže byť najviac 1 000 000 000 000 000 €."},
        // A user's own set in another currency.
        {"5 Sk", "Kč",
         "Príjem „od“ zadajte v mene Kč (Kč) ako zvolené pravidlá, nie v korunách, "
         "napríklad 2000 alebo 2 000 Kč."},
        {"x", "Kč", "Príjem „od“ zadajte ako celé číslo v mene Kč, napríklad 2000 alebo 2 000 Kč."},
    };
    for (const auto& c : refused) {
        try {
            ReadRangeIncome(c.Text, "od", c.Currency);
            ADD_FAILURE() << "accepted: " << c.Text;
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.what(), c.Message) << c.Text;
        }
    }
}

// ---------------------------------------------------------------- the kept runs of a window

// The sweep of the kept runs and the whole sweep, equal point by point and in the
// break-evens.
void ExpectSameSweep(const TIncomeSweep& kept, const TIncomeSweep& whole)
{
    EXPECT_EQ(kept.Field, whole.Field);
    EXPECT_EQ(kept.FirstYearWage, whole.FirstYearWage);
    ASSERT_EQ(kept.Points.size(), whole.Points.size());
    for (std::size_t i = 0; i < kept.Points.size(); ++i)
        EXPECT_EQ(kept.Points[i], whole.Points[i]) << "income " << whole.Points[i].Income;
    EXPECT_EQ(kept.BreakEvens, whole.BreakEvens);
}

TEST(IncomeSweepCache, EveryControlSettingGivesBitForBitTheWholeSweep)
{
    // A failing income (0) and the break-evens inside the range.
    const TSweepRange range{-100000, 150000, 2500};
    const std::int64_t points = SweepPointCount(range);
    const TWindowControls start{};
    const TWindowControls currentPrices{false, 2008, 50, 50, true};
    const TWindowControls allSavedCurrent{false, 2008, 100, 100, true};
    using TControls = std::array<TWindowControls, 3>;
    // One control after another, as a user moves them; the last ones come back to earlier
    // settings, whose kept computations serve again.
    const TControls moves[] = {
        {start, start, start},
        {currentPrices, start, start},
        {TWindowControls{true, 2030, 50, 50, true}, start, start},
        {TWindowControls{true, 2030, 20, 80, false}, start, start},
        {TWindowControls{true, 2100, 0, 100, false}, start, start}, // beyond the slider
        {TWindowControls{true, 1990, 100, 0, false}, start, start}, // before it
        {start, currentPrices, TWindowControls{true, 2060, 30, 30, true}},
        {allSavedCurrent, allSavedCurrent, allSavedCurrent},
        {TWindowControls{true, 2030, 20, 80, false}, start, start},
        {start, start, start},
    };
    std::vector<NamedScenario> scenarios = Scenarios();
    // Where a window's figures (not the totals) stop fitting with some controls only: a
    // cache that kept more than the run up to the hand-off would miss these failures.
    scenarios.push_back(
        {"a window's figures overflow with some controls", ScenarioOf([](TInputModel& m) {
             m.Type(field::RetirementAge, "42");
             m.Type(field::PensionYears, "2");
             m.Type(field::ReplacementRate, "3,23E13");
             Confirm(m, Inflation, {{"2008", "2010", "3,42"}, {"2011", "2011", "-505,79"}});
             Confirm(m, InvestmentReturn, {{"2008", "2009", "1,09E9"}, {"2010", "2011", "-100"}});
         })});
    for (const NamedScenario& s : scenarios) {
        SCOPED_TRACE(s.Name);
        TSweepCache cache;
        bool first = true;
        for (std::size_t m = 0; m < std::size(moves); ++m) {
            SCOPED_TRACE("controls " + std::to_string(m));
            TScenario scenario = s.Scenario;
            scenario.Windows = moves[m];
            const TIncomeSweep whole = SweepIncome(scenario, range, 1);
            ExpectSameSweep(cache.Sweep(scenario, range, 2), whole);
            // Only the incomes of new bisection steps are run again.
            if (first)
                EXPECT_GE(cache.LastRuns(), static_cast<std::size_t>(points));
            else
                EXPECT_LT(cache.LastRuns(), static_cast<std::size_t>(points));
            first = false;
        }
    }
}

TEST(IncomeSweepCache, TheControlsDecideWhetherAnIncomeFails)
{
    // The same input: at 20 443 Sk the windows' figures fit with the controls of the start
    // and overflow with current prices and everything saved. The kept run must not keep
    // the outcome of the first controls.
    TScenario scenario = ScenarioOf([](TInputModel& m) {
        m.Type(field::RetirementAge, "42");
        m.Type(field::PensionYears, "2");
        m.Type(field::ReplacementRate, "3,23E13");
        Confirm(m, Inflation, {{"2008", "2010", "3,42"}, {"2011", "2011", "-505,79"}});
        Confirm(m, InvestmentReturn, {{"2008", "2009", "1,09E9"}, {"2010", "2011", "-100"}});
    });
    const TSweepRange range{20443, 20443, 1};
    const TWindowControls allSavedCurrent{false, 2008, 100, 100, true};
    TSweepCache cache;
    const TIncomeSweep before = cache.Sweep(scenario, range);
    scenario.Windows = {allSavedCurrent, allSavedCurrent, allSavedCurrent};
    const TIncomeSweep after = cache.Sweep(scenario, range);
    EXPECT_EQ(cache.LastRuns(), 0U);
    ASSERT_EQ(after.Points.size(), 1U);
    EXPECT_TRUE(after.Points[0].Failed);
    EXPECT_EQ(after.Points[0].Message, kOverflow);
    EXPECT_NE(before.Points, after.Points);
    ExpectSameSweep(after, SweepIncome(scenario, range));
}

TEST(IncomeSweepCache, AnotherInputRunsEveryIncomeAgain)
{
    const TSweepRange range{40000, 120000, 4000};
    const std::int64_t points = SweepPointCount(range);
    const TScenario start = ScenarioOf([](TInputModel&) {});
    // What a recalculation after a change brings; each gives other totals, so a sweep from
    // the runs kept for the start would be wrong.
    const struct {
        const char* What;
        TScenario Input;
    } cases[] = {
        {"inflation typed", ScenarioOf([](TInputModel& m) { m.Type(field::Inflation, "5"); })},
        {"both pillars", ScenarioOf([](TInputModel& m) { m.SelectSecondPillar(true); })},
        {"own periods of the return on investments", ScenarioOf([](TInputModel& m) {
             Confirm(m, InvestmentReturn, {{"2008", "2020", "12"}, {"2021", "2045", "4"}});
         })},
        {"field 7 drives", ScenarioOf([](TInputModel& m) {
             m.Type(field::OwnerIncome, "27639");
             m.EnterWageField(field::OwnerIncome);
         })},
        {"a company owner's salary",
         ScenarioOf([](TInputModel& m) { m.Type(field::OwnerSalary, "12000"); })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TSweepCache cache;
        const TIncomeSweep old = cache.Sweep(start, range, 2);
        const TIncomeSweep whole = SweepIncome(c.Input, range, 1);
        ASSERT_NE(whole.Points, old.Points);
        ExpectSameSweep(cache.Sweep(c.Input, range, 2), whole);
        EXPECT_GE(cache.LastRuns(), static_cast<std::size_t>(points));
        // And back: the start's runs were forgotten, so they run again too.
        ExpectSameSweep(cache.Sweep(start, range, 2), old);
        EXPECT_GE(cache.LastRuns(), static_cast<std::size_t>(points));
    }
}

TEST(IncomeSweepCache, AnotherRangeRunsOnlyItsNewIncomes)
{
    const TScenario scenario = ScenarioOf([](TInputModel&) {});
    TSweepCache cache;
    cache.Sweep(scenario, {10000, 50000, 1000});
    // 41 incomes kept; the new range shares 21 of them (30 000 to 50 000) and adds 20.
    const TSweepRange next{30000, 70000, 1000};
    ExpectSameSweep(cache.Sweep(scenario, next), SweepIncome(scenario, next));
    EXPECT_EQ(cache.LastRuns(), 20U + 0U) << "no best form changes within 30 000 to 70 000";
    EXPECT_THROW(cache.Sweep(scenario, {5, 1, 1}), TSweepRangeError);
}

// Controls moved back and forth: the incomes that the first setting's break-even searches
// tried are still kept when it comes back, so nothing runs again.
TEST(IncomeSweepCache, ControlsMovedBackAndForthRunNothingAgain)
{
    const TSweepRange range{-100000, 150000, 2500};
    TScenario there = ScenarioOf([](TInputModel&) {});
    TScenario back = there;
    back.Windows = {TWindowControls{false, 2008, 100, 100, true}, TWindowControls{},
                    TWindowControls{}};
    TSweepCache cache;
    cache.Sweep(there, range, 2);
    ExpectSameSweep(cache.Sweep(back, range, 2), SweepIncome(back, range, 1));
    ASSERT_GT(cache.LastRuns(), 0U) << "the other setting searches other incomes";
    for (const TScenario* scenario : {&there, &back, &there}) {
        ExpectSameSweep(cache.Sweep(*scenario, range, 2), SweepIncome(*scenario, range, 1));
        EXPECT_EQ(cache.LastRuns(), 0U);
    }
}

// The answer's point at the entered income, kept with a sweep whose incomes do not hold it:
// every control setting gives what a whole run gives, and only the first of them, or one
// after another input, runs the program.
TEST(IncomeSweepCache, APointIsTheRunOfItsIncomeAndAControlMoveRunsItNoMore)
{
    const TWindowControls start{};
    const TWindowControls currentPrices{false, 2008, 50, 50, true};
    const TWindowControls allSavedCurrent{false, 2008, 100, 100, true};
    using TControls = std::array<TWindowControls, 3>;
    const TControls moves[] = {
        {start, start, start},
        {currentPrices, start, start},
        {TWindowControls{true, 2030, 20, 80, false}, start, start},
        {allSavedCurrent, allSavedCurrent, allSavedCurrent},
        {start, start, start},
    };
    // 20 443 lies between the sweep's incomes, 0 fails, 90 000 is one of them.
    const TSweepRange range{10000, 200000, 5000};
    for (const NamedScenario& s : Scenarios()) {
        for (const std::int64_t income :
             {std::int64_t{20443}, std::int64_t{0}, std::int64_t{90000}}) {
            SCOPED_TRACE(std::string(s.Name) + ", income " + std::to_string(income));
            TSweepCache cache;
            for (std::size_t m = 0; m < std::size(moves); ++m) {
                SCOPED_TRACE("controls " + std::to_string(m));
                TScenario scenario = s.Scenario;
                scenario.Windows = moves[m];
                EXPECT_EQ(cache.Point(scenario, income), RunIncomePoint(scenario, income));
                EXPECT_EQ(cache.LastRuns(), m == 0 ? 1U : 0U);
                // The sweep that follows the point keeps its run.
                cache.Sweep(scenario, range, 2);
            }
            // Another input runs the point again, and gives its own figures.
            TScenario other = s.Scenario;
            other.Texts.at(field::Inflation) = "7";
            EXPECT_EQ(cache.Point(other, income), RunIncomePoint(other, income));
            EXPECT_EQ(cache.LastRuns(), 1U);
        }
    }
}

TEST(IncomeSweep, GivesTheSameOnAnyNumberOfThreads)
{
    const std::vector<NamedScenario> scenarios = Scenarios();
    const struct {
        std::size_t Scenario;
        TSweepRange Range;
    } cases[] = {
        {0, {1000, 200000, 1000}},
        {0, {-200000, 200000, 50000}}, // a failing income in the middle
        {3, {2000, 300000, 3000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(scenarios[c.Scenario].Name);
        const TIncomeSweep single = SweepIncome(scenarios[c.Scenario].Scenario, c.Range, 1);
        for (const int workers : {2, 3}) {
            const TIncomeSweep threaded =
                SweepIncome(scenarios[c.Scenario].Scenario, c.Range, workers);
            EXPECT_EQ(threaded.Field, single.Field);
            EXPECT_EQ(threaded.Points, single.Points) << workers << " workers";
            EXPECT_EQ(threaded.BreakEvens, single.BreakEvens) << workers << " workers";
        }
    }
}

} // namespace
} // namespace zev
