#include "engine/engine_test_support.h"

#include "base/numeric.h"
#include "engine/hand_off.h"
#include "flow/recalculation.h"
#include "results/result_window.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace zev {
namespace {

using testing::FailureOf;
using testing::kNoFailure;

// Gives the word that stands for a window in the recorded calls. The text after the switch covers
// a value outside the three enumerators, so each path returns a string.
const char* WindowName(TResultWindow window)
{
    switch (window) {
    case TResultWindow::Numbers:
        return "Numbers";
    case TResultWindow::Graphs:
        return "Graphs";
    case TResultWindow::Tables:
        return "Tables";
    }
    return "?";
}

// The main window's side, recorded: field texts, the black wage field, and every call.
class FakeHost final : public TRecalcHost {
public:
    // Keeps a reference, so the engine state must outlive the host.
    explicit FakeHost(TEngineState& state) : state_(state) {}

    std::string FieldText(int number) const override { return form.FieldText(number); }
    bool SecondPillarChecked() const override { return form.SecondPillarChecked(); }
    // Matches one field at most; with blackField at 0 neither wage field counts as black.
    bool WageFieldIsBlack(int number) const override { return number == blackField; }

    // The old text is compared before it is overwritten. Writing the same text again therefore
    // leaves the periods in use, while a new text in field 6 ends them. Indicators count from 1
    // and the flags from 0, hence the minus one.
    void WriteWageField(int number, const std::string& text) override
    {
        calls.push_back("write " + std::to_string(number) + " " + text);
        // A different text in field 6 is a change of that field: its periods end.
        if (number == 6 && form.Texts.at(6) != text)
            state_.UsesPeriods[IncomeMultiple - 1] = false;
        form.Texts.at(number) = text;
    }

    void ResetBaseYearSlider(TResultWindow window, int minimum, int maximum, int position) override
    {
        calls.push_back(std::string("slider ") + WindowName(window) + " " +
                        std::to_string(minimum) + " " + std::to_string(maximum) + " " +
                        std::to_string(position));
    }

    // Records the year and the hand-off before it throws, so a test can still inspect what was
    // refused.
    void CheckHandOff(const TResultHandOff& handOff, int baseYear) override
    {
        calls.push_back("check " + std::to_string(baseYear));
        checked.push_back(handOff);
        if (!refusal.empty())
            throw Failure(refusal);
    }

    void HandOff(TResultWindow window, const TResultHandOff& handOff) override
    {
        calls.push_back(std::string("hand-off ") + WindowName(window));
        received.push_back(handOff);
    }

    TFieldTexts form;
    int blackField = 6; // at start field 6 is black, field 7 grey
    std::vector<std::string> calls;
    std::vector<TResultHandOff> received;
    std::vector<TResultHandOff> checked;
    std::string refusal; // the failure CheckHandOff throws, if any

private:
    TEngineState& state_;
};

class RecalculateTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the state exists before the host
    // takes its reference and is still there when the host goes.
    std::unique_ptr<TEngineState> owned = std::make_unique<TEngineState>();
    TEngineState& state = *owned;
    std::unique_ptr<FakeHost> hostOwned = std::make_unique<FakeHost>(state);
    FakeHost& host = *hostOwned;

    // The start-up: the first read writes the default periods.
    void StartUp() { ReadParameters(state, host.form); }
    // Returns kNoFailure or the text of the failure. Calls recorded before a failure stay in the
    // host, which shows how far the run came.
    std::string Run()
    {
        return FailureOf([&] { Recalculate(state, host); });
    }
    // Needs a run that reached the windows, since back() on an empty vector is undefined.
    const TResultHandOff& last() const { return host.received.back(); }
};

