#pragma once

// The comparison across incomes as a picture: for one box of the numbers window, the
// whole-life totals of the three legal forms against the monthly income, with the entered
// income, the incomes at which the best form changes, and a strip under the income axis
// tinted by the best form. Qt-free: it draws through tk::Canvas in the look of the graphs
// window (frame, grid, axes, the forms' colours, fonts and money texts).

#include "base/canvas.h"
#include "base/graphics.h"
#include "results/money_text.h"
#include "results/result_store.h"
#include "results/sweep_results.h"
#include "results/window_controls.h"
#include "views/table_export.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zev {

// The picture of the window "Porovnanie podľa príjmu": as wide as the graphs window's; on
// top the answer in words and the colour key, then the plot, the strip of the best form
// under the axis, the income labels and the name of the swept field.
inline constexpr int kIncomeGraphWidth = 681;
inline constexpr int kIncomeHeaderHeight = 58;
inline constexpr int kIncomeGraphHeight = 310;

// The line colour of a legal form (the graphs window's).
tk::Color FormColor(TLegalForm form);
// A faint tint of a colour: three quarters of the way to white.
tk::Color FaintColor(tk::Color color);
// The colour of the entered income's line.
inline constexpr tk::Color kEnteredIncomeColor = tk::clBlack;

// Where the plot lies in a picture of the given size: incomes run from Left to Right, the
// lowest amount lies at Bottom (the income axis), the axis top at Top, under the header of
// the answer and the key. The strip of the best form lies under the axis, from StripTop to
// StripBottom - 1; the income labels below it start at LabelTop, the name of the swept
// field at NameTop.
struct TIncomePlot {
    int Left = 20;
    int Right = 661;
    int Top = 66;
    int Bottom = 271;
    int StripTop = 273;
    int StripBottom = 279;
    int LabelTop = 282;
    int NameTop = 295;
};
TIncomePlot IncomePlot(int width, int height);

// The x pixel of an income on an axis from `from` to `to`: Left + (income - from) x
// (Right - Left) / (to - from), rounded half to even; the middle of the plot when the
// range is one income.
int IncomeX(const TIncomePlot& plot, std::int64_t from, std::int64_t to, double income);

// The income ticks of an axis from `from` to `to`: the multiples of the smallest step of
// 1, 2 or 5 times a power of ten that leaves at most `most` of them within the range.
std::vector<std::int64_t> IncomeTicks(std::int64_t from, std::int64_t to, int most = 7);

// What a picture of a sweep shows: the box, the entered income, the totals themselves or
// their difference to the employee's, and the answer in words on top.
struct TIncomeView {
    TTotalsBox Box = TTotalsBox::Spent;
    std::optional<std::int64_t> Entered;
    // The sole trader's and the company owner's totals minus the employee's: the employee
    // is the zero line, the axis is symmetric round it.
    bool Difference = false;
    std::string Answer;
    // With Difference: each difference in per cent of the employee's total at that income
    // (the answer's own measure), so that a lead reads the same at every income.
    bool Percent = false;
};

// A tick of the per-cent axis: "+10 %", "−2,5 %", "0".
std::string PercentTickText(double percent);

// The amount axis of a picture: from Low to High with a tick every Step (Low and High are
// multiples of Step). The totals' axis starts at 0 or below the lowest total; the
// difference axis is symmetric round 0. Steps are 1, 2 or 5 times a power of ten.
struct TAmountAxis {
    double Low = 0;
    double High = 1;
    double Step = 1;
};
TAmountAxis IncomeAmountAxis(const TIncomeSweep& sweep, const TIncomeView& view);

// The amount a form's line shows at a point: its total, or in the difference view its total
// minus the employee's.
double ShownAmount(const TSweepPoint& point, const TIncomeView& view, TLegalForm form);

// The y pixel of an amount on an axis.
int AmountY(const TIncomePlot& plot, const TAmountAxis& axis, double amount);

// A text of the picture with the rectangle it takes (estimated: the canvas does not
// measure), for placing the texts so that none covers another.
enum class TLabelKind { AmountTick, IncomeTick, Entered, BreakEven, AxisName };
struct TPlacedLabel {
    TLabelKind Kind = TLabelKind::AmountTick;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    std::string Text;
    bool Overlaps(const TPlacedLabel& other) const;
};

