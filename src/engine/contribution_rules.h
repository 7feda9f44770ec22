#pragma once

// The social and health insurance contributions, one rule each: who pays it, at what rate,
// on a base counted up to what cap. The labour cost and the contributions of the three
// forms take their rates and caps from this table; the constants of the labour cost's
// inverse follow from the employer's rules and are checked here against their values.

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>

namespace zev {

enum class TContribution {
    Health,
    Sickness,
    OldAge,
    Disability,
    Accident,
    Unemployment,
    Guarantee,
    ReserveFund,
};

// Who pays a contribution. The company owner is the company's employee: on his salary he
// pays the employer's and the employee's shares, so his rules follow from theirs (RuleOf).
enum class TPayer { Employer, Employee, SoleTrader, CompanyOwner };

struct TContributionRule {
    TPayer Payer = TPayer::Employer;
    TContribution Contribution = TContribution::Health;
    double Rate = 0; // a share of the base: 0.1 is 10 %
    // The most of the base that counts, as a multiple of the average wage; none: all of it.
    std::optional<double> Cap;
};

// The rules of the employer and the employee (on the gross wage) and of the sole trader
// (on his assessment base). The employer's contributions are added to the gross wage in
// the order of this table.
inline constexpr std::array kContributionRules = [] {
    using enum TPayer;
    using enum TContribution;
    return std::array{
        TContributionRule{Employer, Health, 0.1, 3.0},
        TContributionRule{Employer, Sickness, 0.014, 1.5},
        TContributionRule{Employer, OldAge, 0.14, 4.0},
        TContributionRule{Employer, Disability, 0.03, 4.0},
        TContributionRule{Employer, Accident, 0.008, std::nullopt},
        TContributionRule{Employer, Unemployment, 0.01, 4.0},
        TContributionRule{Employer, Guarantee, 0.0025, 1.5},
        TContributionRule{Employer, ReserveFund, 0.0475, 4.0},

        TContributionRule{Employee, Health, 0.04, 3.0},
        TContributionRule{Employee, Sickness, 0.014, 1.5},
        TContributionRule{Employee, OldAge, 0.04, 4.0},
        TContributionRule{Employee, Disability, 0.03, 4.0},
        TContributionRule{Employee, Unemployment, 0.01, 4.0},

        TContributionRule{SoleTrader, Health, 0.14, 3.0},
        TContributionRule{SoleTrader, Sickness, 0.044, 1.5},
        TContributionRule{SoleTrader, OldAge, 0.18, 4.0},
        TContributionRule{SoleTrader, Disability, 0.06, 4.0},
        TContributionRule{SoleTrader, ReserveFund, 0.0475, 4.0},
    };
}();

// The sole trader's assessment base is his income less the deducted expenses, divided by
// 2 (by 2.14 for health insurance), and at least a fixed monthly amount in Sk.
inline constexpr double kSoleTraderBaseDivisor = 2;
inline constexpr double kSoleTraderHealthBaseDivisor = 2.14;
inline constexpr double kSoleTraderMinimumBase = 8100;

// The contribution of a rule on a base: the rate times the base, counted up to the cap
// times the average wage.
inline double ContributionOn(const TContributionRule& rule, double base, double averageWage)
{
    if (rule.Cap)
        return rule.Rate * std::min(base, *rule.Cap * averageWage);
    return rule.Rate * base;
}

namespace contribution_detail {

// Every rate of the table is a whole number of hundredths of a per cent and every cap a
// whole number of tenths of the average wage. Sums of rates and products with caps are
// taken exactly in these units, and each derived constant is the one rounding of the
// exact value to a double: the same double as its decimal literal.
inline constexpr int kRateUnits = 10000; // per unit of rate
inline constexpr int kCapUnits = 10;     // per multiple of the average wage

// The whole number nearest to a value that is not negative.
constexpr int NearestWhole(double value)
{
    const int below = static_cast<int>(value);
    return value - below < 0.5 ? below : below + 1;
}

constexpr int RateUnits(double rate)
{
    return NearestWhole(rate * kRateUnits);
}

constexpr int CapUnits(double cap)
{
    return NearestWhole(cap * kCapUnits);
}

constexpr double RateOfUnits(int units)
{
    return units / static_cast<double>(kRateUnits);
}

constexpr bool IsWholeInUnits(const TContributionRule& rule)
{
    return RateOfUnits(RateUnits(rule.Rate)) == rule.Rate &&
           (!rule.Cap || CapUnits(*rule.Cap) / static_cast<double>(kCapUnits) == *rule.Cap);
}

static_assert(std::all_of(kContributionRules.begin(), kContributionRules.end(), IsWholeInUnits));

// The rule of a payer and a contribution, if the table has one. A copy, not a pointer into
// the table: GCC's undefined-behaviour sanitizer makes comparing such a pointer with null
// no constant expression.
constexpr std::optional<TContributionRule> FindRule(TPayer payer, TContribution contribution)
{
    for (const TContributionRule& rule : kContributionRules)
        if (rule.Payer == payer && rule.Contribution == contribution)
            return rule;
    return std::nullopt;
}

// The employer's share plus the employee's share where there is one, on the employer's
// cap, which the employee's share must share.
consteval TContributionRule BothShares(TContribution contribution)
{
    const std::optional<TContributionRule> employer = FindRule(TPayer::Employer, contribution);
    const std::optional<TContributionRule> employee = FindRule(TPayer::Employee, contribution);
    if (!employer)
        throw std::invalid_argument("no employer's share of this contribution");
    int units = RateUnits(employer->Rate);
    if (employee) {
        if (employee->Cap != employer->Cap)
            throw std::invalid_argument("the employee's cap differs from the employer's");
        units += RateUnits(employee->Rate);
    }
    return {TPayer::CompanyOwner, contribution, RateOfUnits(units), employer->Cap};
}

} // namespace contribution_detail

// The rule of a contribution for a payer; a payer who does not pay it does not compile.
consteval TContributionRule RuleOf(TPayer payer, TContribution contribution)
{
    if (payer == TPayer::CompanyOwner)
        return contribution_detail::BothShares(contribution);
    const std::optional<TContributionRule> rule =
        contribution_detail::FindRule(payer, contribution);
    if (!rule)
        throw std::invalid_argument("no such contribution rule");
    return *rule;
}

// The rules of one payer, in the order of the table.
template <TPayer payer>
consteval auto RulesOf()
{
    const auto ofPayer = [](const TContributionRule& rule) { return rule.Payer == payer; };
    constexpr auto count = static_cast<std::size_t>(
        std::count_if(kContributionRules.begin(), kContributionRules.end(), ofPayer));
    std::array<TContributionRule, count> rules{};
    std::copy_if(kContributionRules.begin(), kContributionRules.end(), rules.begin(), ofPayer);
    return rules;
}

inline constexpr auto kEmployerRules = RulesOf<TPayer::Employer>();

// The old-age contributions paid on an employee's wage, both shares: the pension model
// weighs the other forms' old-age contributions against them.
inline constexpr TContributionRule kEmployeePensionRule =
    RuleOf(TPayer::CompanyOwner, TContribution::OldAge);

// The company owner's rates are the sums of the employer's and the employee's.
static_assert(RuleOf(TPayer::CompanyOwner, TContribution::Health).Rate == 0.14);
static_assert(RuleOf(TPayer::CompanyOwner, TContribution::Sickness).Rate == 0.028);
static_assert(RuleOf(TPayer::CompanyOwner, TContribution::OldAge).Rate == 0.18);
static_assert(RuleOf(TPayer::CompanyOwner, TContribution::Disability).Rate == 0.06);
static_assert(RuleOf(TPayer::CompanyOwner, TContribution::Accident).Rate == 0.008);
static_assert(RuleOf(TPayer::CompanyOwner, TContribution::Unemployment).Rate == 0.02);
static_assert(RuleOf(TPayer::CompanyOwner, TContribution::Guarantee).Rate == 0.0025);
static_assert(RuleOf(TPayer::CompanyOwner, TContribution::ReserveFund).Rate == 0.0475);
static_assert(kEmployeePensionRule.Rate == 0.18 && kEmployeePensionRule.Cap == 4.0);

// The sole trader's contributions all stop at a cap, above the minimum base.
static_assert(std::all_of(kContributionRules.begin(), kContributionRules.end(),
                          [](const TContributionRule& rule) {
                              return rule.Payer != TPayer::SoleTrader || rule.Cap.has_value();
                          }));

// ---------------------------------------------------------------- the labour cost's bands

// The labour cost is the gross wage g plus the employer's contributions. It bends where g
// reaches one of the employer's three caps c1 < c2 < c3 (times the average wage A), and is
// linear in g between them:
//   up to c1 A:      g x Slopes[0]
//   c1 A to c2 A:    c1 A x CappedRates[0] + g x Slopes[1]
//   c2 A to c3 A:    c1 A x CappedRates[0] + c2 A x CappedRates[1] + g x Slopes[2]
//   above c3 A:      ... + c3 A x CappedRates[2] + g x Slopes[3]
struct TLabourCostBands {
    std::array<double, 3> Caps{};        // c1, c2, c3
    std::array<double, 3> CappedRates{}; // the sum of the rates that stop at each cap
    std::array<double, 4> Slopes{};      // 1 + the rates still counting in each band
    double FirstLimit = 0;               // the labour cost at c1 A, in multiples of A
};

consteval TLabourCostBands LabourCostBands()
{
    using namespace contribution_detail;
    // The distinct caps of the employer, lowest first.
    std::array<int, 3> caps{};
    std::size_t count = 0;
    for (const TContributionRule& rule : kEmployerRules) {
        if (!rule.Cap)
            continue;
        const int cap = CapUnits(*rule.Cap);
        if (std::find(caps.begin(), caps.begin() + count, cap) != caps.begin() + count)
            continue;
        if (count == caps.size())
            throw std::invalid_argument("the labour cost's inverse handles three caps");
        caps[count++] = cap;
    }
    if (count != caps.size())
        throw std::invalid_argument("the labour cost's inverse handles three caps");
    std::sort(caps.begin(), caps.end());

    TLabourCostBands bands;
    int slope = kRateUnits;
    for (const TContributionRule& rule : kEmployerRules)
        slope += RateUnits(rule.Rate);
    bands.FirstLimit = caps[0] * slope / static_cast<double>(kCapUnits * kRateUnits);
    for (std::size_t i = 0; i < caps.size(); ++i) {
        int capped = 0;
        for (const TContributionRule& rule : kEmployerRules)
            if (rule.Cap && CapUnits(*rule.Cap) == caps[i])
                capped += RateUnits(rule.Rate);
        bands.Caps[i] = caps[i] / static_cast<double>(kCapUnits);
        bands.CappedRates[i] = RateOfUnits(capped);
        bands.Slopes[i] = RateOfUnits(slope);
        slope -= capped;
    }
    bands.Slopes[3] = RateOfUnits(slope);
    return bands;
}

inline constexpr TLabourCostBands kLabourCostBands = LabourCostBands();

static_assert(kLabourCostBands.Caps == std::array{1.5, 3.0, 4.0});
static_assert(kLabourCostBands.CappedRates == std::array{0.0165, 0.1, 0.2275});
static_assert(kLabourCostBands.Slopes == std::array{1.352, 1.3355, 1.2355, 1.008});
static_assert(kLabourCostBands.FirstLimit == 2.028);

} // namespace zev
