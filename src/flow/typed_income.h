#pragma once

// The incomes typed into the comparison window's range edits.

#include "results/money_text.h"
#include "results/sweep_results.h"

#include <array>
#include <cstdint>
#include <string>

namespace zev {

// An income typed into the range edit called `name` ("od" or "do"): whole units of the
// chosen set's `currency`, plain ("40000") or as the program writes amounts ("40 000",
// "40 000 Sk", "2 000 €", also with no-break spaces), an optional sign, blanks around.
// Fails with a Failure that says in Slovak what is wrong, naming the set's currency: no
// whole number, the other currency's sign ("1000 Sk" under a set in euro), or beyond
// kMaxRangeIncome either way.
std::int64_t ReadRangeIncome(const std::string& text, const std::string& name,
                             const std::string& currency = kDefaultCurrency);

// A value of another swept field than the wage typed into the range edit called `name`:
// a number of the field's precision (SweepDecimals: whole, or up to two places after a
// decimal comma or point), an optional sign and " %" or the currency after it, blanks
// around; in the field's units (hundredths for two places). An owner's salary is read as
// ReadRangeIncome reads an income. Fails with a Failure that says in Slovak what is wrong.
std::int64_t ReadRangeValue(const std::string& text, const std::string& name, int number,
                            const std::string& currency = kDefaultCurrency);

// The range typed into the comparison window's edits "od" and "do" for the swept field
// `number` (0 the wage that drives: ReadRangeIncome; another field: ReadRangeValue), "od"
// not above "do". Fails with a Failure that says in Slovak what is wrong, as the line under
// the window's picture says it. What a scenario file keeps of the edits passes it too.
std::array<std::int64_t, 2> ReadTypedRange(const std::array<std::string, 2>& texts, int number,
                                           const std::string& currency = kDefaultCurrency);

// "v korunách", "v eurách", "v mene X": amounts in a currency, in running text.
std::string CurrencyUnitsText(const std::string& currency);

} // namespace zev
