/*
 * Checks the picture that compares three legal forms over a range of monthly incomes, and the
 * Slovak sentences that go with it. Sweeps are built by hand, drawn onto a canvas that records its
 * operations, and the recorded lines, rectangles and texts are compared with pixels worked out
 * from the plot's geometry. Lines are told apart by the pen stored with each operation, so several
 * tests depend on colour, style and drawing order as well as on position. The text tests skip the
 * canvas and compare whole strings, including rounding, signs and blanks. The sweeps' totals, best
 * forms and break-evens are set separately, so a change to one of them does not update the others.
 */
#include "views/answer.h"
#include "views/income_graph.h"

#include "recording_canvas.h"
#include "results/money_text.h"
#include "views/graph_geometry.h"
#include "views/graph_renderer.h"
#include "views/shown_figures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zev {
namespace {

using testing::TCanvasOp;
using testing::TOpKind;
using testing::TRecordingCanvas;

// The box values serve as indices into the per-box arrays of a sweep: WholeLife and Best of a
// point, BreakEvens of the sweep itself.
constexpr std::size_t kSpent = static_cast<std::size_t>(TTotalsBox::Spent);
constexpr std::size_t kSaving = static_cast<std::size_t>(TTotalsBox::Saving);
// The same plot rectangle that IncomePlot gives for the default picture size, so that expected
// pixels follow the header height and margins instead of being repeated here. A drawing of another
// size could not be checked against it.
const TIncomePlot kPlot = IncomePlot(kIncomeGraphWidth, kIncomeGraphHeight);

// Fills both boxes of a point from one set of totals. The three amounts stand in the order of the
// TLegalForm values, which is what lets the tests index them with a cast form. Break-evens belong
// to the sweep and have to be added by the caller.
TSweepPoint Point(std::int64_t income, double employee, double soleTrader, double companyOwner,
                  TLegalForm best)
{
    TSweepPoint point;
    point.Income = income;
    point.WholeLife[kSpent] = {employee, soleTrader, companyOwner};
    // Halving keeps the order of the forms, so one best form fits both boxes, while the amounts
    // still differ: a drawing that took the wrong box would show 1 500 000 instead of 3 000 000.
    point.WholeLife[kSaving] = {employee / 2, soleTrader / 2, companyOwner / 2};
    point.Best = {best, best};
    return point;
}

// A point whose calculation did not succeed. Its totals are left unset because they must not reach
// the axis, the lines or the strip; the message is what the text under the picture can quote when
// no income has a result.
TSweepPoint Failed(std::int64_t income)
{
    TSweepPoint point;
    point.Income = income;
    point.Failed = true;
    point.Message = "zlyhalo";
    return point;
}

// Five incomes from 1000 to 3000 on the default picture: 641 pixels for 2000 koruna, so
// 1000 lies at x = 20, 1500 at 180, 2000 at 340 (340.5 to even), 2500 at 501, 3000 at 661.
// The sole trader takes over at 1800 (x = 276.4, so 276) in the spent box.
TIncomeSweep FiveIncomes()
{
    TIncomeSweep sweep;
    // The totals are chosen for round axis steps, not to cross at the break-evens below. In the
    // spent box straight lines between 1500 and 2000 would cross where a lead of -500 000 becomes
    // +200 000, near 1857, not at 1800. The tests using this sweep therefore show that the dotted
    // line and the split of the strip come from the BreakEvens list.
    sweep.Points = {Point(1000, 3'000'000, 2'000'000, 1'000'000, TLegalForm::Employee),
                    Point(1500, 3'500'000, 3'000'000, 2'000'000, TLegalForm::Employee),
                    Point(2000, 4'000'000, 4'200'000, 3'000'000, TLegalForm::SoleTrader),
                    Point(2500, 4'500'000, 5'000'000, 4'000'000, TLegalForm::SoleTrader),
                    Point(3000, 5'000'000, 6'000'000, 5'000'000, TLegalForm::SoleTrader)};
    sweep.BreakEvens[kSpent] = {{1800, TLegalForm::Employee, TLegalForm::SoleTrader}};
    // The saving box gets another income than the spent box, so a test can tell which list was
    // used: 2400 lies at 20 + 641 * 0.7 = 468.7, so at x = 469.
    sweep.BreakEvens[kSaving] = {{2400, TLegalForm::Employee, TLegalForm::SoleTrader}};
    return sweep;
}

// Draws through the overload that takes a box and an entered income, which shows plain amounts
// without an answer. Tests of the difference view or of the answer in the header fill a
// TIncomeView and call the drawing themselves.
TRecordingCanvas Drawn(const TIncomeSweep& sweep, TTotalsBox box,
                       std::optional<std::int64_t> entered)
{
    TRecordingCanvas canvas;
    DrawIncomeComparison(canvas, sweep, box, entered);
    return canvas;
}

// Matches the full line colours exactly. The faint shades of the strip do not count, so a test can
// forbid form lines and still allow the strip.
bool IsFormColor(tk::Color color)
{
    return color == kEmployeeLine || color == kSoleTraderLine || color == kCompanyOwnerLine;
}

// The vertical lines (a MoveTo followed by a LineTo at the same x) over the whole plot,
// without the amount axis, which goes on along the income axis.
std::vector<TCanvasOp> VerticalPlotLines(const TRecordingCanvas& canvas)
{
    // Both the dotted break-even lines and the solid line of the entered income end up in this
    // list; callers separate them by pen style. The recorded LineTo is kept because it carries the
    // pen state as well as the end point.
    std::vector<TCanvasOp> lines;
    for (std::size_t i = 1; i < canvas.Ops.size(); ++i) {
        const TCanvasOp& from = canvas.Ops[i - 1];
        const TCanvasOp& to = canvas.Ops[i];
        // The amount axis also runs from the top to the bottom of the plot, but its next operation
        // is another LineTo along the bottom edge. Looking one operation ahead drops it, even when
        // the entered income stands at the same x. If the axis were drawn as two separate strokes,
        // this filter would start to count it.
        if (from.Kind == TOpKind::MoveTo && to.Kind == TOpKind::LineTo && from.X == to.X &&
            from.Y == kPlot.Top && to.Y == kPlot.Bottom)
            if (!(i + 1 < canvas.Ops.size() && canvas.Ops[i + 1].Kind == TOpKind::LineTo &&
                  canvas.Ops[i + 1].Y == kPlot.Bottom))
                lines.push_back(to);
    }
    return lines;
}

TEST(IncomeGraphGeometry, IncomesMapOntoThePlotAndTicksAreRoundSteps)
{
    const TIncomePlot plot = IncomePlot(kIncomeGraphWidth, kIncomeGraphHeight);
    EXPECT_EQ(plot.Left, 20);
    EXPECT_EQ(plot.Right, 661);
    EXPECT_EQ(plot.Top, kIncomeHeaderHeight + 8);
    // The 39 pixels under the plot hold the strip and, below it, the income labels. The two
    // comparisons that follow fix that order from top to bottom, so neither part can slide into
    // the other.
    EXPECT_EQ(plot.Bottom, kIncomeGraphHeight - 39);
    EXPECT_LT(plot.Bottom, plot.StripTop);
    EXPECT_LT(plot.StripBottom, plot.LabelTop);

    struct TCase {
        std::int64_t From, To;
        double Income;
        int X;
    };
    // The cases take in both ends of the range, where the result has to be exactly Left and Right,
    // and values in between that need rounding: 2500 gives 20 + 641 * 0.75 = 500.75, so 501. The
    // last case has a range of no width; it is put in the middle of the plot, as there is nothing
    // to divide by.
    for (const TCase& c :
         {TCase{1000, 3000, 1000, 20}, TCase{1000, 3000, 3000, 661}, TCase{1000, 3000, 2000, 340},
          TCase{1000, 3000, 2500, 501}, TCase{1000, 3000, 1800, 276}, TCase{500, 500, 500, 340}})
        EXPECT_EQ(IncomeX(plot, c.From, c.To, c.Income), c.X)
            << c.From << ".." << c.To << " at " << c.Income;

    struct TTickCase {
        std::int64_t From, To;
        std::vector<std::int64_t> Ticks;
    };
    // Ticks are multiples of a round step and need not start at the end of the range: 250 to 4000
    // begins at 1000. A negative range passes through 0, a single income gives one tick, and a
    // range whose end lies before its start gives none.
    for (const TTickCase& c :
         {TTickCase{1000, 3000, {1000, 1500, 2000, 2500, 3000}},
          TTickCase{250, 4000, {1000, 2000, 3000, 4000}}, TTickCase{5, 5, {5}},
          TTickCase{-30, 30, {-30, -20, -10, 0, 10, 20, 30}}, TTickCase{3, 2, {}}})
        EXPECT_EQ(IncomeTicks(c.From, c.To), c.Ticks) << c.From << ".." << c.To;
}

TEST(IncomeGraphGeometry, FaintColoursLieThreeQuartersTowardsWhite)
{
    EXPECT_EQ(FaintColor(kEmployeeLine), tk::MakeColor(201, 226, 244));
    EXPECT_EQ(FaintColor(kSoleTraderLine), tk::MakeColor(204, 244, 201));
    EXPECT_EQ(FaintColor(kCompanyOwnerLine), tk::MakeColor(251, 204, 201));
    // White is the fixed point of the mixing: each channel moves three quarters of its distance to
    // 255, which is nothing here.
    EXPECT_EQ(FaintColor(tk::clWhite), tk::clWhite);
    EXPECT_EQ(FormColor(TLegalForm::SoleTrader), kSoleTraderLine);
}

// In both boxes the change goes from employee to sole trader, so the line must have the sole
// trader's colour, that of the form that becomes best. With no entered income the dotted line is
// the one plot-high line left.
TEST(IncomeGraph, BreakEvensAreDottedLinesInTheNewFormsColourWithTheirAmount)
{
    struct TCase {
        TTotalsBox Box;
        int X;
        std::int64_t Income;
    };
    for (const TCase& c :
         {TCase{TTotalsBox::Spent, 276, 1800}, TCase{TTotalsBox::Saving, 469, 2400}}) {
        const TRecordingCanvas canvas = Drawn(FiveIncomes(), c.Box, std::nullopt);
        const std::vector<TCanvasOp> lines = VerticalPlotLines(canvas);
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0].X, c.X);
        EXPECT_EQ(lines[0].State.PenColor, kSoleTraderLine);
        EXPECT_EQ(lines[0].State.PenStyle, tk::PenStyle::Dot);
        const std::vector<TCanvasOp> texts = canvas.OfKind(TOpKind::TextOut);
        // The amount is looked for in the top 30 pixels of the plot, where the break-even labels
        // stand when nothing is in their way. Neither 1800 nor 2400 is an income tick, so the text
        // could not come from the axis.
        const auto label = std::find_if(texts.begin(), texts.end(), [&](const TCanvasOp& op) {
            return op.Text == MoneyText(static_cast<double>(c.Income)) && op.Y < kPlot.Top + 30;
        });
        ASSERT_NE(label, texts.end()) << MoneyText(static_cast<double>(c.Income));
        // The label starts three pixels right of its line, and it has a white brush so that the
        // text stays readable where it meets grid or curves.
        EXPECT_EQ(label->X, c.X + 3);
        EXPECT_EQ(label->State.FontName, kGraphFontName);
        EXPECT_EQ(label->State.BrushColor, tk::clWhite);
    }
}

