#include "engine/parameters.h"

#include "base/numeric.h"
#include "engine/engine_detail.h"
#include "engine/engine_state.h"
#include "engine/fields.h"

namespace zev {

std::int32_t EndYear(const TParameters& parameters)
{
    return RoundToYear(parameters.CurrentYear + parameters.YearsToRetirement +
                       parameters.PensionYears - 1);
}

double CurrentRate(const TEngineState& state, int indicator, std::int64_t year)
{
    if (indicator < 1 || indicator > kIndicatorCount)
        return 0.0;
    // Stops at row 200 at the latest: a full table whose rows all end before the year
    // gives 0, as an empty row would.
    return PeriodValue(state.Table(indicator), year);
}

void RefreshSinglePeriods(TEngineState& state, const TInputForm& form)
{
    TParameters& p = state.Parameters;
    for (int indicator = 1; indicator <= kIndicatorCount; ++indicator) {
        if (state.UsesPeriods[indicator - 1])
            continue;
        TPeriod& row = state.Table(indicator)[0];
        const std::int32_t fromYear = RoundToYear(p.CurrentYear);
        const std::int32_t toYear = EndYear(p);
        row.FromYear = fromYear;
        row.ToYear = toYear;
        // The years are in place before the value converts: a failing field leaves its
        // row with the new years and the old value.
        double value = 0;
        switch (indicator) {
        case Inflation:
            value = TextToReal(form.FieldText(field::Inflation));
            break;
        case WageGrowth:
            value = TextToReal(form.FieldText(field::WageGrowth));
            break;
        case InvestmentReturn:
            value = TextToReal(form.FieldText(field::InvestmentReturn));
            break;
        case IncomeMultiple:
            value = Divide(TextToReal(form.FieldText(field::GrossWage)), p.AverageWage);
            break;
        case PensionFundReturn:
            value = TextToReal(form.FieldText(field::PensionFundReturn));
            break;
        }
        row.Value = value;
        detail::SingleValue(p, indicator) = value;
    }
}

namespace detail {

double RateOfYear(const TEngineState& state, int indicator, double year)
{
    return CurrentRate(state, indicator, RoundToYear(year));
}

void WriteDefaultPeriods(TEngineState& state)
{
    const TParameters& p = state.Parameters;
    const std::int32_t fromYear = RoundToYear(p.CurrentYear);
    const std::int32_t toYear = EndYear(p);
    for (int indicator = 1; indicator <= kIndicatorCount; ++indicator) {
        TPeriod& row = state.Table(indicator)[0];
        row.FromYear = fromYear;
        row.ToYear = toYear;
        row.Value = SingleValue(p, indicator);
    }
}

} // namespace detail

} // namespace zev
