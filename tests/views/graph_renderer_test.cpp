#include "results/compute_results.h"
#include "views/graph_geometry.h"
#include "views/graph_renderer.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "recording_canvas.h"

#include "support/failure_of.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace zev {
namespace {

using testing::TCanvasOp;
using testing::TOpKind;
using testing::TRecordingCanvas;

// What the three forms have in one row of the graph.
struct TRow {
    double Employee = 0;
    double SoleTrader = 0;
    double CompanyOwner = 0;
};

// A store and the view's years as the graphs window holds them after ComputeResults, with
// the shown series written directly: working rows first, then retirement rows. A
// retirement amount of the owners is split into pension and drawdown, so that the graph
// is seen to add the two.
struct TGraphInput {
    ResultStore Store{};
    TViewYears View{};

    TGraphInput(double workYears, double retirementYears, double startYear,
                const std::vector<TRow>& rows)
    {
        Store.WorkYears = workYears;
        Store.RetirementYears = retirementYears;
        Store.StartYear = startYear;
        View = {workYears, retirementYears, startYear};
        const auto w = static_cast<std::size_t>(RoundHalfEven(workYears));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r < w) {
                Store.EmployeeYears[r].ShownWorkIncome = rows[r].Employee;
                Store.SoleTraderYears[r].Consumption = rows[r].SoleTrader;
                Store.CompanyOwnerYears[r].Consumption = rows[r].CompanyOwner;
                // What the graph must not show: the income before saving.
                Store.SoleTraderYears[r].WorkIncome = rows[r].SoleTrader + 12345;
                Store.CompanyOwnerYears[r].WorkIncome = rows[r].CompanyOwner + 12345;
            } else {
                const std::size_t j = r - w;
                Store.EmployeeYears[j].ShownPension = rows[r].Employee;
                Store.SoleTraderYears[j].ShownPension = rows[r].SoleTrader * 0.75;
                Store.SoleTraderYears[j].Drawdown = rows[r].SoleTrader * 0.25;
                Store.CompanyOwnerYears[j].ShownPension = rows[r].CompanyOwner * 0.5;
                Store.CompanyOwnerYears[j].Drawdown = rows[r].CompanyOwner * 0.5;
            }
        }
    }
};

std::vector<std::string> Draw(const TGraphInput& input)
{
    TRecordingCanvas canvas;
    DrawIncomeGraph(canvas, input.Store, input.View);
    return canvas.Described();
}

// The operations of the three lines: everything after the axes (whose last line-to goes
// to (661, 213) in black) up to the first text of the labels.
std::vector<std::string> LineOps(const TRecordingCanvas& canvas)
{
    std::vector<std::string> ops;
    bool afterAxes = false;
    for (const TCanvasOp& op : canvas.Ops) {
        if (!afterAxes) {
            afterAxes = op.Kind == TOpKind::LineTo && op.X == 661 && op.Y == 213 &&
                        op.State.PenColor == tk::clBlack;
            continue;
        }
        if (op.Kind == TOpKind::TextOut)
            break;
        ops.push_back(op.Describe());
    }
    return ops;
}

std::vector<TCanvasOp> Texts(const TRecordingCanvas& canvas)
{
    return canvas.OfKind(TOpKind::TextOut);
}

// The texts of the labels in 8-point type: the amounts of the grid lines under the top one,
// the axis top, "0" and the first and last years (the tick labels are in 7-point type).
std::vector<std::string> Labels(const TRecordingCanvas& canvas)
{
    std::vector<std::string> labels;
    for (const TCanvasOp& op : Texts(canvas))
        if (op.State.FontPixelSize == 11)
            labels.push_back(op.Text);
    return labels;
}

