#include "views/graph_renderer.h"

#include "base/numeric.h"
#include "views/graph_geometry.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

namespace zev {

void SetGraphTextFont(tk::Canvas& canvas, int points)
{
    canvas.SetFontName(kGraphFontName);
    canvas.SetFontPixelSize(tk::PointsToPixels(points));
    canvas.SetFontColor(tk::clBlack);
    canvas.SetFontBold(false);
}

namespace {

struct TPoint {
    std::int64_t X = 0;
    std::int64_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

// Lines reach the canvas clipped to a box far around the picture. An amount far below the
// axis has a pixel far beyond the int coordinates of the canvas (an amount of -1e15 under
// an axis top of 5 lies some 4e16 pixels down); the part of its line inside the box keeps
// the line's direction, so the picture is the same, and every line that stays inside the
// box, as every line of an ordinary graph does, is handed over unchanged.
constexpr std::int64_t kClipLimit = 1'000'000;

bool Inside(TPoint p)
{
    return p.X >= -kClipLimit && p.X <= kClipLimit && p.Y >= -kClipLimit && p.Y <= kClipLimit;
}

struct TSegment {
    TPoint From;
    TPoint To;
};

// The part of the segment inside the box (Liang-Barsky), or nothing when it misses it.
// An end inside the box stays exactly as it is; an end moved onto an edge of the box lies
// exactly on it, with its other coordinate taken along the segment.
std::optional<TSegment> Clipped(TPoint from, TPoint to)
{
    if (Inside(from) && Inside(to))
        return TSegment{from, to};
    enum class TEdge { None, Left, Right, Top, Bottom };
    const double x0 = static_cast<double>(from.X);
    const double y0 = static_cast<double>(from.Y);
    const double dx = static_cast<double>(to.X) - x0;
    const double dy = static_cast<double>(to.Y) - y0;
    const double limit = static_cast<double>(kClipLimit);
    double t0 = 0.0;
    double t1 = 1.0;
    TEdge edge0 = TEdge::None;
    TEdge edge1 = TEdge::None;
    // Keeps the part where p x t <= q, the inner side of one edge.
    const auto keep = [&](double p, double q, TEdge edge) {
        if (p == 0.0)
            return q >= 0.0;
        const double t = q / p;
        if (p < 0.0) {
            if (t > t1)
                return false;
            if (t > t0) {
                t0 = t;
                edge0 = edge;
            }
        } else {
            if (t < t0)
                return false;
            if (t < t1) {
                t1 = t;
                edge1 = edge;
            }
        }
        return true;
    };
    if (!keep(-dx, x0 + limit, TEdge::Left) || !keep(dx, limit - x0, TEdge::Right) ||
        !keep(-dy, y0 + limit, TEdge::Top) || !keep(dy, limit - y0, TEdge::Bottom))
        return std::nullopt;
    const auto along = [&](double start, double delta, double t) {
        return static_cast<std::int64_t>(
            std::clamp(RoundHalfEven(start + t * delta), -limit, limit));
    };
    const auto at = [&](double t, TEdge edge, TPoint end) {
        switch (edge) {
        case TEdge::Left:
            return TPoint{-kClipLimit, along(y0, dy, t)};
        case TEdge::Right:
            return TPoint{kClipLimit, along(y0, dy, t)};
        case TEdge::Top:
            return TPoint{along(x0, dx, t), -kClipLimit};
        case TEdge::Bottom:
            return TPoint{along(x0, dx, t), kClipLimit};
        case TEdge::None:
            break;
        }
        return end;
    };
    return TSegment{at(t0, edge0, from), at(t1, edge1, to)};
}

int CanvasCoordinate(std::int64_t v)
{
    return static_cast<int>(v);
} // within the clip box

// Draws a polyline through the clip box, keeping the canvas pen where the line stands
// whenever that is inside the box, and moving it to where a clipped line enters the box.
class TClippedPen {
public:
    explicit TClippedPen(tk::Canvas& canvas) : canvas_(canvas) {}

    void MoveTo(TPoint p)
    {
        at_ = p;
        if (Inside(p)) {
            canvas_.MoveTo(CanvasCoordinate(p.X), CanvasCoordinate(p.Y));
            pen_ = p;
            penKnown_ = true;
        }
    }