TEST_F(RecalculateTest, DefaultInputs)
{
    StartUp();
    ASSERT_EQ(Run(), kNoFailure);
    // The wage link comes first, then the slider, the check and the hand-off of the numbers
    // window. The check runs once, before the other two windows are touched. The slider ends at
    // the start year plus both phases: 2008 + 22 + 16 = 2046.
    const std::vector<std::string> expected = {
        "write 7 27639",
        "slider Numbers 2008 2046 2008",
        "check 2008",
        "hand-off Numbers",
        "slider Graphs 2008 2046 2008",
        "hand-off Graphs",
        "slider Tables 2008 2046 2008",
        "hand-off Tables",
    };
    EXPECT_EQ(host.calls, expected);
    ASSERT_EQ(host.received.size(), 3u);
    const TResultHandOff& h = last();
    EXPECT_NEAR(h.EmployeeWorkIncome[0], 190793.60, 0.005);
    EXPECT_NEAR(h.SoleTraderWorkIncome[0], 274831.64, 0.005);
    EXPECT_NEAR(h.CompanyOwnerWorkIncome[0], 246379.99, 0.005);
    EXPECT_NEAR(h.EmployeePension[0], 460233.22, 0.005);
    // Exact equality holds here because the expectation is the same product of 12 and the monthly
    // record.
    EXPECT_EQ(h.SoleTraderPension[0], 12 * state.SoleTraderRecords[0].Pension);
    EXPECT_EQ(h.CompanyOwnerPension[15], 12 * state.CompanyOwnerRecords[15].Pension);
    EXPECT_EQ(h.WorkYears, 22);
    EXPECT_EQ(h.RetirementYears, 16);
    EXPECT_EQ(h.StartYear, 2008);
    EXPECT_EQ(h.InflationRates[0].FromYear, 2008);
    EXPECT_EQ(h.InflationRates[0].ToYear, 2045);
    EXPECT_EQ(h.InflationRates[0].Value, 3.42);
    // The one default period ends in 2045, a year before the slider's maximum; the row after it is
    // unused and has 0 as its end year.
    EXPECT_EQ(h.InflationRates[1].ToYear, 0);
    EXPECT_EQ(h.InvestmentRates[0].FromYear, 2008);
    EXPECT_EQ(h.InvestmentRates[0].ToYear, 2045);
    EXPECT_EQ(h.InvestmentRates[0].Value, 9.22);
    // One run serves all three windows.
    EXPECT_EQ(host.received[0].EmployeePension, host.received[2].EmployeePension);
    EXPECT_EQ(host.received[1].CompanyOwnerWorkIncome, host.received[2].CompanyOwnerWorkIncome);
}

TEST_F(RecalculateTest, AHandOffTheWindowsWouldRefuseReachesNoWindow)
{
    StartUp();
    // CheckHandOff throws this text after recording, and the run must pass it on unchanged and
    // stop there.
    host.refusal = "Floating point overflow";
    EXPECT_EQ(Run(), "Floating point overflow");
    // The check sees the hand-off that the windows would have received, after the
    // numbers window's slider, before any window.
    const std::vector<std::string> expected = {"write 7 27639", "slider Numbers 2008 2046 2008",
                                               "check 2008"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_TRUE(host.received.empty());
    ASSERT_EQ(host.checked.size(), 1u);
    EXPECT_NEAR(host.checked[0].EmployeeWorkIncome[0], 190793.60, 0.005);
}

TEST_F(RecalculateTest, GrossWageGivesTheLabourCost)
{
    StartUp();
    // Field 6 is black and drives field 7. The factor between them is 1.352 here: 30000 × 1.352 =
    // 40560.
    host.form.Texts[6] = "30000";
    ASSERT_EQ(Run(), kNoFailure);
    EXPECT_EQ(host.calls.front(), "write 7 40560");
    EXPECT_EQ(host.form.Texts[7], "40560");
    // The multiple is the wage divided by 20443, about 1.467 here. The expectation repeats that
    // division, so the two doubles agree exactly.
    EXPECT_EQ(state.Parameters.IncomeMultiple, 30000 / 20443.0);
    EXPECT_EQ(state.Table(IncomeMultiple)[0].Value, 30000 / 20443.0);
}

TEST_F(RecalculateTest, LabourCostGivesTheGrossWageBeforeTheSimulation)
{
    StartUp();
    // The income multiple had periods of its own; typing into field 7 made it black.
    state.Table(IncomeMultiple)[0] = {2008, 2020, 2};
    state.Table(IncomeMultiple)[1] = {2021, 2045, 1.5};
    state.UsesPeriods[IncomeMultiple - 1] = true;
    host.blackField = 7;
    // 40000 / 1.352 is about 29585.80 and is written as 29586. The multiple below comes from the
    // rounded text and not from the exact quotient, so the link has to run before the parameters
    // are used.
    host.form.Texts[7] = "40000";
    ASSERT_EQ(Run(), kNoFailure);
    EXPECT_EQ(host.calls.front(), "write 6 29586");
    EXPECT_EQ(host.form.Texts[6], "29586");
    // The host clears this flag when the text of field 6 changes. With the periods ended, the
    // first table row takes the new multiple in place of the 2 set above.
    EXPECT_FALSE(state.UsesPeriods[IncomeMultiple - 1]);
    EXPECT_EQ(state.Parameters.IncomeMultiple, 29586 / 20443.0);
    EXPECT_EQ(state.Table(IncomeMultiple)[0].Value, 29586 / 20443.0);
    EXPECT_NEAR(state.EmployeeRecords[0].GrossWage, 29586, 1e-6);
}

TEST_F(RecalculateTest, NeitherFieldBlackLinksNothing)
{
    StartUp();
    // No wage field has the number 0, so the link is skipped: the slider is the first call, and
    // field 7 keeps its start text although field 6 has changed.
    host.blackField = 0;
    host.form.Texts[6] = "30000";
    ASSERT_EQ(Run(), kNoFailure);
    EXPECT_EQ(host.calls.front(), "slider Numbers 2008 2046 2008");
    EXPECT_EQ(host.form.Texts[7], "27639");
}

TEST_F(RecalculateTest, NewCurrentYearMovesEverySlider)
{
    StartUp();
    // The span stays 22 + 16 = 38 years, so the sliders run from 2060 to 2098 and their position
    // returns to the start year.
    host.form.Texts[12] = "2060";
    ASSERT_EQ(Run(), kNoFailure);
    for (const char* window : {"Numbers", "Graphs", "Tables"}) {
        const std::string call = std::string("slider ") + window + " 2060 2098 2060";
        EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), call), host.calls.end()) << call;
    }
    EXPECT_EQ(last().StartYear, 2060);
}