const std::vector<std::string> kFrameGridAxesOfFourYearsFrom2020WithTop100000 = {
    "Rectangle 0,0,681,233 pen 8421504 w1 solid brush 16777215",
    "MoveTo 20,175",
    "LineTo 661,175 pen 14737632 w1 solid",
    "MoveTo 20,136",
    "LineTo 661,136 pen 14737632 w1 solid",
    "MoveTo 20,97",
    "LineTo 661,97 pen 14737632 w1 solid",
    "MoveTo 20,58",
    "LineTo 661,58 pen 14737632 w1 solid",
    "MoveTo 20,19",
    "LineTo 661,19 pen 14737632 w1 solid",
    "MoveTo 233,19",
    "LineTo 233,214 pen 14737632 w1 solid",
    "TextOut 223,217 '2021' Tahoma 9px 0 brush 16777215",
    "MoveTo 447,19",
    "LineTo 447,214 pen 14737632 w1 solid",
    "TextOut 437,217 '2022' Tahoma 9px 0 brush 16777215",
    "MoveTo 660,19", // the third tick falls on the last year: no label
    "LineTo 660,214 pen 14737632 w1 solid",
    // the amounts of the grid lines under an axis top of 100 000, behind the axes
    "TextOut 23,44 '80 000  Sk' Tahoma 11px 0 brush 16777215",
    "TextOut 23,83 '60 000  Sk' Tahoma 11px 0 brush 16777215",
    "TextOut 23,122 '40 000  Sk' Tahoma 11px 0 brush 16777215",
    "TextOut 23,161 '20 000  Sk' Tahoma 11px 0 brush 16777215",
    "MoveTo 20,20",
    "LineTo 20,213 pen 0 w1 solid",
    "LineTo 661,213 pen 0 w1 solid",
};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::string Pen(tk::Color color, int width, const char* style)
{
    return " pen " + std::to_string(color) + " w" + std::to_string(width) + " " + style;
}

TEST(GraphRenderer, DrawsASmallGraphOperationByOperation)
{
    // Two working and two retirement years from 2020; the largest amount 84000 gives the
    // axis top 100000, so an amount v lies at y = Round(213 - v x 0.00193).
    const TGraphInput input(2, 2, 2020,
                            {
                                {60000, 80000, 70000},
                                {62000, 84000, 72000},
                                {30000, 35000, 30000},
                                {31000, 36000, 30000},
                            });
    const std::vector<std::string> lines = {
        // sole trader
        "MoveTo 20,59",
        "LineTo 20,59 pen 2675764 w1 solid",
        "LineTo 234,51 pen 2675764 w1 solid",
        "LineTo 234,145 pen 24704 w1 dot",
        "LineTo 447,145 pen 2675764 w1 solid",
        "LineTo 661,144 pen 2675764 w1 solid",
        // employee
        "MoveTo 20,97",
        "LineTo 20,97 pen 13929512 w1 solid",
        "LineTo 234,93 pen 13929512 w1 solid",
        "LineTo 234,155 pen 24704 w1 dot",
        "LineTo 447,155 pen 13929512 w1 solid",
        "LineTo 661,153 pen 13929512 w1 solid",
        // company owner
        "MoveTo 20,78",
        "LineTo 20,78 pen 2634992 w1 solid",
        "LineTo 234,74 pen 2634992 w1 solid",
        "LineTo 234,155 pen 24704 w1 dot",
        "LineTo 447,155 pen 2634992 w1 solid",
        "LineTo 661,155 pen 2634992 w1 solid",
        // labels
        "TextOut 5,5 '100 000  Sk' Tahoma 11px 0 brush 16777215",
        "TextOut 9,200 '0' Tahoma 11px 0 brush 16777215",
        "TextOut 8,216 '2020' Tahoma 11px 0 brush 16777215",
        "TextOut 648,216 '2023' Tahoma 11px 0 brush 16777215",
    };
    EXPECT_EQ(Draw(input), Join({kFrameGridAxesOfFourYearsFrom2020WithTop100000, lines}));
}

TEST(GraphRenderer, RepaintsTheWholePictureWhateverTheCanvasHeld)
{
    const TGraphInput first(3, 1, 2010, {{1e6, 2e6, 3e6}, {1, 2, 3}, {-5, 5, 50}, {7, 8, 9}});
    const TGraphInput second(2, 2, 2020, {{0, 0, 0}, {0, 0, 0}, {10, 20, 30}, {40, 50, 60}});
    TRecordingCanvas canvas;
    DrawIncomeGraph(canvas, first.Store, first.View);
    canvas.Ops.clear();
    DrawIncomeGraph(canvas, second.Store, second.View);
    EXPECT_EQ(canvas.Described(), Draw(second));
}

