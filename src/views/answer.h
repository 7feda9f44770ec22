#pragma once

// The one-line answer to the question the program exists for: at the entered income, which
// legal form leaves the most over the whole life, by how much, and from which income on
// that changes. Qt-free: the comparison window, the main window, the exported picture and
// zev-calc write the same sentence.

#include "results/money_text.h"
#include "results/result_store.h"
#include "results/sweep_results.h"

#include <array>
#include <cstdint>
#include <string>

namespace zev {

// The sweep an answer looks for the next change of the best form in: about 200 incomes
// round the entered one, from a quarter of it to four times it, as the comparison window
// sweeps by default.
inline constexpr int kAnswerSweepPoints = 200;
TSweepRange AnswerRange(std::int64_t entered);

// The box of the numbers window, as the answer names it.
inline constexpr const char* kSpentBoxWords = "ak všetko spotrebuje";
inline constexpr const char* kSavingBoxWords = "ak časť odkladá";

// The sentence for the whole-life totals of the entered income (a single run; a failed one
// says so) in one box, and the changes of the best form of that box found by a sweep (none
// when `sweep` is null): "Pri príjme 20 443 Sk mesačne, ak všetko spotrebuje, vychádza
// najlepšie živnostník: za celý život o 2 510 680 Sk viac ako zamestnanec (+16 %). s.r.o.
// je najlepšia od 91 080 Sk." The best form is compared with the employee; the employee,
// when best, with the better of the other two. Forms whose totals round to the same
// koruna come out equal; a lead under 2 % of the total compared with comes out nearly
// equal, with the lead in tenths of a per cent ("vychádza takmer rovnako živnostník ako
// zamestnanec: o 0,6 % lepšie, za celý život o 12 345 € viac.", "o menej ako 0,1 %"). The change
// named is the first one above the entered income; with none above it, the sentence says that
// nothing changes up to the end of the range. Amounts are in the currency given.
std::string AnswerText(const TSweepPoint& entered, TTotalsBox box, const TIncomeSweep* sweep,
                       const std::string& currency = kDefaultCurrency);

// The sentence with a no-break space (U+00A0) wherever a line must not break: inside an
// amount ("101 489"), and between a number and its currency or per cent sign ("489 €",
// "14 %").
std::string KeepAmountsTogether(const std::string& text);

// What each form leaves per month in the first year, as people compare a payslip, a month
// of trade and a month of a company: the yearly net incomes of the first year (by
// TLegalForm, as the hand-off holds them) over 12, to `decimals` places (the set's
// CurrencyDecimals), before the share of the extra earnings that the year table puts
// aside: "V prvom roku mesačne, pred odložením časti zárobku: zamestnanec 1 481,19 €,
// živnostník 2 273,86 €, s.r.o. 1 965,79 €."
std::string FirstMonthText(const std::array<double, 3>& firstYear, const std::string& currency,
                           int decimals);

// The first year's net incomes per month by TLegalForm, from a hand-off.
std::array<double, 3> FirstMonthIncomes(const std::array<double, 3>& firstYear);

// When the numbers window's two boxes name different best forms, the other box's, after
// the answer for `box`: "Ak časť odkladá, vychádza najlepšie s.r.o." Empty when both boxes
// name the same form.
std::string OtherBoxText(const TTotals& spent, const TTotals& saving, TTotalsBox box);

// What the answer's place says before the first recalculation: what to do to get an answer,
// and, while a field that the rule set fills (field 16) is still empty, that the
// recalculation fills it.
std::string StartHintText(bool rulesFieldEmpty);
// Whether a text is one of StartHintText's.
bool IsStartHintText(const std::string& text);

// The sentence when the entered income is no amount the program can compare.
inline constexpr const char* kNoAnswerText =
    "Porovnanie foriem sa pri zadanom príjme nepodarilo vypočítať.";

} // namespace zev