TEST_F(RecalculateTest, PensionModelFailureAfterTheSliderReset)
{
    StartUp();
    // One working year and 16 pension years put the slider's end at 2008 + 1 + 16 = 2025, and the
    // inflation period a year earlier.
    host.form.Texts[3] = "41"; // one year above the current age
    EXPECT_EQ(Run(), "Invalid floating point operation");
    const std::vector<std::string> expected = {"write 7 27639", "slider Numbers 2008 2025 2008"};
    EXPECT_EQ(host.calls, expected);
    EXPECT_TRUE(host.received.empty());
    EXPECT_EQ(state.Table(Inflation)[0].ToYear, 2024); // refreshed before the failure
}

TEST_F(RecalculateTest, FieldFailureStopsWhereItHappens)
{
    StartUp();
    // Field 8 is read before field 19, so its value has already reached the parameters when the
    // read fails. A failed read is not rolled back.
    host.form.Texts[8] = "4";
    host.form.Texts[19] = "?";
    EXPECT_EQ(Run(), "'?' is not a valid floating point value");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(state.Parameters.Inflation, 4);

    // Field 7 black with text that is not a number: read done, nothing linked.
    host.form.Texts[19] = "8100";
    host.blackField = 7;
    // Field 8 still says 4, yet the inflation table keeps 3.42 below: the failing link lies
    // between the read and the refresh of the tables.
    host.form.Texts[7] = "12a";
    EXPECT_EQ(Run(), "'12a' is not a valid floating point value");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(state.Table(Inflation)[0].Value, 3.42); // not refreshed
}

TEST_F(RecalculateTest, CapacityIsCheckedRightAfterTheRead)
{
    // W is the retirement age less the current age of 40, and R the pension years. The cases that
    // fit both add up to exactly 200: 199 + 1 and 2 + 198. W = 200 is refused even with R = 0, so
    // the sum is not the sole limit.
    const struct {
        const char* retirementAge;
        const char* pensionYears;
        bool fits;
    } cases[] = {
        {"239", "1", true},    // W = 199, R = 1
        {"240", "0", false},   // W = 200
        {"239,5", "0", false}, // W rounds to 200
        {"42", "198", true},   // W = 2, R = 198
        {"42", "199", false},  // R = 199
        {"140", "101", false}, // W + R = 201
    };
    for (const auto& c : cases) {
        auto fresh = std::make_unique<TEngineState>();
        FakeHost fake(*fresh);
        fake.form.Texts[3] = c.retirementAge;
        fake.form.Texts[4] = c.pensionYears;
        // The start-up read uses the default texts, so the ages under test are first met inside
        // Recalculate.
        ReadParameters(*fresh, TFieldTexts{});
        const std::string failure = FailureOf([&] { Recalculate(*fresh, fake); });
        if (c.fits) {
            EXPECT_EQ(failure, kNoFailure) << c.retirementAge << " " << c.pensionYears;
            EXPECT_EQ(fake.received.size(), 3u);
        } else {
            EXPECT_EQ(failure, kCapacityMessage) << c.retirementAge << " " << c.pensionYears;
            // Not even the wage field has been written, which places the capacity check before the
            // link.
            EXPECT_TRUE(fake.calls.empty()) << c.retirementAge << " " << c.pensionYears;
        }
    }
}

