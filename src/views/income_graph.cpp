#include "views/income_graph.h"

#include "base/numeric.h"
#include "views/graph_geometry.h"
#include "views/graph_renderer.h"
#include "views/shown_figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace zev {

namespace {

// A rough width of a 7-point Tahoma text, for placing labels: the canvas does not measure.
int EstimatedTextWidth(const std::string& text)
{
    int characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters; // UTF-8 lead bytes
    return characters * 6;
}

void SetTextFont(tk::Canvas& canvas, int points)
{
    canvas.SetFontName(kGraphFontName);
    canvas.SetFontPixelSize(tk::PointsToPixels(points));
    canvas.SetFontColor(tk::clBlack);
    canvas.SetFontBold(false);
}

int Rounded(double value)
{
    return static_cast<int>(RoundHalfEven(value));
}

std::size_t Index(TTotalsBox box)
{
    return static_cast<std::size_t>(box);
}

} // namespace

tk::Color FormColor(TLegalForm form)
{
    switch (form) {
    case TLegalForm::Employee:
        return kEmployeeLine;
    case TLegalForm::SoleTrader:
        return kSoleTraderLine;
    case TLegalForm::CompanyOwner:
        return kCompanyOwnerLine;
    }
    return kEmployeeLine;
}

tk::Color FaintColor(tk::Color color)
{
    const auto faint = [](int c) { return c + (255 - c) * 3 / 4; };
    return tk::MakeColor(faint(tk::RedOf(color)), faint(tk::GreenOf(color)),
                         faint(tk::BlueOf(color)));
}

TIncomePlot IncomePlot(int width, int height)
{
    TIncomePlot plot;
    plot.Left = 20;
    plot.Right = std::max(plot.Left + 1, width - 20);
    plot.Top = 20;
    plot.Bottom = std::max(plot.Top + 1, height - 27);
    plot.StripTop = plot.Bottom + 2;
    plot.StripBottom = plot.Bottom + 8;
    plot.LabelTop = plot.Bottom + 11;
    return plot;
}

int IncomeX(const TIncomePlot& plot, std::int64_t from, std::int64_t to, double income)
{
    if (to == from)
        return plot.Left + (plot.Right - plot.Left) / 2;
    const double span = static_cast<double>(to) - static_cast<double>(from);
    return plot.Left +
           Rounded((income - static_cast<double>(from)) * (plot.Right - plot.Left) / span);
}

std::vector<std::int64_t> IncomeTicks(std::int64_t from, std::int64_t to, int most)
{
    std::vector<std::int64_t> ticks;
    if (to < from || most < 1)
        return ticks;
    // The first multiple of a step at or above from, whatever the signs.
    const auto firstOf = [&](std::int64_t step) {
        const std::int64_t q = from / step;
        return (q * step < from ? q + 1 : q) * step;
    };
    const auto countOf = [&](std::int64_t step) { return (to - firstOf(step)) / step + 1; };
    std::int64_t step = 1;
    constexpr std::array<std::int64_t, 3> kFactors = {1, 2, 5};
    bool found = false;
    for (std::int64_t power = 1; !found && power <= 100'000'000'000'000'000LL; power *= 10) {
        for (const std::int64_t factor : kFactors) {
            step = factor * power;
            if (countOf(step) <= most) {
                found = true;
                break;
            }
        }
    }
    std::int64_t tick = firstOf(step);
    for (; tick <= to; tick += step)
        ticks.push_back(tick);
    return ticks;
}