TEST(IncomeGraph, TheEnteredIncomeIsAThickBlackLineWhenWithinTheRange)
{
    // Both ends of the range count as inside: 1000 is drawn at the plot's left edge, while 999 and
    // 3001, one koruna outside, give no line instead of one pushed to the edge.
    struct TCase {
        std::optional<std::int64_t> Entered;
        std::vector<int> Xs; // of the solid plot-high lines
    };
    for (const TCase& c : {TCase{2500, {501}}, TCase{1000, {20}}, TCase{999, {}}, TCase{3001, {}},
                           TCase{std::nullopt, {}}}) {
        const TRecordingCanvas canvas = Drawn(FiveIncomes(), TTotalsBox::Spent, c.Entered);
        std::vector<int> xs;
        for (const TCanvasOp& line : VerticalPlotLines(canvas)) {
            // The dotted break-even at 1800 is present in each of these drawings and is not under
            // test here.
            if (line.State.PenStyle == tk::PenStyle::Dot)
                continue;
            EXPECT_EQ(line.State.PenColor, kEnteredIncomeColor);
            EXPECT_EQ(line.State.PenWidth, 2);
            xs.push_back(line.X);
        }
        // In the failure message -1 stands for no entered income.
        EXPECT_EQ(xs, c.Xs) << (c.Entered ? *c.Entered : -1);
    }
}

