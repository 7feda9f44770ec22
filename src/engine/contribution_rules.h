#pragma once

// A contribution on its base under the rule of a rule set: the rate times the base, counted
// up to the cap; the sole trader's base also at least its minimum.

#include "engine/rule_set.h"

#include <algorithm>

namespace zev {

inline double ContributionOn(const TContributionRule& rule, double base, const TWages& wages)
{
    if (rule.Cap)
        return rule.Rate * std::min(base, AmountIn(*rule.Cap, wages));
    return rule.Rate * base;
}

// The sole trader's: the base is first capped, then raised to at least the minimum.
inline double SoleTraderContributionOn(const TContributionRule& rule, double base,
                                       const TWages& wages)
{
    const double minimum = AmountIn(rule.MinimumBase, wages);
    if (rule.Cap)
        return rule.Rate * std::max(std::min(base, AmountIn(*rule.Cap, wages)), minimum);
    return rule.Rate * std::max(base, minimum);
}

} // namespace zev