void DrawIncomeComparison(tk::Canvas& canvas, const TIncomeSweep& sweep, TTotalsBox box,
                          std::optional<std::int64_t> enteredIncome, int width, int height)
{
    const TIncomePlot plot = IncomePlot(width, height);
    const std::vector<TSweepPoint>& points = sweep.Points;
    const std::size_t b = Index(box);

    // The frame, as the graphs window's.
    canvas.SetBrushColor(tk::clWhite);
    canvas.SetPenColor(kFrameColor);
    canvas.SetPenWidth(1);
    canvas.SetPenStyle(tk::PenStyle::Solid);
    canvas.Rectangle(0, 0, width, height);

    const std::int64_t from = points.empty() ? 0 : points.front().Income;
    const std::int64_t to = points.empty() ? 0 : points.back().Income;
    const auto x = [&](double income) { return IncomeX(plot, from, to, income); };

    // The grid: five horizontal lines, a vertical one at each income tick.
    canvas.SetPenColor(kGridColor);
    for (int i = 1; i <= 5; ++i) {
        const int y = plot.Bottom - Rounded(i * (plot.Bottom - plot.Top) / 5.0);
        canvas.MoveTo(plot.Left, y);
        canvas.LineTo(plot.Right, y);
    }
    const std::vector<std::int64_t> ticks =
        points.empty() ? std::vector<std::int64_t>{} : IncomeTicks(from, to);
    for (const std::int64_t tick : ticks) {
        canvas.MoveTo(x(static_cast<double>(tick)), plot.Top - 1);
        canvas.LineTo(x(static_cast<double>(tick)), plot.Bottom + 1);
    }

    canvas.SetPenColor(tk::clBlack);
    canvas.MoveTo(plot.Left, plot.Top);
    canvas.LineTo(plot.Left, plot.Bottom);
    canvas.LineTo(plot.Right, plot.Bottom);

    // The amounts of the successful points decide the amount axis.
    bool any = false;
    double highest = 0.0;
    double lowest = 0.0;
    for (const TSweepPoint& point : points) {
        if (point.Failed)
            continue;
        any = true;
        for (const double v : point.WholeLife[b]) {
            highest = std::max(highest, v);
            lowest = std::min(lowest, v);
        }
    }
    const double high = AxisTop(highest);
    const double low = lowest < 0.0 ? -AxisTop(-lowest) : 0.0;
    const auto y = [&](double amount) {
        return plot.Bottom - Rounded((amount - low) * (plot.Bottom - plot.Top) / (high - low));
    };
    const auto succeeded = [&](std::size_t i) { return i < points.size() && !points[i].Failed; };

    std::vector<const TBreakEven*> changes;
    for (const TBreakEven& change : sweep.BreakEvens[b])
        changes.push_back(&change);

    if (any) {
        // The strip of the best form: between two successful neighbours it changes at each
        // break-even income found between them.
        const auto strip = [&](int x1, int x2, TLegalForm form) {
            const tk::Color faint = FaintColor(FormColor(form));
            canvas.SetPenColor(faint);
            canvas.SetBrushColor(faint);
            canvas.Rectangle(x1, plot.StripTop, std::max(x2, x1 + 1), plot.StripBottom);
        };
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!succeeded(i))
                continue;
            const int xi = x(static_cast<double>(points[i].Income));
            if (!succeeded(i + 1)) {
                if (!(i > 0 && succeeded(i - 1)))
                    strip(xi - 1, xi + 2, points[i].Best[b]);
                continue;
            }
            TLegalForm form = points[i].Best[b];
            int start = xi;
            for (const TBreakEven* change : changes) {
                if (change->Income <= points[i].Income || change->Income > points[i + 1].Income)
                    continue;
                const int at = x(static_cast<double>(change->Income));
                strip(start, at, form);
                start = at;
                form = change->To;
            }
            strip(start, x(static_cast<double>(points[i + 1].Income)) + 1, form);
        }

        // The lines, in the graphs window's order; no line to or from a failed point.
        constexpr std::array<TLegalForm, 3> kOrder = {TLegalForm::SoleTrader, TLegalForm::Employee,
                                                      TLegalForm::CompanyOwner};
        for (const TLegalForm form : kOrder) {
            const auto f = static_cast<std::size_t>(form);
            canvas.SetPenColor(FormColor(form));
            canvas.SetBrushColor(FormColor(form));
            canvas.SetPenWidth(1);
            for (std::size_t i = 0; i < points.size(); ++i) {
                if (!succeeded(i))
                    continue;
                const int px = x(static_cast<double>(points[i].Income));
                const int py = y(points[i].WholeLife[b][f]);
                const bool joined = i > 0 && succeeded(i - 1);
                if (joined) {
                    canvas.LineTo(px, py);
                } else if (succeeded(i + 1)) {
                    canvas.MoveTo(px, py);
                } else {
                    canvas.Rectangle(px - 1, py - 1, px + 2, py + 2);
                }
            }
        }

        // The break-even incomes: dotted, in the colour of the form that is best from there.
        canvas.SetBrushColor(tk::clWhite);
        canvas.SetPenStyle(tk::PenStyle::Dot);
        for (const TBreakEven* change : changes) {
            const int at = x(static_cast<double>(change->Income));
            canvas.SetPenColor(FormColor(change->To));
            canvas.MoveTo(at, plot.Top);
            canvas.LineTo(at, plot.Bottom);
        }
        canvas.SetPenStyle(tk::PenStyle::Solid);
    }

    // The entered income.
    if (enteredIncome && !points.empty() && *enteredIncome >= from && *enteredIncome <= to) {
        const int at = x(static_cast<double>(*enteredIncome));
        canvas.SetPenColor(kEnteredIncomeColor);
        canvas.SetPenWidth(2);
        canvas.MoveTo(at, plot.Top);
        canvas.LineTo(at, plot.Bottom);
        canvas.SetPenWidth(1);
    }

    // The texts, last, on white.
    canvas.SetBrushColor(tk::clWhite);
    SetTextFont(canvas, kTickFontPoints);
    for (const std::int64_t tick : ticks) {
        const std::string text = MoneyText(static_cast<double>(tick), sweep.Currency);
        const int w = EstimatedTextWidth(text);
        const int left =
            std::clamp(x(static_cast<double>(tick)) - w / 2, 2, std::max(2, width - 2 - w));
        canvas.TextOut(left, plot.LabelTop, text);
    }
    if (any) {
        // Each break-even income at the top of its line, on the right of it where there is
        // room; a label that would run into the previous one goes a row lower.
        std::array<int, 3> rowEnds = {-1000, -1000, -1000};
        for (const TBreakEven* change : changes) {
            const std::string text = MoneyText(static_cast<double>(change->Income), sweep.Currency);
            const int w = EstimatedTextWidth(text);
            const int at = x(static_cast<double>(change->Income));
            const int left = at + 3 + w <= plot.Right ? at + 3 : at - 3 - w;
            std::size_t row = 0;
            while (row + 1 < rowEnds.size() && rowEnds[row] + 4 > left)
                ++row;
            rowEnds[row] = left + w;
            canvas.TextOut(left, plot.Top + 2 + static_cast<int>(row) * 11, text);
        }

        SetTextFont(canvas, kLabelFontPoints);
        canvas.TextOut(5, 5, MoneyText(high, sweep.Currency));
        canvas.TextOut(low < 0.0 ? 5 : 9, plot.Bottom - 13,
                       low < 0.0 ? MoneyText(low, sweep.Currency) : std::string("0"));
    } else {
        SetTextFont(canvas, kLabelFontPoints);
        canvas.TextOut(plot.Left + 20, plot.Top + (plot.Bottom - plot.Top) / 2 - 6,
                       kNothingComputedText);
    }
}