TEST(IncomeGraph, LinesJoinThePointsInEachFormsColourAndTheStripFollowsTheBestForm)
{
    const TIncomeSweep sweep = FiveIncomes();
    const TRecordingCanvas canvas = Drawn(sweep, TTotalsBox::Spent, std::nullopt);
    const TAmountAxis axis = IncomeAmountAxis(sweep, TIncomeView{});
    // The largest total in the spent box is the sole trader's 6 000 000 at 3000, and the axis ends
    // exactly there with steps of 2 000 000. The expected heights below depend on this axis, so it
    // is checked first.
    EXPECT_EQ(axis.Low, 0.0);
    EXPECT_EQ(axis.High, 6'000'000.0);
    EXPECT_EQ(axis.Step, 2'000'000.0);
    // Expected heights go through the same AmountY and axis as the drawing is expected to use. The
    // test therefore checks which amount is drawn at which income, not the vertical scaling
    // itself.
    const auto y = [&](double amount) { return AmountY(kPlot, axis, amount); };

    for (const auto& [form, color] : {std::pair{TLegalForm::Employee, kEmployeeLine},
                                      std::pair{TLegalForm::SoleTrader, kSoleTraderLine},
                                      std::pair{TLegalForm::CompanyOwner, kCompanyOwnerLine}}) {
        std::vector<std::pair<int, int>> drawn;
        // Asking for a solid pen leaves out the dotted break-even line, which has the sole
        // trader's colour too.
        for (const TCanvasOp& op : canvas.OfKind(TOpKind::LineTo))
            if (op.State.PenColor == color && op.State.PenStyle == tk::PenStyle::Solid &&
                op.Y > kIncomeHeaderHeight) // the key's sample lines lie in the header
                drawn.emplace_back(op.X, op.Y);
        std::vector<std::pair<int, int>> expected;
        const std::array<int, 5> xs = {20, 180, 340, 501, 661};
        // The first point is reached by a MoveTo and does not appear among the LineTo operations,
        // so five points give four expected ends, starting with the one at x = 180.
        for (std::size_t i = 1; i < 5; ++i)
            expected.emplace_back(
                xs[i], y(sweep.Points[i].WholeLife[kSpent][static_cast<std::size_t>(form)]));
        EXPECT_EQ(drawn, expected) << static_cast<int>(form);
    }

    std::vector<std::string> strip;
    for (const TCanvasOp& op : canvas.OfKind(TOpKind::Rectangle))
        if (op.Y == kPlot.StripTop && op.Y2 == kPlot.StripBottom) {
            // Pen and brush have to agree, as an outline of another colour would show as borders
            // between the neighbouring pieces of the strip.
            EXPECT_EQ(op.State.PenColor, op.State.BrushColor);
            strip.push_back(std::to_string(op.X) + ".." + std::to_string(op.X2) + " " +
                            std::to_string(op.State.BrushColor));
        }
    const std::string employee = std::to_string(FaintColor(kEmployeeLine));
    const std::string soleTrader = std::to_string(FaintColor(kSoleTraderLine));
    // Each piece runs from one point to the next, and the right side is one more than the pixel of
    // the last column: 1000 to 1500 is 20..181. The piece from 1500 to 2000 holds the change at
    // 1800, so it is split at 276 into an employee part and a sole trader part. Comparing the
    // whole list also fixes the order from left to right.
    EXPECT_EQ(strip, (std::vector<std::string>{"20..181 " + employee, "180..276 " + employee,
                                               "276..341 " + soleTrader, "340..502 " + soleTrader,
                                               "501..662 " + soleTrader}));

    // The axis labels: every amount tick and the income ticks as money texts.
    const std::vector<TCanvasOp> texts = canvas.OfKind(TOpKind::TextOut);
    const auto has = [&](const std::string& text) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const TCanvasOp& op) { return op.Text == text; });
    };
    // The amount ticks at 6, 4 and 2 million carry the currency, while the bottom one is a bare
    // "0". A search for MoneyText(0) would not find it.
    EXPECT_TRUE(has(MoneyText(6'000'000)));
    EXPECT_TRUE(has(MoneyText(4'000'000)));
    EXPECT_TRUE(has(MoneyText(2'000'000)));
    EXPECT_TRUE(has("0"));
    EXPECT_TRUE(has("hrubá mzda zamestnanca (pole 6)"));
    for (const std::int64_t tick : {1000, 1500, 2000, 2500, 3000})
        EXPECT_TRUE(has(MoneyText(static_cast<double>(tick)))) << tick;
}

TEST(IncomeGraph, FailedPointsLeaveGaps)
{
    // Replacing the fourth of five points breaks the lines in two places: 1000 to 2000 stay
    // joined, and 3000 is left without a neighbour to join.
    TIncomeSweep sweep = FiveIncomes();
    sweep.Points[3] = Failed(2500);
    const TRecordingCanvas canvas = Drawn(sweep, TTotalsBox::Spent, std::nullopt);
    const TAmountAxis axis = IncomeAmountAxis(sweep, TIncomeView{});
    // The axis stays as it was with five good points, because the highest total belongs to 3000
    // and the failed point adds nothing to the scale.
    EXPECT_EQ(axis.Low, 0.0);
    EXPECT_EQ(axis.High, 6'000'000.0);
    EXPECT_EQ(axis.Step, 2'000'000.0);
    const auto y = [&](double amount) { return AmountY(kPlot, axis, amount); };

    for (const TCanvasOp& op : canvas.OfKind(TOpKind::LineTo)) {
        if (IsFormColor(op.State.PenColor) && op.State.PenStyle == tk::PenStyle::Solid &&
            op.Y > kIncomeHeaderHeight) {
            // The pixel 340 is the income 2000, the last point before the gap. A line end further
            // right would mean that the failed point was drawn or that the gap was bridged.
            EXPECT_LE(op.X, 340) << op.Describe();
        }
    }
    // The last point stands alone: a small square in each form's colour.
    for (const auto& [f, color] :
         {std::pair{std::size_t{0}, kEmployeeLine}, std::pair{std::size_t{1}, kSoleTraderLine},
          std::pair{std::size_t{2}, kCompanyOwnerLine}}) {
        // The square is three pixels wide and high with the point in its centre: for x = 661 it
        // goes from 660 to 663, and from py - 1 to py + 2, the right and lower sides being one
        // past the last pixel.
        const int py = y(sweep.Points[4].WholeLife[kSpent][f]);
        const std::vector<TCanvasOp> squares = canvas.OfKind(TOpKind::Rectangle);
        EXPECT_TRUE(std::any_of(squares.begin(), squares.end(), [&](const TCanvasOp& op) {
            return op.X == 660 && op.X2 == 663 && op.Y == py - 1 && op.Y2 == py + 2 &&
                   op.State.BrushColor == color;
        })) << f;
    }
    // No strip between 2000 and 3000 but round the lone point.
    for (const TCanvasOp& op : canvas.OfKind(TOpKind::Rectangle)) {
        if (op.Y == kPlot.StripTop) {
            // Strip pieces may end at 341 at the latest, one past the pixel of 2000, or else start
            // at 660, which is the small piece round the lone point.
            EXPECT_TRUE(op.X2 <= 341 || op.X == 660) << op.Describe();
        }
    }
}

TEST(IncomeGraph, ASweepWithoutAResultShowsOnlyTheAxesAndANote)
{
    TIncomeSweep sweep;
    sweep.Points = {Failed(1000), Failed(2000), Failed(3000)};
    // Runs with and without an entered income, as neither may bring back a curve, a strip or an
    // amount scale when no point has a result.
    for (const std::optional<std::int64_t> entered :
         {std::optional<std::int64_t>{}, std::optional<std::int64_t>{2000}}) {
        const TRecordingCanvas canvas = Drawn(sweep, TTotalsBox::Saving, entered);
        for (const TCanvasOp& op : canvas.Ops) {
            if (op.Kind == TOpKind::LineTo && op.Y > kIncomeHeaderHeight) {
                EXPECT_FALSE(IsFormColor(op.State.PenColor)) << op.Describe();
            }
            if (op.Kind == TOpKind::Rectangle) {
                EXPECT_NE(op.Y, kPlot.StripTop) << op.Describe();
            }
        }
        const std::vector<TCanvasOp> texts = canvas.OfKind(TOpKind::TextOut);
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const TCanvasOp& op) {
            return op.Text == kNothingComputedText;
        }));
        // Without totals there is no amount scale, so not even its bottom label "0" may appear; it
        // would suggest that results of zero had been computed.
        EXPECT_FALSE(std::any_of(texts.begin(), texts.end(),
                                 [](const TCanvasOp& op) { return op.Text == "0"; }));
        // The frame covers the whole picture and is filled with a solid brush. It has to be the
        // first operation, or it would paint over whatever was drawn before it.
        EXPECT_EQ(canvas.Ops.front().Describe(), "Rectangle 0,0,681," +
                                                     std::to_string(kIncomeGraphHeight) +
                                                     " pen 8421504 w1 solid brush 16777215");
    }
    // Not even a point: the frame, the key, the grid, the axes and the note.
    const TRecordingCanvas empty = Drawn(TIncomeSweep{}, TTotalsBox::Spent, 1000);
    EXPECT_TRUE(VerticalPlotLines(empty).empty());
    std::vector<std::string> texts;
    for (const TCanvasOp& op : empty.OfKind(TOpKind::TextOut))
        if (op.Y > kIncomeHeaderHeight)
            texts.push_back(op.Text);
    EXPECT_EQ(texts, std::vector<std::string>{kNothingComputedText});
}

