#pragma once

// The taxes of a rule set: marginal bands, the band of a revenue, the non-taxable part of a
// person's tax base and his income tax. Monthly amounts; the bands' limits of a person's
// tax are annual multiples of the subsistence minimum.

#include "engine/rule_set.h"

#include <vector>

namespace zev {

// The tax of marginal bands on a base, each band's limit UpTo x unit; a base below 0 is 0.
double BandTax(const std::vector<TTaxBand>& bands, double base, double unit);

// The band of a yearly revenue: the first whose limit the revenue does not exceed.
// A corporate tax band or a minimum tax band.
template <typename TBand>
const TBand& BandOf(const std::vector<TBand>& bands, double yearlyRevenue)
{
    for (const TBand& band : bands)
        if (band.UpTo && yearlyRevenue <= *band.UpTo)
            return band;
    return bands.back();
}

// The non-taxable part per year of a yearly tax base (before it): the non-taxable minimum
// in full, or tapered above the set's limit.
double NonTaxablePart(const TRuleSet& rules, double yearlyBase, double nonTaxableMinimum,
                      double subsistence);

// A person's monthly income tax: income is what remains after contributions (and the sole
// trader's deducted expenses); one twelfth of the non-taxable part comes off it, and the
// rest is taxed by the bands, their annual limits multiples of the subsistence minimum.
double PersonalIncomeTax(const TRuleSet& rules, const std::vector<TTaxBand>& bands, double income,
                         double nonTaxableMinimum, double subsistence);

} // namespace zev
