#pragma once

// What the three result windows show as text, as the core computes it: the texts of the
// numbers window's boxes and the rows of the tables window, with their titles. Every
// figure that a window writes goes through the same money text here, so that the checks
// of flow/figure_checks.h can learn whether a window would refuse its figures before any
// window is touched.

#include "engine/hand_off.h"
#include "results/best_form.h"
#include "results/money_text.h"
#include "results/result_store.h"
#include "results/result_window.h"
#include "results/window_controls.h"

#include <array>
#include <string>
#include <vector>

namespace zev {

// One box of the numbers window: the nine totals as money texts (by life phase, then
// legal form), the best form with its differences to the employee and their texts.
struct TBoxTexts {
    std::array<std::array<std::string, 3>, 3> Values;
    TBestForm Best;
    std::array<std::string, 3> Differences;
};

// The texts of one box, in the order the numbers window writes them: the totals, then the
// differences. An amount beyond the money text fails with "Floating point overflow".
TBoxTexts BoxTexts(const TTotals& totals, const std::string& currency = kDefaultCurrency);

// An amount inside running text (a sentence, a message, a line of a list): the money
// text with one blank before the currency ("79 855 Sk"). The money text itself keeps two
// blanks there from four digits on ("79 855  Sk"), as the windows' figures and columns show
// it.
std::string MoneyInText(double amount, const std::string& currency = kDefaultCurrency);

// An amount in running text to `decimals` places (0 to 2: the set's CurrencyDecimals):
// "1 481,19 €" with 2, "15 899 Sk" (as MoneyInText) with 0.
std::string MoneyInText(double amount, const std::string& currency, int decimals);

// One row of the tables window: the year, then the three legal forms' money texts.
using TTableRowTexts = std::array<std::string, 4>;

// The rows of the tables window for the view's years, from the store's series after a
// computation. Fails where a shown amount is beyond the money text.
std::vector<TTableRowTexts> TableRowTexts(const ResultStore& store, const TViewYears& view);

// Fails exactly where TableRowTexts fails, with the same failure, without writing the
// texts: the check of the tables window's figures for a run that shows no table.
void CheckTableRowFigures(const ResultStore& store, const TViewYears& view);

// The titles of the numbers window's two boxes, of its rows and of its columns.
inline constexpr const char* kSpentBoxTitle =
    " všetko, čo živnostník (resp. s.r.o.) zarobí, spotrebuje ";
inline constexpr const char* kSavingBoxTitle =
    "časť zárobku navyše oproti zamestnancovi si živnostník (resp. s.r.o) odkladá ";
inline constexpr std::array<const char*, 3> kPhaseTitles = {"v produktívnom veku", "v dôchodku",
                                                            "spolu"};
inline constexpr std::array<const char*, 3> kFormTitles = {"zamestnanec", "živnostník",
                                                           "s.r.o. s jednou osobou"};
inline constexpr const char* kBestExtraTitle = "najlepší má navyše";

// The header row of the tables window.
inline constexpr std::array<const char*, 4> kTableHeaders = {"rok", "zamestnanec", "živnostník",
                                                             "s.r.o."};

// What the year table's amounts are, said beside the table (the tables window, zev-calc's
// table): a year's income after the share of the extra earnings put aside (in retirement
// with what is drawn from it), where the first month of the answer is the income before it.
inline constexpr const char* kTableBasisNote = "Sumy za rok, po odložení časti zárobku.";

} // namespace zev