    void LineTo(TPoint p)
    {
        const std::optional<TSegment> part = Clipped(at_, p);
        at_ = p;
        if (!part)
            return;
        if (!penKnown_ || pen_ != part->From)
            canvas_.MoveTo(CanvasCoordinate(part->From.X), CanvasCoordinate(part->From.Y));
        canvas_.LineTo(CanvasCoordinate(part->To.X), CanvasCoordinate(part->To.Y));
        pen_ = part->To;
        penKnown_ = true;
    }

private:
    tk::Canvas& canvas_;
    TPoint at_;             // where the line stands
    TPoint pen_;            // where the canvas pen stands,
    bool penKnown_ = false; // once this pen has set it
};

// A count of years of the view, rounded; beyond the store's series it is a programming
// error (the engine's capacity check rules it out).
int ViewCount(double years, const char* what)
{
    const double rounded = RoundHalfEven(years);
    if (!(rounded >= 0.0 && rounded <= kCapacity))
        throw std::out_of_range(std::string("TViewYears: ") + what + " outside 0..200");
    return static_cast<int>(rounded);
}

} // namespace

void DrawFrame(tk::Canvas& canvas)
{
    canvas.SetBrushColor(tk::clWhite);
    canvas.SetPenColor(kFrameColor);
    canvas.SetPenWidth(1);
    canvas.Rectangle(0, 0, kGraphWidth, kGraphHeight);
}

void DrawGrid(tk::Canvas& canvas, int span, std::int64_t firstYear)
{
    // The pen width stays 1 from DrawFrame.
    canvas.SetPenColor(kGridColor);
    for (int i = 1; i <= 5; ++i) {
        canvas.MoveTo(kPlotLeft, 214 - 39 * i);
        canvas.LineTo(kPlotRight, 214 - 39 * i);
    }
    SetGraphTextFont(canvas, kTickFontPoints);
    for (const TYearTick& tick : YearTicks(span, firstYear).Ticks) {
        canvas.MoveTo(tick.LineX, 19);
        canvas.LineTo(tick.LineX, 214);
        if (tick.Labelled)
            canvas.TextOut(tick.LabelX, 217, IntegerToText(tick.Year));
    }
}

void DrawAxes(tk::Canvas& canvas, std::string_view side)
{
    canvas.SetPenWidth(1);
    if (side == "LeftBottom" || side == "BottomLeft") {
        canvas.SetPenColor(tk::clBlack);
        canvas.MoveTo(kPlotLeft, kPlotTop);
        canvas.LineTo(kPlotLeft, kPlotBottom);
        canvas.LineTo(kPlotRight, kPlotBottom);
    }
}

void DrawSeriesLine(tk::Canvas& canvas, tk::Color lineColor, int lineWidth,
                    std::span<const double> values, std::int32_t firstYear, std::int32_t lastYear,
                    double amountLow, double amountHigh, int workingCount)
{
    const auto rows = static_cast<std::int64_t>(values.size());
    if (std::int64_t{lastYear} - firstYear + 1 != rows || workingCount < 0 || workingCount > rows)
        throw std::invalid_argument(
            "DrawSeriesLine: the years and the working count do not match the amounts");
    // No year, no line.
    if (rows == 0)
        return;

    const auto x = [&](std::int64_t year) {
        return YearToGraphX(static_cast<double>(year), static_cast<double>(firstYear),
                            static_cast<double>(lastYear));
    };
    const auto h = [&](double amount) { return AmountToGraphY(amount, amountLow, amountHigh); };
    const auto point = [&](std::int64_t row) {
        return TPoint{x(firstYear + row), h(values[static_cast<std::size_t>(row)])};
    };

    canvas.SetPenColor(lineWidth == 0 ? kEqualIncomesLine : lineColor);
    canvas.SetPenWidth(lineWidth);
    TClippedPen pen(canvas);
    pen.MoveTo(point(0));
    for (std::int64_t r = 0; r < workingCount; ++r)
        pen.LineTo(point(r));

    // Without a retirement year there is nothing to lead into: the line ends at the last
    // working year, with neither a transition nor a retirement part.
    if (workingCount == rows)
        return;

    // The transition stands at the last working year; without working years that is the
    // year before the first, left of the vertical axis.
    canvas.SetPenStyle(tk::PenStyle::Dot);
    canvas.SetPenColor(kEqualIncomesLine);
    pen.LineTo(TPoint{x(std::int64_t{firstYear} + workingCount - 1),
                      h(values[static_cast<std::size_t>(workingCount)])});

    canvas.SetPenStyle(tk::PenStyle::Solid);
    canvas.SetPenColor(lineColor);
    for (std::int64_t r = workingCount; r < rows; ++r)
        pen.LineTo(point(r));
}

void DrawGraphKey(tk::Canvas& canvas, int top)
{
    canvas.SetBrushColor(tk::clWhite);
    canvas.SetPenColor(tk::clWhite);
    canvas.SetPenWidth(1);
    canvas.SetPenStyle(tk::PenStyle::Solid);
    canvas.Rectangle(0, top, kGraphWidth, top + kGraphKeyHeight);
    struct TKeyItem {
        int Left;
        tk::Color Color;
        tk::PenStyle Style;
        const char* Name;
    };
    // The legend window's words, in the order it lists them (the transition shortened).
    constexpr std::array<TKeyItem, 4> kItems = {{
        {8, kEmployeeLine, tk::PenStyle::Solid, "príjem zamestnanca"},
        {160, kCompanyOwnerLine, tk::PenStyle::Solid, "príjem s.r.o."},
        {285, kSoleTraderLine, tk::PenStyle::Solid, "príjem živnostníka"},
        {435, kEqualIncomesLine, tk::PenStyle::Dot, "prechod do dôchodku"},
    }};
    const int middle = top + kGraphKeyHeight / 2;
    for (const TKeyItem& item : kItems) {
        canvas.SetPenColor(item.Color);
        canvas.SetPenStyle(item.Style);
        canvas.MoveTo(item.Left, middle);
        canvas.LineTo(item.Left + 25, middle);
    }
    canvas.SetPenStyle(tk::PenStyle::Solid);
    SetGraphTextFont(canvas, kLabelFontPoints);
    for (const TKeyItem& item : kItems)
        canvas.TextOut(item.Left + 30, middle - 7, item.Name);
}

void DrawIncomeGraph(tk::Canvas& canvas, const ResultStore& store, const TViewYears& view)
{
    const int w = ViewCount(view.ViewWorkYears, "ViewWorkYears");
    const int r = ViewCount(view.ViewRetirementYears, "ViewRetirementYears");
    if (w + r > kCapacity)
        throw std::out_of_range("TViewYears: more than 200 years to show");
    const int rows = w + r;
    const std::int32_t firstYear = RoundToYear(view.ViewStartYear);
    // The year of the last row, from the rounded counts: the years drawn are then exactly
    // the rows of the series even when a count arrives with a fraction, where rounding
    // S + W + R - 1 as a whole could name a year past the last row.
    //
    // A graph of fewer than two years stays clean: with one year every point lies at the
    // first year (x = 20), the line is a single point and both year labels name that year;
    // with none there is no line and no year label, only the frame, the grid lines, the
    // axes, the axis top and "0".
    const std::int32_t lastYear =
        rows > 0 ? RoundToYear(static_cast<double>(firstYear) + rows - 1) : firstYear;

    // The series, in the order the lines are drawn.
    constexpr std::array<TLegalForm, 3> kForms = {TLegalForm::SoleTrader, TLegalForm::Employee,
                                                  TLegalForm::CompanyOwner};
    constexpr std::array<tk::Color, 3> kColors = {kSoleTraderLine, kEmployeeLine,
                                                  kCompanyOwnerLine};
    std::array<std::array<double, kCapacity>, 3> series{};
    for (std::size_t f = 0; f < kForms.size(); ++f)
        for (int row = 0; row < rows; ++row)
            series[f][static_cast<std::size_t>(row)] = ShownIncome(store, kForms[f], row);
    const auto seriesOf = [&](std::size_t f) {
        return std::span<const double>(series[f].data(), static_cast<std::size_t>(rows));
    };

    // The lines are drawn in kEqualIncomesLine over the working years when no working year sets
    // the three incomes further apart than a 390th of the largest amount, about one pixel.
    std::array<double, kCapacity> spreads{};
    for (int row = 0; row < w; ++row) {
        const auto i = static_cast<std::size_t>(row);
        const double high = std::max({series[0][i], series[1][i], series[2][i]});
        const double low = std::min({series[0][i], series[1][i], series[2][i]});
        spreads[i] = high - low;
    }
    const double largestSpread =
        MaxOfSeries(std::span<const double>(spreads.data(), static_cast<std::size_t>(w)));
    const double m =
        std::max({MaxOfSeries(seriesOf(0)), MaxOfSeries(seriesOf(1)), MaxOfSeries(seriesOf(2))});
    const int lineWidth = m / 390 >= largestSpread ? 0 : 1;
    const double axisTop = AxisTop(m);

    DrawFrame(canvas);
    DrawGrid(canvas, rows - 1, firstYear);
    // Every grid line below the top one names its amount, a fifth of the axis top each (a
    // multiple of 5 times a power of ten, so the amounts are round), just above the line and
    // right of the vertical axis. They are drawn behind the axes and the lines, which stay
    // whole over them.
    canvas.SetBrushColor(tk::clWhite);
    SetGraphTextFont(canvas, kLabelFontPoints);
    for (int i = 4; i >= 1; --i)
        canvas.TextOut(kPlotLeft + 3, 214 - 39 * i - 14,
                       MoneyText(axisTop * i / 5, store.Currency));
    DrawAxes(canvas, "LeftBottom");

    if (rows > 0)
        for (std::size_t f = 0; f < kForms.size(); ++f)
            DrawSeriesLine(canvas, kColors[f], lineWidth, seriesOf(f), firstYear, lastYear, 0,
                           axisTop, w);

    canvas.SetBrushColor(tk::clWhite);
    SetGraphTextFont(canvas, kLabelFontPoints);
    canvas.TextOut(5, 5, MoneyText(axisTop, store.Currency));
    canvas.TextOut(9, 200, "0");
    if (rows > 0) {
        canvas.TextOut(8, 216, IntegerToText(firstYear));
        canvas.TextOut(648, 216, IntegerToText(lastYear));
    }
}

} // namespace zev