TEST(GraphRenderer, TicksAndLabelsOf22WorkingAnd16RetirementYears)
{
    std::vector<TRow> rows(38, TRow{100000, 150000, 120000});
    const TGraphInput input(22, 16, 2008, rows);
    TRecordingCanvas canvas;
    DrawIncomeGraph(canvas, input.Store, input.View);

    std::vector<int> tickX;
    for (const TCanvasOp& op : canvas.OfKind(TOpKind::LineTo))
        if (op.Y == 214 && op.State.PenColor == kGridColor)
            tickX.push_back(op.X);
    EXPECT_EQ(tickX, (std::vector<int>{89, 158, 228, 297, 366, 435, 505, 574, 643}));

    std::vector<std::string> texts;
    for (const TCanvasOp& op : Texts(canvas))
        texts.push_back(op.Describe());
    const std::vector<std::string> expected = {
        "TextOut 79,217 '2012' Tahoma 9px 0 brush 16777215",
        "TextOut 148,217 '2016' Tahoma 9px 0 brush 16777215",
        "TextOut 218,217 '2020' Tahoma 9px 0 brush 16777215",
        "TextOut 287,217 '2024' Tahoma 9px 0 brush 16777215",
        "TextOut 356,217 '2028' Tahoma 9px 0 brush 16777215",
        "TextOut 425,217 '2032' Tahoma 9px 0 brush 16777215",
        "TextOut 495,217 '2036' Tahoma 9px 0 brush 16777215",
        "TextOut 564,217 '2040' Tahoma 9px 0 brush 16777215",
        "TextOut 23,44 '160 000  Sk' Tahoma 11px 0 brush 16777215",
        "TextOut 23,83 '120 000  Sk' Tahoma 11px 0 brush 16777215",
        "TextOut 23,122 '80 000  Sk' Tahoma 11px 0 brush 16777215",
        "TextOut 23,161 '40 000  Sk' Tahoma 11px 0 brush 16777215",
        "TextOut 5,5 '200 000  Sk' Tahoma 11px 0 brush 16777215",
        "TextOut 9,200 '0' Tahoma 11px 0 brush 16777215",
        "TextOut 8,216 '2008' Tahoma 11px 0 brush 16777215",
        "TextOut 648,216 '2045' Tahoma 11px 0 brush 16777215",
    };
    EXPECT_EQ(texts, expected);
}