TEST_F(RecalculateTest, OverflowingAmountsAreRefused)
{
    StartUp();
    // The overflow comes after the numbers window's slider is set and before the check, so the
    // slider is the last call.
    host.form.Texts[8] = "9E99";
    EXPECT_EQ(Run(), "Floating point overflow");
    EXPECT_TRUE(host.received.empty());
    EXPECT_EQ(host.calls.back(), "slider Numbers 2008 2046 2008");
}

TEST_F(RecalculateTest, CurrentYearOutsideThirtyTwoBits)
{
    StartUp();
    // 1E12 is beyond 2147483647, the largest 32-bit year. The wage link still runs; the failure
    // comes before a slider is set.
    host.form.Texts[12] = "1E12";
    EXPECT_EQ(Run(), kYearOutOfRange);
    EXPECT_EQ(host.calls, std::vector<std::string>{"write 7 27639"});

    // Before the first read the default periods fail the same way.
    auto fresh = std::make_unique<TEngineState>();
    FakeHost other(*fresh);
    other.form.Texts[12] = "1E12";
    EXPECT_EQ(FailureOf([&] { Recalculate(*fresh, other); }), kYearOutOfRange);
    EXPECT_TRUE(other.calls.empty());
}

TEST_F(RecalculateTest, TaxFieldChangesNoResult)
{
    StartUp();
    ASSERT_EQ(Run(), kNoFailure);
    // A copy, because the next run appends to the vector that last() refers into and may move its
    // elements.
    const TResultHandOff before = last();
    host.form.Texts[15] = "25";
    ASSERT_EQ(Run(), kNoFailure);
    // The parameter did take the new value, so the equal results below do not come from an unread
    // field.
    EXPECT_EQ(state.Parameters.TaxRate, 25);
    EXPECT_EQ(last().EmployeeWorkIncome, before.EmployeeWorkIncome);
    EXPECT_EQ(last().SoleTraderWorkIncome, before.SoleTraderWorkIncome);
    EXPECT_EQ(last().CompanyOwnerWorkIncome, before.CompanyOwnerWorkIncome);
    EXPECT_EQ(last().EmployeePension, before.EmployeePension);
    EXPECT_EQ(last().SoleTraderPension, before.SoleTraderPension);
    EXPECT_EQ(last().CompanyOwnerPension, before.CompanyOwnerPension);
}