std::string BreakEvenText(const TIncomeSweep& sweep, TTotalsBox box)
{
    const std::size_t b = Index(box);
    const auto title = [](TLegalForm form) {
        return std::string(kFormTitles[static_cast<std::size_t>(form)]);
    };
    std::string text = sweep.FirstYearWage ? std::string(kFirstYearWageNote) + " " : "";
    const auto firstGood = std::find_if(sweep.Points.begin(), sweep.Points.end(),
                                        [](const TSweepPoint& p) { return !p.Failed; });
    if (firstGood == sweep.Points.end()) {
        text += "Pri žiadnom príjme z rozsahu sa výsledky nepodarilo vypočítať";
        if (!sweep.Points.empty() && !sweep.Points.front().Message.empty()) {
            const std::string& why = sweep.Points.front().Message;
            text += ": " + why + (why.back() == '.' ? "" : ".");
        } else {
            text += ".";
        }
        return text;
    }
    if (sweep.BreakEvens[b].empty()) {
        text += "Najlepšia forma sa v tomto rozsahu nemení: " + title(firstGood->Best[b]) + ".";
    } else {
        text += "Najlepšia forma sa mení pri mesačnom príjme:";
        bool first = true;
        for (const TBreakEven& change : sweep.BreakEvens[b]) {
            text += (first ? " od " : "; od ") +
                    MoneyInText(static_cast<double>(change.Income), sweep.Currency) + " " +
                    title(change.From) + " → " + title(change.To);
            first = false;
        }
        text += ".";
    }

    // The failed incomes: up to three by name, more as "…" with the count.
    constexpr std::size_t kNamed = 3;
    std::vector<std::int64_t> failed;
    for (const TSweepPoint& point : sweep.Points)
        if (point.Failed)
            failed.push_back(point.Income);
    if (failed.empty())
        return text;
    std::string names;
    for (std::size_t i = 0; i < std::min(failed.size(), kNamed); ++i) {
        if (i > 0)
            names += i + 1 == failed.size() ? " a " : ", ";
        names += MoneyInText(static_cast<double>(failed[i]), sweep.Currency);
    }
    if (failed.size() == 1)
        text += " Pri príjme " + names;
    else if (failed.size() <= kNamed)
        text += " Pri príjmoch " + names;
    else
        text += " Pri " + std::to_string(failed.size()) + " z " +
                std::to_string(sweep.Points.size()) + " príjmov (" + names + ", …)";
    text += " sa výsledky nepodarilo vypočítať.";
    return text;
}

} // namespace zev
