#pragma once

// The comparison across incomes as a picture: for one box of the numbers window, the
// whole-life totals of the three legal forms against the monthly income, with the entered
// income, the incomes at which the best form changes, and a strip under the income axis
// tinted by the best form. Qt-free: it draws through tk::Canvas in the look of the graphs
// window (frame, grid, axes, the forms' colours, fonts and money texts).

#include "base/canvas.h"
#include "base/graphics.h"
#include "flow/income_sweep.h"
#include "results/result_model.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zev {

// The picture of the window "Porovnanie podľa príjmu": as wide as the graphs window's and
// its plot at the same place, a little taller for the strip of the best form under the axis.
inline constexpr int kIncomeGraphWidth = 681;
inline constexpr int kIncomeGraphHeight = 240;

// The line colour of a legal form (the graphs window's).
tk::Color FormColor(TLegalForm form);
// A faint tint of a colour: three quarters of the way to white.
tk::Color FaintColor(tk::Color color);
// The colour of the entered income's line.
inline constexpr tk::Color kEnteredIncomeColor = tk::clBlack;

// Where the plot lies in a picture of the given size: incomes run from Left to Right, the
// lowest amount lies at Bottom (the income axis), the axis top at Top. The strip of the
// best form lies under the axis, from StripTop to StripBottom - 1; the income labels below
// it start at LabelTop.
struct TIncomePlot {
    int Left = 20;
    int Right = 661;
    int Top = 20;
    int Bottom = 213;
    int StripTop = 215;
    int StripBottom = 221;
    int LabelTop = 224;
};
TIncomePlot IncomePlot(int width, int height);

// The x pixel of an income on an axis from `from` to `to`: Left + (income - from) x
// (Right - Left) / (to - from), rounded half to even; the middle of the plot when the
// range is one income.
int IncomeX(const TIncomePlot& plot, std::int64_t from, std::int64_t to, double income);

// The income ticks of an axis from `from` to `to`: the multiples of the smallest step of
// 1, 2 or 5 times a power of ten that leaves at most `most` of them within the range.
std::vector<std::int64_t> IncomeTicks(std::int64_t from, std::int64_t to, int most = 7);

// The whole picture of a sweep, for one box, on a canvas of the given size: frame, grid,
// axes, the strip of the best form, the three forms' lines (sole trader, employee, company
// owner; a later one covers an earlier one), dotted lines at the break-even incomes in the
// colour of the form that is best from there on, each labelled with its amount, the
// entered income's solid line when it lies within the range, the axis labels. A failed
// point has no line to or from it, nor strip round it; a successful point between two
// failed ones is a small square. A sweep without a successful point has only the frame,
// grid, axes, income labels and a note that nothing could be computed.
void DrawIncomeComparison(tk::Canvas& canvas, const TIncomeSweep& sweep, TTotalsBox box,
                          std::optional<std::int64_t> enteredIncome, int width = kIncomeGraphWidth,
                          int height = kIncomeGraphHeight);

// The line under the picture of the window "Porovnanie podľa príjmu", for a sweep and a
// box: with first-year wages (TIncomeSweep::FirstYearWage) first what an income means;
// then the changes of the best form, or that there is none; then the incomes at which the
// results could not be computed, the first few named and the rest as "…" with the count,
// or, when no income could be computed, why the first one failed.
std::string BreakEvenText(const TIncomeSweep& sweep, TTotalsBox box);

// What an income of a sweep with first-year wages means.
inline constexpr const char* kFirstYearWageNote =
    "Príjem je hrubá mzda prvého roku, ďalšie roky podľa vlastných období násobku priemernej "
    "mzdy.";

// The note drawn when no income of the range could be computed.
inline constexpr const char* kNothingComputedText =
    "Pri žiadnom príjme z rozsahu sa výsledky nepodarilo vypočítať.";

} // namespace zev
