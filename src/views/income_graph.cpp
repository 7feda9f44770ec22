/*
 * Turns a computed income sweep into a picture and into text: a comparison of the three legal
 * forms over a swept value, its break-evens, a note of the inputs and a table. IncomePlot fixes
 * the pixel areas and IncomeAmountAxis the amount range; IncomeX and AmountY then map values to
 * pixels for the lines and the labels alike, so both agree only while they are given the same
 * plot, axis and view. DrawIncomeComparison paints in layers, from the frame up to the texts, and
 * a later layer covers an earlier one. Failed points stay in the sweep and are skipped wherever an
 * amount is drawn or scaled.
 */
#include "views/income_graph.h"

#include "views/answer.h"
#include "views/assumption_text.h"

#include "base/numeric.h"
#include "engine/fields.h"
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
    // Continuation bytes of UTF-8 have the form 10xxxxxx and are not counted, so an accented
    // letter weighs the same as a plain one: "živnostník" is 12 bytes but 10 characters, which
    // gives 60 pixels.
    int characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters; // UTF-8 lead bytes
    return characters * 6;
}

int Rounded(double value)
{
    // The value must fit an int, so callers scale to pixels before they round.
    return static_cast<int>(RoundHalfEven(value));
}

std::size_t Index(TTotalsBox box)
{
    // The enumerator's value is the array index: WholeLife, Best and BreakEvens are all addressed
    // through it, so renumbering TTotalsBox would make the wrong totals appear.
    return static_cast<std::size_t>(box);
}

} // namespace

tk::Color FormColor(TLegalForm form)
{
    // There is no default case, so a compiler can warn when a new form lacks a colour; the return
    // after the switch serves a value outside the enumerators.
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
    // Moves a channel three quarters of its way to 255, in integers: 0 becomes 191, 128 becomes
    // 223 and 255 stays 255, so the result never leaves the channel's range.
    const auto faint = [](int c) { return c + (255 - c) * 3 / 4; };
    return tk::MakeColor(faint(tk::RedOf(color)), faint(tk::GreenOf(color)),
                         faint(tk::BlueOf(color)));
}

TIncomePlot IncomePlot(int width, int height)
{
    // The bottom margin of 39 pixels holds the strip, the tick labels and the axis name: with a
    // height of 300 and room under the header, Bottom is 261, the strip spans 263 to 269, and the
    // texts start at 272 and 285. The two std::max calls keep the plot at least one pixel wide and
    // high on a tiny canvas.
    TIncomePlot plot;
    plot.Left = 20;
    plot.Right = std::max(plot.Left + 1, width - 20);
    plot.Top = kIncomeHeaderHeight + 8;
    plot.Bottom = std::max(plot.Top + 1, height - 39);
    plot.StripTop = plot.Bottom + 2;
    plot.StripBottom = plot.Bottom + 8;
    plot.LabelTop = plot.Bottom + 11;
    plot.NameTop = plot.Bottom + 24;
    return plot;
}

int IncomeX(const TIncomePlot& plot, std::int64_t from, std::int64_t to, double income)
{
    // A sweep of one value has no span to divide by; its point goes to the middle of the plot.
    if (to == from)
        return plot.Left + (plot.Right - plot.Left) / 2;
    // Both ends become double before the subtraction, so distant 64-bit values cannot overflow.
    // With a plot from 20 to 420 and a sweep from 1000 to 3000, 1500 lies at 20 + 500 * 400 / 2000
    // = 120. An income outside the sweep lands outside the plot; callers check that first.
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
        // Integer division truncates towards zero, so the quotient is raised only when its
        // multiple falls below from: for step 5, 7 gives 1 and then 2, hence 10, while -7 gives
        // -1, hence -5 with no correction.
        const std::int64_t q = from / step;
        return (q * step < from ? q + 1 : q) * step;
    };
    const auto countOf = [&](std::int64_t step) { return (to - firstOf(step)) / step + 1; };
    // Tries 1, 2, 5, 10, 20, 50 and so on, and takes the first step with at most `most` ticks.
    // From 1000 to 3000 with room for 8, step 200 would need 11 ticks and step 500 needs 5, so 500
    // wins.
    std::int64_t step = 1;
    constexpr std::array<std::int64_t, 3> kFactors = {1, 2, 5};
    bool found = false;
    // The limit of 10^17 keeps 5 * power, and the last multiplication by ten, within 64 bits. The
    // break leaves just the factor loop; found ends this one.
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

