#pragma once

// The income graph of the graphs window: for each legal form the amount the person has per
// year, over the working years and then the retirement years, drawn on a 681 x 233 canvas.
// Qt-free: it draws through tk::Canvas, so tests can record what it draws.

#include "base/canvas.h"
#include "base/graphics.h"
#include "base/palette.h"
#include "results/result_store.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace zev {

// The line colours of the legal forms and of the equal incomes are the palette's
// (kEmployeeLine, kSoleTraderLine, kCompanyOwnerLine, kEqualIncomesLine); the legend shows the
// same ones.

// The frame and grid colours.
inline constexpr tk::Color kFrameColor = 8421504; // grey, RGB 128, 128, 128
inline constexpr tk::Color kGridColor = 14737632; // light grey, RGB 224, 224, 224

// The face of every text of the graph; tick labels at 7 points, the other labels at 8.
inline constexpr const char* kGraphFontName = "Tahoma";
inline constexpr int kTickFontPoints = 7;
inline constexpr int kLabelFontPoints = 8;

// Sets the canvas's font to the graphs' text font: kGraphFontName in black, not bold, at the
// given size in points (kTickFontPoints or kLabelFontPoints). Both graphs write with it.
void SetGraphTextFont(tk::Canvas& canvas, int points);

// White brush, grey one-pixel pen, a rectangle over the whole canvas: nothing of the
// previous picture remains.
void DrawFrame(tk::Canvas& canvas);

// Five light grey horizontal grid lines, then the year ticks of YearTicks(span, firstYear):
// a vertical grid line each and, where it has one, its year label in 7-point Tahoma.
void DrawGrid(tk::Canvas& canvas, int span, std::int64_t firstYear);

// The black axes along the left and the bottom of the plot when side is exactly
// "LeftBottom" or "BottomLeft"; any other side draws nothing. Sets the pen width 1 in any
// case.
void DrawAxes(tk::Canvas& canvas, std::string_view side);

// One legal form's line. values holds one amount per year from firstYear to lastYear (so
// lastYear - firstYear + 1 of them), the first workingCount of them working years. Working
// years are drawn in lineColor, or in kEqualIncomesLine when lineWidth is 0 (the three incomes
// coincide); a dotted kEqualIncomesLine segment at the last working year leads to the first
// retirement amount; retirement years are drawn in lineColor. Arguments that do not agree
// with the number of amounts are refused with std::invalid_argument. No amount, no line.
void DrawSeriesLine(tk::Canvas& canvas, tk::Color lineColor, int lineWidth,
                    std::span<const double> values, std::int32_t firstYear, std::int32_t lastYear,
                    double amountLow, double amountHigh, int workingCount);

// The whole graph: frame, grid, axes, the three lines (sole trader, employee, company
// owner; a later one covers an earlier one where they coincide) and the labels, from the
// store's series after ComputeResults and the years of the view's last hand-off. Counts
// beyond the store's 200 years are refused with std::out_of_range as a programming error;
// a start year beyond the 32-bit years fails like every such year. The axis-top label goes
// through MoneyText and fails as MoneyText does; that happens last, after the lines are drawn.
void DrawIncomeGraph(tk::Canvas& canvas, const ResultStore& store, const TViewYears& view);

// The height of the colour key under a saved graph.
inline constexpr int kGraphKeyHeight = 20;

// The colour key that a saved graph carries under the picture, so that a picture shared
// alone says which line is which: on a white strip from `top` down, kGraphKeyHeight high
// and kGraphWidth wide, a sample of each form's line with its name as the legend names it,
// and the dotted transition into retirement.
void DrawGraphKey(tk::Canvas& canvas, int top);

} // namespace zev
