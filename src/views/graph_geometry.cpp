#include "views/graph_geometry.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "results/money_text.h"

#include <cmath>
#include <limits>

namespace zev {

namespace {

// A pixel rounded halves to even. Far-away pixels saturate at the ends of the 64-bit
// range instead of failing: the renderer clips every line to a box around the picture
// before it reaches the canvas, so where exactly beyond that box a point lies does not
// change what is drawn.
std::int64_t Pixel(double value)
{
    const double r = RoundHalfEven(value);
    if (std::isnan(r))
        throw Failure(kInvalidOperation);
    // 2^63 is exactly representable; every double below it fits.
    if (r >= 9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::max();
    if (r < -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

// Ceil(log10(v)) for v >= 1, by comparing with the exact powers of ten instead of going
// through a rounded logarithm, so that v = 10^k gives exactly k. Only called with v below
// 2^63, well inside the powers of ten that a double holds exactly (up to 10^22).
int CeilLog10(double v)
{
    int k = 0;
    double power = 1.0;
    while (power < v) {
        power *= 10.0;
        ++k;
    }
    return k;
}

} // namespace

std::int64_t YearToGraphX(double year, double firstYear, double lastYear)
{
    if (lastYear == firstYear)
        return kPlotLeft;
    return Pixel((year - firstYear) * 641 / (lastYear - firstYear) + 20);
}

std::int64_t AmountToGraphY(double amount, double amountLow, double amountHigh)
{
    if (amountHigh == amountLow)
        return 0;
    return Pixel(213 - (amount - amountLow) * 193 / (amountHigh - amountLow));
}

double MaxOfSeries(std::span<const double> values)
{
    double maximum = 0.0;
    for (const double v : values)
        if (v > maximum)
            maximum = v;
    return maximum;
}

double AxisTop(double x)
{
    if (x <= 2)
        x = 2;
    std::int64_t a = RoundToInt64(x); // x < 2^63 from here on
    int i = 0;
    // From a four-digit x on, the digits beyond the fourth or fifth are dropped.
    int exponent = CeilLog10(x - 1) - 4;
    if (exponent < 1)
        exponent = 1;
    std::int64_t p = 1;
    for (int k = 0; k < exponent; ++k)
        p *= 10; // at most 10^15
    while (a > p) {
        a /= 10;
        ++i;
    }
    // The next multiple of 5 strictly above a; a <= p keeps this far from overflow.
    const std::int64_t next = 5 * ((a + 1 + 4) / 5);
    return static_cast<double>(next) * IntegerPower(i, 10.0);
}

TYearTicks YearTicks(int span, std::int64_t firstYear)
{
    TYearTicks ticks;
    // Fewer than two years: no tick step exists, and none is needed.
    if (span <= 0)
        return ticks;

    int c = 1;
    while (span / c >= 10)
        ++c;
    const int count = span / c;
    // The distance to the last tick is taken over 640 pixels, not the 641 of YearToGraphX.
    const double reach = RoundHalfEven(static_cast<double>(c) * count / span * 640);
    ticks.Step = c;
    ticks.Count = count;
    ticks.Reach = static_cast<int>(reach);
    ticks.Ticks.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        const int x = static_cast<int>(RoundHalfEven(reach / count * i));
        TYearTick tick;
        tick.LineX = x + kPlotLeft;
        tick.LabelX = x + 10;
        tick.Year = firstYear + static_cast<std::int64_t>(c) * i;
        tick.Labelled = i < count || span - c * count > c / 3.0;
        ticks.Ticks.push_back(tick);
    }
    return ticks;
}

} // namespace zev
