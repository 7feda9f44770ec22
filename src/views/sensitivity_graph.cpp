/*
 * Turns the results of varying one assumption at a time into a bar chart and a table of the same
 * figures. SensitivityLayout does the geometry: it takes margins from VerdictMargin, finds one
 * scale for all rows, sorts them and gives each bar its pixels and texts. DrawSensitivity paints
 * from that layout, and SensitivityRows uses it just for the choice and order of rows. If the
 * entered scenario failed, the layout comes back early without bars, so the picture shows a
 * sentence in their place and the table has its header alone.
 */
#include "views/sensitivity_graph.h"

#include "base/numeric.h"
#include "engine/fields.h"
#include "results/money_text.h"
#include "views/assumption_text.h"
#include "views/graph_renderer.h"
#include "views/income_graph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace zev {

namespace {

// The top band holds the answer and, 16 pixels above its lower edge, the colour key; the plot
// starts 8 pixels below the band.
constexpr int kHeaderHeight = 58;
constexpr int kNameWidth = 190;
// The column of the entered values between the names and the plot.
constexpr int kEnteredWidth = 58;
// Room left of the bars' range for the value of a left end.
constexpr int kEndTextRoom = 64;
// The gap between an end value and the bar or the middle line.
constexpr int kTextGap = 4;
// Three lines of 13 pixels take 39 of these 40.
constexpr int kSentenceHeight = 40; // three lines
constexpr int kBarGap = 4;
constexpr int kMostBarHeight = 14;

// The cast needs a value within int; the layout passes distances inside the plot.
int Rounded(double value)
{
    return static_cast<int>(RoundHalfEven(value));
}

// Indexed by the number of a TLegalForm, in the key and in the table, so the order here must
// follow that type.
constexpr std::array<const char*, 3> kKeyNames = {"zamestnanec", "živnostník", "s.r.o."};

int TextWidth(const std::string& text)
{
    return SensitivityTextWidth(text);
}

// A value of a bar with its unit: the years worked as years too.
std::string BarValueText(const TSensitivityRow& row, std::int64_t value,
                         const std::string& currency)
{
    const std::string text = AssumptionValueText(row.Field, row.Decimals, value, currency);
    return row.Field == field::YearsWorked ? text + " rokov" : text;
}

} // namespace

int SensitivityTextWidth(const std::string& text)
{
    // As the comparison estimates it.
    int characters = 0;
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so that letters with diacritics count once:
    // "živnostník" has 12 bytes but 10 characters and gives 60 pixels.
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++characters;
    return characters * 6;
}

// The form is passed in and not read from the point, so that every end is measured for the entered
// winner. Totals 100, 120 and 90 with the second form as best give 20; if the first rises to 130
// at an end, the same form gives -10 there.
double VerdictMargin(const TSweepPoint& point, TLegalForm best, TTotalsBox box)
{
    const std::array<double, 3>& whole = point.WholeLife.at(static_cast<std::size_t>(box));
    // Starting at minus infinity keeps the maximum right when both other totals are negative.
    double others = -std::numeric_limits<double>::infinity();
    for (std::size_t form = 0; form < whole.size(); ++form)
        if (form != static_cast<std::size_t>(best))
            others = std::max(others, whole.at(form));
    return whole.at(static_cast<std::size_t>(best)) - others;
}

