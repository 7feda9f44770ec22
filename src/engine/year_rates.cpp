#include "engine/year_rates.h"

#include "base/numeric.h"
#include "engine/engine_state.h"

#include <cstddef>

namespace zev {

TYearRates::TYearRates(const TEngineState& state, std::initializer_list<int> indicators)
    : state_(state)
{
    // A current year that no 32-bit year is near resolves nothing: every lookup then
    // fails or walks its table, as before.
    const double current = RoundHalfEven(state.Parameters.CurrentYear);
    if (!(current >= -2147483648.0 && current <= 2147483647.0))
        return;
    first_ = static_cast<std::int64_t>(current) - 2;
    // The pension model indexes up to two years past the last pension year; the years
    // before the current year and the rounding of fractional spans add a few more.
    const TParameters& p = state.Parameters;
    const double span = RoundHalfEven(p.YearsToRetirement + p.PensionYears) + 8;
    count_ = span >= 0 && span < kYears ? static_cast<std::int64_t>(span) : kYears;
    for (const int indicator : indicators) {
        if (indicator < 1 || indicator > kIndicatorCount)
            continue;
        const auto n = static_cast<std::size_t>(indicator - 1);
        const TPeriodTable& table = state.Table(indicator);
        // PeriodValue for the years in ascending order: a row that ended before a year has
        // ended before every later one, so the row found only moves down the table.
        std::size_t row = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(count_); ++i) {
            const std::int64_t year = first_ + static_cast<std::int64_t>(i);
            while (row < table.size() && table[row].ToYear != 0 && table[row].ToYear < year)
                ++row;
            rates_[n][i] = row < table.size() ? table[row].Value : 0.0;
        }
        resolved_[n] = true;
    }
}

double TYearRates::Of(int indicator, double year) const
{
    const std::int32_t rounded = RoundToYear(year);
    const std::int64_t i = rounded - first_;
    if (indicator >= 1 && indicator <= kIndicatorCount && i >= 0 && i < count_) {
        const auto n = static_cast<std::size_t>(indicator - 1);
        if (resolved_[n])
            return rates_[n][static_cast<std::size_t>(i)];
    }
    return CurrentRate(state_, indicator, rounded);
}

} // namespace zev
