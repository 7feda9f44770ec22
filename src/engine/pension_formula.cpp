#include "engine/pension_formula.h"

#include "base/numeric.h"
#include "engine/contribution_rules.h"
#include "engine/engine_detail.h"
#include "engine/engine_state.h"
#include "engine/year_rates.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zev {

double AdjustedAveragePoint(const TPensionRules& rules, double averagePoint)
{
    if (averagePoint < 1)
        return averagePoint + rules.BelowOneAdds * (1 - averagePoint);
    if (averagePoint > rules.ReducedFrom)
        return rules.ReducedFrom + rules.ReducedShare * (averagePoint - rules.ReducedFrom);
    return averagePoint;
}

double PensionAtEntitlement(const TPensionRules& rules, double adjustedPoint, double insuredYears,
                            double value, double savedYears, double fundRate)
{
    if (!(insuredYears >= rules.MinimumInsuredYears))
        return 0;
    const double pension = adjustedPoint * insuredYears * value;
    if (!(savedYears > 0))
        return pension;
    return pension - fundRate / rules.SecondPillarCutBase * adjustedPoint * savedYears * value;
}

double MinimumPensionMultiple(const TPensionRules& rules, int qualifyingYears)
{
    if (qualifyingYears < rules.QualifyingYears)
        return 0;
    double multiple = rules.MinimumMultiple;
    const auto& steps = rules.MinimumSteps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const int last = i + 1 < steps.size() ? steps[i + 1].FromYear - 1 : qualifyingYears;
        const int years = std::min(qualifyingYears, last) - steps[i].FromYear + 1;
        if (years > 0)
            multiple += steps[i].PerYear * years;
    }
    return multiple;
}

namespace {

using Points = std::array<double, kCapacity>;

// The point of a year: the monthly pension base over the year's average wage, capped.
double PointOf(const TPensionRules& rules, double base, double averageWage)
{
    return std::min(rules.PointCap, Divide(base, averageWage));
}

// One form's points over the w working years ahead, from its monthly pension bases.
TPointPension PointsOf(const TPensionRules& rules, const Points& bases, const Points& wages, int w,
                       double yearsWorked, double pastPoint)
{
    TPointPension result;
    double sum = yearsWorked * pastPoint;
    int insuredAhead = 0;
    int qualifyingAhead = 0;
    for (int k = 0; k < w; ++k) {
        if (!(bases[k] > 0))
            continue;
        const double point = PointOf(rules, bases[k], wages[k]);
        sum = sum + point;
        ++insuredAhead;
        if (point >= rules.QualifyingPoint)
            ++qualifyingAhead;
    }
    result.InsuredYears = yearsWorked + insuredAhead;
    result.AveragePoint = result.InsuredYears > 0 ? sum / result.InsuredYears : 0;
    // Whole years already worked count when their point qualifies; a count beyond any
    // threshold of the law is as good as any larger one.
    const double pastYears = std::clamp(std::floor(yearsWorked), 0.0, 1000.0);
    result.QualifyingYears =
        (pastPoint >= rules.QualifyingPoint ? static_cast<int>(pastYears) : 0) + qualifyingAhead;
    return result;
}

// What every form's pension years read besides its own pension bases: the law, the
// person's parameters, the run's rates and the figures of the working years that all
// forms share.
struct TPensionYears {
    const TPensionRules& Rules;
    const TParameters& Parameters;
    const TYearRates& Rates;
    const Points& AverageWages;
    int W = 0;              // working years ahead
    double Value = 0;       // the current pension value of the first pension year
    double PastPoint = 0;   // the point of the years already worked
    double Subsistence = 0; // the subsistence minimum of the last working year
    int LastRecord = 0;     // the pension years computed
    double FundRate = 0;    // the second pillar's share of the bases
};

// One form's pension years from its monthly pension bases: its first pillar, valorised,
// at least the minimum pension together with the second pillar; the second pillar paid out
// of its own fund. store(i, first, second) keeps pension year i + 1.
template <typename Store>
void FormPensionYears(const TPensionYears& c, const Points& bases, Store&& store)
{
    const TPensionRules& rules = c.Rules;
    const TParameters& p = c.Parameters;
    const double cy = p.CurrentYear;
    const double ytr = p.YearsToRetirement;
    const double yw = p.YearsWorked;
    const double pensionYears = p.PensionYears;
    const int w = c.W;
    const auto rate = [&](int indicator, double year) { return c.Rates.Of(indicator, year); };

    const TPointPension points = PointsOf(rules, bases, c.AverageWages, w, yw, c.PastPoint);
    const double adjusted = AdjustedAveragePoint(rules, points.AveragePoint);
    const double saved = p.SecondPillar ? points.InsuredYears - yw : 0;
    double own =
        PensionAtEntitlement(rules, adjusted, points.InsuredYears, c.Value, saved, c.FundRate);
    const double minimumMultiple = MinimumPensionMultiple(rules, points.QualifyingYears);

    // The fund: half of each year's contributions earn the year's return.
    double fund = 0;
    if (p.SecondPillar) {
        for (int k = 1; k <= w; ++k) {
            const double contribution = 12 * c.FundRate * bases[static_cast<std::size_t>(k - 1)];
            fund = (1 + rate(PensionFundReturn, cy - 1 + k) / 100) * (fund + contribution / 2) +
                   contribution / 2;
        }
    }

    // The minimum pension is that of the subsistence minimum of the year it is paid in.
    double subsistence = c.Subsistence;
    for (int j = 1; j <= c.LastRecord; ++j) {
        const double year = cy + ytr - 1 + j;
        const double inflation = rate(Inflation, year) / 100;
        own = own * (1 + inflation);
        subsistence = subsistence * (1 + inflation);
        // The fund spread evenly over the pension years still to come; half of the year's
        // payments leave before the year's return, half after it.
        double second = 0;
        if (p.SecondPillar && j < c.LastRecord) {
            second = Divide(fund, pensionYears - j + 1) / 12;
            fund = (1 + rate(PensionFundReturn, year) / 100) * (fund - 6 * second) - 6 * second;
        }
        const double topUp =
            minimumMultiple > 0 ? std::max(0.0, minimumMultiple * subsistence - own - second) : 0.0;
        store(j - 1, own + topUp, second);
    }
}

} // namespace