// The labels of the plot, placed: the amount ticks at the left inside the plot, the income
// ticks under the strip, the entered income's amount beside its line at the foot of the
// plot, the name of the swept field, and each break-even income beside its dotted line,
// neither on the crossing of the lines it marks nor over another label: each takes the first
// free slot, right of its line before left, from the top down.
std::vector<TPlacedLabel> IncomeLabels(const TIncomeSweep& sweep, const TIncomeView& view,
                                       int width = kIncomeGraphWidth,
                                       int height = kIncomeGraphHeight);

// The name of the swept field under the income axis.
std::string SweptFieldName(const TIncomeSweep& sweep);

// Whether a sweep varies a wage field (its values are incomes).
bool IsWageSweep(const TIncomeSweep& sweep);

// A swept value as the picture labels it: an income or salary as MoneyText, a rate or a
// share with " %", years and counts as the number.
std::string ValueLabel(const TIncomeSweep& sweep, std::int64_t value);

// The lines of the answer on top of the picture, broken between words to fit the width.
std::vector<std::string> WrappedAnswer(const std::string& answer, int width);

// The whole picture of a sweep, for one box, on a canvas of the given size: frame, the
// answer and the colour key on top, grid, axes with labelled amount ticks, the strip of the
// best form, the forms' lines (sole trader, employee, company owner; a later one covers an
// earlier one; in the difference view the employee is the zero line), dotted lines at the
// break-even incomes in the colour of the form that is best from there on, each labelled
// with its amount, the entered income's solid line with its amount when it lies within the
// range, the income labels and the swept field's name. A failed point has no line to or
// from it, nor strip round it; a successful point between two failed ones is a small
// square. A sweep without a successful point has only the frame, header, grid, axes, income
// labels and a note that nothing could be computed.
void DrawIncomeComparison(tk::Canvas& canvas, const TIncomeSweep& sweep, const TIncomeView& view,
                          int width = kIncomeGraphWidth, int height = kIncomeGraphHeight);

// The totals view without an answer.
void DrawIncomeComparison(tk::Canvas& canvas, const TIncomeSweep& sweep, TTotalsBox box,
                          std::optional<std::int64_t> enteredIncome, int width = kIncomeGraphWidth,
                          int height = kIncomeGraphHeight);

// The key's names in the difference view.
inline constexpr const char* kDifferenceSwitchCaption = "rozdiel oproti zamestnancovi";
inline constexpr const char* kPercentSwitchCaption = "v % zamestnanca";

// The white picture with the frame of the graphs window, `width` × `height` pixels: the
// comparison's and the page "Čo rozhoduje"'s.
void DrawPictureFrame(tk::Canvas& canvas, int width, int height);
// The answer on top of such a picture, wrapped to its width, in lines that end above keyTop
// (where the colour key stands); three lines stand a little closer.
void DrawPictureAnswer(tk::Canvas& canvas, const std::string& answer, int width, int keyTop);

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

// What a saved picture was computed from: the rule set, the fields as typed, the pension
// scheme and the numbers window's controls.
struct TPictureInputs {
    std::string RulesName;
    std::string Currency = kDefaultCurrency;
    std::vector<std::pair<int, std::string>> Fields; // number and text, in field order
    std::vector<int> OwnPeriods;                     // fields whose indicator takes its own periods
    bool SecondPillar = false;
    TWindowControls Numbers;
};

// The fields a saved picture names: those a person enters (the rule set fills 12 to 16).
inline constexpr std::array<int, 16> kPictureFields = {1, 2,  3,  4,  5,  6,  7,  8,
                                                       9, 10, 11, 17, 18, 19, 20, 21};

// The note under a saved picture: "Pravidlá: Slovensko 2026 (€). Polia: 1: 35, 2: 22, …,
// 9: 5,79 %, 19: 915 €, …; iba 1. pilier; v cenách roku 2026, odkladá 50 % / 50 %." A field
// whose indicator takes its own periods is "(obdobia)".
std::string PictureInputsText(const TPictureInputs& inputs);

// The room the note takes under a saved picture, and the note drawn there: the white strip
// from `top` on, in its frame, with the note in up to three lines.
inline constexpr int kPictureNoteHeight = 44;
void DrawPictureNote(tk::Canvas& canvas, const std::string& note, int top, int width);

// The comparison's sweep as a table: the swept value, then for each box the three forms'
// whole-life totals and the best form; a value that could not be computed with why. Amounts
// as the program writes them; the columns of amounts name the currency as
// AmountColumnTitle does.
TTextRows SweepRows(const TIncomeSweep& sweep);

// The note drawn when no income of the range could be computed.
inline constexpr const char* kNothingComputedText =
    "Pri žiadnom príjme z rozsahu sa výsledky nepodarilo vypočítať.";

} // namespace zev