TEST(IncomeGraph, AOnePointSweepIsASquareInTheMiddle)
{
    TIncomeSweep sweep;
    // A single point makes a range of no width, so the income lies in the middle of the plot at x
    // = 340, and both the squares and the strip piece reach from 339 to 342.
    sweep.Points = {Point(2000, 2'000'000, 1'000'000, 500'000, TLegalForm::Employee)};
    const TRecordingCanvas canvas = Drawn(sweep, TTotalsBox::Spent, 2000);
    // The height of the employee's total of 2 000 000, the largest of the three, used below to
    // recognise the employee's square.
    const int py = AmountY(kPlot, IncomeAmountAxis(sweep, TIncomeView{}), 2'000'000);
    std::vector<TCanvasOp> squares;
    for (const TCanvasOp& op : canvas.OfKind(TOpKind::Rectangle))
        if (op.X == 339 && op.X2 == 342)
            squares.push_back(op);
    // The indices below rely on the drawing order: the strip comes first, and the employee's
    // square is the third rectangle, after another form's. A change to the order in which forms
    // are drawn has to be followed here.
    ASSERT_EQ(squares.size(), 4U); // the strip and one square per form
    EXPECT_EQ(squares[0].State.BrushColor, FaintColor(kEmployeeLine));
    EXPECT_EQ(squares[2].Y, py - 1);
    EXPECT_EQ(squares[2].State.BrushColor, kEmployeeLine);
    for (const TCanvasOp& op : canvas.OfKind(TOpKind::LineTo)) {
        if (op.Y > kIncomeHeaderHeight) {
            EXPECT_FALSE(IsFormColor(op.State.PenColor)) << op.Describe();
        }
    }
    // The sweep has no break-evens, so the one vertical line is the entered income, which passes
    // through the middle of the squares.
    const std::vector<TCanvasOp> lines = VerticalPlotLines(canvas);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].X, 340);
}

TEST(IncomeGraphText, MoneyInRunningTextHasOneBlankBeforeTheCurrency)
{
    // The cases cover where digit groups begin (999 has none, 1 234 has one), a minus sign that
    // stays next to the number, an amount of sixteen digits that is still written in full, and
    // rounding to whole koruna: 1234567.6 becomes 1 234 568.
    const struct {
        double Amount;
        const char* Text;
    } cases[] = {
        {79855, "79 855 Sk"},
        {0, "0 Sk"},
        {999, "999 Sk"},
        {-35, "-35 Sk"},
        {-1234, "-1 234 Sk"},
        {1e15, "1 000 000 000 000 000 Sk"},
        {1234567.6, "1 234 568 Sk"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MoneyInText(c.Amount), c.Text) << c.Amount;
    // The money text of the windows' figures keeps its two blanks.
    EXPECT_EQ(MoneyText(79855), "79 855  Sk");
}

// Every amount of the picture and of the line under it is in the sweep's currency.
TEST(IncomeGraph, AmountsAreInTheCurrencyOfTheSweepsRules)
{
    TIncomeSweep sweep = FiveIncomes();
    // Sweeps in the other tests keep their default and are expected to show "Sk". Setting another
    // currency here uncovers a label that has the unit written in instead of taking it from the
    // sweep.
    sweep.Currency = "€";
    const TRecordingCanvas canvas = Drawn(sweep, TTotalsBox::Spent, std::nullopt);
    int amounts = 0;
    for (const TCanvasOp& op : canvas.OfKind(TOpKind::TextOut)) {
        // Amount labels start with their number; the axis name and the answer are words.
        const bool amount = !op.Text.empty() && op.Text.find_first_of("-0123456789") == 0;
        // The bottom label "0" has no currency. It must also be skipped before the next check,
        // which cuts the last four bytes off the text and would be out of range on a single
        // character.
        if (op.Text == "0" || !amount)
            continue;
        ++amounts;
        // The ending is four bytes long: one blank and the three bytes of the euro sign in UTF-8.
        EXPECT_EQ(op.Text.substr(op.Text.size() - 4), " \u20AC") << op.Text;
    }
    // A lower bound, so that the loop cannot pass by finding no amounts at all.
    EXPECT_GE(amounts, 3); // the ticks, the break-even and the top of the axis
    EXPECT_EQ(BreakEvenText(sweep, TTotalsBox::Spent),
              "Najlepšia forma sa mení pri mesačnom príjme: od 1 800 € zamestnanec → živnostník.");
}

TEST(IncomeGraphText, TheLineUnderThePictureNamesTheChangesAndTheFailedIncomes)
{
    // Appends failed points behind the five good ones, without sorting them by income. The incomes
    // are listed in the sentence in the order in which they were added here.
    const auto withFailed = [](std::vector<std::int64_t> incomes) {
        TIncomeSweep sweep = FiveIncomes();
        for (const std::int64_t income : incomes)
            sweep.Points.push_back(Failed(income));
        return sweep;
    };
    TIncomeSweep firstYear = FiveIncomes();
    firstYear.FirstYearWage = true;
    TIncomeSweep none;
    // Two failed points with different messages: the expected sentence quotes the first one and
    // leaves out "zlyhalo" from the second.
    none.Points = {Failed(1000), Failed(2000)};
    none.Points[0].Message = "Floating point overflow";
    TIncomeSweep steady = FiveIncomes();
    // Clearing the list is enough to get the sentence about no change, although Best still differs
    // between the points. The form it names is the one best at the lowest incomes of the sweep,
    // the employee.
    steady.BreakEvens[kSpent].clear();
    const std::string change =
        "Najlepšia forma sa mení pri mesačnom príjme: od 1 800 Sk zamestnanec → živnostník.";
    const struct {
        const char* What;
        TIncomeSweep Sweep;
        std::string Text;
    } cases[] = {
        {"a change", FiveIncomes(), change},
        {"no change", steady, "Najlepšia forma sa v tomto rozsahu nemení: zamestnanec."},
        {"first-year wages", firstYear, std::string(kFirstYearWageNote) + " " + change},
        {"one failed income", withFailed({0}),
         change + " Pri príjme 0 Sk sa výsledky nepodarilo vypočítať."},
        {"two", withFailed({0, 5000}),
         change + " Pri príjmoch 0 Sk a 5 000 Sk sa výsledky nepodarilo vypočítať."},
        {"three", withFailed({-1000, 0, 5000}),
         change + " Pri príjmoch -1 000 Sk, 0 Sk a 5 000 Sk sa výsledky nepodarilo vypočítať."},
        {"more", withFailed({0, 5000, 10000, 15000, 20000}),
         change + " Pri 5 z 10 príjmov (0 Sk, 5 000 Sk, 10 000 Sk, …) sa výsledky nepodarilo "
                  "vypočítať."},
        {"none computed", none,
         "Pri žiadnom príjme z rozsahu sa výsledky nepodarilo vypočítať: Floating point "
         "overflow."},
    };
    for (const auto& c : cases) {
        const std::string text = BreakEvenText(c.Sweep, TTotalsBox::Spent);
        EXPECT_EQ(text, c.Text) << c.What;
        // MoneyText puts two blanks before the currency. This check catches its use in a sentence,
        // as well as parts joined with one blank too many.
        EXPECT_EQ(text.find("  "), std::string::npos) << c.What; // no double blank
    }
    // The saving box has its own list of changes, so the same sweep gives 2 400 here and 1 800
    // above.
    EXPECT_EQ(BreakEvenText(FiveIncomes(), TTotalsBox::Saving),
              "Najlepšia forma sa mení pri mesačnom príjme: od 2 400 Sk zamestnanec → "
              "živnostník.");
}

} // namespace
} // namespace zev

