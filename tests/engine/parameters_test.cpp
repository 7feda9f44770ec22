/*
 * Checks how ReadParameters turns the form's texts into the engine's parameters and fills the
 * first row of the five period tables. Fields are read in a fixed order, then out-of-range ages
 * and years are repaired, and last the default periods are written, once, guarded by
 * DefaultPeriodsWritten. A failure on the way leaves whatever was stored before it, so several
 * tests look at the state after a failed read. CheckCapacity is tested apart, on parameters set by
 * hand.
 */
#include "engine_test_support.h"

#include "base/numeric.h"
#include "engine/fields.h"
#include "engine/parameters.h"

#include <cstring>

namespace zev {
namespace {

using testing::EngineTest;
using testing::FailureOf;
using testing::kNoFailure;

TEST(FieldDefaults, EveryDefaultFitsItsFieldAndParses)
{
    TFieldTexts form;
    EXPECT_FALSE(form.SecondPillarChecked());
    EXPECT_EQ(form.FieldText(6), "20443");
    EXPECT_EQ(form.FieldText(7), "27639");
    // Fields are numbered from 1. Each default must fit its own length limit and be readable by
    // TextToReal, otherwise an untouched form could not be read.
    for (int n = 1; n <= 21; ++n) {
        EXPECT_EQ(form.FieldText(n), Field(n).DefaultText);
        EXPECT_LE(static_cast<int>(std::strlen(Field(n).DefaultText)), Field(n).MaxLength) << n;
        EXPECT_NO_THROW(TextToReal(Field(n).DefaultText)) << n;
    }
}

using ReadParametersTest = EngineTest;

TEST_F(ReadParametersTest, DefaultTexts)
{
    ReadParameters(state, form);
    const TParameters& p = params();
    EXPECT_EQ(p.CurrentAge, 40);
    EXPECT_EQ(p.EntryAge, 18);
    EXPECT_EQ(p.RetirementAge, 62);
    EXPECT_EQ(p.PensionYears, 16);
    EXPECT_EQ(p.YearsWorked, 22);
    // The multiple is the wage in field 6 over the average wage: 20443 / 20443 = 1.
    EXPECT_EQ(p.IncomeMultiple, 1);
    EXPECT_EQ(p.Inflation, 3.42);
    EXPECT_EQ(p.WageGrowth, 5.79);
    EXPECT_EQ(p.InvestmentReturn, 9.22);
    EXPECT_EQ(p.PensionFundReturn, 6.22);
    EXPECT_EQ(p.CurrentYear, 2008);
    EXPECT_EQ(p.AverageWage, 20443);
    EXPECT_EQ(p.NonTaxableMinimum, 98496);
    EXPECT_EQ(p.TaxRate, 19);
    EXPECT_EQ(p.ReplacementRate, 0.5);
    EXPECT_EQ(p.SoleTraderRealExpenses, 0);
    EXPECT_EQ(p.SoleTraderBookedExpenses, 40);
    EXPECT_EQ(p.OwnerSalary, 8100);
    EXPECT_EQ(p.CompanyRealExpenses, 0);
    EXPECT_EQ(p.CompanyBookedExpenses, 0);
    EXPECT_FALSE(p.SecondPillar);
    EXPECT_EQ(p.YearsToRetirement, 22);

    EXPECT_TRUE(state.DefaultPeriodsWritten);
    // In table order: inflation, wage growth, investment return, income multiple, pension fund
    // return. Tables count from 1 but their rows from 0.
    const double values[] = {3.42, 5.79, 9.22, 1, 6.22};
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(state.Table(n)[0].FromYear, 2008) << n;
        // The period ends with the last pension year: 2008 + 22 years to retirement + 16 pension
        // years - 1 = 2045.
        EXPECT_EQ(state.Table(n)[0].ToYear, 2045) << n;
        EXPECT_EQ(state.Table(n)[0].Value, values[n - 1]) << n;
        EXPECT_EQ(RowsInUse(state.Table(n)), 1) << n;
    }
}

TEST_F(ReadParametersTest, SecondPillarAndIncomeMultiple)
{
    field(6) = "30000";
    form.SecondPillar = true;
    ReadParameters(state, form);
    EXPECT_EQ(params().IncomeMultiple, 30000 / 20443.0);
    EXPECT_TRUE(params().SecondPillar);
}

TEST_F(ReadParametersTest, RetirementBeforeTheCurrentAgeIsRepaired)
{
    field(1) = "65";
    ReadParameters(state, form);
    // 62 - 65 gives -3 years, which is raised to 1, and the retirement age follows as 65 + 1 = 66.
    // Only the parameters are repaired; the form keeps the typed text.
    EXPECT_EQ(params().YearsToRetirement, 1);
    EXPECT_EQ(params().RetirementAge, 66);
    EXPECT_EQ(form.FieldText(3), "62");
    EXPECT_EQ(state.Table(Inflation)[0].ToYear, 2008 + 1 + 16 - 1);
}

TEST_F(ReadParametersTest, NegativePensionYearsBecomeZero)
{
    field(4) = "-3";
    ReadParameters(state, form);
    EXPECT_EQ(params().PensionYears, 0);
    // With no pension years the period stops at the last working year, 2029.
    EXPECT_EQ(state.Table(WageGrowth)[0].ToYear, 2008 + 22 - 1);
}

TEST_F(ReadParametersTest, ReadsFieldByFieldInItsOrderAndStopsAtAFailingField)
{
    // A first good read fills the parameters with defaults, so after the failing read an old value
    // marks a field that was not reached.
    ReadParameters(state, form);
    field(8) = "4";      // an indicator: read first
    field(3) = "65";     // an age: the working years follow from it after field 16
    field(18) = "30";    // the sole trader's: read before field 19
    field(19) = "8100x"; // fails
    field(20) = "10";
    field(21) = "5";
    field(6) = "30000";       // read after fields 17 to 21
    form.SecondPillar = true; // read after field 6
    EXPECT_EQ(FailureOf([&] { ReadParameters(state, form); }),
              "'8100x' is not a valid floating point value");
    EXPECT_EQ(params().Inflation, 4);
    EXPECT_EQ(params().RetirementAge, 65);
    // 65 - 40 = 25: the years to retirement are already worked out when field 19 fails.
    EXPECT_EQ(params().YearsToRetirement, 25);
    EXPECT_EQ(params().SoleTraderBookedExpenses, 30);
    EXPECT_EQ(params().OwnerSalary, 8100);
    // This and the following checks still show the first read's values, because fields 20, 21 and
    // 6 and the pillar choice come after the failing field.
    EXPECT_EQ(params().CompanyRealExpenses, 0);
    EXPECT_EQ(params().CompanyBookedExpenses, 0);
    EXPECT_EQ(params().IncomeMultiple, 1);
    EXPECT_FALSE(params().SecondPillar);
}

TEST_F(ReadParametersTest, AFailureLeavesTheRepairsAndTheDefaultPeriodsUndone)
{
    field(1) = "65"; // the retirement age would be repaired after the reading
    field(4) = "-3"; // would be repaired to 0 after the reading
    field(21) = "";  // fails while the fields are read
    EXPECT_EQ(FailureOf([&] { ReadParameters(state, form); }),
              "'' is not a valid floating point value");
    // The plain difference 62 - 65, not yet raised to 1.
    EXPECT_EQ(params().YearsToRetirement, -3);
    EXPECT_EQ(params().RetirementAge, 62);
    EXPECT_EQ(params().PensionYears, -3);
    EXPECT_FALSE(state.DefaultPeriodsWritten);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(state.Table(n)[0].ToYear, 0) << n;
}

TEST_F(ReadParametersTest, AverageWageOfZeroFailsTheDivision)
{
    // Field 13 is the average wage, the divisor of the income multiple. It is stored before the
    // division, so the 0 stays in the parameters. With field 6 also at 0 the division becomes 0/0
    // and the message changes.
    field(13) = "0";
    EXPECT_EQ(FailureOf([&] { ReadParameters(state, form); }), "Floating point division by zero");
    EXPECT_EQ(params().AverageWage, 0);
    EXPECT_EQ(params().CompanyBookedExpenses, 0); // read before the division
    field(6) = "0";
    EXPECT_EQ(FailureOf([&] { ReadParameters(state, form); }), "Invalid floating point operation");
    EXPECT_FALSE(state.DefaultPeriodsWritten);
}

TEST_F(ReadParametersTest, SecondReadKeepsTheWrittenPeriods)
{
    ReadParameters(state, form);
    // New texts reach the parameters on every read, but while the flag is set the tables keep
    // their rows: neither the 4 % nor the start year 2010 shows up there.
    field(8) = "4";
    field(12) = "2010";
    ReadParameters(state, form);
    EXPECT_EQ(params().Inflation, 4);
    EXPECT_EQ(state.Table(Inflation)[0].Value, 3.42);
    EXPECT_EQ(state.Table(Inflation)[0].FromYear, 2008);
    EXPECT_EQ(state.Table(Inflation)[0].ToYear, 2045);
}

TEST_F(ReadParametersTest, ClearedFlagRewritesRowOneOfEveryTableEvenWithOwnPeriods)
{
    ReadParameters(state, form);
    state.Table(Inflation)[0] = {2008, 2020, 2};
    state.Table(Inflation)[1] = {2021, 2045, 3};
    state.UsesPeriods[Inflation - 1] = true;
    // Clearing the flag makes the next read write the default periods again. Row one is replaced
    // whole, with the field's 3,42 and an end of 2008 + 22 + 20 - 1 = 2049; row two and the
    // UsesPeriods mark are left alone.
    state.DefaultPeriodsWritten = false;
    field(4) = "20";
    ReadParameters(state, form);
    EXPECT_EQ(state.Table(Inflation)[0].ToYear, 2049);
    EXPECT_EQ(state.Table(Inflation)[0].Value, 3.42);
    EXPECT_EQ(state.Table(Inflation)[1].ToYear, 2045);
    EXPECT_EQ(state.Table(Inflation)[1].Value, 3);
    EXPECT_TRUE(state.UsesPeriods[Inflation - 1]);
    EXPECT_TRUE(state.DefaultPeriodsWritten);
}

TEST_F(ReadParametersTest, YearOutsideThirtyTwoBitsFailsClearly)
{
    // The text is a valid real, so the parameter is stored. The failure comes only when the year
    // is needed for the default periods, before a row or the flag is written.
    field(12) = "1E12";
    EXPECT_EQ(FailureOf([&] { ReadParameters(state, form); }), kYearOutOfRange);
    EXPECT_EQ(params().CurrentYear, 1e12);
    EXPECT_FALSE(state.DefaultPeriodsWritten);
    EXPECT_EQ(state.Table(Inflation)[0].FromYear, 0);
}

TEST(CheckCapacity, LimitsOfTheRecordArrays)
{
    // Three limits apply after rounding: 199 years to retirement, 198 pension years and 200
    // together. Each part is rounded by itself, halves to even, so 199.4 + 1.4 counts as 199 + 1
    // and fits although the plain sum is 200.8. 1 + 199 makes 200 but breaks the second limit.
    // 1e300 is beyond any integer and must still give the capacity message, not an overflow.
    const struct {
        double years, pensionYears;
        bool fits;
    } cases[] = {
        {22, 16, true},     {199, 1, true},    {199, 0, true},
        {200, 0, false},    {199.5, 0, false}, // rounds to 200
        {198.5, 0, true},                      // rounds to 198
        {199.4, 1.4, true},                    // 199 + 1
        {2, 198, true},     {0, 198.5, true},  // rounds to 198
        {1, 199, false},    {0, 198.6, false}, // rounds to 199
        {100, 101, false},                     // 201 together
        {199, 1.5, false},                     // 199 + 2
        {1e300, 0, false},
    };
    for (const auto& c : cases) {
        TParameters p;
        p.YearsToRetirement = c.years;
        p.PensionYears = c.pensionYears;
        EXPECT_EQ(FailureOf([&] { CheckCapacity(p); }), c.fits ? kNoFailure : kCapacityMessage)
            << c.years << " + " << c.pensionYears;
    }
}

TEST(CheckCapacity, MessageNamesTheLimits)
{
    // The limits stand in the message as text, so changing one means changing both.
    const std::string message = kCapacityMessage;
    EXPECT_NE(message.find("199"), std::string::npos);
    EXPECT_NE(message.find("198"), std::string::npos);
    EXPECT_NE(message.find("200"), std::string::npos);
}

} // namespace
} // namespace zev
