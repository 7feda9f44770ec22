// What a rule set that has been read yields beyond its members: the company owner's items
// and the labour cost's bends, from the contributions, and the fields' default texts, from
// the values of the year; with the exact sums of rates they are computed with.

#include "engine/rule_derivation.h"
#include "engine/json_reader.h"
#include "engine/labour_cost.h"

#include "base/numeric.h"
#include "base/quoted_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zev::detail {

const char* PayerKey(TPayer payer)
{
    for (const auto& [key, value] : kPayers)
        if (value == payer)
            return key;
    return "?";
}

namespace {

// ---------------------------------------------------------------- exact sums of rates

// The rates of the law are whole numbers of hundredths of a per cent, the caps whole
// numbers of tenths of a wage. Where every term is, sums and products are taken exactly in
// these units, and the result is the one rounding of the exact value to a double: the same
// double as its decimal literal. Other terms are added as doubles.
constexpr double kRateUnits = 10000;
constexpr double kCapUnits = 10;

std::optional<std::int64_t> WholeUnits(double value, double units)
{
    if (!(std::fabs(value) <= 1e6))
        return std::nullopt;
    const double scaled = std::nearbyint(value * units);
    if (static_cast<double>(static_cast<std::int64_t>(scaled)) / units != value)
        return std::nullopt;
    return static_cast<std::int64_t>(scaled);
}

} // namespace

// 1 (when withOne) plus the rates.
double SumOfRates(const std::vector<double>& rates, bool withOne)
{
    std::int64_t units = withOne ? static_cast<std::int64_t>(kRateUnits) : 0;
    bool exact = true;
    for (const double rate : rates) {
        const auto whole = WholeUnits(rate, kRateUnits);
        if (!whole) {
            exact = false;
            break;
        }
        units += *whole;
    }
    if (exact)
        return static_cast<double>(units) / kRateUnits;
    double sum = withOne ? 1.0 : 0.0;
    for (const double rate : rates)
        sum = sum + rate;
    return sum;
}

// multiple x slope, exactly where both are whole in their units.
double ProductOfCapAndSlope(double multiple, double slope)
{
    const auto capUnits = WholeUnits(multiple, kCapUnits);
    const auto slopeUnits = WholeUnits(slope, kRateUnits);
    if (capUnits && slopeUnits)
        return static_cast<double>(*capUnits * *slopeUnits) / (kCapUnits * kRateUnits);
    return multiple * slope;
}

// ---------------------------------------------------------------- the derivations

