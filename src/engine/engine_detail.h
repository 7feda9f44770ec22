#pragma once

// Helpers shared by the engine's source files; not part of the engine's interface.

#include "engine/types.h"

namespace zev {

struct TEngineState;

namespace detail {

// The indicator's single value as the parameter set holds it; callers pass 1..5 only.
template <typename Parameters>
auto& SingleValue(Parameters& parameters, int indicator)
{
    switch (indicator) {
    case Inflation:
        return parameters.Inflation;
    case WageGrowth:
        return parameters.WageGrowth;
    case InvestmentReturn:
        return parameters.InvestmentReturn;
    case IncomeMultiple:
        return parameters.IncomeMultiple;
    case PensionFundReturn:
        break;
    }
    return parameters.PensionFundReturn;
}

// A count of years or a record number taken from a real: rounded half to even and
// checked to lie within 0..kCapacity, so that it can index the record arrays.
int RecordCount(double value);

// CurrentRate for a calendar year given as a real: the year is rounded to a 32-bit year
// first (kYearOutOfRange when it does not fit).
double RateOfYear(const TEngineState& state, int indicator, double year);

// Row 1 of every table: from CurrentYear rounded to EndYear with the indicator's single
// value. Both years are computed before any table is written.
void WriteDefaultPeriods(TEngineState& state);

} // namespace detail

} // namespace zev
