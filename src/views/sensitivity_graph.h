#pragma once

// The page "Čo rozhoduje" as a picture: for one box of the numbers window, one horizontal
// bar per assumption from the result at the low end of its range to the result at the high
// end, the widest on top; the entered scenario is the middle line. A result is the margin of
// the entered verdict: the whole-life total of the form that is best at the entered values
// minus the best total of the other two, so that left of the zero line another form wins.
// Each half of a bar, from the middle line to an end, has the colour of the form that is
// best at that end. Qt-free: it draws through tk::Canvas in the look of the comparison.

#include "base/canvas.h"
#include "results/sweep_results.h"
#include "views/table_export.h"

#include <optional>
#include <string>
#include <vector>

namespace zev {

inline constexpr const char* kSensitivityPageCaption = "Čo rozhoduje";
inline constexpr int kSensitivityGraphWidth = 681;
inline constexpr int kSensitivityGraphHeight = 310;

// The margin of the entered verdict at a point: the total of `best` minus the best total of
// the other two forms, in the box.
double VerdictMargin(const TSweepPoint& point, TLegalForm best, TTotalsBox box);

// One bar of the picture, placed.
struct TSensitivityBar {
    int Field = 0;
    std::string Name;        // "rast miezd (pole 9)"
    std::string EnteredText; // the entered value, in the column before the plot: "5,79 %"
    std::string LowText;     // the low end's value: "2,79 %"
    std::string HighText;    // the high end's value
    double Width = 0.0;      // |margin at the high end - margin at the low end|
    bool LowFailed = false;
    bool HighFailed = false;
    TLegalForm LowBest = TLegalForm::Employee;
    TLegalForm HighBest = TLegalForm::Employee;
    int Top = 0;
    int Bottom = 0; // exclusive
    int LowX = 0;   // where the low end's result lies
    int HighX = 0;
    // The end values, each outside the bar on its side of it, off the middle line: the
    // value of the left end ends left of the bar, the right end's starts right of it.
    int LeftTextX = 0;
    int RightTextX = 0;
    std::string LeftText;
    std::string RightText;
};

struct TSensitivityLayout {
    int EnteredLeft = 0; // where the column of the entered values starts
    int PlotLeft = 0;
    int PlotRight = 0;
    int PlotTop = 0;
    int PlotBottom = 0;
    int MiddleX = 0;          // the entered scenario
    std::optional<int> ZeroX; // the zero margin, where it lies within the plot
    double Low = 0.0;         // the margins at the plot's ends
    double High = 0.0;
    std::vector<TSensitivityBar> Bars; // widest first; rows of equal width in field order
};

// Where everything lies in a picture of the given size.
TSensitivityLayout SensitivityLayout(const TSensitivity& sensitivity, TTotalsBox box,
                                     int width = kSensitivityGraphWidth,
                                     int height = kSensitivityGraphHeight);

// A rough width of a 7-point text of the picture, in pixels.
int SensitivityTextWidth(const std::string& text);

// The whole picture: frame, the answer on top, the colour key, the bars with their names,
// entered values and end values, the middle line, the zero line, and the sentence of the box
// under the plot.
void DrawSensitivity(tk::Canvas& canvas, const TSensitivity& sensitivity, TTotalsBox box,
                     const std::string& answer, int width = kSensitivityGraphWidth,
                     int height = kSensitivityGraphHeight);

// The page's table: one row per assumption (in the bars' order for the box), its values
// and for each of them both boxes' best form and lead; amounts as the program writes them.
TTextRows SensitivityRows(const TSensitivity& sensitivity, TTotalsBox box);

} // namespace zev