namespace {

// The smallest of 1, 2 or 5 times a power of ten at or above x (x > 0).
double NiceStep(double x)
{
    // For 340 the power is 100, and 100 and 200 are too small, so the step is 500. For 700 no
    // factor of 100 suffices and the next round returns 1000. The relative tolerance of 1e-12
    // keeps a value that rounding pushed a hair above 200 from jumping to 500.
    double power = std::pow(10.0, std::floor(std::log10(x)));
    for (int guard = 0; guard < 4; ++guard, power *= 10.0)
        for (const double factor : {1.0, 2.0, 5.0})
            if (factor * power >= x * (1 - 1e-12))
                return factor * power;
    return 10.0 * power;
}

// The height that label placement assumes for a tick text. The rows of candidate positions are
// spaced by the same amount, so labels in neighbouring rows touch without overlapping.
constexpr int kTickTextHeight = 11;

// The key's texts are laid out tighter than the labels: five pixels a character is about
// what a 7-point text takes, and the key has no neighbour it could cover.
int KeyTextWidth(const std::string& text)
{
    return EstimatedTextWidth(text) * 5 / 6;
}
// The distance from one answer line to the next, in pixels.
constexpr int kAnswerLineHeight = 13;
// The key's row lies in the last 16 pixels of the header and also bounds the answer above it:
// DrawPictureAnswer stops before a line would reach this height.
constexpr int kKeyTop = kIncomeHeaderHeight - 16;

// The amount of a form's line between two points, at an income between them.
double AmountAt(const TIncomeSweep& sweep, const TIncomeView& view, TLegalForm form,
                std::int64_t income)
{
    // Interpolates linearly in the first segment that contains the income, which needs points in
    // ascending order. Between 400 at 1000 and 600 at 2000, an income of 1250 gives 450. Two
    // points with the same income have no span, and the first one's amount is used.
    const std::vector<TSweepPoint>& points = sweep.Points;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (points[i].Income <= income && income <= points[i + 1].Income) {
            const double a = ShownAmount(points[i], view, form);
            const double b = ShownAmount(points[i + 1], view, form);
            const double span = static_cast<double>(points[i + 1].Income - points[i].Income);
            return span > 0 ? a + (b - a) * static_cast<double>(income - points[i].Income) / span
                            : a;
        }
    }
    // An income in no segment, or a sweep of a single point, gets the first point's amount; a
    // sweep without points gives 0.
    return points.empty() ? 0.0 : ShownAmount(points.front(), view, form);
}

bool AnySucceeded(const TIncomeSweep& sweep)
{
    // False for an empty sweep too, so callers can use it as the one test for whether there are
    // amounts to draw.
    return std::any_of(sweep.Points.begin(), sweep.Points.end(),
                       [](const TSweepPoint& p) { return !p.Failed; });
}

} // namespace

bool TPlacedLabel::Overlaps(const TPlacedLabel& other) const
{
    // The comparisons are strict, so boxes that merely touch do not overlap: one with Top 100 and
    // Height 11 leaves room for another at 111.
    return Left < other.Left + other.Width && other.Left < Left + Width &&
           Top < other.Top + other.Height && other.Top < Top + Height;
}

double ShownAmount(const TSweepPoint& point, const TIncomeView& view, TLegalForm form)
{
    const std::array<double, 3>& whole = point.WholeLife[Index(view.Box)];
    const double amount = whole[static_cast<std::size_t>(form)];
    // Percent matters only together with Difference; without Difference the plain amount is
    // returned whatever Percent says.
    if (!view.Difference)
        return amount;
    const double employee = whole[static_cast<std::size_t>(TLegalForm::Employee)];
    // Dividing by the absolute value keeps the sign of the difference, so a better result stays
    // positive even when the employee's total is negative: -90 against -100 gives +10, not -10.
    if (!view.Percent)
        return amount - employee;
    // An employee's total of 0 has no per cent: the line stays at 0 there.
    return employee != 0 ? 100 * (amount - employee) / std::fabs(employee) : 0.0;
}

std::string PercentTickText(double percent)
{
    if (percent == 0)
        return "0";
    // A step of the axis is 1, 2 or 5 times a power of ten: two decimals are enough.
    const double rounded = std::round(std::fabs(percent) * 100) / 100;
    // The sign is written separately from the rounded magnitude, so a positive percentage gets an
    // explicit plus and a negative one a true minus sign instead of a hyphen.
    return std::string(percent > 0 ? "+" : "−") + RealToText(rounded) + " %";
}

