#pragma once

// The indicators' rates of the calendar years of one run, each resolved from its period
// table once: the simulation and the pension model read a year's rate many times, and a
// table holds up to 200 rows that a lookup would walk from the first.

#include "engine/types.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace zev {

struct TEngineState;

class TYearRates {
public:
    // The rates of the given indicators (1..5) for every year a run of the state's
    // parameters looks up: from two years before the current year to a few years past the
    // last pension year the model indexes, at most kYears years.
    TYearRates(const TEngineState& state, std::initializer_list<int> indicators);

    // Exactly what detail::RateOfYear(state, indicator, year) gives: the year rounded to a
    // 32-bit year (kYearOutOfRange when it does not fit), then the value of the first row
    // whose ToYear reaches it. A year or an indicator outside the resolved ones is looked
    // up in the table.
    double Of(int indicator, double year) const;

    // The most years resolved from the first one, enough for a run of kCapacity records.
    static constexpr int kYears = kCapacity + 8;

private:
    const TEngineState& state_;
    std::int64_t first_ = 0;
    std::int64_t count_ = 0; // the years resolved
    std::array<bool, kIndicatorCount> resolved_{};
    // Element n - 1 holds indicator n, year first_ + i at i; only resolved ones are written.
    std::array<std::array<double, kYears>, kIndicatorCount> rates_;
};

} // namespace zev