void ComputePointPensions(TEngineState& state)
{
    const TParameters& p = state.Parameters;
    const TRuleSet& set = state.Rules;
    const TPensionRules& rules = *set.Pension;
    auto& employees = state.EmployeeRecords;
    auto& soleTraders = state.SoleTraderRecords;
    auto& owners = state.CompanyOwnerRecords;

    const double cy = p.CurrentYear;
    const double ytr = p.YearsToRetirement;
    const double yw = p.YearsWorked;
    const int w = detail::RecordCount(ytr);
    const TYearRates rates(state, {Inflation, WageGrowth, PensionFundReturn});
    const auto rate = [&](int indicator, double year) { return rates.Of(indicator, year); };
    state.RelativeWage = 0;

    // The years worked so far count at the employee's point of the first year: without a
    // working year ahead there is none, and the run fails as a division without a divisor.
    if (w == 0)
        static_cast<void>(Divide(0.0, 0.0));

    // The current pension value of the first pension year: grown each year by a share of
    // that year's wage growth.
    double value = rules.CurrentValue;
    for (int k = 2; k <= w + 1; ++k)
        value = value * (1 + rules.ValueWageShare * rate(WageGrowth, cy - 1 + k) / 100);

    Points averageWages{};
    Points employeeBases{};
    Points soleTraderBases{};
    Points ownerBases{};
    Points averageBases{}; // an employee at the average wage, for the replacement rate
    const TContributionRule& oldAge = *set.Find(TPayer::Employee, TContributionRole::Pension);
    for (int k = 0; k < w; ++k) {
        const TEmployeeRecord& e = employees[static_cast<std::size_t>(k)];
        averageWages[k] = e.AverageWage;
        employeeBases[k] = e.PensionBase;
        soleTraderBases[k] = soleTraders[static_cast<std::size_t>(k)].PensionBase;
        ownerBases[k] = owners[static_cast<std::size_t>(k)].PensionBase;
        averageBases[k] = CappedBase(oldAge, e.AverageWage, TWages{e.AverageWage, e.LaggedWage});
    }
    const double pastPoint = PointOf(rules, employeeBases[0], averageWages[0]);
    const double averagePastPoint = PointOf(rules, averageBases[0], averageWages[0]);

    // The replacement rate the formula gives at the average wage, without the second pillar.
    {
        const TPointPension average =
            PointsOf(rules, averageBases, averageWages, w, yw, averagePastPoint);
        const double pension =
            PensionAtEntitlement(rules, AdjustedAveragePoint(rules, average.AveragePoint),
                                 average.InsuredYears, value, 0, 0);
        state.FormulaReplacementRate = Divide(pension, averageWages[w - 1]);
    }

    const TPensionYears years{rules,
                              p,
                              rates,
                              averageWages,
                              w,
                              value,
                              pastPoint,
                              employees[static_cast<std::size_t>(w - 1)].Subsistence,
                              detail::RecordCount(p.PensionYears + 1),
                              set.SecondPillarFundRate};
    FormPensionYears(years, employeeBases, [&](int i, double first, double second) {
        TEmployeeRecord& e = employees[static_cast<std::size_t>(i)];
        e.FirstPillarPension = first;
        e.SecondPillarPension = second;
        e.TotalPension = first + second;
    });
    FormPensionYears(years, soleTraderBases, [&](int i, double first, double second) {
        soleTraders[static_cast<std::size_t>(i)].Pension = first + second;
    });
    FormPensionYears(years, ownerBases, [&](int i, double first, double second) {
        owners[static_cast<std::size_t>(i)].Pension = first + second;
    });
}

} // namespace zev