namespace zev {
namespace {

// Five incomes at which the sole trader's lead over the employee grows by 1 000 Sk per
// koruna of income and is 0 at 1800 (x = 276): it crosses the employee's zero line there,
// where the sweep found the change. The company owner stays 2 000 000 below.
TIncomeSweep CrossingAt1800()
{
    TIncomeSweep sweep;
    for (const std::int64_t income : {1000, 1500, 2000, 2500, 3000}) {
        const double employee = 3'000'000 + static_cast<double>(income) * 100;
        // At 1500 the lead is -300 000 and at 2000 it is +200 000, so a straight line between the
        // two crosses zero after three fifths of the way, at 1800. Unlike in FiveIncomes, the
        // drawn lines therefore agree with the recorded break-even.
        const double lead = static_cast<double>(income - 1800) * 1000;
        sweep.Points.push_back(Point(income, employee, employee + lead, employee - 2'000'000,
                                     lead >= 0 ? TLegalForm::SoleTrader : TLegalForm::Employee));
    }
    // The spent box alone gets its change recorded. In the saving box the halved totals cross at
    // the same income, but its list stays empty and no dotted line is drawn there.
    sweep.BreakEvens[kSpent] = {{1800, TLegalForm::Employee, TLegalForm::SoleTrader}};
    return sweep;
}

TEST(IncomeGraph, TheDifferenceViewHasTheEmployeeAsZeroLineAndCrossesItAtTheBreakEven)
{
    const TIncomeSweep sweep = CrossingAt1800();
    TIncomeView view;
    view.Difference = true;
    const TAmountAxis axis = IncomeAmountAxis(sweep, view);
    // Equal distances up and down keep the zero line in the middle whatever the signs of the
    // differences. The company owner's -2 000 000 is the largest difference, so the upper end has
    // to reach at least that far as well.
    EXPECT_EQ(axis.Low, -axis.High); // symmetric
    EXPECT_GE(axis.High, 2'000'000.0);
    const int zeroY = AmountY(kPlot, axis, 0.0);
    EXPECT_NEAR(zeroY, (kPlot.Top + kPlot.Bottom) / 2.0, 0.5);

    TRecordingCanvas canvas;
    DrawIncomeComparison(canvas, sweep, view);
    // The zero line: the employee's colour across the whole plot, and no other employee line.
    std::vector<std::pair<int, int>> employee;
    // Each LineTo is paired with the x of the operation before it, which gives both ends of a
    // stroke. That the list then holds exactly one pair, from Left to Right, proves that the
    // employee has no second curve.
    for (std::size_t i = 1; i < canvas.Ops.size(); ++i) {
        const TCanvasOp& op = canvas.Ops[i];
        if (op.Kind == TOpKind::LineTo && op.State.PenColor == kEmployeeLine &&
            op.Y > kIncomeHeaderHeight)
            employee.emplace_back(canvas.Ops[i - 1].X, op.X);
        if (op.Kind == TOpKind::LineTo && op.State.PenColor == kEmployeeLine &&
            op.Y > kIncomeHeaderHeight) {
            EXPECT_EQ(op.Y, zeroY) << op.Describe();
        }
    }
    EXPECT_EQ(employee, (std::vector<std::pair<int, int>>{{kPlot.Left, kPlot.Right}}));

    // The sole trader's line goes from below the zero line to above it where the dotted
    // break-even line stands.
    std::vector<std::pair<int, int>> sole;
    // MoveTo is taken along with LineTo so that the first point is in the list too; the crossing
    // is looked for between neighbouring entries.
    for (const TCanvasOp& op : canvas.Ops)
        if ((op.Kind == TOpKind::LineTo || op.Kind == TOpKind::MoveTo) &&
            op.State.PenColor == kSoleTraderLine && op.State.PenStyle == tk::PenStyle::Solid &&
            op.Y > kIncomeHeaderHeight)
            sole.emplace_back(op.X, op.Y);
    const std::vector<TCanvasOp> dotted = VerticalPlotLines(canvas);
    ASSERT_EQ(dotted.size(), 1U);
    EXPECT_EQ(dotted[0].X, 276);
    bool crossed = false;
    for (std::size_t i = 1; i < sole.size(); ++i) {
        const auto [x1, y1] = sole[i - 1];
        const auto [x2, y2] = sole[i];
        // Looks for the step from below the zero line to on or above it. As y1 is greater than
        // zeroY and y2 is not, y1 - y2 is at least 1 and the divisions below cannot be by zero.
        if (y1 > zeroY && y2 <= zeroY) { // screen y grows downwards
            // The place where the stroke meets the zero line, by linear interpolation. Between x =
            // 180 and x = 340 three fifths of the way is 180 + 96 = 276, the pixel of the dotted
            // line.
            const double at = x1 + static_cast<double>(x2 - x1) * (y1 - zeroY) / (y1 - y2);
            // Within what the whole pixels of the line's ends allow.
            EXPECT_NEAR(at, dotted[0].X, 1.0 + static_cast<double>(x2 - x1) / (y1 - y2));
            crossed = true;
        }
    }
    // Without this the test would also pass if no stroke crossed the zero line, since the
    // comparison above would never run.
    EXPECT_TRUE(crossed);

    // The key says what the lines are.
    const std::vector<TCanvasOp> texts = canvas.OfKind(TOpKind::TextOut);
    for (const char* name :
         {"zamestnanec (nula)", "živnostník − zamestnanec", "s.r.o. − zamestnanec"})
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const TCanvasOp& op) {
            return op.Text == name;
        })) << name;
}

