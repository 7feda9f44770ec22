/*
 * Works out a person's monthly income tax: the income is made yearly to find the non-taxable part,
 * a twelfth of that comes off the month, and marginal bands tax the rest.
 */
#include "engine/income_tax.h"

#include <algorithm>
#include <cstddef>

namespace zev {

double BandTax(const std::vector<TTaxBand>& bands, double base, double unit)
{
    const double b = std::max(base, 0.0);
    const auto upper = [&](const TTaxBand& band) {
        return band.UpTo ? std::min(b, *band.UpTo * unit) : b;
    };
    double tax = bands.front().Rate * upper(bands.front());
    for (std::size_t i = 1; i < bands.size(); ++i) {
        // Needs a limit on every band but the last. With rates 0.1 up to 100 and 0.2 above, and
        // unit 1, a base of 150 gives 10 + 10 = 20.
        const double lower = *bands[i - 1].UpTo * unit;
        if (b > lower)
            tax = tax + bands[i].Rate * (upper(bands[i]) - lower);
    }
    return tax;
}

double NonTaxablePart(const TRuleSet& rules, double yearlyBase, double nonTaxableMinimum,
                      double subsistence)
{
    if (rules.NonTaxableTaper) {
        const TNonTaxableTaper& taper = *rules.NonTaxableTaper;
        if (yearlyBase > taper.FullUpTo * subsistence)
            return std::max(0.0, taper.Constant * subsistence - yearlyBase / taper.Divisor);
    }
    return nonTaxableMinimum;
}

double PersonalIncomeTax(const TRuleSet& rules, const std::vector<TTaxBand>& bands, double income,
                         double nonTaxableMinimum, double subsistence)
{
    const double allowance = NonTaxablePart(rules, 12 * income, nonTaxableMinimum, subsistence);
    const double base = income - allowance / 12;
    // A twelfth of the subsistence minimum turns the bands' annual limits into monthly ones, to
    // match the base.
    return BandTax(bands, base, subsistence / 12);
}

} // namespace zev
