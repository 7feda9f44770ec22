#include "results/sweep_results.h"

#include "base/numeric.h"

#include <algorithm>
#include <limits>

namespace zev {

TSweepRange RangeOfAbout(std::int64_t from, std::int64_t to, int points)
{
    TSweepRange range{from, to, 1};
    if (to <= from)
        return range;
    // Counted in unsigned 64 bits: the span of any from <= to fits.
    const std::uint64_t span = static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from);
    const auto intervals = static_cast<std::uint64_t>(std::max(points - 1, 1));
    const std::uint64_t step = span / intervals + (span % intervals != 0 ? 1 : 0);
    range.Step = static_cast<std::int64_t>(
        std::min<std::uint64_t>(step, std::numeric_limits<std::int64_t>::max()));
    return range;
}

TSweepRange DefaultIncomeRange(std::int64_t entered)
{
    // In doubles, which hold a quarter and four times any income; each end is kept within
    // the edits' range before it becomes a whole number again.
    const double income = static_cast<double>(entered);
    const auto kept = [](double amount) {
        constexpr auto kMost = static_cast<double>(kMaxRangeIncome);
        return static_cast<std::int64_t>(std::clamp(RoundHalfEven(amount), -kMost, kMost));
    };
    const std::int64_t quarter = kept(income / 4.0);
    const std::int64_t fourTimes = kept(income * 4.0);
    return {std::min(quarter, fourTimes), std::max(quarter, fourTimes), 1};
}

} // namespace zev