TAmountAxis IncomeAmountAxis(const TIncomeSweep& sweep, const TIncomeView& view)
{
    // Both extremes start at 0, so the axis includes zero even when the amounts all lie on one
    // side of it.
    double highest = 0.0;
    double lowest = 0.0;
    for (const TSweepPoint& point : sweep.Points) {
        if (point.Failed)
            continue;
        for (const TLegalForm form :
             {TLegalForm::Employee, TLegalForm::SoleTrader, TLegalForm::CompanyOwner}) {
            const double v = ShownAmount(point, view, form);
            highest = std::max(highest, v);
            lowest = std::min(lowest, v);
        }
    }
    TAmountAxis axis;
    if (view.Difference) {
        // The difference axis is symmetric about zero. A largest deviation of 340 gives
        // NiceStep(170) = 200 and an axis from -400 to 400. The minimum of 1.0 keeps the step
        // positive when the forms do not differ at all.
        const double most = std::max({highest, -lowest, 1.0});
        axis.Step = NiceStep(most / 2.0);
        axis.High = std::ceil(most / axis.Step) * axis.Step;
        axis.Low = -axis.High;
        return axis;
    }
    // Aims at about five steps and widens both ends to whole steps: amounts from 0 to 1700 give a
    // step of 500 and an axis from 0 to 2000.
    const double span = std::max(highest - lowest, 1.0);
    axis.Step = NiceStep(span / 5.0);
    axis.Low = std::floor(lowest / axis.Step) * axis.Step;
    axis.High = std::ceil(highest / axis.Step) * axis.Step;
    // With amounts that are all zero both ends round to 0; one step is added because AmountY
    // divides by High - Low.
    if (axis.High <= axis.Low)
        axis.High = axis.Low + axis.Step;
    return axis;
}

int AmountY(const TIncomePlot& plot, const TAmountAxis& axis, double amount)
{
    // Pixel rows grow downwards, so the scaled amount is subtracted from Bottom. With Top 61,
    // Bottom 261 and an axis from 0 to 2000, an amount of 500 lies at 261 - 50 = 211.
    return plot.Bottom -
           Rounded((amount - axis.Low) * (plot.Bottom - plot.Top) / (axis.High - axis.Low));
}

bool IsWageSweep(const TIncomeSweep& sweep)
{
    // Decides between the wage wording and the wording of an assumption. OwnerSalary is not
    // included although it is money too, so code that formats amounts has to test for it
    // separately.
    return sweep.Field == field::GrossWage || sweep.Field == field::OwnerIncome;
}

std::string ValueLabel(const TIncomeSweep& sweep, std::int64_t value)
{
    if (IsWageSweep(sweep) || sweep.Field == field::OwnerSalary)
        return MoneyText(static_cast<double>(value), sweep.Currency);
    // The swept value is an integer; the sweep's Decimals go with it so that the text can be
    // formed from both.
    const std::string plain = SweepValueText(sweep.Decimals, value);
    return std::string(Field(sweep.Field).Unit) == "%" ? plain + " %" : plain;
}

std::string SweptFieldName(const TIncomeSweep& sweep)
{
    if (!IsWageSweep(sweep))
        return AssumptionAxisName(sweep.Field);
    return sweep.Field == field::OwnerIncome ? "príjem SZČO / s.r.o. (pole 7)"
                                             : "hrubá mzda zamestnanca (pole 6)";
}

