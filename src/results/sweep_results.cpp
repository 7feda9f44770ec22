/*
 * Picks the ranges a sweep runs over, converts between a field's amount, its whole-number count
 * and its text, and measures the best form's lead at a point. SweepValueOf scales an amount by the
 * places SweepDecimals gives for the field; SweepValueText needs the same places to turn the count
 * back into text. DefaultFieldRange passes the wage fields to DefaultIncomeRange and works in
 * those same units for the others. No state is kept between calls.
 */
#include "results/sweep_results.h"

#include "base/numeric.h"

#include <algorithm>
#include <limits>
#include <string>

namespace zev {

TSweepRange RangeOfAbout(std::int64_t from, std::int64_t to, int points)
{
    TSweepRange range{from, to, 1};
    if (to <= from)
        return range;
    // Counted in unsigned 64 bits: the span of any from <= to fits.
    const std::uint64_t span = static_cast<std::uint64_t>(to) - static_cast<std::uint64_t>(from);
    // At least one interval, so that points of 1 or less cannot divide by zero.
    const auto intervals = static_cast<std::uint64_t>(std::max(points - 1, 1));
    // Rounding up by the remainder avoids an addition that could overflow: 0 to 10 with 4 points
    // gives 10 / 3 = 3, plus 1, so 0, 4, 8 and 10 are swept.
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
    // Ordered because a negative income swaps the ends: -1000 gives -250 and -4000, hence -4000 to
    // -250.
    return {std::min(quarter, fourTimes), std::max(quarter, fourTimes), 1};
}

bool IsSweepField(int number)
{
    return number == field::GrossWage || number == field::OwnerIncome ||
           std::find(kSensitivityFields.begin(), kSensitivityFields.end(), number) !=
               kSensitivityFields.end();
}

int SweepDecimals(int number)
{
    return number >= field::Inflation && number <= field::PensionFundReturn ? 2 : 0;
}

std::optional<std::int64_t> SweepValueOf(int number, double amount)
{
    const double scaled = SweepDecimals(number) == 2 ? amount * 100.0 : amount;
    // Written as a negated test so that NaN, which fails both comparisons, is refused too.
    if (!(scaled > -9.0e18 && scaled < 9.0e18))
        return std::nullopt;
    return RoundToInt64(scaled);
}

std::string SweepValueText(int decimals, std::int64_t value)
{
    if (decimals <= 0)
        return std::to_string(value);
    std::int64_t unit = 1;
    for (int d = 0; d < decimals; ++d)
        unit *= 10;
    // In unsigned magnitude: the most negative value has no positive counterpart.
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const auto whole = magnitude / static_cast<std::uint64_t>(unit);
    std::string fraction = std::to_string(magnitude % static_cast<std::uint64_t>(unit));
    // Restores the leading zeros the remainder lost: 5 with 2 decimals becomes "05", so the text
    // is "0,05". The remainder is below unit, so the count of zeros cannot go negative.
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    // The sign comes from value, since whole may be 0: -25 with 2 decimals gives "-0,25".
    return (value < 0 ? "-" : "") + std::to_string(whole) +
           (fraction.empty() ? "" : "," + fraction);
}

TSweepRange DefaultFieldRange(int number, std::int64_t entered)
{
    // Each end within the range edits' bounds, without overflow.
    const auto within = [](std::int64_t from, std::int64_t to) {
        const auto clamp = [](std::int64_t v) {
            return std::clamp(v, -kMaxRangeIncome, kMaxRangeIncome);
        };
        return TSweepRange{clamp(from), clamp(to), 1};
    };
    // Clamped first, so that the sums and the fourfold product below stay within 64 bits.
    const std::int64_t at = std::clamp(entered, -kMaxRangeIncome, kMaxRangeIncome);
    switch (number) {
    case field::GrossWage:
    case field::OwnerIncome:
        return DefaultIncomeRange(entered);
    case field::CurrentAge:
    case field::EntryAge:
    case field::RetirementAge:
    case field::PensionYears:
    case field::YearsWorked:
        return within(std::max<std::int64_t>(at - 5, 0), std::max<std::int64_t>(at + 5, 0));
    case field::Inflation:
    case field::WageGrowth:
    case field::InvestmentReturn:
    case field::PensionFundReturn:
        // In hundredths: 300 is 3 points.
        return within(at - 300, at + 300);
    case field::OwnerSalary:
        return within(std::min<std::int64_t>(at, 0),
                      std::max<std::int64_t>(at, 0) * 4 > kMaxRangeIncome
                          ? kMaxRangeIncome
                          : std::max<std::int64_t>(at, 0) * 4);
    default: // the expense shares
        // Widened to take in an entered share outside 0 to 100: 120 gives 0 to 120.
        return within(std::min<std::int64_t>(at, 0), std::max<std::int64_t>(at, 100));
    }
}

double BestLead(const TSweepPoint& point, TTotalsBox box)
{
    if (point.Failed)
        return 0.0;
    const std::array<double, 3>& whole = point.WholeLife.at(static_cast<std::size_t>(box));
    const auto best = static_cast<std::size_t>(point.Best.at(static_cast<std::size_t>(box)));
    // Starts below any total, so that a runner-up with a negative total still counts; a tie gives
    // a lead of 0.
    double runnerUp = -std::numeric_limits<double>::infinity();
    for (std::size_t form = 0; form < whole.size(); ++form)
        if (form != best)
            runnerUp = std::max(runnerUp, whole.at(form));
    return whole.at(best) - runnerUp;
}

} // namespace zev