TEST(GraphRenderer, LinesAndLabelsOfZeroAmountsMissingPhasesAndDeepAmounts)
{
    // Every amount 0: the axis top is 5. Width 0: the working years in kEqualIncomesLine, the
    // retirement year in each form's colour.
    const auto zeroLine = [](tk::Color color) {
        return std::vector<std::string>{
            "MoveTo 20,213",
            "LineTo 20,213" + Pen(kEqualIncomesLine, 0, "solid"),
            "LineTo 340,213" + Pen(kEqualIncomesLine, 0, "solid"),
            "LineTo 340,213" + Pen(kEqualIncomesLine, 0, "dot"),
            "LineTo 661,213" + Pen(color, 0, "solid"),
        };
    };
    // No working year: axis top 5000, and no working row, so no spread: width 0. The
    // transition goes level to the year 2019 at x = -300 (-300.5, halves to even), the
    // retirement line back from 20.
    const auto flatWithoutWorkingYears = [](tk::Color color) {
        return std::vector<std::string>{
            "MoveTo 20,213",
            "LineTo -300,213" + Pen(kEqualIncomesLine, 0, "dot"),
            "LineTo 20,213" + Pen(color, 0, "solid"),
            "LineTo 340,213" + Pen(color, 0, "solid"),
            "LineTo 661,213" + Pen(color, 0, "solid"),
        };
    };
    const std::vector<std::string> employeeWithoutWorkingYears = {
        "MoveTo 20,97",
        "LineTo -300,97" + Pen(kEqualIncomesLine, 0, "dot"),
        "LineTo 20,97" + Pen(kEmployeeLine, 0, "solid"),
        "LineTo 340,136" + Pen(kEmployeeLine, 0, "solid"),
        "LineTo 661,174" + Pen(kEmployeeLine, 0, "solid"),
    };
    // No retirement year: the lines end at the last working year, with no transition.
    const auto flatWithoutRetirement = [](tk::Color color) {
        return std::vector<std::string>{
            "MoveTo 20,213",
            "LineTo 20,213" + Pen(color, 1, "solid"),
            "LineTo 340,213" + Pen(color, 1, "solid"),
            "LineTo 661,213" + Pen(color, 1, "solid"),
        };
    };
    const std::vector<std::string> employeeWithoutRetirement = {
        "MoveTo 20,174",
        "LineTo 20,174" + Pen(kEmployeeLine, 1, "solid"),
        "LineTo 340,136" + Pen(kEmployeeLine, 1, "solid"),
        "LineTo 661,97" + Pen(kEmployeeLine, 1, "solid"),
    };
    // Every amount 0 but the employee's first pension, far below the axis: the transition
    // runs straight down out of the box; the level line at that depth is left out; the
    // last segment comes back up almost vertically, at the last year.
    const auto flatBesideDeepPension = [](tk::Color color) {
        return std::vector<std::string>{
            "MoveTo 20,213",
            "LineTo 20,213" + Pen(kEqualIncomesLine, 0, "solid"),
            "LineTo 234,213" + Pen(kEqualIncomesLine, 0, "solid"),
            "LineTo 234,213" + Pen(kEqualIncomesLine, 0, "dot"),
            "LineTo 447,213" + Pen(color, 0, "solid"),
            "LineTo 661,213" + Pen(color, 0, "solid"),
        };
    };
    const std::vector<std::string> employeeWithDeepPension = {
        "MoveTo 20,213",
        "LineTo 20,213" + Pen(kEqualIncomesLine, 0, "solid"),
        "LineTo 234,213" + Pen(kEqualIncomesLine, 0, "solid"),
        "LineTo 234,1000000" + Pen(kEqualIncomesLine, 0, "dot"),
        "MoveTo 661,1000000",
        "LineTo 661,213" + Pen(kEmployeeLine, 0, "solid"),
    };
    const std::vector<std::string> deepPensionLines =
        Join({flatBesideDeepPension(kSoleTraderLine), employeeWithDeepPension,
              flatBesideDeepPension(kCompanyOwnerLine)});

    const struct {
        const char* name;
        double workYears, retirementYears;
        std::vector<TRow> rows;
        std::vector<std::string> lines;  // LineOps
        std::vector<std::string> labels; // Labels
        std::string firstText;           // the first text drawn, a tick's label
        bool onlySolidPens;              // no dotted transition anywhere
    } cases[] = {
        {"all amounts zero",
         2,
         1,
         {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
         Join({zeroLine(kSoleTraderLine), zeroLine(kEmployeeLine), zeroLine(kCompanyOwnerLine)}),
         {"4 Sk", "3 Sk", "2 Sk", "1 Sk", "5 Sk", "0", "2020", "2022"},
         "TextOut 330,217 '2021' Tahoma 9px 0 brush 16777215",
         false},
        {"no working year",
         0,
         3,
         {{3000, 0, 0}, {2000, 0, 0}, {1000, 0, 0}},
         Join({flatWithoutWorkingYears(kSoleTraderLine), employeeWithoutWorkingYears,
               flatWithoutWorkingYears(kCompanyOwnerLine)}),
         {"4 000  Sk", "3 000  Sk", "2 000  Sk", "1 000  Sk", "5 000  Sk", "0", "2020", "2022"},
         "TextOut 330,217 '2021' Tahoma 9px 0 brush 16777215",
         false},
        {"no retirement year",
         3,
         0,
         {{1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}},
         Join({flatWithoutRetirement(kSoleTraderLine), employeeWithoutRetirement,
               flatWithoutRetirement(kCompanyOwnerLine)}),
         {"4 000  Sk", "3 000  Sk", "2 000  Sk", "1 000  Sk", "5 000  Sk", "0", "2020", "2022"},
         "TextOut 330,217 '2021' Tahoma 9px 0 brush 16777215",
         true},
        {"a pension of -1e15",
         2,
         2,
         {{0, 0, 0}, {0, 0, 0}, {-1e15, 0, 0}, {0, 0, 0}},
         deepPensionLines,
         {"4 Sk", "3 Sk", "2 Sk", "1 Sk", "5 Sk", "0", "2020", "2023"},
         "TextOut 223,217 '2021' Tahoma 9px 0 brush 16777215",
         false},
        {"a pension of -9.2e18",
         2,
         2,
         {{0, 0, 0}, {0, 0, 0}, {-9.2e18, 0, 0}, {0, 0, 0}},
         deepPensionLines,
         {"4 Sk", "3 Sk", "2 Sk", "1 Sk", "5 Sk", "0", "2020", "2023"},
         "TextOut 223,217 '2021' Tahoma 9px 0 brush 16777215",
         false},
    };
    for (const auto& c : cases) {
        const TGraphInput input(c.workYears, c.retirementYears, 2020, c.rows);
        TRecordingCanvas canvas;
        DrawIncomeGraph(canvas, input.Store, input.View);
        EXPECT_EQ(LineOps(canvas), c.lines) << c.name;
        EXPECT_EQ(Labels(canvas), c.labels) << c.name;
        EXPECT_EQ(Texts(canvas).at(0).Describe(), c.firstText) << c.name;
        const auto dotted =
            std::find_if(canvas.Ops.begin(), canvas.Ops.end(), [](const TCanvasOp& op) {
                return op.State.PenStyle != tk::PenStyle::Solid;
            });
        EXPECT_EQ(dotted == canvas.Ops.end(), c.onlySolidPens)
            << c.name << (dotted == canvas.Ops.end() ? "" : ": " + dotted->Describe());
    }
}

TEST(GraphRenderer, EqualWorkingIncomesFromComputeResultsWithDifferentPensions)
{
    // The sole trader earns more and saves all of it above the employee's income: it
    // spends what the employee earns and draws the savings down in retirement. The company
    // owner earns what the employee does. Every rate is 0 (empty tables).
    ResultStore store{};
    store.WorkYears = 2;
    store.RetirementYears = 2;
    store.StartYear = 2020;
    for (int i = 0; i < 2; ++i) {
        store.EmployeeYears[i].WorkIncome = 100000;
        store.EmployeeYears[i].Pension = 50000;
        store.SoleTraderYears[i].WorkIncome = 140000;
        store.SoleTraderYears[i].Pension = 30000;
        store.CompanyOwnerYears[i].WorkIncome = 100000;
        store.CompanyOwnerYears[i].Pension = 50000;
    }
    ComputeResults(store,
                   TWindowControls{.ConstantPrices = false,
                                   .BaseYear = 2020,
                                   .SoleTraderShare = 100,
                                   .CompanyOwnerShare = 100},
                   TWindowControls{});
    const TViewYears view{2, 2, 2020};

    TRecordingCanvas canvas;
    DrawIncomeGraph(canvas, store, view);
    // Axis top 150000: 100000 at y = 84; the sole trader's 30000 + 80000 / 2 at 123; the
    // pensions of 50000 at 149.
    const auto line = [](tk::Color color, int retiredY) {
        const std::string y = std::to_string(retiredY);
        return std::vector<std::string>{
            "MoveTo 20,84",
            "LineTo 20,84" + Pen(kEqualIncomesLine, 0, "solid"),
            "LineTo 234,84" + Pen(kEqualIncomesLine, 0, "solid"),
            "LineTo 234," + y + Pen(kEqualIncomesLine, 0, "dot"),
            "LineTo 447," + y + Pen(color, 0, "solid"),
            "LineTo 661," + y + Pen(color, 0, "solid"),
        };
    };
    EXPECT_EQ(LineOps(canvas), Join({line(kSoleTraderLine, 123), line(kEmployeeLine, 149),
                                     line(kCompanyOwnerLine, 149)}));
    EXPECT_EQ(Labels(canvas),
              (std::vector<std::string>{"120 000  Sk", "90 000  Sk", "60 000  Sk", "30 000  Sk",
                                        "150 000  Sk", "0", "2020", "2023"}));
}

TEST(GraphRenderer, ASpreadUpToA390thOfTheLargestAmountCountsAsEqual)
{
    // The largest amount is 390000, so a 390th of it is exactly 1000.
    const struct {
        double soleTrader; // beside 390000 of the other two in the first working year
        int width;
    } cases[] = {
        {389000, 0},    // spread exactly 1000
        {389000.5, 0},  // below
        {388999.99, 1}, // just above
        {100000, 1},
    };
    for (const auto& c : cases) {
        const TGraphInput input(2, 1, 2020,
                                {{390000, c.soleTrader, 390000}, {100, 100, 100}, {7, 8, 9}});
        TRecordingCanvas canvas;
        DrawIncomeGraph(canvas, input.Store, input.View);
        const std::vector<TCanvasOp> lines = canvas.OfKind(TOpKind::LineTo);
        // Per line: two working line-tos, the transition, one retirement line-to; after the
        // five grid lines, two ticks and the two axis lines.
        ASSERT_EQ(lines.size(), 9u + 12u) << c.soleTrader;
        const tk::Color own[] = {kSoleTraderLine, kEmployeeLine, kCompanyOwnerLine};
        for (int f = 0; f < 3; ++f) {
            const TCanvasOp* line = &lines[9 + 4 * f];
            const tk::Color working = c.width == 0 ? kEqualIncomesLine : own[f];
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(line[k].State.PenWidth, c.width) << c.soleTrader << " form " << f;
            EXPECT_EQ(line[0].State.PenColor, working) << c.soleTrader << " form " << f;
            EXPECT_EQ(line[1].State.PenColor, working) << c.soleTrader << " form " << f;
            EXPECT_EQ(line[2].State.PenColor, kEqualIncomesLine) << c.soleTrader << " form " << f;
            EXPECT_EQ(line[3].State.PenColor, own[f]) << c.soleTrader << " form " << f;
        }
    }
}

TEST(GraphRenderer, ALifeOfFewerThanTwoYearsDrawsACleanFrame)
{
    const std::vector<std::string> fixed = {
        "Rectangle 0,0,681,233 pen 8421504 w1 solid brush 16777215",
        "MoveTo 20,175",
        "LineTo 661,175 pen 14737632 w1 solid",
        "MoveTo 20,136",
        "LineTo 661,136 pen 14737632 w1 solid",
        "MoveTo 20,97",
        "LineTo 661,97 pen 14737632 w1 solid",
        "MoveTo 20,58",
        "LineTo 661,58 pen 14737632 w1 solid",
        "MoveTo 20,19",
        "LineTo 661,19 pen 14737632 w1 solid",
    };
    const std::vector<std::string> axes = {
        "MoveTo 20,20",
        "LineTo 20,213 pen 0 w1 solid",
        "LineTo 661,213 pen 0 w1 solid",
    };
    const auto label = [](int x, int y, const std::string& text) {
        return "TextOut " + std::to_string(x) + "," + std::to_string(y) + " '" + text +
               "' Tahoma 11px 0 brush 16777215";
    };
    // The grid lines' amounts, from the second line from the top down, behind the axes.
    const auto gridLabels = [&](const char* a4, const char* a3, const char* a2, const char* a1) {
        return std::vector<std::string>{label(23, 44, a4), label(23, 83, a3), label(23, 122, a2),
                                        label(23, 161, a1)};
    };
    const std::vector<std::string> small = gridLabels("4 Sk", "3 Sk", "2 Sk", "1 Sk");
    const std::vector<std::string> hundreds = gridLabels("400 Sk", "300 Sk", "200 Sk", "100 Sk");
    // The one year's amounts 200, 100 and 300 under an axis top of 500 lie at 136, 174, 97.
    const std::vector<TRow> oneYear = {{100, 200, 300}};
    const struct {
        const char* name;
        double workYears, retirementYears;
        std::vector<TRow> rows;
        std::vector<std::string> expected;
    } cases[] = {
        {"no year",
         0,
         0,
         {},
         Join({fixed, small, axes, {label(5, 5, "5 Sk"), label(9, 200, "0")}})},
        {"one working year", 1, 0, oneYear,
         Join({fixed,
               hundreds,
               axes,
               {"MoveTo 20,136", "LineTo 20,136" + Pen(kSoleTraderLine, 1, "solid"),
                "MoveTo 20,174", "LineTo 20,174" + Pen(kEmployeeLine, 1, "solid"), "MoveTo 20,97",
                "LineTo 20,97" + Pen(kCompanyOwnerLine, 1, "solid")},
               {label(5, 5, "500 Sk"), label(9, 200, "0"), label(8, 216, "2020"),
                label(648, 216, "2020")}})},
        {"one retirement year", 0, 1, oneYear,
         Join({fixed,
               hundreds,
               axes,
               {"MoveTo 20,136", "LineTo 20,136" + Pen(kEqualIncomesLine, 0, "dot"),
                "LineTo 20,136" + Pen(kSoleTraderLine, 0, "solid"), "MoveTo 20,174",
                "LineTo 20,174" + Pen(kEqualIncomesLine, 0, "dot"),
                "LineTo 20,174" + Pen(kEmployeeLine, 0, "solid"), "MoveTo 20,97",
                "LineTo 20,97" + Pen(kEqualIncomesLine, 0, "dot"),
                "LineTo 20,97" + Pen(kCompanyOwnerLine, 0, "solid")},
               {label(5, 5, "500 Sk"), label(9, 200, "0"), label(8, 216, "2020"),
                label(648, 216, "2020")}})},
    };
    for (const auto& c : cases) {
        const TGraphInput input(c.workYears, c.retirementYears, 2020, c.rows);
        EXPECT_EQ(Draw(input), c.expected) << c.name;
    }
}

TEST(GraphRenderer, CountsWithAFractionDrawExactlyTheRowsOfTheSeries)
{
    // 22.5 working years are 22 rows (halves to even). S + W + R - 1 = 2045.5 would round
    // to 2046, a year without a row; the last year drawn is that of row 37, 2045.
    const struct {
        double workYears, retirementYears, startYear;
    } cases[] = {
        {22.5, 16, 2008},
        {22, 16, 2008.5},
        {21.5, 16.5, 2008},
    };
    for (const auto& c : cases) {
        std::vector<TRow> rows(38, TRow{100000, 150000, 120000});
        const TGraphInput input(c.workYears, c.retirementYears, c.startYear, rows);
        TRecordingCanvas canvas;
        DrawIncomeGraph(canvas, input.Store, input.View);
        EXPECT_EQ(Labels(canvas),
                  (std::vector<std::string>{"160 000  Sk", "120 000  Sk", "80 000  Sk",
                                            "40 000  Sk", "200 000  Sk", "0", "2008", "2045"}))
            << c.workYears << " " << c.startYear;
        const std::vector<std::string> lines = LineOps(canvas);
        // Per line: move-to, 22 working years, the transition and 16 retirement years.
        ASSERT_EQ(lines.size(), 3u * 40u) << c.workYears;
        for (int f = 0; f < 3; ++f)
            EXPECT_EQ(lines[40 * f + 39].substr(0, 11), "LineTo 661,") << c.workYears;
    }
}

TEST(GraphRenderer, ClippedSegmentsEnterAndLeaveTheBoxAlongTheirOwnLine)
{
    // With an axis top of 193 an amount -a lies at y = 213 + a: (340, 2000000) is twice as
    // deep as the clip box. The line down crosses the box's edge at y = 1000000 about
    // halfway (x = 179.98), the line back up a little past halfway (x = 500.52).
    const std::vector<double> deep = {0, -1999787, 0};
    TRecordingCanvas canvas;
    DrawSeriesLine(canvas, kEmployeeLine, 1, deep, 0, 2, 0, 193, 3);
    EXPECT_EQ(canvas.Described(), (std::vector<std::string>{
                                      "MoveTo 20,213",
                                      "LineTo 20,213" + Pen(kEmployeeLine, 1, "solid"),
                                      "LineTo 180,1000000" + Pen(kEmployeeLine, 1, "solid"),
                                      "MoveTo 501,1000000",
                                      "LineTo 661,213" + Pen(kEmployeeLine, 1, "solid"),
                                  }));

    // An amount just below the axis is an ordinary point, handed over as it is.
    const std::vector<double> shallow = {0, -20, 0};
    TRecordingCanvas plain;
    DrawSeriesLine(plain, kEmployeeLine, 1, shallow, 0, 2, 0, 193, 3);
    EXPECT_EQ(plain.Described(), (std::vector<std::string>{
                                     "MoveTo 20,213",
                                     "LineTo 20,213" + Pen(kEmployeeLine, 1, "solid"),
                                     "LineTo 340,233" + Pen(kEmployeeLine, 1, "solid"),
                                     "LineTo 661,213" + Pen(kEmployeeLine, 1, "solid"),
                                 }));
}

TEST(GraphRenderer, AnAxisTopBeyondTheMoneyTextFailsAfterTheLinesAreDrawn)
{
    // The largest amount that fits 64 bits: its axis top, 9223372036854800000, does not.
    const TGraphInput input(1, 0, 2020, {{9223372036854774784.0, 0, 0}});
    TRecordingCanvas canvas;
    EXPECT_EQ(testing::FailureOf([&] { DrawIncomeGraph(canvas, input.Store, input.View); }),
              kOverflow);
    EXPECT_EQ(LineOps(canvas), (std::vector<std::string>{
                                   "MoveTo 20,213",
                                   "LineTo 20,213" + Pen(kSoleTraderLine, 1, "solid"),
                                   "MoveTo 20,20",
                                   "LineTo 20,20" + Pen(kEmployeeLine, 1, "solid"),
                                   "MoveTo 20,213",
                                   "LineTo 20,213" + Pen(kCompanyOwnerLine, 1, "solid"),
                               }));
    // The grid lines' amounts, four fifths of the axis top and less, fit and stand behind
    // the lines; the axis top itself is the failure.
    const std::vector<std::string> labels = Labels(canvas);
    ASSERT_EQ(labels.size(), 4U);
    EXPECT_EQ(labels.front().rfind("7 378 697 629 483 8", 0), 0U) << labels.front();
    EXPECT_EQ(labels.back().rfind("1 844 674 407 370 9", 0), 0U) << labels.back();
}

// The key a saved graph carries under it: a white strip, a sample of each line in its
// colour (the transition dotted) and beside it the legend's name, all inside the strip.
TEST(GraphRenderer, TheKeyNamesEachLineInItsColour)
{
    TRecordingCanvas canvas;
    DrawGraphKey(canvas, kGraphHeight);
    const std::vector<TCanvasOp> rectangles = canvas.OfKind(TOpKind::Rectangle);
    ASSERT_EQ(rectangles.size(), 1U);
    EXPECT_EQ(rectangles[0].Describe(),
              "Rectangle 0,233,681,253 pen 16777215 w1 solid brush 16777215");
    std::vector<std::string> samples;
    for (const TCanvasOp& op : canvas.OfKind(TOpKind::LineTo))
        samples.push_back(op.Describe());
    EXPECT_EQ(samples, (std::vector<std::string>{
                           "LineTo 33,243" + Pen(kEmployeeLine, 1, "solid"),
                           "LineTo 185,243" + Pen(kCompanyOwnerLine, 1, "solid"),
                           "LineTo 310,243" + Pen(kSoleTraderLine, 1, "solid"),
                           "LineTo 460,243" + Pen(kEqualIncomesLine, 1, "dot"),
                       }));
    std::vector<std::string> names;
    for (const TCanvasOp& op : Texts(canvas)) {
        names.push_back(op.Text);
        EXPECT_GE(op.Y, kGraphHeight);
        EXPECT_LE(op.Y + 11, kGraphHeight + kGraphKeyHeight);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"príjem zamestnanca", "príjem s.r.o.",
                                               "príjem živnostníka", "prechod do dôchodku"}));
}

