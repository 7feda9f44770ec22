/*
 * Turns computed amounts into the texts of the result windows and of running sentences, with
 * MoneyText as the common base. The two forms of MoneyInText build on it and change only the blank
 * before the currency and the decimals. TableRowTexts and CheckTableRowFigures go through the same
 * years and forms in the same order, so a change to one must be made in the other.
 */
#include "views/shown_figures.h"

#include "base/numeric.h"

#include <cmath>
#include <cstdint>

namespace zev {

std::string MoneyInText(double amount, const std::string& currency)
{
    std::string text = MoneyText(amount, currency);
    const std::string padded = "  " + currency;
    // Amounts with a single blank do not match and stay as they are.
    if (text.size() >= padded.size() &&
        text.compare(text.size() - padded.size(), padded.size(), padded) == 0)
        text.erase(text.size() - padded.size(), 1);
    return text;
}

std::string MoneyInText(double amount, const std::string& currency, int decimals)
{
    if (decimals <= 0)
        return MoneyInText(amount, currency);
    const int places = decimals == 1 ? 1 : 2;
    const std::int64_t unit = places == 1 ? 10 : 100;
    // The whole amount is rounded in its smallest unit before it is split, so that a carry reaches
    // the whole part: 1481.996 gives 148200 parts, thus 1482 and "00".
    const std::int64_t parts = RoundToInt64(std::fabs(amount) * static_cast<double>(unit));
    const std::int64_t whole = parts / unit;
    std::string text = MoneyInText(static_cast<double>(whole), currency);
    // "1 481 €" becomes "1 481,19 €".
    std::string fraction = std::to_string(parts % unit);
    // Leading zeros keep the place value: 5 hundredths become "05".
    fraction.insert(0, static_cast<std::size_t>(places) - fraction.size(), '0');
    // Relies on the text ending in one blank and the currency, which the shorter MoneyInText sees
    // to for grouped amounts.
    text.insert(text.size() - currency.size() - 1, "," + fraction);
    // The sign is added last, since the parts come from the absolute value; -0.001 rounds to no
    // parts and gets no minus.
    return (amount < 0.0 && parts > 0 ? "-" : "") + text;
}

TBoxTexts BoxTexts(const TTotals& totals, const std::string& currency)
{
    TBoxTexts texts;
    for (int phase = 0; phase < 3; ++phase)
        for (int form = 0; form < 3; ++form)
            texts.Values[phase][form] = MoneyText(totals[phase][form], currency);
    texts.Best = ChooseBest(totals);
    for (int phase = 0; phase < 3; ++phase)
        texts.Differences[phase] = MoneyText(texts.Best.Differences[phase], currency);
    return texts;
}

std::vector<TTableRowTexts> TableRowTexts(const ResultStore& store, const TViewYears& view)
{
    // The two spans are rounded separately: 40.4 and 20.4 years give 60 rows, though their sum of
    // 60.8 would round to 61. A sum of zero or less gives no rows.
    const double rows = RoundHalfEven(view.ViewWorkYears) + RoundHalfEven(view.ViewRetirementYears);
    const int n = rows > 0 ? static_cast<int>(rows) : 0;
    const std::int64_t firstYear = RoundToInt64(view.ViewStartYear);
    std::vector<TTableRowTexts> texts;
    texts.reserve(static_cast<std::size_t>(n));
    for (int r = 0; r < n; ++r) {
        texts.push_back(
            {IntegerToText(firstYear + r),
             MoneyText(ShownIncome(store, TLegalForm::Employee, r), store.Currency),
             MoneyText(ShownIncome(store, TLegalForm::SoleTrader, r), store.Currency),
             MoneyText(ShownIncome(store, TLegalForm::CompanyOwner, r), store.Currency)});
    }
    return texts;
}

void CheckTableRowFigures(const ResultStore& store, const TViewYears& view)
{
    // The steps of TableRowTexts that can fail, in its order: the first year's rounding,
    // then per row the three amounts, each rounded as MoneyText rounds a non-zero one.
    const double rows = RoundHalfEven(view.ViewWorkYears) + RoundHalfEven(view.ViewRetirementYears);
    const int n = rows > 0 ? static_cast<int>(rows) : 0;
    // Called for its failure alone, and also when there are no rows, as in TableRowTexts.
    RoundToInt64(view.ViewStartYear);
    for (int r = 0; r < n; ++r) {
        for (const TLegalForm form :
             {TLegalForm::Employee, TLegalForm::SoleTrader, TLegalForm::CompanyOwner}) {
            const double amount = std::fabs(ShownIncome(store, form, r));
            if (amount != 0.0)
                RoundToInt64(amount);
        }
    }
}

} // namespace zev
