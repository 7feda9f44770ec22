#pragma once

// Where things lie on the income graph: the pixel of a calendar year and of an amount, the
// top of the amount axis, and the year ticks along the bottom axis. Pure arithmetic, no
// drawing; the renderer (graph_renderer.h) puts it on a canvas.

#include <cstdint>
#include <span>
#include <vector>

namespace zev {

// The picture: 681 x 233 pixels, origin at the top left, y growing downwards.
inline constexpr int kGraphWidth = 681;
inline constexpr int kGraphHeight = 233;
// The first year lies at x = 20, the last at x = 661; the amount 0 at y = 213, the axis
// top at y = 20.
inline constexpr int kPlotLeft = 20;
inline constexpr int kPlotRight = 661;
inline constexpr int kPlotBottom = 213;
inline constexpr int kPlotTop = 20;

// The x pixel of a calendar year: Round((year - firstYear) x 641 / (lastYear - firstYear)
// + 20), halves to even; 20 when the two bounds are equal.
std::int64_t YearToGraphX(double year, double firstYear, double lastYear);

// The y pixel of an amount: Round(213 - (amount - amountLow) x 193 / (amountHigh -
// amountLow)), halves to even; 0 when the two bounds are equal.
//
// Both saturate at the ends of the 64-bit range, so that an amount far below the axis still
// has a (far away) pixel; a NaN, which only non-finite arguments produce, fails with
// "Invalid floating point operation".
std::int64_t AmountToGraphY(double amount, double amountLow, double amountHigh);

// The largest element above 0, or 0 when there is none.
double MaxOfSeries(std::span<const double> values);

// The top of the amount axis for the largest amount x: the next multiple of 5 strictly
// above x, taken at the precision of its four or five leading digits (1234567 gives
// 1250000, 250000 gives 300000); 5 for any x up to 2. An x whose rounded value does not fit
// 64 bits (far beyond any amount the result model lets through) fails with
// "Floating point overflow", as every rounding of an amount does.
double AxisTop(double x);

// One year tick of the bottom axis: its grid line at x = LineX, its year label, if it has
// one, with its top-left corner at (LabelX, 217).
struct TYearTick {
    int LineX = 0;
    int LabelX = 0;
    std::int64_t Year = 0;
    bool Labelled = false;
};

// The year ticks of a graph whose years run from firstYear over span further years.
struct TYearTicks {
    int Step = 0;  // years between two ticks (0 when there is no tick)
    int Count = 0; // ticks after the first year
    int Reach = 0; // pixels from the first year to the last tick
    std::vector<TYearTick> Ticks;
};

// A tick every Step years, Step the smallest whole number that leaves fewer than ten ticks
// after the first year. The last tick has no label when it stands within a third of a step
// of the last year, whose own label would collide with it. A span of 0 or less (a graph of
// fewer than two years) has no tick.
TYearTicks YearTicks(int span, std::int64_t firstYear);

} // namespace zev
