// The comparison along another field than the wage and what decides the verdict: every
// point is the run that zev-calc makes with that value typed (or, for an indicator with own
// periods, with every period shifted by the same amount), every break-even is where the
// best form really changes, the sensitivity's ends are the runs at the ends of the default
// ranges, and the kept runs and the threads change nothing.

#include "flow/field_sweep.h"
#include "flow/income_sweep.h"
#include "flow/sensitivity.h"
#include "flow/sweep_range.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "cli/calc.h"
#include "engine/engine_state.h"
#include "engine/fields.h"
#include "engine/period_confirmation.h"
#include "engine/rule_set.h"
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
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace zev {
namespace {

using testing::Confirm;
using testing::ExactText;
using testing::ScenarioOf;

// SK-2026 with the given wage typed and entered.
TScenario Sk2026(
    int wageField, const char* wage,
    const std::function<void(TInputModel&)>& more = [](TInputModel&) {})
{
    // The steps run in this order: the rule set is chosen first, then the wage is typed and
    // entered so that this field drives, and `more` comes last, so a caller can change what the
    // earlier steps set. The rule set lookup is dereferenced without a check, so the id must be
    // one that is shipped.
    return ScenarioOf(
        [&](TInputModel& m) {
            m.ChooseRules(*FindShippedRuleSet("SK-2026"));
            m.Type(wageField, wage);
            m.EnterWageField(wageField);
            more(m);
        },
        {TWindowControls{true, 2030, 50, 50, true}, TWindowControls{}, TWindowControls{}});
}

// Name only goes into the trace of a failing check. Tests pick the scenarios by their position in
// the list below.
struct NamedScenario {
    const char* Name;
    TScenario Scenario;
};

// Scenarios whose verdict flips along some fields (SK-2026 at low incomes), the first set's
// defaults with controls of their own, and own periods of two indicators.
std::vector<NamedScenario> Scenarios()
{
    const TWindowControls middle{true, 2030, 65, 35, false};
    const TWindowControls late{true, 2100, 50, 50, true};
    // The order is part of the contract: the break-even cases use positions 0 and 1, the wage
    // field test uses 2 and the own-period tests use 3. A new scenario belongs at the end, or
    // those indices have to move with it.
    return {
        {"SK-2026, income 1000", Sk2026(field::OwnerIncome, "1000")},
        {"SK-2026, wage 3000", Sk2026(field::GrossWage, "3000")},
        {"defaults, controls", ScenarioOf([](TInputModel&) {}, {middle, late, middle})},
        {"own periods of inflation and wage growth", ScenarioOf([](TInputModel& m) {
             // The first rows cover the current year, so their values, 4 and 6,5, are what
             // ScenarioValue is later expected to give as 400 and 650.
             Confirm(m, Inflation, {{"2008", "2020", "4"}, {"2021", "2060", "2,5"}});
             Confirm(m, WageGrowth, {{"2008", "2030", "6,5"}, {"2031", "2070", "3"}});
         })},
    };
}

// Gives each test a folder of its own for the scenario file and holds the comparison of a sweep
// point with a whole zev-calc run, which goes through the saved file, the command line and the
// JSON output.
class FieldSweepCalcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the folder's name, so tests of this fixture running at the
        // same time in separate processes do not delete each other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("zev-field-sweep-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left behind; removing a folder
        // that does not exist is no error.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // zev-calc with the scenario as a file and the value put in as the user would: typed
    // into the field, or, under own periods of the field's indicator, every period of the
    // opened editor shifted and confirmed. The numbers window's base year is given, as the
    // sweep keeps it.
    void ExpectSameAsCalc(const TScenario& scenario, int number, const TSweepPoint& point) const
    {
        // The same file name serves each call within a test, so the file holds the scenario of the
        // latest call only.
        const std::string path = (folder_ / "s.zev").string();
        SaveScenarioFile(path, scenario);
        std::vector<std::string> arguments = {"--scenario", path, "--format", "json"};
        // Income holds the swept value in the field's own units, whichever field is swept. An
        // inflation of 533 has two decimals and becomes "5,33"; an age of 35 has none and stays
        // "35".
        const std::string text = SweepValueText(SweepDecimals(number), point.Income);
        if (ShiftsPeriods(scenario, number)) {
            const int indicator = Field(number).Indicator;
            // The model is built on this engine state, so the state is declared first and outlives
            // it.
            auto engine = std::make_unique<TEngineState>();
            TInputModel model(*engine);
            model.StartUp();
            ApplyScenario(model, scenario);
            model.OpenEditor(indicator);
            const TPeriodTable& table = model.Engine().Table(indicator);
            // The value in force in the current year is the reference for the shift. With wage
            // growth rows of 6.5 and 3 and a swept value of 725, the shift is 7.25 - 6.5 = 0.75
            // and the rows become 7.25 and 3.75.
            const double first =
                PeriodValue(table, RoundToYear(TextToReal(model.Text(field::CurrentYear))));
            std::string rows;
            for (int r = 0; r < RowsInUse(table); ++r) {
                const TPeriod& row = table[static_cast<std::size_t>(r)];
                // The totals are compared exactly further down, so the text must carry the full
                // shifted value. The difference is formed first and then added to the row, because
                // another grouping of the same sum may round to a different double.
                rows += (r > 0 ? ";" : "") + std::to_string(row.FromYear) + ":" +
                        std::to_string(row.ToYear) + ":" +
                        ExactText(row.Value + (TextToReal(text) - first));
            }
            arguments.push_back("--periods");
            arguments.push_back(std::to_string(indicator) + "=" + rows);
        } else {
            arguments.push_back("--field");
            arguments.push_back(std::to_string(number) + "=" + text);
        }
        arguments.push_back("--base-year");
        arguments.push_back(std::to_string(
            scenario.Windows[static_cast<std::size_t>(TResultWindow::Numbers)].BaseYear));
        std::ostringstream out, err;
        const int status = RunCalc(arguments, out, err);
        // A value the program refuses must be refused alike on both sides: exit status 1 and the
        // point's message as the whole error output. There is no result to parse then, so the
        // check ends here.
        if (point.Failed) {
            EXPECT_EQ(status, 1);
            EXPECT_EQ(err.str(), point.Message + "\n");
            return;
        }
        // Stops before the parser meets output that is not JSON. The assertion leaves only this
        // helper, so the calling test goes on with its next value.
        ASSERT_EQ(status, 0) << err.str();
        const nlohmann::json json = nlohmann::json::parse(out.str());
        // The order must match the indices of WholeLife and the numeric values of Best, since both
        // are used as positions in this list. Likewise box 0 is spent and box 1 is saving.
        constexpr const char* kForms[] = {"Employee", "SoleTrader", "CompanyOwner"};
        const std::array<const char*, 2> totals = {"spentTotals", "savingTotals"};
        const std::array<const char*, 2> boxes = {"spent", "saving"};
        for (std::size_t b = 0; b < 2; ++b) {
            // The doubles are compared for equality, not within a tolerance, so a changed order of
            // arithmetic on one side is enough to fail here.
            for (std::size_t f = 0; f < 3; ++f)
                EXPECT_EQ(json[totals[b]]["WholeLife"][kForms[f]].get<double>(),
                          point.WholeLife[b][f])
                    << totals[b] << " " << kForms[f];
            EXPECT_EQ(json["numbers"][boxes[b]]["best"],
                      kForms[static_cast<std::size_t>(point.Best[b])]);
        }
    }

    std::filesystem::path folder_;
};

// Values of every kind of field: inside the default range, at its ends, and one that fails.
struct FieldValue {
    int Field;
    std::int64_t Value; // in the field's units
};
// The values are whole numbers of the field's smallest unit: 533 for inflation is typed as "5,33"
// and -25 for the investment return as "-0,25", while ages and years are typed as they stand.
constexpr FieldValue kFieldValues[] = {
    {field::CurrentAge, 35},
    {field::EntryAge, 22},
    {field::RetirementAge, 66},
    {field::PensionYears, 21},
    {field::YearsWorked, 17},
    {field::Inflation, 533},
    {field::WageGrowth, 279},
    {field::InvestmentReturn, -25},
    {field::PensionFundReturn, 922},
    {field::SoleTraderRealExpenses, 30},
    {field::SoleTraderBookedExpenses, 100},
    {field::OwnerSalary, 2820},
    {field::CompanyRealExpenses, 0},
    {field::CompanyBookedExpenses, 44},
    {field::RetirementAge, 20}, // before the current age: the program refuses it
};

TEST_F(FieldSweepCalcTest, EveryPointIsWhatZevCalcGivesWithThatValueTyped)
{
    // In the scenario with own periods, inflation and wage growth take the period branch of the
    // comparison, and the other fields are typed. The point must report the value asked for even
    // when its run failed.
    for (const NamedScenario& s : Scenarios()) {
        for (const FieldValue& v : kFieldValues) {
            SCOPED_TRACE(std::string(s.Name) + ", field " + std::to_string(v.Field) + " = " +
                         std::to_string(v.Value));
            const TSweepPoint point = RunFieldPoint(s.Scenario, v.Field, v.Value);
            EXPECT_EQ(point.Income, v.Value);
            ExpectSameAsCalc(s.Scenario, v.Field, point);
        }
    }
}

TEST(FieldSweep, AFieldWithOwnPeriodsShiftsEveryPeriodAndSaysSo)
{
    // The scenario is copied because the list is a temporary; a reference into it would dangle
    // after this statement.
    const TScenario scenario = Scenarios()[3].Scenario;
    // The first year's value of the periods, not the field's text.
    EXPECT_EQ(ScenarioValue(scenario, field::Inflation), 400);
    EXPECT_EQ(ScenarioValue(scenario, field::WageGrowth), 650);
    // Shifting is decided per indicator: the investment return has no own periods here, so it
    // stays a plain field although its neighbours shift.
    EXPECT_TRUE(ShiftsPeriods(scenario, field::Inflation));
    EXPECT_FALSE(ShiftsPeriods(scenario, field::InvestmentReturn));
    EXPECT_TRUE(SweepHeader(scenario, field::WageGrowth).ShiftedPeriods);
    EXPECT_FALSE(SweepHeader(scenario, field::InvestmentReturn).ShiftedPeriods);

    // Every row keeps its distance to the first one: the periods stay in use.
    auto engine = std::make_unique<TEngineState>();
    TInputModel model(*engine);
    model.StartUp();
    // The first row goes from 6.5 to 5, a shift of -1.5, and the second row follows from 3 to 1.5.
    PutFieldValue(model, scenario, field::WageGrowth, 500);
    // UsesPeriods counts indicators from zero, whereas Table takes the indicator's own number,
    // which starts at one.
    EXPECT_TRUE(model.Engine().UsesPeriods[WageGrowth - 1]);
    const TPeriodTable& table = model.Engine().Table(WageGrowth);
    ASSERT_EQ(RowsInUse(table), 2);
    EXPECT_DOUBLE_EQ(table[0].Value, 5.0);
    EXPECT_DOUBLE_EQ(table[1].Value, 1.5);
}

TEST_F(FieldSweepCalcTest, ShiftedPeriodsArePointsZevCalcGivesWithThosePeriods)
{
    const TScenario scenario = Scenarios()[3].Scenario;
    // The targets lie below, below zero and above the entered values. Inflation starts at 4 with a
    // second row of 2.5, so that row becomes -0.5, -3 and 5.75.
    for (const std::int64_t value : {std::int64_t{100}, std::int64_t{-150}, std::int64_t{725}}) {
        for (const int number : {field::Inflation, field::WageGrowth}) {
            SCOPED_TRACE("field " + std::to_string(number) + " = " + std::to_string(value));
            ExpectSameAsCalc(scenario, number, RunFieldPoint(scenario, number, value));
        }
    }
}

// Every change a sweep reports is a real one, between two neighbouring values of the
// field's precision.
void ExpectTrueBreakEvens(const TScenario& scenario, int number,
                          const std::array<std::vector<TBreakEven>, 2>& changes)
{
    // Income of a change is the first value with the new best form, and one unit less is the last
    // with the old one. In a field with two decimals a change at 533 compares the runs at 5,32 and
    // 5,33. An empty list passes without a check, so callers that need changes must count them.
    for (std::size_t box = 0; box < 2; ++box) {
        for (const TBreakEven& change : changes[box]) {
            SCOPED_TRACE("field " + std::to_string(number) + ", box " + std::to_string(box) +
                         ", at " + std::to_string(change.Income));
            EXPECT_NE(change.From, change.To);
            EXPECT_EQ(RunFieldPoint(scenario, number, change.Income - 1).Best[box], change.From);
            EXPECT_EQ(RunFieldPoint(scenario, number, change.Income).Best[box], change.To);
        }
    }
}

TEST(FieldSweep, ABreakEvenIsWhereASingleRunsBestFormChanges)
{
    // Scenario is a position in the list that Scenarios() returns, and Range is in the field's
    // units.
    struct Case {
        std::size_t Scenario;
        int Field;
        TSweepRange Range;
    };
    // The steps are deliberately coarse, 0 to 9 in steps of 1 for inflation, while a break-even
    // must be exact to one unit. The sweep therefore has to search between its points, not just
    // report the step where the form differs.
    const Case cases[] = {
        {0, field::Inflation, {0, 900, 100}},          {0, field::WageGrowth, {100, 900, 200}},
        {0, field::CompanyRealExpenses, {0, 100, 25}}, {1, field::PensionYears, {10, 30, 5}},
        {1, field::OwnerSalary, {0, 6000, 1500}},
    };
    const std::vector<NamedScenario> scenarios = Scenarios();
    std::size_t found = 0;
    for (const Case& c : cases) {
        const TScenario& scenario = scenarios[c.Scenario].Scenario;
        const TIncomeSweep sweep = SweepField(scenario, c.Field, c.Range, 2);
        EXPECT_EQ(sweep.Field, c.Field);
        EXPECT_EQ(sweep.Decimals, SweepDecimals(c.Field));
        for (const TSweepPoint& point : sweep.Points)
            EXPECT_EQ(point, RunFieldPoint(scenario, c.Field, point.Income));
        ExpectTrueBreakEvens(scenario, c.Field, sweep.BreakEvens);
        // Summed over both boxes and all cases, so that the check of the break-evens cannot pass
        // merely because nothing was found.
        found += sweep.BreakEvens[0].size() + sweep.BreakEvens[1].size();
    }
    // The scenarios were chosen for their changes: each case has at least one.
    EXPECT_GE(found, std::size(cases));
}

TEST(FieldSweep, TheWageFieldsAreSweptAsTheIncomeSweepSweepsThem)
{
    const TScenario scenario = Scenarios()[2].Scenario; // field 6 drives
    const TSweepRange range{20000, 80000, 20000};
    // Field 0 stands for the wage that drives the scenario, here the gross wage, so naming that
    // field gives the same points.
    EXPECT_EQ(SweepField(scenario, 0, range).Points, SweepIncome(scenario, range).Points);
    EXPECT_EQ(SweepField(scenario, field::GrossWage, range).Points,
              SweepIncome(scenario, range).Points);
    // Field 7 named: it drives, as typing and entering it makes it.
    TScenario seven = scenario;
    // Only the driving field changes in the copy; its other inputs stay those of the scenario.
    seven.ActiveWage = field::OwnerIncome;
    EXPECT_EQ(SweepField(scenario, field::OwnerIncome, range).Points,
              SweepIncome(seven, range).Points);
    EXPECT_EQ(SweepField(scenario, field::OwnerIncome, range).Field, field::OwnerIncome);
}

TEST(FieldSweepRange, DefaultRangesRoundTheEnteredValue)
{
    struct Case {
        int Field;
        std::int64_t Entered;
        std::int64_t From;
        std::int64_t To;
    };
    // The cases pin one rule per kind of field. Ages and years go 5 either way but not below 0,
    // rates go 3.00 either way and may be negative, and expenses run from 0 to 100 or to a larger
    // entered value. The owner's salary runs from 0 to four times the entry, or from a negative
    // entry up to 0, and the wage from a quarter to four times.
    const Case cases[] = {
        {field::CurrentAge, 40, 35, 45},
        {field::RetirementAge, 62, 57, 67},
        {field::YearsWorked, 3, 0, 8},
        {field::Inflation, 342, 42, 642},
        {field::WageGrowth, -100, -400, 200},
        {field::SoleTraderRealExpenses, 30, 0, 100},
        {field::CompanyBookedExpenses, 120, 0, 120},
        {field::OwnerSalary, 915, 0, 3660},
        {field::OwnerSalary, -50, -50, 0},
        {field::GrossWage, 40000, 10000, 160000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("field " + std::to_string(c.Field));
        const TSweepRange range = DefaultFieldRange(c.Field, c.Entered);
        EXPECT_EQ(range.From, c.From);
        EXPECT_EQ(range.To, c.To);
        EXPECT_EQ(range.Step, 1);
    }
}

TEST(FieldSweepRange, ReadsRangesToTheFieldsPrecision)
{
    struct Case {
        int Field;
        const char* Text;
        std::int64_t From, To, Step; // ignored when refused
        bool Refused;
    };
    // Comma and point are both accepted, even within one range. A step of 0,005 is refused because
    // the field has two decimals, 0,5 because an age has none, and "2:8" because the step is
    // missing.
    const Case cases[] = {
        {field::WageGrowth, "2:8:0,5", 200, 800, 50, false},
        {field::WageGrowth, "-1,25:3.5:0,01", -125, 350, 1, false},
        {field::WageGrowth, "-0,5:0:0,1", -50, 0, 10, false},
        {field::WageGrowth, "2:8:0,005", 0, 0, 0, true},
        {field::WageGrowth, "2:8", 0, 0, 0, true},
        {field::RetirementAge, "60:70:1", 60, 70, 1, false},
        {field::RetirementAge, "60:70:0,5", 0, 0, 0, true},
        {field::OwnerSalary, "0:4000:250", 0, 4000, 250, false},
        {0, "10000:60000:10000", 10000, 60000, 10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        if (c.Refused) {
            EXPECT_THROW(ParseFieldSweepRange(c.Text, c.Field), TSweepRangeError);
            continue;
        }
        const TSweepRange range = ParseFieldSweepRange(c.Text, c.Field);
        EXPECT_EQ(range.From, c.From);
        EXPECT_EQ(range.To, c.To);
        EXPECT_EQ(range.Step, c.Step);
    }
}

TEST(FieldSweepRange, ValuesAreWrittenAsTheFieldsTake)
{
    // Trailing zeros are dropped, so 640 gives "6,4" and 700 gives "7", but the zero inside 6,05
    // stays. For -25 the sign must survive although the whole part is 0.
    EXPECT_EQ(SweepValueText(2, 640), "6,4");
    EXPECT_EQ(SweepValueText(2, 605), "6,05");
    EXPECT_EQ(SweepValueText(2, -25), "-0,25");
    EXPECT_EQ(SweepValueText(2, 700), "7");
    EXPECT_EQ(SweepValueText(0, 66), "66");
    // The way back, from a number to the field's units.
    EXPECT_EQ(SweepValueOf(field::Inflation, 3.42), 342);
    EXPECT_EQ(SweepValueOf(field::RetirementAge, 62.0), 62);
}

// ---------------------------------------------------------------- what decides the verdict

TEST_F(FieldSweepCalcTest, TheSensitivitysEndsAreSingleRunsAtTheEndsOfTheDefaultRanges)
{
    for (const NamedScenario& s : Scenarios()) {
        SCOPED_TRACE(s.Name);
        const TSensitivity sensitivity = ComputeSensitivity(s.Scenario, 2);
        // The income is dereferenced, so each scenario in the list must have a readable one.
        EXPECT_EQ(sensitivity.Entered, RunIncomePoint(s.Scenario, *ScenarioIncome(s.Scenario)));
        // Must hold before the loop, which uses the row's position to index kSensitivityFields.
        ASSERT_EQ(sensitivity.Rows.size(), kSensitivityFields.size());
        for (std::size_t r = 0; r < sensitivity.Rows.size(); ++r) {
            const TSensitivityRow& row = sensitivity.Rows[r];
            SCOPED_TRACE("field " + std::to_string(row.Field));
            EXPECT_EQ(row.Field, kSensitivityFields[r]);
            const std::int64_t entered = *ScenarioValue(s.Scenario, row.Field);
            const TSweepRange range = DefaultFieldRange(row.Field, entered);
            EXPECT_EQ(row.Low, RunFieldPoint(s.Scenario, row.Field, range.From));
            EXPECT_EQ(row.High, RunFieldPoint(s.Scenario, row.Field, range.To));
            // The entered point of a row is the scenario's own run labelled with this field's
            // value instead of the income, so its totals must equal those of the common entered
            // run.
            EXPECT_EQ(row.Entered.Income, entered);
            EXPECT_EQ(row.Entered.WholeLife, sensitivity.Entered.WholeLife);
            ExpectTrueBreakEvens(s.Scenario, row.Field, row.BreakEvens);
        }
        // The ends of a few rows against zev-calc itself.
        for (const std::size_t r : {std::size_t{2}, std::size_t{6}, std::size_t{11}}) {
            ExpectSameAsCalc(s.Scenario, sensitivity.Rows[r].Field, sensitivity.Rows[r].Low);
            ExpectSameAsCalc(s.Scenario, sensitivity.Rows[r].Field, sensitivity.Rows[r].High);
        }
    }
}

TEST(Sensitivity, KeptRunsGiveTheSameAndControlsMovedBackAndForthRunNothing)
{
    const TScenario first = Scenarios()[0].Scenario;
    TSensitivityCache cache;
    // The two sides pass different second arguments, 2 and 1, so equality also shows that the
    // result does not depend on it.
    EXPECT_EQ(cache.Compute(first, 2), ComputeSensitivity(first, 1));
    // More runs than fields, since a row needs runs at both ends of its range.
    EXPECT_GT(cache.LastRuns(), kSensitivityFields.size());

    TScenario moved = first;
    // Only the controls of the numbers window differ from the first scenario; the inputs are the
    // same.
    moved.Windows[static_cast<std::size_t>(TResultWindow::Numbers)] =
        TWindowControls{false, 2040, 10, 90, true};
    EXPECT_EQ(cache.Compute(moved, 2), ComputeSensitivity(moved, 2));
    // Other controls may move a change of the verdict and so need searches of their own;
    // moved back and forth, every run they need is kept.
    EXPECT_EQ(cache.Compute(first, 1), ComputeSensitivity(first, 2));
    // LastRuns tells about the latest Compute alone. Zero is expected only because both sets of
    // controls have been computed before, so these calls cannot be reordered freely.
    EXPECT_EQ(cache.LastRuns(), 0U);
    EXPECT_EQ(cache.Compute(moved, 2), ComputeSensitivity(moved, 1));
    EXPECT_EQ(cache.LastRuns(), 0U);

    const TScenario other = Scenarios()[1].Scenario;
    EXPECT_EQ(cache.Compute(other, 1), ComputeSensitivity(other, 2));
    // Other inputs cannot be answered from the kept runs, so a count of zero here would mean
    // results of another scenario were reused.
    EXPECT_GT(cache.LastRuns(), 0U);
}

TEST(Sensitivity, WithoutAnIncomeThereIsNoVerdictAndNoRow)
{
    // The text is not a number, so there is no income to run with. The computation must still
    // return, with a failed entered point and no rows, rather than throw.
    const TScenario scenario = ScenarioOf([](TInputModel& m) { m.Type(field::GrossWage, "abc"); });
    const TSensitivity sensitivity = ComputeSensitivity(scenario);
    EXPECT_TRUE(sensitivity.Entered.Failed);
    EXPECT_TRUE(sensitivity.Rows.empty());
}

} // namespace
} // namespace zev