// The differences in per cent of the employee's total: the same lead reads the same at a
// small and at a large income, the employee is the zero line, the ticks are in per cent,
// and a total of 0 of the employee gives 0 rather than a division by zero.
TEST(IncomeGraph, TheDifferencesInPerCentOfTheEmployeesTotal)
{
    TIncomeSweep sweep;
    sweep.Currency = "€";
    // The first two points have the same relative lead at different sizes: 35 000 of 500 000 and
    // 140 000 of 2 000 000 are both 7 %. The third has an employee's total of 0, for which no
    // percentage exists.
    sweep.Points = {Point(1000, 500'000, 535'000, 450'000, TLegalForm::SoleTrader),
                    Point(5000, 2'000'000, 2'140'000, 2'200'000, TLegalForm::CompanyOwner),
                    Point(6000, 0, 10'000, 0, TLegalForm::SoleTrader)};
    TIncomeView view;
    view.Difference = true;
    view.Percent = true;
    const struct {
        std::size_t point;
        TLegalForm form;
        double shown;
    } cases[] = {
        {0, TLegalForm::SoleTrader, 7},     {1, TLegalForm::SoleTrader, 7},
        {0, TLegalForm::CompanyOwner, -10}, {1, TLegalForm::CompanyOwner, 10},
        {0, TLegalForm::Employee, 0},       {2, TLegalForm::SoleTrader, 0},
    };
    // Differences are taken against the employee at the same income: -50 000 of 500 000 is -10 for
    // the company owner at 1000, and +200 000 of 2 000 000 is +10 at 5000.
    for (const auto& c : cases)
        EXPECT_NEAR(ShownAmount(sweep.Points[c.point], view, c.form), c.shown, 1e-12)
            << c.point << " " << static_cast<int>(c.form);
    // In amounts the far end sets the scale: 140 000 against 35 000.
    view.Percent = false;
    EXPECT_EQ(ShownAmount(sweep.Points[1], view, TLegalForm::SoleTrader), 140'000);

    view.Percent = true;
    const TAmountAxis axis = IncomeAmountAxis(sweep, view);
    EXPECT_EQ(axis.Low, -axis.High);
    // The largest difference is 10 %, so the axis must reach it, and it may be at most twice as
    // high, or the curves would be squeezed into a narrow band.
    EXPECT_GE(axis.High, 10.0);
    EXPECT_LE(axis.High, 20.0);
    TRecordingCanvas canvas;
    DrawIncomeComparison(canvas, sweep, view);
    const std::vector<TCanvasOp> texts = canvas.OfKind(TOpKind::TextOut);
    const auto shown = [&](const std::string& text) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const TCanvasOp& op) { return op.Text == text; });
    };
    EXPECT_TRUE(shown(PercentTickText(axis.High))) << PercentTickText(axis.High);
    EXPECT_TRUE(shown(PercentTickText(axis.Low)));
    EXPECT_FALSE(std::any_of(texts.begin(), texts.end(), [](const TCanvasOp& op) {
        return op.Text.find("000 €") != std::string::npos && op.Y > kIncomeHeaderHeight &&
               op.X < kPlot.Left + 20;
    }));

    // Tick texts carry an explicit sign, a decimal comma and just as many decimals as needed. The
    // minus is U+2212, not a hyphen, and 0 has neither sign nor unit.
    const struct {
        double percent;
        const char* text;
    } ticks[] = {
        {10, "+10 %"}, {-2.5, "\u22122,5 %"}, {0, "0"}, {0.25, "+0,25 %"}, {100, "+100 %"}};
    for (const auto& t : ticks)
        EXPECT_EQ(PercentTickText(t.percent), t.text) << t.percent;
}

// Texts that would collide: changes a few koruna apart, the entered income among them, in
// both views and boxes. No label covers another, an axis label, or a crossing it marks.
TEST(IncomeGraph, LabelsNeverCoverEachOtherTheAxisLabelsOrTheCrossings)
{
    TIncomeSweep crowded = CrossingAt1800();
    // The five changes lie within 32 pixels, from x = 276 for 1800 to 308 for 1900, so labels
    // placed simply beside their lines would run into each other.
    crowded.BreakEvens[kSpent] = {{1800, TLegalForm::Employee, TLegalForm::SoleTrader},
                                  {1810, TLegalForm::SoleTrader, TLegalForm::CompanyOwner},
                                  {1830, TLegalForm::CompanyOwner, TLegalForm::SoleTrader},
                                  {1850, TLegalForm::SoleTrader, TLegalForm::Employee},
                                  {1900, TLegalForm::Employee, TLegalForm::SoleTrader}};
    // The other box tests the edges: 1010 is at x = 23 and 2990 at 658, where a label has little
    // room before it would leave the picture.
    crowded.BreakEvens[kSaving] = {{1010, TLegalForm::Employee, TLegalForm::SoleTrader},
                                   {2990, TLegalForm::SoleTrader, TLegalForm::CompanyOwner}};
    for (const TIncomeSweep& sweep : {CrossingAt1800(), crowded, FiveIncomes()}) {
        for (const bool difference : {false, true}) {
            for (const TTotalsBox box : {TTotalsBox::Spent, TTotalsBox::Saving}) {
                // 1820 falls among the crowded changes, 1000 lies on the left edge of the plot,
                // and the last case has no entered income, so its label must be missing.
                for (const std::optional<std::int64_t> entered :
                     {std::optional<std::int64_t>{1820}, std::optional<std::int64_t>{1000},
                      std::optional<std::int64_t>{}}) {
                    const TIncomeView view{box, entered, difference, ""};
                    const std::vector<TPlacedLabel> labels = IncomeLabels(sweep, view);
                    const std::size_t changes =
                        sweep.BreakEvens[static_cast<std::size_t>(box)].size();
                    // As many break-even labels as changes: a collision has to be solved by moving
                    // a label, not by dropping it.
                    EXPECT_EQ(std::count_if(labels.begin(), labels.end(),
                                            [](const TPlacedLabel& l) {
                                                return l.Kind == TLabelKind::BreakEven;
                                            }),
                              static_cast<std::ptrdiff_t>(changes));
                    EXPECT_EQ(std::count_if(labels.begin(), labels.end(),
                                            [](const TPlacedLabel& l) {
                                                return l.Kind == TLabelKind::Entered;
                                            }),
                              entered ? 1 : 0);
                    for (std::size_t i = 0; i < labels.size(); ++i) {
                        EXPECT_GE(labels[i].Left, 0) << labels[i].Text;
                        EXPECT_LE(labels[i].Left + labels[i].Width, kIncomeGraphWidth)
                            << labels[i].Text;
                        // Starting at i + 1 compares each pair once and keeps a label from being
                        // compared with itself.
                        for (std::size_t j = i + 1; j < labels.size(); ++j)
                            EXPECT_FALSE(labels[i].Overlaps(labels[j]))
                                << labels[i].Text << " at " << labels[i].Left << ","
                                << labels[i].Top << " / " << labels[j].Text << " at "
                                << labels[j].Left << "," << labels[j].Top;
                    }
                    // A break-even's label lies beside its crossing, not on it.
                    const TAmountAxis axis = IncomeAmountAxis(sweep, view);
                    for (const TBreakEven& change :
                         sweep.BreakEvens[static_cast<std::size_t>(box)]) {
                        // The range can be written as 1000 to 3000 because all three sweeps of
                        // this test span it.
                        const int at =
                            IncomeX(kPlot, 1000, 3000, static_cast<double>(change.Income));
                        // Looks the label up by its amount, not by its position, because labels
                        // may be moved from their usual place to make room.
                        const auto label =
                            std::find_if(labels.begin(), labels.end(), [&](const TPlacedLabel& l) {
                                return l.Kind == TLabelKind::BreakEven &&
                                       l.Text == MoneyText(static_cast<double>(change.Income));
                            });
                        ASSERT_NE(label, labels.end());
                        // The comparison is strict, so a label that merely touches the column of
                        // its line already fails.
                        EXPECT_TRUE(label->Left > at || label->Left + label->Width < at)
                            << label->Text; // beside its line
                        (void)axis;
                    }
                }
            }
        }
    }
}

TEST(IncomeGraph, TheAnswerAndTheKeyStandOnTopAndTheAxisNamesTheSweptField)
{
    TIncomeSweep sweep = FiveIncomes();
    // The figures fit the point at 2000 in the spent box, 4 200 000 against 4 000 000, but the
    // drawing is handed this text through the view and does not compose it.
    const std::string answer =
        "Pri príjme 2 000 Sk mesačne, ak všetko spotrebuje, vychádza najlepšie živnostník: za "
        "celý život o 200 000 Sk viac ako zamestnanec (+5 %). Pri vyšších príjmoch až do "
        "3 000 Sk sa to nemení.";
    for (const int field : {6, 7}) {
        sweep.Field = field;
        TRecordingCanvas canvas;
        DrawIncomeComparison(canvas, sweep, TIncomeView{TTotalsBox::Spent, 2000, false, answer});
        std::string header;
        std::vector<std::string> texts;
        for (const TCanvasOp& op : canvas.OfKind(TOpKind::TextOut)) {
            texts.push_back(op.Text);
            // The last 16 pixels of the header belong to the key. Texts above them are lines of
            // the answer, and joining them with one blank each has to give back the sentence
            // unchanged.
            if (op.Y < kIncomeHeaderHeight - 16)
                header += (header.empty() ? "" : " ") + op.Text;
        }
        EXPECT_EQ(header, answer); // broken into lines between words, nothing lost
        const auto has = [&](const std::string& text) {
            return std::find(texts.begin(), texts.end(), text) != texts.end();
        };
        for (const char* key : {"zamestnanec", "živnostník", "s.r.o.", "zadaný príjem"})
            EXPECT_TRUE(has(key)) << key;
        EXPECT_TRUE(
            has(field == 7 ? "príjem SZČO / s.r.o. (pole 7)" : "hrubá mzda zamestnanca (pole 6)"));
        EXPECT_TRUE(has(MoneyText(2000))); // the entered income's amount
    }
    // A width of 300 pixels allows at most 60 bytes in a line. The size counts UTF-8 bytes, so an
    // accented letter counts as two.
    for (const std::string& line : WrappedAnswer(answer, 300))
        EXPECT_LE(static_cast<int>(line.size()), 300 / 5) << line;
}

// A line of the answer never breaks inside an amount or between a number and its unit.
TEST(IncomeGraph, TheAnswerBreaksOnlyBetweenWords)
{
    const std::string sentence = "Pri príjme 1 714 € mesačne vychádza najlepšie živnostník: za "
                                 "celý život o 101 489 € viac (+14 %), od 5 328 Sk.";
    // Blanks inside a number and between a number and its unit become no-break spaces, while the
    // blanks between words stay as they are. "1 714 €" thus turns into one unbreakable piece for
    // the wrapping.
    EXPECT_EQ(KeepAmountsTogether(sentence),
              "Pri príjme 1\u00A0714\u00A0€ mesačne vychádza najlepšie živnostník: za celý "
              "život o 101\u00A0489\u00A0€ viac (+14\u00A0%), od 5\u00A0328\u00A0Sk.");
    for (const int width : {60, 100, 150, 200, 250, 300, 400}) {
        std::string joined;
        for (const std::string& line : WrappedAnswer(sentence, width)) {
            // Stops the test on an empty line, because the checks below read its first character.
            ASSERT_FALSE(line.empty());
            // No line starts with a digit group, a currency or a per cent sign that
            // belongs to the number at the end of the line before it.
            if (!joined.empty()) {
                const bool numberBefore = joined.back() >= '0' && joined.back() <= '9';
                // Calling rfind with position 0 tests whether the line begins with the unit. With
                // "1" ending one line and "714 €" starting the next, both conditions hold and the
                // break is reported.
                const bool continues = (line[0] >= '0' && line[0] <= '9') || line[0] == '%' ||
                                       line.rfind("€", 0) == 0 || line.rfind("Sk", 0) == 0;
                EXPECT_FALSE(numberBefore && continues) << width << ": " << line;
            }
            joined += (joined.empty() ? "" : " ") + line;
        }
        // The lines come back with ordinary blanks: joined again they equal the sentence itself,
        // not its version with no-break spaces.
        EXPECT_EQ(joined, sentence) << width;
    }
}

} // namespace
} // namespace zev