// The company owner's items and the labour cost's bends, from the employer's and the
// employee's items; refuses a set they cannot be derived from.
void DeriveFromContributions(const TJsonReader& r, TRuleSet& set, bool rolesNamed)
{
    for (const TPayer payer : {TPayer::Employer, TPayer::Employee, TPayer::SoleTrader})
        if (set.Find(payer, TContributionRole::Pension) == nullptr)
            r.Fail(std::string(rolesNamed ? "chýba odvod s úlohou pension (starobné poistenie)"
                                          : "chýba starobné poistenie (oldAge)") +
                   " platiteľa " + PayerKey(payer) + ", z ktorého sa počíta dôchodok");
    if (set.MinimumHealthPremium &&
        (set.Find(TPayer::Employer, TContributionRole::Health) == nullptr ||
         set.Find(TPayer::Employee, TContributionRole::Health) == nullptr))
        r.Fail(std::string("minimumHealthPremium potrebuje ") +
               (rolesNamed ? "odvod s úlohou health" : "zdravotné poistenie (health)") +
               " zamestnávateľa aj zamestnanca");

    // The owner pays both shares of every employer's item, on the employer's cap.
    for (const TContributionRule& employer : set.RulesOf(TPayer::Employer)) {
        TContributionRule owner = employer;
        owner.Payer = TPayer::CompanyOwner;
        if (const TContributionRule* employee = set.FindItem(TPayer::Employee, employer.Item)) {
            if (employee->Cap != employer.Cap)
                r.Fail("strop odvodu " + employer.Item +
                       " zamestnanca sa líši od stropu zamestnávateľa");
            if (employee->Role != employer.Role)
                r.Fail("odvod " + employer.Item +
                       " má u zamestnanca inú úlohu (role) ako u zamestnávateľa");
            owner.Rate = SumOfRates({employer.Rate, employee->Rate}, false);
        }
        set.OwnerContributions.push_back(owner);
    }
    for (const TContributionRule& employee : set.RulesOf(TPayer::Employee))
        if (set.FindItem(TPayer::Employer, employee.Item) == nullptr)
            r.Fail("odvod " + employee.Item + " zamestnanca nemá podiel zamestnávateľa");

    // The labour cost bends at each distinct cap of the employer, lowest first.
    std::vector<double> allRates;
    std::vector<TWageAmount> caps;
    for (const TContributionRule& rule : set.RulesOf(TPayer::Employer)) {
        allRates.push_back(rule.Rate);
        if (!rule.Cap)
            continue;
        if (!caps.empty() && caps.front().Basis != rule.Cap->Basis)
            r.Fail("stropy odvodov zamestnávateľa musia byť všetky z tej istej mzdy (amount, "
                   "averageWage alebo laggedWage)");
        if (std::find(caps.begin(), caps.end(), *rule.Cap) == caps.end())
            caps.push_back(*rule.Cap);
    }
    std::sort(caps.begin(), caps.end(),
              [](const TWageAmount& a, const TWageAmount& b) { return a.Value < b.Value; });
    std::vector<double> counting = allRates; // the rates still counting below a cap
    for (const TWageAmount& cap : caps) {
        TLabourCostGroup group;
        group.Cap = cap;
        group.SlopeBelow = SumOfRates(counting, true);
        std::vector<double> capped;
        for (const TContributionRule& rule : set.RulesOf(TPayer::Employer)) {
            if (rule.Cap && *rule.Cap == cap)
                capped.push_back(rule.Rate);
        }
        group.CappedRate = SumOfRates(capped, false);
        // Remove the capped rates from those still counting.
        for (const double rate : capped) {
            const auto at = std::find(counting.begin(), counting.end(), rate);
            counting.erase(at);
        }
        set.LabourCostGroups.push_back(group);
    }
    set.LabourCostTopSlope = SumOfRates(counting, true);
    if (!set.LabourCostGroups.empty())
        set.LabourCostFirstLimit = ProductOfCapAndSlope(set.LabourCostGroups.front().Cap.Value,
                                                        set.LabourCostGroups.front().SlopeBelow);
}

// Version 2: the default texts of the fields, from the values of the year: the average wage
// (fields 6 and 13) and its labour cost in the first year (7), the year (12), the
// non-taxable part in subsistence minimums (14), the replacement rate (16), the flat-rate
// expenses in per cent (18) and the minimum wage (19). Amounts are written as a linked wage
// field writes them.
void DeriveFieldDefaults(const TJsonReader& r, TRuleSet& set)
{
    const TLawValues& law = *set.Values;
    const auto money = [&](double amount) { return WageFieldText(amount, set.CurrencyDecimals); };
    const TWages wages = WagesOfYear(set, 1, law.AverageWage, law.AverageWage);
    const std::array<std::pair<int, std::string>, kDefaultFields.size()> texts = {{
        {6, money(law.AverageWage)},
        {7, money(GrossToLabourCost(set, law.AverageWage, wages))},
        {12, IntegerToText(set.Year)},
        {13, money(law.AverageWage)},
        {14, money(law.SubsistenceMinimum * set.SubsistenceMultiple)},
        {16, RealToText(law.ReplacementRate)},
        {18, RealToText(law.FlatRateExpensesShare * 100)},
        {19, money(law.MinimumWage)},
    }};
    for (const auto& [number, text] : texts) {
        if (text.size() > kLongestDefault)
            r.Fail("hodnoty v položke \"values\" dávajú predvolený text poľa " +
                   std::to_string(number) + " " + Quoted(text) + ", dlhší ako " +
                   std::to_string(kLongestDefault) + " znakov");
        set.FieldDefaults.emplace_back(number, text);
    }
}

} // namespace zev::detail