TEST(WageFieldText, WholeUnitsOrCentsHalvesToEven)
{
    // A half goes to the even neighbour: 2.5 gives 2, -3.5 gives -4, and 0.125 is 12.5 hundredths,
    // hence 0,12. Zeros at the end of the decimals are dropped, and the comma with them when no
    // decimal is left: 6118.4 gives 6118,4 but 6118.004 gives 6118.
    const struct {
        double amount;
        int decimals;
        const char* text;
    } cases[] = {
        {27638.936, 0, "27639"}, {29585.8, 0, "29586"}, {2.5, 0, "2"},
        {-3.5, 0, "-4"},         {0, 0, "0"},           {6118.37, 2, "6118,37"},
        {6118.4, 2, "6118,4"},   {6118.0, 2, "6118"},   {6118.004, 2, "6118"},
        {6118.996, 2, "6119"},   {0.125, 2, "0,12"},    {0.375, 2, "0,38"},
        {-0.5, 2, "-0,5"},       {-12.05, 2, "-12,05"}, {8333.38 / 1.362, 2, "6118,49"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WageFieldText(c.amount, c.decimals), c.text) << c.amount << " " << c.decimals;
    // The rounded amount must fit a signed 64-bit integer, about 9.22E18. 1e19 is too large as it
    // stands, and 1e17 becomes 1e19 once counted in hundredths.
    EXPECT_EQ(FailureOf([] { WageFieldText(1e19, 0); }), "Floating point overflow");
    EXPECT_EQ(FailureOf([] { WageFieldText(1e17, 2); }), "Floating point overflow");
}

class BuildHandOffTest : public ::testing::Test {
protected:
    std::unique_ptr<TEngineState> owned = std::make_unique<TEngineState>();
    TEngineState& state = *owned;
    void SetUp() override
    {
        state.Parameters.YearsToRetirement = 22;
        state.Parameters.PensionYears = 16;
        state.Parameters.CurrentYear = 2008;
    }
};

TEST_F(BuildHandOffTest, CopiesAllRecordsAndRowsTwelveFold)
{
    // These indexes lie past the 22 working and 16 pension years and are copied all the same.
    // Monthly amounts become yearly ones: 1.5 × 12 = 18, 2 × 12 = 24 and -4 × 12 = -48.
    state.EmployeeRecords[150].NetIncome = 1.5;
    state.SoleTraderRecords[199].Pension = 2;
    state.CompanyOwnerRecords[30].NetIncome = -4;
    state.Table(Inflation)[199] = {2300, 2301, 7.5};
    state.Table(InvestmentReturn)[5] = {2010, 2011, 8};
    // This table is not part of the hand-off; its row would show up in row 0 of the rates if the
    // wrong table were copied.
    state.Table(WageGrowth)[0] = {1, 2, 3};
    const TResultHandOff h = BuildHandOff(state);
    EXPECT_EQ(h.EmployeeWorkIncome[150], 18);
    EXPECT_EQ(h.SoleTraderPension[199], 24);
    EXPECT_EQ(h.CompanyOwnerWorkIncome[30], -48);
    EXPECT_EQ(h.InflationRates[199].FromYear, 2300);
    EXPECT_EQ(h.InflationRates[199].ToYear, 2301);
    EXPECT_EQ(h.InflationRates[199].Value, 7.5);
    EXPECT_EQ(h.InvestmentRates[5].ToYear, 2011);
    EXPECT_EQ(h.InvestmentRates[5].Value, 8);
    EXPECT_EQ(h.InvestmentRates[0].Value, 0);
    EXPECT_EQ(h.WorkYears, 22);
    EXPECT_EQ(h.RetirementYears, 16);
    EXPECT_EQ(h.StartYear, 2008);
}

TEST_F(BuildHandOffTest, OnlyShownAmountsMustFit)
{
    // Records count from 0, so the shown ones are 0 to 21 for work and 0 to 15 for pensions.
    // Amounts outside them may be infinite or NaN without a failure.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    state.EmployeeRecords[22].NetIncome = inf;    // working year 23: not shown
    state.EmployeeRecords[16].TotalPension = nan; // pension year 17: not shown
    state.CompanyOwnerRecords[199].Pension = inf;
    EXPECT_EQ(FailureOf([&] { BuildHandOff(state); }), kNoFailure);

    // Records 21 and 15 are the last ones shown, which pins the upper edge of both ranges. 1e18 a
    // month is still finite, but 12 times that exceeds a 64-bit integer. NaN is refused with the
    // same message.
    const struct {
        double* amount;
        double value;
    } shown[] = {
        {&state.EmployeeRecords[21].NetIncome, inf},
        {&state.SoleTraderRecords[0].NetIncome, -inf},
        {&state.CompanyOwnerRecords[10].NetIncome, 1e18}, // 1.2E19 a year
        {&state.EmployeeRecords[15].TotalPension, nan},
        {&state.SoleTraderRecords[3].Pension, 1e300},
        {&state.CompanyOwnerRecords[0].Pension, -1e18},
    };
    for (const auto& s : shown) {
        // The amount is put back after its case, so that one bad amount at a time causes the
        // failure.
        const double saved = *s.amount;
        *s.amount = s.value;
        EXPECT_EQ(FailureOf([&] { BuildHandOff(state); }), "Floating point overflow") << s.value;
        *s.amount = saved;
    }
}

} // namespace
} // namespace zev
