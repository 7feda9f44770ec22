#pragma once

// The assumptions a sweep or the sensitivity varies, in words: their names as the sentences
// need them, their values with units, the sentences of the page "Čo rozhoduje" and the
// clause of the answer that says how sure it is. Qt-free.

#include "results/money_text.h"
#include "results/sweep_results.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zev {

// A swept value with its unit, as the sentences write it: "6,4 %", "66 rokov", "25",
// "3 000 €" (a wage or the owner's salary as MoneyInText).
std::string AssumptionValueText(int number, int decimals, std::int64_t value,
                                const std::string& currency = kDefaultCurrency);

// The field under the axis of a sweep: "hrubá mzda zamestnanca (pole 6)", "nominálny rast
// miezd v % (pole 9)".
std::string AssumptionAxisName(int number);

// The short name of an assumption on the page "Čo rozhoduje": "rast miezd", "odchod do
// dôchodku".
std::string AssumptionName(int number);

// The comparison as it is named by what it runs along (0 for the wage that drives):
// "Porovnanie podľa príjmu", "Porovnanie podľa rastu miezd".
std::string ComparisonTitle(int number);

// "s.r.o. je najlepšia od rastu miezd 6,4 %": where the best form of a sweep of another
// field than the wage changes.
std::string BreakEvenSentence(int number, int decimals, const TBreakEven& change,
                              const std::string& currency = kDefaultCurrency);

// The words that the line under a sweep's picture names its values with.
struct TSweepValueWords {
    const char* NoneComputed; // "Pri žiadnom príjme"
    std::string Locative;     // "mesačnom príjme": "Najlepšia forma sa mení pri …:"
    const char* One;          // "príjme": "Pri príjme 1 000 € sa výsledky …"
    const char* Few;          // "príjmoch"
    const char* Many;         // "príjmov": "Pri 5 z 200 príjmov (…, …)"
};

// The line under the picture of a sweep, in the words given and with its values as `value`
// writes them: the changes of the best form of the box, or that there is none, then the
// values at which nothing could be computed (the first three named, more counted), or, when
// no value could be computed, why the first one failed.
std::string SweepChangesText(const TIncomeSweep& sweep, TTotalsBox box,
                             const TSweepValueWords& words,
                             const std::function<std::string(std::int64_t)>& value);

// The line under the comparison for a sweep of another field than the wage: the changes
// of the best form ("Najlepšia forma sa mení pri raste miezd: od 6,4 % zamestnanec →
// s.r.o."), or that there is none, then the values at which nothing could be computed.
std::string AssumptionBreakEvenText(const TIncomeSweep& sweep, TTotalsBox box);

// The answer's sentence for such a sweep: the answer at the entered values, then the first
// change above the entered value ("s.r.o. je najlepšia od rastu miezd 6,4 %."), or that
// nothing changes up to the end of the range.
std::string AssumptionAnswerText(const TSweepPoint& entered, std::int64_t enteredValue,
                                 TTotalsBox box, const TIncomeSweep& sweep);

// What a value of a sweep with shifted periods means.
inline constexpr const char* kShiftedPeriodsNote =
    "Hodnota je hodnota prvého roku výpočtu; všetky vlastné obdobia ukazovateľa sú posunuté o "
    "rovnaký rozdiel.";

// The nearest change of the verdict of a box in one row on either side of the entered
// value: the first change above it, and the last at or below it (below which the verdict
// changes).
struct TRowFlips {
    std::optional<TBreakEven> Above;
    std::optional<TBreakEven> Below;
};
TRowFlips RowFlips(const TSensitivityRow& row, TTotalsBox box);

// The sentence of a box under the page "Čo rozhoduje", the rows in the order given: "Verdikt
// sa nezmení v žiadnom z rozsahov." or "Verdikt by sa zmenil pri raste miezd nad 6,4 %
// (s.r.o.) a pri odchode do dôchodku po 66 rokoch (zamestnanec)." (the nearest change on each
// side of each row, as RowFlips, with the form that wins beyond it). A change below one whole
// unit of the owner's salary is "bez mzdy vlastníka s.r.o.". Without an entered result:
// kNoAnswerText's kind of sentence.
std::string SensitivitySentence(const TSensitivity& sensitivity, TTotalsBox box);

// The clause the answer gains: the nearest change of the verdict over every row, measured
// as a share of its row's range ("; pri raste miezd nad 6,4 % by vyšla s.r.o.", "; bez mzdy
// vlastníka s.r.o. by vyšiel živnostník."), or that the
// verdict holds in every range ("; verdikt platí v celom rozsahu každého predpokladu.").
// Empty with no rows or a failed entered point.
std::string SureClause(const TSensitivity& sensitivity, TTotalsBox box);

// The answer with the clause: the clause in place of the answer's final full stop.
std::string WithSureClause(const std::string& answer, const std::string& clause);

} // namespace zev