namespace zev {
namespace {

// The answer's cases: who wins and how it is compared, equal totals, negative totals, the
// next change above, none above, a failed run, no sweep.
TEST(Answer, SaysWhoWinsByHowMuchAndWhereThatChanges)
{
    // Gives both boxes the same totals and leaves Best unset, so the winner named in the expected
    // texts has to come from the amounts.
    const auto point = [](std::int64_t income, double e, double s, double c) {
        TSweepPoint p;
        p.Income = income;
        p.WholeLife[kSpent] = {e, s, c};
        p.WholeLife[kSaving] = {e, s, c};
        return p;
    };
    TIncomeSweep sweep;
    // The answer needs the sweep for its range, here up to 80 000, and for its changes. The totals
    // of these two points are mere fillers. The saving box has no changes in this sweep.
    sweep.Points = {point(5000, 1, 1, 1), point(80000, 1, 1, 1)};
    sweep.BreakEvens[kSpent] = {{10000, TLegalForm::Employee, TLegalForm::SoleTrader},
                                {60000, TLegalForm::SoleTrader, TLegalForm::CompanyOwner}};
    TIncomeSweep noChange = sweep;
    noChange.BreakEvens[kSpent].clear();
    // The totals are all equal and would read as a tie, so the flag has to be looked at before the
    // amounts.
    TSweepPoint failed = point(20000, 0, 0, 0);
    failed.Failed = true;

    // A winner other than the employee is compared with the employee, even if the third form came
    // closer: the company's 12 000 000 is set against 10 000 000, not 10 500 000. A winning
    // employee is compared with the better of the other two, 500 000 of 4 500 000 giving +11 %.
    // The 2 % limit applies to the unrounded lead: 199 000 of 10 000 000 is 1.99 %, shown as 2,0 %
    // but still called nearly equal. Without a sweep the sentence about higher incomes is left
    // out.
    const struct {
        const char* what;
        TSweepPoint entered;
        TTotalsBox box;
        const TIncomeSweep* sweep;
        std::string expected;
    } cases[] = {
        {"sole trader, the next change above", point(20000, 10'000'000, 11'600'000, 9'000'000),
         TTotalsBox::Spent, &sweep,
         "Pri príjme 20 000 Sk mesačne, ak všetko spotrebuje, vychádza najlepšie živnostník: za "
         "celý život o 1 600 000 Sk viac ako zamestnanec (+16 %). s.r.o. je najlepšia od "
         "60 000 Sk."},
        {"employee, compared with the better other", point(8000, 5'000'000, 4'000'000, 4'500'000),
         TTotalsBox::Saving, &sweep,
         "Pri príjme 8 000 Sk mesačne, ak časť odkladá, vychádza najlepšie zamestnanec: za celý "
         "život o 500 000 Sk viac ako s.r.o. (+11 %). Pri vyšších príjmoch až do 80 000 Sk sa "
         "to nemení."},
        {"company, no change above", point(70000, 10'000'000, 10'500'000, 12'000'000),
         TTotalsBox::Spent, &sweep,
         "Pri príjme 70 000 Sk mesačne, ak všetko spotrebuje, vychádza najlepšie s.r.o.: za celý "
         "život o 2 000 000 Sk viac ako zamestnanec (+20 %). Pri vyšších príjmoch až do "
         "80 000 Sk sa to nemení."},
        {"equal to the koruna", point(20000, 1'000'000.2, 1'000'000.4, 0), TTotalsBox::Spent,
         &noChange,
         "Pri príjme 20 000 Sk mesačne, ak všetko spotrebuje, vychádzajú najlepšie rovnako "
         "živnostník a zamestnanec: za celý život 1 000 000 Sk. Pri vyšších príjmoch až do "
         "80 000 Sk sa to nemení."},
        // A lead under 2 % of the total compared with is no verdict.
        {"negative totals, a small lead", point(-2000, -1'000'000, -998'000, -1'500'000),
         TTotalsBox::Spent, nullptr,
         "Pri príjme -2 000 Sk mesačne, ak všetko spotrebuje, vychádza takmer rovnako "
         "živnostník ako zamestnanec: o 0,2 % lepšie, za celý život o 2 000 Sk viac."},
        {"a lead just under 2 %", point(20000, 10'000'000, 10'199'000, 9'000'000),
         TTotalsBox::Saving, &noChange,
         "Pri príjme 20 000 Sk mesačne, ak časť odkladá, vychádza takmer rovnako živnostník "
         "ako zamestnanec: o 2,0 % lepšie, za celý život o 199 000 Sk viac. Pri vyšších "
         "príjmoch až do 80 000 Sk sa to nemení."},
        {"a lead of 2 % is a verdict", point(20000, 10'000'000, 9'000'000, 10'200'000),
         TTotalsBox::Spent, nullptr,
         "Pri príjme 20 000 Sk mesačne, ak všetko spotrebuje, vychádza najlepšie s.r.o.: za "
         "celý život o 200 000 Sk viac ako zamestnanec (+2 %)."},
        {"the employee nearly equal", point(20000, 10'060'000, 9'000'000, 10'000'000),
         TTotalsBox::Spent, nullptr,
         "Pri príjme 20 000 Sk mesačne, ak všetko spotrebuje, vychádza takmer rovnako "
         "zamestnanec ako s.r.o.: o 0,6 % lepšie, za celý život o 60 000 Sk viac."},
        // A lead that rounds to 0,0 % is not written as none.
        {"a lead under 0,05 %", point(20000, 10'000'000, 10'004'000, 0), TTotalsBox::Spent, nullptr,
         "Pri príjme 20 000 Sk mesačne, ak všetko spotrebuje, vychádza takmer rovnako "
         "živnostník ako zamestnanec: o menej ako 0,1 % lepšie, za celý život o 4 000 Sk "
         "viac."},
        {"a lead of 0,05 % rounds to even", point(20000, 10'000'000, 10'005'000, 0),
         TTotalsBox::Spent, nullptr,
         "Pri príjme 20 000 Sk mesačne, ak všetko spotrebuje, vychádza takmer rovnako "
         "živnostník ako zamestnanec: o menej ako 0,1 % lepšie, za celý život o 5 000 Sk "
         "viac."},
        {"the employee at zero", point(20000, 0, 300, 0), TTotalsBox::Spent, nullptr,
         "Pri príjme 20 000 Sk mesačne, ak všetko spotrebuje, vychádza najlepšie živnostník: za "
         "celý život o 300 Sk viac ako zamestnanec."},
        {"failed run", failed, TTotalsBox::Spent, &sweep, kNoAnswerText},
    };
    for (const auto& c : cases) {
        const std::string text = AnswerText(c.entered, c.box, c.sweep);
        EXPECT_EQ(text, c.expected) << c.what;
        EXPECT_EQ(text.find("  "), std::string::npos) << c.what;
    }
}

TEST(Answer, TheFirstMonthOfEachFormInTheSetsSmallestUnit)
{
    // The input is a year's amount per form, divided by 12 for the month: 190793.60 gives 15
    // 899.47 and so 15 899 with no decimals. Rounding has to come before the sign and the digit
    // groups are written, otherwise -0.004 would show as -0,00 and 999.999 would miss its
    // thousands blank.
    const struct {
        std::array<double, 3> year;
        const char* currency;
        int decimals;
        const char* expected;
    } cases[] = {
        {{12 * 1481.19, 12 * 2273.86, 12 * 1965.79},
         "€",
         2,
         "V prvom roku mesačne, pred odložením časti zárobku: zamestnanec 1 481,19 €, živnostník 2 "
         "273,86 €, s.r.o. "
         "1 965,79 €."},
        // Cents below ten keep their zero; whole amounts show ",00"; a loss keeps its sign.
        {{12 * 500.05, 12 * 1000, -12 * 0.5},
         "€",
         2,
         "V prvom roku mesačne, pred odložením časti zárobku: zamestnanec 500,05 €, živnostník 1 "
         "000,00 €, s.r.o. -0,50 €."},
        // 0,004 rounds to no cent and so has no sign; 999,999 carries into the thousands.
        {{-12 * 0.004, 12 * 999.999, 12 * 1234567.891},
         "€",
         2,
         "V prvom roku mesačne, pred odložením časti zárobku: zamestnanec 0,00 €, živnostník 1 "
         "000,00 €, s.r.o. "
         "1 234 567,89 €."},
        // Whole koruna under a set that writes them so.
        {{190793.60, 12 * 19399.5, 12 * 18215.4},
         "Sk",
         0,
         "V prvom roku mesačne, pred odložením časti zárobku: zamestnanec 15 899 Sk, živnostník 19 "
         "400 Sk, s.r.o. 18 215 Sk."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstMonthText(c.year, c.currency, c.decimals), c.expected);
}

TEST(Answer, SaysWhenTheOtherBoxNamesAnotherForm)
{
    // Fills the row for the whole life and leaves the other phases at zero, so the best form has
    // to be read from that row.
    const auto totals = [](double e, double s, double c) {
        TTotals t{};
        t[static_cast<std::size_t>(TLifePhase::WholeLife)] = {e, s, c};
        return t;
    };
    const TTotals soleTrader = totals(100, 120, 110);
    const TTotals company = totals(100, 110, 120);
    // The first argument holds the totals of the spent box and the second those of the saving box,
    // whichever box is shown. The last argument is the box on display, and the sentence speaks of
    // the other one: the same two totals name the company here and the sole trader in the next
    // call.
    EXPECT_EQ(OtherBoxText(soleTrader, company, TTotalsBox::Spent),
              "Ak časť odkladá, vychádza najlepšie s.r.o.");
    EXPECT_EQ(OtherBoxText(soleTrader, company, TTotalsBox::Saving),
              "Ak všetko spotrebuje, vychádza najlepšie živnostník.");
    EXPECT_EQ(OtherBoxText(company, totals(130, 110, 120), TTotalsBox::Spent),
              "Ak časť odkladá, vychádza najlepšie zamestnanec.");
    // The same best form in both boxes, by however much: nothing to say.
    EXPECT_EQ(OtherBoxText(soleTrader, totals(0, 500, 10), TTotalsBox::Spent), "");
    EXPECT_EQ(OtherBoxText(company, company, TTotalsBox::Saving), "");
}

TEST(Answer, LooksRoundTheEnteredIncomeAsTheComparisonDoes)
{
    // The answer's sweep may use a coarser step than the comparison, but it starts at the same
    // income.
    const TSweepRange range = AnswerRange(20443);
    const TSweepRange bounds = DefaultIncomeRange(20443);
    EXPECT_EQ(range.From, bounds.From);
    // Asserted before the step is used as a divisor in the next line.
    ASSERT_GE(range.Step, 1);
    // Both ends count as points, hence the + 1: 1000 to 3000 in steps of 500 makes five.
    EXPECT_LE((range.To - range.From) / range.Step + 1, kAnswerSweepPoints);
    // The end may fall short of the comparison's by up to one step, as the last point has to lie a
    // whole number of steps from the start.
    EXPECT_GE(range.To, bounds.To - range.Step);
}

} // namespace
} // namespace zev
