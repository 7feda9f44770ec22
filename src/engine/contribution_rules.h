#pragma once

// A contribution on its base under the rule of a rule set: the rate times the base, counted
// up to the cap; the sole trader's base also at least its minimum.

#include "engine/rule_set.h"

#include <algorithm>

namespace zev {

// The base that counts: up to the cap.
inline double CappedBase(const TContributionRule& rule, double base, const TWages& wages)
{
    return rule.Cap ? std::min(base, AmountIn(*rule.Cap, wages)) : base;
}

inline double ContributionOn(const TContributionRule& rule, double base, const TWages& wages)
{
    return rule.Rate * CappedBase(rule, base, wages);
}

// The sole trader's base: first capped, then raised to at least the minimum.
inline double SoleTraderBase(const TContributionRule& rule, double base, const TWages& wages)
{
    return std::max(CappedBase(rule, base, wages), AmountIn(rule.MinimumBase, wages));
}

inline double SoleTraderContributionOn(const TContributionRule& rule, double base,
                                       const TWages& wages)
{
    return rule.Rate * SoleTraderBase(rule, base, wages);
}

} // namespace zev
