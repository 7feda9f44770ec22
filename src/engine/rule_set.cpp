// The set's own queries: its sources as text, its contributions by payer and item, the
// second pillar's share, the rates of the income tax as text and the wages of a year. The
// reader of the rule files is rule_reader.cpp, the registry of the sets rule_registry.cpp.

#include "engine/rule_set.h"

#include "base/numeric.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace zev {

namespace {

// The size is written out, so a tenth entry needs it raised; a size above the number of entries
// would leave a null Key, which KnownItem must not compare with a string.
const std::array<TKnownItem, 9> kKnownItems = {{
    {"health", "zdravotné poistenie", TContributionRole::Health},
    {"sickness", "nemocenské poistenie", TContributionRole::None},
    {"oldAge", "starobné poistenie", TContributionRole::Pension},
    {"disability", "invalidné poistenie", TContributionRole::None},
    {"accident", "úrazové poistenie", TContributionRole::None},
    {"unemployment", "poistenie v nezamestnanosti", TContributionRole::None},
    {"shortTimeWork", "podpora pri skrátenej práci", TContributionRole::None},
    {"guarantee", "garančné poistenie", TContributionRole::None},
    {"reserveFund", "rezervný fond solidarity", TContributionRole::None},
}};

} // namespace

const TKnownItem* KnownItem(const std::string& key)
{
    for (const TKnownItem& item : kKnownItems)
        if (key == item.Key)
            return &item;
    return nullptr;
}

// The file's own name wins, then the known Slovak name; a levy with neither shows its bare key.
std::string ContributionName(const TContributionRule& rule)
{
    if (!rule.Name.empty())
        return rule.Name;
    const TKnownItem* known = KnownItem(rule.Item);
    return known != nullptr ? known->Name : rule.Item;
}

std::string SourceText(const TRuleSource& source)
{
    std::string text = source.Description;
    // The colon comes with the first reference, so a source without references is its description
    // alone.
    for (std::size_t i = 0; i < source.References.size(); ++i)
        text += (i == 0 ? ": " : " ; ") + source.References[i];
    return text;
}

// The pointer leads into this set's own list: it ends with the set, or when that list is changed.
const TContributionRule* TRuleSet::Find(TPayer payer, TContributionRole role) const
{
    const auto& list = payer == TPayer::CompanyOwner ? OwnerContributions : Contributions;
    for (const TContributionRule& rule : list)
        if (rule.Payer == payer && rule.Role == role)
            return &rule;
    return nullptr;
}

const TContributionRule* TRuleSet::FindItem(TPayer payer, const std::string& item) const
{
    const auto& list = payer == TPayer::CompanyOwner ? OwnerContributions : Contributions;
    for (const TContributionRule& rule : list)
        if (rule.Payer == payer && rule.Item == item)
            return &rule;
    return nullptr;
}

// The owner's list is returned unfiltered, while PlaceOf and the finders compare the payer there
// too. Places match this order only while each entry of OwnerContributions carries
// TPayer::CompanyOwner.
std::vector<TContributionRule> TRuleSet::RulesOf(TPayer payer) const
{
    if (payer == TPayer::CompanyOwner)
        return OwnerContributions;
    std::vector<TContributionRule> rules;
    for (const TContributionRule& rule : Contributions)
        if (rule.Payer == payer)
            rules.push_back(rule);
    return rules;
}

std::size_t TRuleSet::PlaceOf(TPayer payer, TContributionRole role) const
{
    std::size_t place = 0;
    const auto& items = payer == TPayer::CompanyOwner ? OwnerContributions : Contributions;
    for (const TContributionRule& rule : items) {
        if (rule.Payer != payer)
            continue;
        if (rule.Role == role)
            break;
        // Only this payer's items count: with employer health, employee health, employee oldAge in
        // the list, the employee's Pension is at place 1, not 2.
        ++place;
    }
    return place;
}

// SecondPillarOldAgeRate must not be zero; 0.04 over 0.16 gives 0.25.
double TRuleSet::SecondPillarShare() const
{
    return SecondPillarFundRate / SecondPillarOldAgeRate;
}

std::string IncomeTaxRatesText(const TRuleSet& rules)
{
    // This also keeps minmax_element off an empty list, whose end iterators must not be
    // dereferenced below.
    if (rules.IncomeTaxBands.size() < 2)
        return {};
    // Compared by rate, not by place, so the bands may stand in any order: 0.25, 0.19, 0.35 gives
    // "19–35".
    const auto [lowest, highest] =
        std::minmax_element(rules.IncomeTaxBands.begin(), rules.IncomeTaxBands.end(),
                            [](const TTaxBand& a, const TTaxBand& b) { return a.Rate < b.Rate; });
    return RealToText(lowest->Rate * 100) + "–" + RealToText(highest->Rate * 100);
}

TWages WagesOfYear(const TRuleSet& rules, int k, double averageWage, double averageWageTwoBefore)
{
    // Without published lagged wages, L(k) stays equal to A(k).
    TWages wages{averageWage, averageWage};
    if (rules.LaggedWages) {
        // Years 1 and 2 look back before the simulation, so they take the published wages,
        // elements 0 and 1; from year 3 the caller's averageWageTwoBefore applies.
        if (k <= 2)
            wages.Lagged = (*rules.LaggedWages)[k <= 1 ? 0 : 1];
        else
            wages.Lagged = averageWageTwoBefore;
    }
    return wages;
}

} // namespace zev