// Works in two passes, because the scale needs the margins of all rows before any bar can be
// placed. The first collects texts and margins, the second converts them to pixels in sorted
// order.
TSensitivityLayout SensitivityLayout(const TSensitivity& sensitivity, TTotalsBox box, int width,
                                     int height)
{
    TSensitivityLayout layout;
    layout.EnteredLeft = kNameWidth;
    layout.PlotLeft = kNameWidth + kEnteredWidth;
    // The 70 pixels on the right are left for the values of the right ends. The lower bound keeps
    // the bars' range at least one pixel wide in a narrow picture; at the default width of 681 the
    // bars run from 312 to 611.
    layout.PlotRight = std::max(layout.PlotLeft + kEndTextRoom + 1, width - 70);
    layout.PlotTop = kHeaderHeight + 8;
    layout.PlotBottom = std::max(layout.PlotTop + 1, height - kSentenceHeight - 6);
    // Bars stay empty, ZeroX unset and MiddleX 0 here, so a caller must test Entered.Failed or go
    // by the bars before using them.
    if (sensitivity.Entered.Failed)
        return layout;
    const std::size_t b = static_cast<std::size_t>(box);
    const TLegalForm best = sensitivity.Entered.Best.at(b);
    const double entered = VerdictMargin(sensitivity.Entered, best, box);
    // Zero is taken into the range from the start, so the zero line has a place on the scale even
    // if no verdict changes.
    double low = std::min(entered, 0.0);
    double high = std::max(entered, 0.0);
    struct TEnds {
        double Low;
        double High;
    };
    // Runs parallel to layout.Bars in the order of the rows; both are read through the same index
    // after sorting.
    std::vector<TEnds> ends;
    for (const TSensitivityRow& row : sensitivity.Rows) {
        TSensitivityBar bar;
        bar.Field = row.Field;
        bar.Name = AssumptionName(row.Field) + " (pole " + std::to_string(row.Field) + ")";
        // Income of a sweep point holds the value of the varied assumption here, whatever its
        // unit; BarValueText adds the unit by the row's field.
        bar.EnteredText = BarValueText(row, row.Entered.Income, sensitivity.Currency);
        bar.LowText = BarValueText(row, row.Low.Income, sensitivity.Currency);
        bar.HighText = BarValueText(row, row.High.Income, sensitivity.Currency);
        bar.LowFailed = row.Low.Failed;
        bar.HighFailed = row.High.Failed;
        bar.LowBest = row.Low.Best.at(b);
        bar.HighBest = row.High.Best.at(b);
        // A failed end takes the entered margin, so its half has no length and does not stretch
        // the scale. With both ends failed the width is 0 and the row sorts among the last.
        const double lowMargin = row.Low.Failed ? entered : VerdictMargin(row.Low, best, box);
        const double highMargin = row.High.Failed ? entered : VerdictMargin(row.High, best, box);
        bar.Width = std::fabs(highMargin - lowMargin);
        low = std::min({low, lowMargin, highMargin});
        high = std::max({high, lowMargin, highMargin});
        ends.push_back({lowMargin, highMargin});
        layout.Bars.push_back(bar);
    }
    // Widest first; equal widths keep the order of the fields.
    std::vector<std::size_t> order(layout.Bars.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indexes are sorted and not the bars, since moving the bars alone would part them from their
    // entries in ends.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t c) {
        return layout.Bars[a].Width > layout.Bars[c].Width;
    });
    // Since low is at most 0 and high at least 0, they are equal just when all margins are 0; the
    // added 1 prevents a division by zero in x.
    if (high <= low)
        high = low + 1.0;
    // Margins from -100 to 300 get a pad of 20 and a scale from -120 to 320. At the default width
    // zero then lies at 312 + 120 * 299 / 440, which rounds to 394.
    const double pad = (high - low) * 0.05;
    layout.Low = low - pad;
    layout.High = high + pad;
    // The bars within the plot after the room for the values of the left ends.
    const int barsLeft = layout.PlotLeft + kEndTextRoom;
    const auto x = [&](double margin) {
        return barsLeft + Rounded((margin - layout.Low) * (layout.PlotRight - barsLeft) /
                                  (layout.High - layout.Low));
    };
    layout.MiddleX = x(entered);
    layout.ZeroX = x(0.0);
    // At least one row is assumed, so that an empty list does not divide by zero.
    const int rows = std::max<int>(1, static_cast<int>(order.size()));
    // Up to 11 rows keep the full pitch of 18 in the default plot of 198 pixels; 12 rows get 16
    // each and bars 12 high.
    const int pitch =
        std::min(kMostBarHeight + kBarGap, (layout.PlotBottom - layout.PlotTop) / rows);
    std::vector<TSensitivityBar> placed;
    int top = layout.PlotTop;
    for (std::size_t i : order) {
        TSensitivityBar bar = layout.Bars[i];
        bar.Top = top;
        bar.Bottom = top + std::max(1, pitch - kBarGap);
        bar.LowX = x(ends[i].Low);
        bar.HighX = x(ends[i].High);
        // The bar covers the middle line and both ends; the values stand outside it.
        const bool lowLeft = bar.LowX <= bar.HighX;
        // The low value can lie on the right, where raising the assumption shrinks the margin:
        // with LowX 400 and HighX 350 the left text is the high value.
        bar.LeftText = lowLeft ? bar.LowText : bar.HighText;
        bar.RightText = lowLeft ? bar.HighText : bar.LowText;
        // The middle line is two pixels wide and may lie outside both ends, so it is counted in
        // with a pixel on each side to keep the texts off it.
        const int barLeft = std::min({bar.LowX, bar.HighX, layout.MiddleX - 1});
        const int barRight = std::max({bar.LowX, bar.HighX, layout.MiddleX + 1});
        // The text is set to end before the bar by its estimated width: a bar from 350 with "2,79
        // %" gives 350 - 4 - 36 = 310. The lower bound keeps it out of the column of entered
        // values.
        bar.LeftTextX = std::max(layout.PlotLeft, barLeft - kTextGap - TextWidth(bar.LeftText));
        bar.RightTextX = barRight + kTextGap;
        placed.push_back(bar);
        top += pitch;
    }
    layout.Bars = std::move(placed);
    return layout;
}