TEST(GraphRenderer, DrawAxesDrawsOnlyForTheLeftAndBottomPair)
{
    const struct {
        const char* side;
        bool drawn;
    } cases[] = {
        {"LeftBottom", true}, {"BottomLeft", true}, {"leftbottom", false},
        {"Left", false},      {"", false},          {"LeftBottom ", false},
    };
    for (const auto& c : cases) {
        TRecordingCanvas canvas;
        DrawAxes(canvas, c.side);
        EXPECT_EQ(canvas.State.PenWidth, 1) << c.side;
        const std::vector<std::string> expected =
            c.drawn ? std::vector<std::string>{"MoveTo 20,20", "LineTo 20,213 pen 0 w1 solid",
                                               "LineTo 661,213 pen 0 w1 solid"}
                    : std::vector<std::string>{};
        EXPECT_EQ(canvas.Described(), expected) << c.side;
    }
}

TEST(GraphRenderer, RefusesYearsBeyondTheStoreAndArgumentsThatDoNotMatch)
{
    TRecordingCanvas canvas;
    ResultStore store{};
    EXPECT_THROW(DrawIncomeGraph(canvas, store, TViewYears{150, 51, 2008}), std::out_of_range);
    EXPECT_THROW(DrawIncomeGraph(canvas, store, TViewYears{-1, 3, 2008}), std::out_of_range);
    EXPECT_THROW(DrawIncomeGraph(canvas, store, TViewYears{201, 0, 2008}), std::out_of_range);
    EXPECT_TRUE(canvas.Ops.empty());

    EXPECT_EQ(testing::FailureOf([&] {
                  DrawIncomeGraph(canvas, store, TViewYears{0, 0, 3e9});
              }),
              kYearOutOfRange);

    const std::vector<double> three = {1, 2, 3};
    EXPECT_THROW(DrawSeriesLine(canvas, kEmployeeLine, 1, three, 2020, 2023, 0, 5, 1),
                 std::invalid_argument);
    EXPECT_THROW(DrawSeriesLine(canvas, kEmployeeLine, 1, three, 2020, 2021, 0, 5, 1),
                 std::invalid_argument);
    EXPECT_THROW(DrawSeriesLine(canvas, kEmployeeLine, 1, three, 2020, 2022, 0, 5, 4),
                 std::invalid_argument);
    EXPECT_THROW(DrawSeriesLine(canvas, kEmployeeLine, 1, three, 2020, 2022, 0, 5, -1),
                 std::invalid_argument);
    EXPECT_TRUE(canvas.Ops.empty());
}

TEST(GraphRenderer, TheAxisTopIsInTheCurrencyOfTheStore)
{
    TGraphInput input(3, 0, 2020, {{1000, 0, 0}, {2000, 0, 0}, {3000, 0, 0}});
    input.Store.Currency = "€";
    TRecordingCanvas canvas;
    DrawIncomeGraph(canvas, input.Store, input.View);
    EXPECT_EQ(Labels(canvas),
              (std::vector<std::string>{"4 000  €", "3 000  €", "2 000  €", "1 000  €", "5 000  €",
                                        "0", "2020", "2022"}));
}

} // namespace
} // namespace zev
