#include "engine/engine.h"
#include "engine/engine_detail.h"
#include "engine/failure.h"
#include "engine/numeric.h"

#include <cstddef>

namespace zev {

const std::array<const char*, 22> kDefaultFieldTexts = {
    "",      // unused
    "40",    // 1 current age
    "18",    // 2 entry age
    "62",    // 3 retirement age
    "16",    // 4 pension years
    "22",    // 5 years worked
    "20443", // 6 gross wage
    "27639", // 7 labour cost (income of the sole trader / company)
    "3,42",  // 8 inflation
    "5,79",  // 9 wage growth
    "9,22",  // 10 investment return
    "6,22",  // 11 pension fund return
    "2008",  // 12 current year
    "20443", // 13 average wage
    "98496", // 14 non-taxable minimum
    "19",    // 15 tax rate
    "0,5",   // 16 replacement rate
    "0",     // 17 sole trader, real expenses
    "40",    // 18 sole trader, booked expenses
    "8100",  // 19 owner's salary
    "0",     // 20 company, real expenses
    "0",     // 21 company, booked expenses
};

const std::array<int, 22> kFieldMaxLength = {
    0, 3, 3, 3, 3, 3, 9, 9, 5, 5, 5, 5, 4, 7, 7, 5, 5, 3, 3, 9, 3, 3,
};

TFieldTexts::TFieldTexts()
{
    for (std::size_t i = 0; i < Texts.size(); ++i) Texts[i] = kDefaultFieldTexts[i];
}

const char* const kCapacityMessage =
    "Výpočet zvládne najviac 199 rokov do dôchodku, 198 rokov poberania dôchodku a spolu "
    "najviac 200 rokov.";

void ReadParameters(TEngineState& state, const TInputForm& form)
{
    TParameters& p = state.Parameters;
    // Each value is stored as soon as its field converts: a failing field leaves the
    // fields read before it updated and everything after it as it was.
    const auto field = [&form](int number) { return TextToReal(form.FieldText(number)); };

    p.Inflation = field(8);
    p.WageGrowth = field(9);
    p.InvestmentReturn = field(10);
    p.PensionFundReturn = field(11);

    p.CurrentAge = field(1);
    p.EntryAge = field(2);
    p.RetirementAge = field(3);
    p.PensionYears = field(4);
    p.YearsWorked = field(5);

    p.CurrentYear = field(12);
    p.AverageWage = field(13);
    p.NonTaxableMinimum = field(14);
    p.TaxRate = field(15);
    p.ReplacementRate = field(16);

    p.YearsToRetirement = p.RetirementAge - p.CurrentAge;

    p.SoleTraderRealExpenses = field(17);
    p.SoleTraderBookedExpenses = field(18);
    p.OwnerSalary = field(19);
    p.CompanyRealExpenses = field(20);
    p.CompanyBookedExpenses = field(21);

    p.IncomeMultiple = Divide(field(6), p.AverageWage);

    p.SecondPillar = form.SecondPillarChecked();

    // A retirement age below the current age means one more working year; the field
    // keeps what the user typed.
    if (!(p.YearsToRetirement >= 0)) {
        p.YearsToRetirement = 1;
        p.RetirementAge = p.CurrentAge + 1;
    }
    if (!(p.PensionYears >= 0)) p.PensionYears = 0;

    if (!state.DefaultPeriodsWritten) {
        detail::WriteDefaultPeriods(state);
        state.DefaultPeriodsWritten = true;
    }
}

void CheckCapacity(const TParameters& parameters)
{
    // Compared as reals, so that no value is converted to an integer before it is known
    // to fit. W + 1 and R + 2 are the last records the pension model writes.
    const double w = RoundHalfEven(parameters.YearsToRetirement);
    const double r = RoundHalfEven(parameters.PensionYears);
    if (!(w >= 0 && r >= 0 && w <= 199 && r <= 198 && w + r <= 200))
        throw Failure(kCapacityMessage);
}

namespace detail {

int RecordCount(double value)
{
    const double r = RoundHalfEven(value);
    if (!(r >= 0 && r <= kCapacity)) throw Failure(kCapacityMessage);
    return static_cast<int>(r);
}

} // namespace detail

} // namespace zev