// The order of painting matters: the zero line comes before the bars, which may cover it, and the
// middle line after them, so that it stays visible across every bar.
void DrawSensitivity(tk::Canvas& canvas, const TSensitivity& sensitivity, TTotalsBox box,
                     const std::string& answer, int width, int height)
{
    const TSensitivityLayout layout = SensitivityLayout(sensitivity, box, width, height);
    DrawPictureFrame(canvas, width, height);

    // The answer and the key on top.
    constexpr int kLineHeight = 13;
    constexpr int kKeyTop = kHeaderHeight - 16;
    DrawPictureAnswer(canvas, answer, width, kKeyTop);
    SetGraphTextFont(canvas, kTickFontPoints);
    int left = layout.EnteredLeft;
    for (std::size_t form = 0; form < kKeyNames.size(); ++form) {
        canvas.SetPenColor(FormColor(static_cast<TLegalForm>(form)));
        canvas.SetBrushColor(FormColor(static_cast<TLegalForm>(form)));
        canvas.Rectangle(left, kKeyTop + 2, left + 14, kKeyTop + 11);
        canvas.SetBrushColor(tk::clWhite);
        canvas.TextOut(left + 18, kKeyTop, std::string(kKeyNames.at(form)) + " vyhráva");
        // The next entry starts after the estimated text width, so a longer name moves the rest of
        // the key to the right.
        left += 18 + TextWidth(std::string(kKeyNames.at(form)) + " vyhráva") + 12;
    }
    canvas.SetPenColor(kEnteredIncomeColor);
    canvas.SetPenWidth(2);
    canvas.MoveTo(left + 8, kKeyTop);
    canvas.LineTo(left + 8, kKeyTop + 11);
    canvas.SetPenWidth(1);
    canvas.TextOut(left + 14, kKeyTop, "zadané údaje");

    if (sensitivity.Entered.Failed) {
        SetGraphTextFont(canvas, kLabelFontPoints);
        canvas.TextOut(layout.PlotLeft, layout.PlotTop, SensitivitySentence(sensitivity, box));
        return;
    }

    // The zero line, where another form starts to win.
    if (layout.ZeroX && *layout.ZeroX >= layout.PlotLeft && *layout.ZeroX <= layout.PlotRight) {
        canvas.SetPenColor(kFrameColor);
        canvas.SetPenStyle(tk::PenStyle::Dot);
        canvas.MoveTo(*layout.ZeroX, layout.PlotTop - 4);
        canvas.LineTo(*layout.ZeroX, layout.PlotBottom);
        canvas.SetPenStyle(tk::PenStyle::Solid);
    }
    SetGraphTextFont(canvas, kTickFontPoints);
    // The column of the entered values, under its heading.
    canvas.SetBrushColor(tk::clWhite);
    canvas.TextOut(layout.EnteredLeft, layout.PlotTop - 11, "zadané");
    for (const TSensitivityBar& bar : layout.Bars) {
        canvas.SetBrushColor(tk::clWhite);
        canvas.TextOut(6, bar.Top, bar.Name);
        canvas.TextOut(layout.EnteredLeft, bar.Top, bar.EnteredText);
        // Paints from the middle line to one end in the colour of that end's best form. A failed
        // end, or one that rounds onto the middle, paints nothing, though its value is still
        // written beside the bar.
        const auto half = [&](int to, TLegalForm form, bool failed) {
            if (failed || to == layout.MiddleX)
                return;
            canvas.SetPenColor(FormColor(form));
            canvas.SetBrushColor(FormColor(form));
            canvas.Rectangle(std::min(to, layout.MiddleX), bar.Top,
                             std::max(to, layout.MiddleX) + 1, bar.Bottom);
        };
        half(bar.LowX, bar.LowBest, bar.LowFailed);
        half(bar.HighX, bar.HighBest, bar.HighFailed);
        canvas.SetBrushColor(tk::clWhite);
        canvas.TextOut(bar.LeftTextX, bar.Top, bar.LeftText);
        canvas.TextOut(bar.RightTextX, bar.Top, bar.RightText);
    }
    // The entered scenario: the middle line.
    canvas.SetPenColor(kEnteredIncomeColor);
    canvas.SetPenWidth(2);
    canvas.MoveTo(layout.MiddleX, layout.PlotTop - 4);
    canvas.LineTo(layout.MiddleX, layout.PlotBottom);
    canvas.SetPenWidth(1);

    // The sentence under the plot.
    SetGraphTextFont(canvas, kLabelFontPoints);
    int sentenceTop = layout.PlotBottom + 4;
    for (const std::string& line :
         WrappedAnswer(SensitivitySentence(sensitivity, box), width - 12)) {
        // Stops before a line that would cross the lower edge; at the default height three lines
        // fit and a fourth is dropped.
        if (sentenceTop + kLineHeight > height)
            break;
        canvas.TextOut(6, sentenceTop, line);
        sentenceTop += kLineHeight;
    }
}