std::vector<std::string> WrappedAnswer(const std::string& sentence, int width)
{
    // Lines break only between words, never inside an amount or before its currency.
    const std::string answer = KeepAmountsTogether(sentence);
    // The no-break spaces serve only to hold words together while lines are being split. They
    // become ordinary spaces in the finished lines; each takes two bytes in UTF-8, hence the
    // length 2.
    const auto plain = [](std::string text) {
        for (std::size_t at = text.find("\u00A0"); at != std::string::npos;
             at = text.find("\u00A0", at + 1))
            text.replace(at, 2, " ");
        return text;
    };
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < answer.size()) {
        std::size_t end = answer.find(' ', start);
        if (end == std::string::npos)
            end = answer.size();
        const std::string word = answer.substr(start, end - start);
        std::string longer = line;
        if (!longer.empty())
            longer += ' ';
        longer += word;
        // The estimate is for 7-point text; 13/12 stretches it to 6.5 pixels a character for the
        // larger font, so 30 characters count as 195. A word that is too wide by itself still gets
        // a line of its own and is not split, because an empty line accepts whatever comes.
        if (!line.empty() && EstimatedTextWidth(plain(longer)) * 13 / 12 > width) {
            lines.push_back(plain(line));
            line = word;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    // The loop stores a line only when the next word no longer fits, so the last one is still
    // pending here. An empty sentence yields no lines.
    if (!line.empty())
        lines.push_back(plain(line));
    return lines;
}

std::vector<TPlacedLabel> IncomeLabels(const TIncomeSweep& sweep, const TIncomeView& view,
                                       int width, int height)
{
    std::vector<TPlacedLabel> labels;
    const std::vector<TSweepPoint>& points = sweep.Points;
    // The order of placement below is part of the result: ticks and the axis name have fixed
    // positions and come first, then the movable labels look for room around them.
    if (points.empty())
        return labels;
    const TIncomePlot plot = IncomePlot(width, height);
    const std::int64_t from = points.front().Income;
    const std::int64_t to = points.back().Income;
    const auto x = [&](double income) { return IncomeX(plot, from, to, income); };
    const auto label = [](TLabelKind kind, int left, int top, const std::string& text) {
        return TPlacedLabel{kind, left, top, EstimatedTextWidth(text), kTickTextHeight, text};
    };

    for (const std::int64_t tick : IncomeTicks(from, to)) {
        const std::string text = ValueLabel(sweep, tick);
        const int w = EstimatedTextWidth(text);
        // Centres the text under its tick but keeps it 2 pixels inside the canvas: at width 400, a
        // 60-pixel text for x = 380 starts at 338 instead of 350. The inner std::max is needed
        // because std::clamp requires its upper bound not to be below the lower one.
        const int left =
            std::clamp(x(static_cast<double>(tick)) - w / 2, 2, std::max(2, width - 2 - w));
        labels.push_back(label(TLabelKind::IncomeTick, left, plot.LabelTop, text));
    }
    {
        const std::string name = SweptFieldName(sweep);
        // The name ends at the plot's right edge; one wider than the space available starts at 2
        // instead of left of the canvas.
        labels.push_back(label(TLabelKind::AxisName,
                               std::max(2, plot.Right - EstimatedTextWidth(name)), plot.NameTop,
                               name));
    }
    // Without a successful point there are no amounts to label, but the swept values and their
    // name are still shown.
    if (!AnySucceeded(sweep))
        return labels;

    // The amount ticks, at the left inside the plot, each just above its grid line (the
    // top one just under it).
    const TAmountAxis axis = IncomeAmountAxis(sweep, view);
    // Rounded, not truncated: a quotient of doubles such as 0.6 / 0.2 comes out just under 3, and
    // truncation would lose the top tick.
    const int steps = static_cast<int>(std::lround((axis.High - axis.Low) / axis.Step));
    for (int i = 0; i <= steps; ++i) {
        const double amount = axis.Low + i * axis.Step;
        const int y = AmountY(plot, axis, amount);
        // Low plus a number of steps may miss zero by a rounding remainder; anything nearer than
        // half a step is written as a plain 0, without sign, currency or per cent.
        const bool zero = std::fabs(amount) < axis.Step / 2;
        const std::string text = zero ? std::string("0")
                                 : view.Difference && view.Percent
                                     ? PercentTickText(amount)
                                     : MoneyText(amount, sweep.Currency);
        labels.push_back(label(TLabelKind::AmountTick, plot.Left + 3,
                               i == steps ? y + 2 : y - kTickTextHeight - 1, text));
    }

    // A label takes the first candidate that covers neither a label placed before it nor a
    // kept-free spot (the crossings).
    std::vector<TPlacedLabel> keptFree;
    // Slots are tried in the given order and those that leave the plot are skipped, so the
    // caller's order expresses its preference. The chosen label joins labels, which makes later
    // ones avoid it.
    const auto place = [&](TPlacedLabel candidate, const std::vector<std::pair<int, int>>& slots) {
        TPlacedLabel chosen = candidate;
        bool found = false;
        for (const auto& [left, top] : slots) {
            candidate.Left = left;
            candidate.Top = top;
            if (candidate.Left < plot.Left + 1 || candidate.Left + candidate.Width > plot.Right ||
                candidate.Top < plot.Top + 1 || candidate.Top + candidate.Height > plot.Bottom)
                continue;
            const auto covers = [&](const TPlacedLabel& other) {
                return candidate.Overlaps(other);
            };
            if (std::any_of(labels.begin(), labels.end(), covers) ||
                std::any_of(keptFree.begin(), keptFree.end(), covers))
                continue;
            chosen = candidate;
            found = true;
            break;
        }
        // When no slot is free the label still appears, at the first slot, even if it covers
        // something there.
        if (!found && !slots.empty()) {
            chosen.Left = slots.front().first;
            chosen.Top = slots.front().second;
        }
        labels.push_back(chosen);
    };

    // Each crossing that a break-even marks stays free: the form that takes over meets the
    // one it takes over from there.
    const std::vector<TBreakEven>& changes = sweep.BreakEvens[Index(view.Box)];
    // These boxes must exist before the first call of place. They are 13 pixels square around the
    // crossing and stay out of the returned labels, so they reserve room without being drawn.
    for (const TBreakEven& change : changes) {
        const int at = x(static_cast<double>(change.Income));
        const int y = AmountY(plot, axis, AmountAt(sweep, view, change.To, change.Income));
        keptFree.push_back({TLabelKind::BreakEven, at - 6, y - 6, 13, 13, ""});
    }

    // The entered income's amount at the foot of its line, rising to a free row.
    if (view.Entered && *view.Entered >= from && *view.Entered <= to) {
        const int at = x(static_cast<double>(*view.Entered));
        const TPlacedLabel entered =
            label(TLabelKind::Entered, 0, 0, ValueLabel(sweep, *view.Entered));
        std::vector<std::pair<int, int>> slots;
        // Rows run from the bottom up, right of the line before left of it. With Bottom at 261 the
        // first row starts at 248 and the next at 237.
        for (int top = plot.Bottom - kTickTextHeight - 2; top > plot.Top; top -= kTickTextHeight)
            for (const int left : {at + 4, at - 4 - entered.Width})
                slots.emplace_back(left, top);
        place(entered, slots);
    }

    // The break-evens from the top down, right of their line before left of it.
    for (const TBreakEven& change : changes) {
        const int at = x(static_cast<double>(change.Income));
        const TPlacedLabel be =
            label(TLabelKind::BreakEven, 0, 0, ValueLabel(sweep, change.Income));
        std::vector<std::pair<int, int>> slots;
        for (int top = plot.Top + 2; top + kTickTextHeight < plot.Bottom; top += kTickTextHeight)
            for (const int left : {at + 3, at - 3 - be.Width})
                slots.emplace_back(left, top);
        place(be, slots);
    }
    return labels;
}

void DrawPictureFrame(tk::Canvas& canvas, int width, int height)
{
    // The brush and each pen property are set anew, so the picture does not depend on what was
    // drawn before. The filled rectangle erases the old content and therefore has to precede
    // everything else.
    canvas.SetBrushColor(tk::clWhite);
    canvas.SetPenColor(kFrameColor);
    canvas.SetPenWidth(1);
    canvas.SetPenStyle(tk::PenStyle::Solid);
    canvas.Rectangle(0, 0, width, height);
}

void DrawPictureAnswer(tk::Canvas& canvas, const std::string& answer, int width, int keyTop)
{
    SetGraphTextFont(canvas, kLabelFontPoints);
    int lineTop = 4;
    // Three lines (an answer with the clause of how sure it is) stand a little closer.
    const std::vector<std::string> lines = WrappedAnswer(answer, width - 12);
    const int lineHeight = lines.size() > 2 ? kAnswerLineHeight - 1 : kAnswerLineHeight;
    for (const std::string& line : lines) {
        // Lines that would run into the colour key are left out; the rest of the answer does not
        // appear in the picture.
        if (lineTop + lineHeight > keyTop)
            break;
        canvas.TextOut(6, lineTop, line);
        lineTop += lineHeight;
    }
}

void DrawIncomeComparison(tk::Canvas& canvas, const TIncomeSweep& sweep, TTotalsBox box,
                          std::optional<std::int64_t> enteredIncome, int width, int height)
{
    // A short form for callers that need just the box and the entered income; the remaining
    // members keep the defaults of TIncomeView, and the work is done by the other overload.
    TIncomeView view;
    view.Box = box;
    view.Entered = enteredIncome;
    DrawIncomeComparison(canvas, sweep, view, width, height);
}

void DrawIncomeComparison(tk::Canvas& canvas, const TIncomeSweep& sweep, const TIncomeView& view,
                          int width, int height)
{
    const TIncomePlot plot = IncomePlot(width, height);
    const std::vector<TSweepPoint>& points = sweep.Points;
    const std::size_t b = Index(view.Box);

    DrawPictureFrame(canvas, width, height);

    // The answer and the colour key on top.
    DrawPictureAnswer(canvas, view.Answer, width, kKeyTop);
    {
        SetGraphTextFont(canvas, kTickFontPoints);
        const std::array<std::pair<TLegalForm, std::string>, 3> keys = {
            std::pair{TLegalForm::Employee,
                      std::string(view.Difference ? "zamestnanec (nula)" : "zamestnanec")},
            std::pair{TLegalForm::SoleTrader,
                      std::string(view.Difference ? "živnostník − zamestnanec" : "živnostník")},
            std::pair{TLegalForm::CompanyOwner,
                      std::string(view.Difference ? "s.r.o. − zamestnanec" : "s.r.o.")}};
        // left travels along the row: an 18-pixel sample, a gap of 4, the name, then 12 pixels
        // before the next entry. "s.r.o." is estimated at 30 pixels, so it advances left by 64. A
        // longer name thus shifts the entries after it.
        int left = plot.Left;
        const int middle = kKeyTop + 6;
        for (const auto& [form, name] : keys) {
            canvas.SetPenColor(FormColor(form));
            canvas.SetPenWidth(2);
            canvas.MoveTo(left, middle);
            canvas.LineTo(left + 18, middle);
            canvas.SetPenWidth(1);
            canvas.TextOut(left + 22, kKeyTop, name);
            left += 22 + KeyTextWidth(name) + 12;
        }
        // The last two samples are upright, like the lines they explain in the plot.
        canvas.SetPenColor(kEnteredIncomeColor);
        canvas.SetPenWidth(2);
        canvas.MoveTo(left + 8, kKeyTop);
        canvas.LineTo(left + 8, kKeyTop + 11);
        canvas.SetPenWidth(1);
        const std::string entered = IsWageSweep(sweep) ? "zadaný príjem" : "zadaná hodnota";
        canvas.TextOut(left + 14, kKeyTop, entered);
        left += 14 + KeyTextWidth(entered) + 12;
        canvas.SetPenStyle(tk::PenStyle::Dot);
        canvas.SetPenColor(tk::clBlack);
        canvas.MoveTo(left + 8, kKeyTop);
        canvas.LineTo(left + 8, kKeyTop + 11);
        canvas.SetPenStyle(tk::PenStyle::Solid);
        canvas.TextOut(left + 14, kKeyTop, "mení sa najlepšia forma");
    }

    // An empty sweep gets the range 0 to 0, which IncomeX maps to the middle without dividing;
    // IncomeAmountAxis likewise returns a usable axis for it.
    const std::int64_t from = points.empty() ? 0 : points.front().Income;
    const std::int64_t to = points.empty() ? 0 : points.back().Income;
    const auto x = [&](double income) { return IncomeX(plot, from, to, income); };
    const bool any = AnySucceeded(sweep);
    const TAmountAxis axis = IncomeAmountAxis(sweep, view);
    const auto y = [&](double amount) { return AmountY(plot, axis, amount); };

    // The grid: a horizontal line at each amount tick, a vertical one at each income tick.
    canvas.SetPenColor(kGridColor);
    if (any) {
        const int steps = static_cast<int>(std::lround((axis.High - axis.Low) / axis.Step));
        // Starts at 1 because the lowest grid line would lie under the black bottom axis.
        for (int i = 1; i <= steps; ++i) {
            const int gy = y(axis.Low + i * axis.Step);
            canvas.MoveTo(plot.Left, gy);
            canvas.LineTo(plot.Right, gy);
        }
    } else {
        // Without amounts there are no steps to follow, so five evenly spaced lines stand in for
        // the grid.
        for (int i = 1; i <= 5; ++i) {
            const int gy = plot.Bottom - Rounded(i * (plot.Bottom - plot.Top) / 5.0);
            canvas.MoveTo(plot.Left, gy);
            canvas.LineTo(plot.Right, gy);
        }
    }
    const std::vector<std::int64_t> ticks =
        points.empty() ? std::vector<std::int64_t>{} : IncomeTicks(from, to);
    for (const std::int64_t tick : ticks) {
        canvas.MoveTo(x(static_cast<double>(tick)), plot.Top - 1);
        canvas.LineTo(x(static_cast<double>(tick)), plot.Bottom + 1);
    }

    // The axes come after the grid so that black covers a grey line at the left edge.
    canvas.SetPenColor(tk::clBlack);
    canvas.MoveTo(plot.Left, plot.Top);
    canvas.LineTo(plot.Left, plot.Bottom);
    canvas.LineTo(plot.Right, plot.Bottom);

    // Also false past the last point, which lets the loops below ask about i + 1 without a check;
    // for i - 1 they must test i > 0 themselves.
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
            // At least one pixel wide, so that a form which is best over a very short range still
            // leaves a mark.
            canvas.Rectangle(x1, plot.StripTop, std::max(x2, x1 + 1), plot.StripBottom);
        };
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!succeeded(i))
                continue;
            const int xi = x(static_cast<double>(points[i].Income));
            // With no successful point to its right, this one starts no strip. If its left
            // neighbour succeeded, that neighbour's strip already reaches it; if not, it gets a
            // small mark of 3 pixels.
            if (!succeeded(i + 1)) {
                if (!(i > 0 && succeeded(i - 1)))
                    strip(xi - 1, xi + 2, points[i].Best[b]);
                continue;
            }
            TLegalForm form = points[i].Best[b];
            int start = xi;
            // Each change ends the current piece and starts the next. With points at 1000 and
            // 2000, the employee best at first and a change to the sole trader at 1400, the
            // employee's colour runs to 1400 and the sole trader's from there. The changes must be
            // in ascending order. The interval excludes its left end and includes its right one,
            // so a change exactly on a point is handled in one segment only.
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

        // In the difference view the employee is the zero line, across the whole plot.
        if (view.Difference) {
            // Drawn before the other forms, so their lines stay visible where they touch zero.
            canvas.SetPenColor(FormColor(TLegalForm::Employee));
            canvas.SetPenWidth(1);
            canvas.MoveTo(plot.Left, y(0.0));
            canvas.LineTo(plot.Right, y(0.0));
        }

        // The lines, in the graphs window's order; no line to or from a failed point.
        constexpr std::array<TLegalForm, 3> kOrder = {TLegalForm::SoleTrader, TLegalForm::Employee,
                                                      TLegalForm::CompanyOwner};
        for (const TLegalForm form : kOrder) {
            if (view.Difference && form == TLegalForm::Employee)
                continue;
            canvas.SetPenColor(FormColor(form));
            canvas.SetBrushColor(FormColor(form));
            canvas.SetPenWidth(1);
            for (std::size_t i = 0; i < points.size(); ++i) {
                if (!succeeded(i))
                    continue;
                const int px = x(static_cast<double>(points[i].Income));
                const int py = y(ShownAmount(points[i], view, form));
                const bool joined = i > 0 && succeeded(i - 1);
                // LineTo continues from where the pen stands, which is the previous point as long
                // as that one succeeded. After a gap the pen is moved first, so a failed point
                // leaves a break. A point with no successful neighbour would have no line at all
                // and becomes a square of 3 pixels.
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
    if (view.Entered && !points.empty() && *view.Entered >= from && *view.Entered <= to) {
        const int at = x(static_cast<double>(*view.Entered));
        canvas.SetPenColor(kEnteredIncomeColor);
        canvas.SetPenWidth(2);
        canvas.MoveTo(at, plot.Top);
        canvas.LineTo(at, plot.Bottom);
        canvas.SetPenWidth(1);
    }

    // The texts, last, on white.
    canvas.SetBrushColor(tk::clWhite);
    SetGraphTextFont(canvas, kTickFontPoints);
    for (const TPlacedLabel& placed : IncomeLabels(sweep, view, width, height)) {
        canvas.SetFontColor(tk::clBlack);
        // A placed label carries no form, so the colour is found by building the text of each
        // change again and comparing. This works only while IncomeLabels makes the text with the
        // same ValueLabel call.
        if (placed.Kind == TLabelKind::BreakEven) {
            for (const TBreakEven* change : changes)
                if (ValueLabel(sweep, change->Income) == placed.Text)
                    canvas.SetFontColor(FormColor(change->To));
        }
        canvas.TextOut(placed.Left, placed.Top, placed.Text);
    }
    canvas.SetFontColor(tk::clBlack);
    // The message is written after the grid and the axes, which are drawn even when nothing could
    // be computed, at about half the plot's height.
    if (!any) {
        SetGraphTextFont(canvas, kLabelFontPoints);
        canvas.TextOut(plot.Left + 20, plot.Top + (plot.Bottom - plot.Top) / 2 - 6,
                       kNothingComputedText);
    }
}

std::string BreakEvenText(const TIncomeSweep& sweep, TTotalsBox box)
{
    // The two notes are independent; when both apply, the one on the first year's wage comes
    // first, and the break-even sentence follows in either case.
    std::string text = sweep.FirstYearWage ? std::string(kFirstYearWageNote) + " " : "";
    if (sweep.ShiftedPeriods)
        text += std::string(kShiftedPeriodsNote) + " ";
    if (!IsWageSweep(sweep))
        return text + AssumptionBreakEvenText(sweep, box);
    return text + SweepChangesText(
                      sweep, box,
                      {"Pri žiadnom príjme", "mesačnom príjme", "príjme", "príjmoch", "príjmov"},
                      [&](std::int64_t income) {
                          return MoneyInText(static_cast<double>(income), sweep.Currency);
                      });
}

namespace {

// The forms' short names in the sweep's table.
constexpr std::array<const char*, 3> kKeyFormNames = {"zamestnanec", "živnostník", "s.r.o."};

} // namespace

std::string PictureInputsText(const TPictureInputs& inputs)
{
    std::string text = "Pravidlá: " + inputs.RulesName + ". Polia:";
    bool first = true;
    // Values appear as they were typed, with just a unit added: the currency for the three money
    // fields, otherwise a per cent sign where the field's unit is one. The mark for own periods
    // comes after the unit.
    for (const auto& [number, typed] : inputs.Fields) {
        const bool money = number == field::GrossWage || number == field::OwnerIncome ||
                           number == field::OwnerSalary;
        std::string value = typed;
        if (money)
            value += " " + inputs.Currency;
        else if (std::string(Field(number).Unit) == "%")
            value += " %";
        if (std::find(inputs.OwnPeriods.begin(), inputs.OwnPeriods.end(), number) !=
            inputs.OwnPeriods.end())
            value += " (obdobia)";
        // "9: 5,79 %" stays on one line.
        text += std::string(first ? " " : ", ") + std::to_string(number) + ":\u00A0" + value;
        first = false;
    }
    text += inputs.SecondPillar ? "; 1. pilier + 2. pilier" : "; iba 1. pilier";
    text += inputs.Numbers.ConstantPrices
                ? "; v cenách roku " + std::to_string(inputs.Numbers.BaseYear)
                : std::string("; v bežných cenách");
    return text + "; odkladá " + std::to_string(inputs.Numbers.SoleTraderShare) + " % / " +
           std::to_string(inputs.Numbers.CompanyOwnerShare) + " %.";
}

void DrawPictureNote(tk::Canvas& canvas, const std::string& note, int top, int width)
{
    canvas.SetBrushColor(tk::clWhite);
    canvas.SetPenColor(kFrameColor);
    canvas.SetPenWidth(1);
    canvas.SetPenStyle(tk::PenStyle::Solid);
    canvas.Rectangle(0, top, width, top + kPictureNoteHeight);
    SetGraphTextFont(canvas, kTickFontPoints);
    constexpr int kLineHeight = 13;
    int lineTop = top + 3;
    // WrappedAnswer splits at ordinary spaces, so a field number joined to its value by a no-break
    // space stays with it. Lines below the strip's height are dropped, since the white rectangle
    // ends there.
    for (const std::string& line : WrappedAnswer(note, width - 12)) {
        if (lineTop + kLineHeight > top + kPictureNoteHeight)
            break;
        canvas.TextOut(6, lineTop, line);
        lineTop += kLineHeight;
    }
}

TTextRows SweepRows(const TIncomeSweep& sweep)
{
    const bool money = IsWageSweep(sweep) || sweep.Field == field::OwnerSalary;
    std::string valueTitle = SweptFieldName(sweep);
    if (money)
        valueTitle = AmountColumnTitle(valueTitle, sweep.Currency);
    // A row has ten cells: the swept value, three amounts and the best form for each of the two
    // boxes, and the error. The titles follow the index order of WholeLife and kKeyFormNames that
    // of TLegalForm; changing one order alone would put amounts under the wrong heading.
    std::vector<std::string> header = {valueTitle};
    for (const char* box : {"všetko spotrebuje", "časť odkladá"}) {
        for (const char* form : kKeyFormNames)
            header.push_back(
                AmountColumnTitle(std::string(form) + " (" + box + ")", sweep.Currency));
        header.push_back(std::string("najlepšia forma (") + box + ")");
    }
    header.emplace_back("chyba");
    TTextRows rows = {header};
    for (const TSweepPoint& point : sweep.Points) {
        std::vector<std::string> row = {
            money ? MoneyText(static_cast<double>(point.Income), sweep.Currency)
                  : SweepValueText(sweep.Decimals, point.Income)};
        // A failed point keeps its row, with empty cells in place of amounts and forms, so that
        // its message still lands in the last column. The amounts come straight from WholeLife, so
        // they are not differences or percentages.
        for (std::size_t box = 0; box < 2; ++box) {
            for (std::size_t form = 0; form < 3; ++form)
                row.push_back(point.Failed ? std::string()
                                           : MoneyText(point.WholeLife[box][form], sweep.Currency));
            row.emplace_back(
                point.Failed ? "" : kKeyFormNames[static_cast<std::size_t>(point.Best[box])]);
        }
        row.push_back(point.Failed ? point.Message : std::string());
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace zev
