#include "views/graph_geometry.h"

#include "base/failure.h"
#include "base/numeric.h"

#include "support/failure_of.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zev {
namespace {

constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

using testing::FailureOf;

TEST(GraphGeometry, YearToGraphXPlacesTheYearsBetween20And661)
{
    const struct {
        double year, first, last;
        std::int64_t x;
    } cases[] = {
        {2008, 2008, 2045, 20},  {2045, 2008, 2045, 661}, {2009, 2008, 2045, 37}, // 37.32
        {2044, 2008, 2045, 644},                                                  // 643.68
        {1, 0, 2, 340},         // 340.5: the half goes to the even neighbour
        {3, 0, 2, 982},         // 981.5
        {-1, 0, 2, -300},       // -300.5, the year before the first
        {2020, 2020, 2020, 20}, // equal bounds: every year at the left edge
        {1999, 2020, 2020, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(YearToGraphX(c.year, c.first, c.last), c.x)
            << c.year << " in " << c.first << ".." << c.last;
}

TEST(GraphGeometry, AmountToGraphYPlacesTheAmountsBetween213And20)
{
    const struct {
        double amount, low, high;
        std::int64_t y;
    } cases[] = {
        {0, 0, 5, 213},
        {5, 0, 5, 20},
        {2.5, 0, 5, 116},  // 116.5: the half goes to the even neighbour
        {7.5, 0, 5, -76},  // -76.5, above the axis top
        {-1, 0, 5, 252},   // 251.6, below the bottom axis
        {15, 10, 20, 116}, // a range that does not start at 0
        {1250000, 0, 1250000, 20},
        {-1e9, 0, 5, 38600000213}, // beyond the int range of the canvas
        {3, 4, 4, 0},              // equal bounds
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountToGraphY(c.amount, c.low, c.high), c.y)
            << c.amount << " in " << c.low << ".." << c.high;
}

TEST(GraphGeometry, PixelsBeyondTheInt64RangeSaturate)
{
    EXPECT_EQ(AmountToGraphY(-9.2e18, 0, 5), kInt64Max);
    EXPECT_EQ(AmountToGraphY(9.2e18, 0, 5), kInt64Min);
    EXPECT_EQ(YearToGraphX(1e300, 0, 1), kInt64Max);
    EXPECT_EQ(YearToGraphX(-1e300, 0, 1), kInt64Min);
    // The last pixel that still fits, and the first that does not.
    EXPECT_EQ(AmountToGraphY(213 - 0x1p62, 0, 193), std::int64_t{1} << 62);
    EXPECT_EQ(AmountToGraphY(213 - 0x1p63, 0, 193), kInt64Max);
}

TEST(GraphGeometry, APixelOfNotANumberFailsAsAnInvalidOperation)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(FailureOf([&] { AmountToGraphY(nan, 0, 5); }), kInvalidOperation);
    EXPECT_EQ(FailureOf([&] { AmountToGraphY(inf, 0, inf); }), kInvalidOperation);
    EXPECT_EQ(FailureOf([&] { YearToGraphX(nan, 0, 1); }), kInvalidOperation);
}

TEST(GraphGeometry, MaxOfSeriesIgnoresEverythingBelowZero)
{
    const struct {
        std::vector<double> values;
        double max;
    } cases[] = {
        {{}, 0}, {{-5, -1}, 0}, {{-1, 0.5}, 0.5}, {{3, 7, 7, 2}, 7}, {{1e18, -1e18}, 1e18},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaxOfSeries(c.values), c.max) << c.values.size();
}

TEST(GraphGeometry, AxisTopIsTheNextMultipleOfFiveAtTheLeadingDigits)
{
    const struct {
        double x;
        double top;
    } cases[] = {
        {0, 5},
        {1, 5},
        {2, 5},
        {-1e300, 5},
        {3, 5},
        {4.5, 5},  // rounds to 4 (halves to even)
        {5.5, 10}, // rounds to 6
        {5, 10},   // strictly above
        {5000, 10000},
        {10002, 15000},
        {100002, 105000},
        {250000, 300000},
        {654321, 700000},
        {1234567, 1250000},
        // x - 1 an exact power of ten: its logarithm is exactly 5, so the precision stays
        // at two leading digits (a logarithm a hair above 5 would give 105000).
        {100001, 150000},
        {1000001, 1050000},
        // The largest amount that fits 64 bits: the top lies beyond them.
        {9223372036854774784.0, 9223372036854800000.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AxisTop(c.x), c.top) << std::to_string(c.x);
}

TEST(GraphGeometry, AnExactMultipleOf50000NeverTouchesTheTop)
{
    for (double x = 100000; x <= 2000000; x += 50000)
        EXPECT_EQ(AxisTop(x), x + 50000) << x;
}

TEST(GraphGeometry, AxisTopOfAnAmountBeyond64BitsFailsAsAnOverflow)
{
    EXPECT_EQ(FailureOf([] { AxisTop(0x1p63); }), kOverflow);
    EXPECT_EQ(FailureOf([] { AxisTop(1e300); }), kOverflow);
    EXPECT_EQ(FailureOf([] { AxisTop(std::numeric_limits<double>::infinity()); }), kOverflow);
    EXPECT_EQ(FailureOf([] { AxisTop(std::numeric_limits<double>::quiet_NaN()); }), kOverflow);
}

TEST(GraphGeometry, TickStepCountAndReachBySpan)
{
    const struct {
        int span;
        int step;
        int count;
        int reach;
        bool lastLabelled;
    } cases[] = {
        {1, 1, 1, 640, false},    {9, 1, 9, 640, false}, // the last tick falls on the last year
        {10, 2, 5, 640, false},   {36, 4, 9, 640, false},
        {37, 4, 9, 623, false}, // 1 year left is not above 4/3
        {38, 4, 9, 606, true},  // 2 years left are
        {100, 11, 9, 634, false}, {199, 20, 9, 579, true},
    };
    for (const auto& c : cases) {
        const TYearTicks ticks = YearTicks(c.span, 2000);
        EXPECT_EQ(ticks.Step, c.step) << c.span;
        EXPECT_EQ(ticks.Count, c.count) << c.span;
        EXPECT_EQ(ticks.Reach, c.reach) << c.span;
        ASSERT_EQ(ticks.Ticks.size(), static_cast<std::size_t>(c.count)) << c.span;
        for (int i = 0; i + 1 < c.count; ++i)
            EXPECT_TRUE(ticks.Ticks[i].Labelled) << c.span << " tick " << i + 1;
        EXPECT_EQ(ticks.Ticks.back().Labelled, c.lastLabelled) << c.span;
        EXPECT_EQ(ticks.Ticks.back().LineX, 20 + c.reach) << c.span;
        EXPECT_EQ(ticks.Ticks.back().Year, 2000 + c.step * c.count) << c.span;
    }
}

TEST(GraphGeometry, FewerThanTwoYearsHaveNoTicks)
{
    for (const int span : {0, -1}) {
        const TYearTicks ticks = YearTicks(span, 2008);
        EXPECT_EQ(ticks.Count, 0) << span;
        EXPECT_TRUE(ticks.Ticks.empty()) << span;
    }
}

TEST(GraphGeometry, TicksOf22WorkingAnd16RetirementYearsFrom2008)
{
    const TYearTicks ticks = YearTicks(22 + 16 - 1, 2008);
    const std::vector<int> lineX = {89, 158, 228, 297, 366, 435, 505, 574, 643};
    ASSERT_EQ(ticks.Ticks.size(), lineX.size());
    for (std::size_t i = 0; i < lineX.size(); ++i) {
        const TYearTick& tick = ticks.Ticks[i];
        EXPECT_EQ(tick.LineX, lineX[i]) << i;
        EXPECT_EQ(tick.LabelX, lineX[i] - 10) << i;
        EXPECT_EQ(tick.Year, 2012 + 4 * static_cast<std::int64_t>(i)) << i;
        EXPECT_EQ(tick.Labelled, i < 8) << i; // 2044 has none
    }
}

TEST(GraphGeometry, TickPositionsRoundHalvesToEven)
{
    // Span 13: a tick every 2 years, 6 ticks over 591 pixels, 98.5 pixels apart.
    const TYearTicks ticks = YearTicks(13, 2000);
    std::vector<int> lineX;
    for (const TYearTick& tick : ticks.Ticks)
        lineX.push_back(tick.LineX);
    EXPECT_EQ(lineX, (std::vector<int>{118, 217, 316, 414, 512, 611}));
}

} // namespace
} // namespace zev