// Gives 17 columns: two for the field, then for each of three points its value and a form and lead
// for both boxes. The box passed in decides only the order of the rows.
TTextRows SensitivityRows(const TSensitivity& sensitivity, TTotalsBox box)
{
    TTextRows rows;
    // Each column names its end of the range: "najlepšia forma pri nízkej hodnote (všetko
    // spotrebuje)".
    std::vector<std::string> header = {"pole", "predpoklad"};
    constexpr std::array<std::array<const char*, 2>, 3> kEnds = {{
        {"nízka hodnota", "pri nízkej hodnote"},
        {"zadaná hodnota", "pri zadanej hodnote"},
        {"vysoká hodnota", "pri vysokej hodnote"},
    }};
    for (const auto& [value, at] : kEnds) {
        header.emplace_back(value);
        for (const char* name : {"všetko spotrebuje", "časť odkladá"}) {
            header.push_back(std::string("najlepšia forma ") + at + " (" + name + ")");
            header.push_back(AmountColumnTitle(std::string("náskok ") + at + " (" + name + ")",
                                               sensitivity.Currency));
        }
    }
    rows.push_back(header);
    const TSensitivityLayout layout = SensitivityLayout(sensitivity, box);
    for (const TSensitivityBar& bar : layout.Bars) {
        // Each bar was made from one of these rows, so the search finds a match as long as the
        // layout comes from the same sensitivity.
        const auto it =
            std::find_if(sensitivity.Rows.begin(), sensitivity.Rows.end(),
                         [&](const TSensitivityRow& r) { return r.Field == bar.Field; });
        const TSensitivityRow& row = *it;
        std::vector<std::string> cells = {std::to_string(row.Field), AssumptionName(row.Field)};
        // Must keep the order of kEnds, which wrote the headings.
        for (const TSweepPoint* point : {&row.Low, &row.Entered, &row.High}) {
            cells.push_back(SweepValueText(row.Decimals, point->Income));
            for (std::size_t b = 0; b < 2; ++b) {
                // Two empty cells per box stand for a failed point, so that later columns stay
                // under their headings; the value itself is still given.
                if (point->Failed) {
                    cells.emplace_back();
                    cells.emplace_back();
                    continue;
                }
                cells.emplace_back(kKeyNames.at(static_cast<std::size_t>(point->Best.at(b))));
                // BestLead is not told the entered winner, so unlike the picture's margin this
                // figure does not depend on it.
                cells.push_back(
                    MoneyText(BestLead(*point, static_cast<TTotalsBox>(b)), sensitivity.Currency));
            }
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

} // namespace zev
