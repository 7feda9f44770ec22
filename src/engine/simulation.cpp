#include "engine/simulation.h"

#include "engine/contribution_rules.h"
#include "engine/engine_detail.h"
#include "engine/engine_state.h"
#include "engine/income_tax.h"
#include "engine/labour_cost.h"
#include "engine/year_rates.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zev {

namespace {

// The contributions of one payer, in the order of the set: each stored in its place of the
// record and all of them added, the first one first.
template <typename Record, typename Amount>
double AddContributions(const TRuleSet& rules, TPayer payer, Record& record, Amount amountOf)
{
    double total = 0;
    std::size_t i = 0;
    const auto add = [&](const TContributionRule& rule) {
        const double amount = amountOf(rule);
        record.Items[i] = amount;
        total = i == 0 ? amount : total + amount;
        ++i;
    };
    if (payer == TPayer::CompanyOwner) {
        for (const TContributionRule& rule : rules.OwnerContributions)
            add(rule);
    } else {
        for (const TContributionRule& rule : rules.Contributions)
            if (rule.Payer == payer)
                add(rule);
    }
    return total;
}

// The law of a run as the forms' years read it: the set, the person's parameters and the
// items of the set that a form's year needs by their role, found once.
struct TLaw {
    explicit TLaw(const TEngineState& state)
        : Rules(state.Rules), Parameters(state.Parameters),
          EmployerHealth(Rules.Find(TPayer::Employer, TContributionRole::Health)),
          EmployeeHealth(Rules.Find(TPayer::Employee, TContributionRole::Health)),
          EmployeeOldAge(Rules.Find(TPayer::Employee, TContributionRole::Pension)),
          SoleTraderOldAge(Rules.Find(TPayer::SoleTrader, TContributionRole::Pension)),
          OwnerOldAge(Rules.Find(TPayer::CompanyOwner, TContributionRole::Pension)),
          SoleTraderPension(Rules.PlaceOf(TPayer::SoleTrader, TContributionRole::Pension)),
          OwnerPension(Rules.PlaceOf(TPayer::CompanyOwner, TContributionRole::Pension)),
          RevenueOfAverageWage(Rules.CompanyRevenue == TCompanyRevenue::AverageWageMultiple)
    {
        if (Rules.SoleTraderReducedTax)
            ReducedBands.push_back(TTaxBand{Rules.SoleTraderReducedTax->Rate, std::nullopt});
    }

    const TRuleSet& Rules;
    const TParameters& Parameters;
    const TContributionRule* EmployerHealth;
    const TContributionRule* EmployeeHealth;
    const TContributionRule* EmployeeOldAge;
    const TContributionRule* SoleTraderOldAge;
    const TContributionRule* OwnerOldAge; // both shares of the old-age insurance
    std::size_t SoleTraderPension;        // the places of the old-age items in the records
    std::size_t OwnerPension;
    // The company earns the income multiple of the labour cost of the average wage (the
    // first sets), not the labour cost of the employee's wage.
    bool RevenueOfAverageWage;
    // A small sole trader's reduced rate as the only band.
    std::vector<TTaxBand> ReducedBands;
};

// What every form's working year reads besides the law.
struct TYear {
    double IncomeMultiple = 0;
    TWages Wages;
    double Subsistence = 0; // the subsistence minimum of the year
    // The minimum health premium of an employee (and of the owner on his salary): both
    // shares of the premium on the subsistence minimum; 0 where the set has none.
    double MinimumHealth = 0;
};

// The employee: labour cost and gross wage at the year's income multiple of the average
// wage, contributions, tax and net income.
void EmployeeYear(const TLaw& law, const TYear& y, TEmployeeRecord& e)
{
    using enum TContributionRole;
    const TRuleSet& rules = law.Rules;
    const TWages& wages = y.Wages;
    e.Subsistence = y.Subsistence;
    e.LabourCost = GrossToLabourCost(rules, y.IncomeMultiple * e.AverageWage, wages);
    e.GrossWage = LabourCostToGross(rules, e.LabourCost, wages);

    const double gross = e.GrossWage;
    e.Contributions = AddContributions(rules, TPayer::Employee, e, [&](const auto& rule) {
        double amount = ContributionOn(rule, gross, wages);
        // The minimum health premium: the employee pays what the two shares lack of the
        // premium on the subsistence minimum.
        if (rules.MinimumHealthPremium && rule.Role == Health)
            amount = std::max(amount,
                              y.MinimumHealth - ContributionOn(*law.EmployerHealth, gross, wages));
        return amount;
    });
    // The base of the old-age insurance, from which the pension's points are counted.
    e.PensionBase = CappedBase(*law.EmployeeOldAge, e.GrossWage, wages);

    // Both shares of the old-age insurance on the wage.
    e.PensionContribution = ContributionOn(*law.OwnerOldAge, e.GrossWage, wages);
    e.IncomeTax = PersonalIncomeTax(rules, rules.IncomeTaxBands, e.GrossWage - e.Contributions,
                                    e.NonTaxableMinimum, y.Subsistence);
    e.NetIncome = e.GrossWage - e.Contributions - e.IncomeTax;
}

// The sole trader: the employee's labour cost as income, expenses, contributions on the
// profit, tax and net income.
void SoleTraderYear(const TLaw& law, const TYear& y, const TEmployeeRecord& e, TSoleTraderRecord& s)
{
    const TRuleSet& rules = law.Rules;
    const TParameters& p = law.Parameters;
    const TWages& wages = y.Wages;
    // The sole trader's average wage follows the employee's step for step, so his income
    // is the employee's labour cost; computed again only should they differ.
    s.Income =
        std::bit_cast<std::uint64_t>(s.AverageWage) == std::bit_cast<std::uint64_t>(e.AverageWage)
            ? e.LabourCost
            : GrossToLabourCost(rules, y.IncomeMultiple * s.AverageWage, wages);
    s.RealExpenses = s.Income * p.SoleTraderRealExpenses / 100;
    s.BookedExpenses = s.Income * p.SoleTraderBookedExpenses / 100;
    // The cap of the flat-rate expenses is a yearly amount.
    if (rules.FlatRateExpensesCap)
        s.BookedExpenses = std::min(s.BookedExpenses, *rules.FlatRateExpensesCap / 12);
    s.DeductedExpenses = s.BookedExpenses + s.RealExpenses;

    const double profit = s.Income - s.DeductedExpenses;
    s.Contributions = AddContributions(rules, TPayer::SoleTrader, s, [&](const auto& rule) {
        return SoleTraderContributionOn(rule, profit / rule.BaseDivisor, wages);
    });
    s.PensionBase =
        SoleTraderBase(*law.SoleTraderOldAge,
                       (s.Income - s.DeductedExpenses) / law.SoleTraderOldAge->BaseDivisor, wages);

    s.PensionContribution = s.Items[law.SoleTraderPension];
    const double base = s.Income - s.DeductedExpenses - s.Contributions;
    // A small sole trader's reduced rate applies to the whole base after the non-taxable
    // part.
    const bool reduced =
        rules.SoleTraderReducedTax && 12 * s.Income <= rules.SoleTraderReducedTax->RevenueUpTo;
    s.IncomeTax = PersonalIncomeTax(rules, reduced ? law.ReducedBands : rules.IncomeTaxBands, base,
                                    s.NonTaxableMinimum, y.Subsistence);
    // The booked expenses are not paid out: they stay with the sole trader.
    s.NetIncome = s.Income - s.Contributions - s.IncomeTax - s.RealExpenses;
}

// The company owner: the company's revenue, his salary with both shares of its
// contributions, the company's taxes, the dividend and his net income. workCost is what
// the work costs in the other forms (the sole trader's income); under the first sets the
// record holds the company's revenue at an income multiple of 1 when the year begins.
void CompanyOwnerYear(const TLaw& law, const TYear& y, double workCost, TCompanyOwnerRecord& o)
{
    using enum TContributionRole;
    const TRuleSet& rules = law.Rules;
    const TParameters& p = law.Parameters;
    const TWages& wages = y.Wages;
    // The work costs the same in every form: the company earns the labour cost of the
    // employee's gross wage, or (under the first sets) the multiple of the labour cost of
    // the average wage.
    o.Revenue = law.RevenueOfAverageWage ? y.IncomeMultiple * o.Revenue : workCost;

    // The owner is the company's employee: both shares on his salary, and as an employee at
    // least the minimum health premium. Without a salary he is insured for health as a
    // self-payer, on the minimum base.
    const double salary = o.Salary;
    o.Contributions = AddContributions(rules, TPayer::CompanyOwner, o, [&](const auto& rule) {
        double amount = ContributionOn(rule, salary, wages);
        if (rule.Role != Health)
            return amount;
        if (salary > 0 && rules.MinimumHealthPremium)
            amount = std::max(amount, y.MinimumHealth);
        if (!(salary > 0) && rules.OwnerHealthWithoutSalary)
            amount = rules.OwnerHealthWithoutSalary->Rate *
                     AmountIn(rules.OwnerHealthWithoutSalary->MinimumBase, wages);
        return amount;
    });
    o.PensionBase = CappedBase(*law.OwnerOldAge, o.Salary, wages);

    o.PensionContribution = o.Items[law.OwnerPension];
    const double salaryCost = GrossToLabourCost(rules, o.Salary, wages);
    o.SalaryTax = PersonalIncomeTax(rules, rules.IncomeTaxBands, salaryCost - o.Contributions,
                                    o.NonTaxableMinimum, y.Subsistence);
    o.NetSalary = salaryCost - o.Contributions - o.SalaryTax;
    o.GrossProfit = o.Revenue - salaryCost;
    o.RealExpenses = o.GrossProfit * p.CompanyRealExpenses / 100;
    o.BookedExpenses = o.GrossProfit * p.CompanyBookedExpenses / 100;
    o.TaxBase = o.GrossProfit - o.RealExpenses - o.BookedExpenses;
    // The rate of the yearly revenue's band on the whole base, at least the band's minimum
    // tax.
    const double yearlyRevenue = 12 * o.Revenue;
    o.CorporateTax = BandOf(rules.CorporateTaxBands, yearlyRevenue).Rate * std::max(o.TaxBase, 0.0);
    if (!rules.MinimumTaxBands.empty())
        o.CorporateTax =
            std::max(o.CorporateTax, BandOf(rules.MinimumTaxBands, yearlyRevenue).Amount / 12);
    // The accounting profit after corporate tax is paid out as a dividend: the booked
    // expenses are in the accounts, so no dividend is paid from them. A loss pays none.
    const double dividend = o.TaxBase - o.CorporateTax;
    o.DividendTax =
        rules.DividendTaxRate > 0 && dividend > 0 ? rules.DividendTaxRate * dividend : 0;
    o.NetIncome = o.GrossProfit - o.RealExpenses - o.CorporateTax - o.DividendTax + o.NetSalary;
}

} // namespace

void SimulateYears(TEngineState& state)
{
    CheckCapacity(state.Parameters);
    const TParameters& p = state.Parameters;
    const TRuleSet& rules = state.Rules;
    auto& employees = state.EmployeeRecords;
    auto& soleTraders = state.SoleTraderRecords;
    auto& owners = state.CompanyOwnerRecords;

    const int w = detail::RecordCount(p.YearsToRetirement);
    // Inflation too where the subsistence minimum grows with prices.
    const TYearRates rates = rules.SubsistenceGrowsWithPrices
                                 ? TYearRates(state, {WageGrowth, IncomeMultiple, Inflation})
                                 : TYearRates(state, {WageGrowth, IncomeMultiple});
    // The calendar year of working year k (k from 1), as a lookup year.
    const auto rate = [&](int indicator, int k) {
        return rates.Of(indicator, p.CurrentYear - 1 + k);
    };
    // The wages that the amounts of the law are tied to in working year k.
    const auto wagesOf = [&](int k) {
        const double a = employees[static_cast<std::size_t>(k - 1)].AverageWage;
        const double twoBefore =
            k >= 3 ? employees[static_cast<std::size_t>(k - 3)].AverageWage : a;
        return WagesOfYear(rules, k, a, twoBefore);
    };

    // The paths every form follows alike: the average wage grows with the wages; the
    // non-taxable minimum with them too, or with inflation under a set whose subsistence
    // minimum follows the living costs; the owner's salary with the wages.
    employees[0].AverageWage = p.AverageWage;
    soleTraders[0].AverageWage = p.AverageWage;
    owners[0].AverageWage = p.AverageWage;
    employees[0].LaggedWage = wagesOf(1).Lagged;
    // Where the company earns a multiple of the average wage: its revenue at a multiple of 1.
    const TLaw law(state);
    if (law.RevenueOfAverageWage)
        owners[0].Revenue = GrossToLabourCost(rules, owners[0].AverageWage, wagesOf(1));
    for (int k = 2; k <= w; ++k) {
        const double g = rate(WageGrowth, k);
        employees[k - 1].AverageWage = employees[k - 2].AverageWage * (g / 100 + 1);
        soleTraders[k - 1].AverageWage = soleTraders[k - 2].AverageWage * (g / 100 + 1);
        owners[k - 1].AverageWage = owners[k - 2].AverageWage * (g / 100 + 1);
        employees[k - 1].LaggedWage = wagesOf(k).Lagged;
        if (law.RevenueOfAverageWage)
            owners[k - 1].Revenue = GrossToLabourCost(rules, owners[k - 1].AverageWage, wagesOf(k));
    }
    employees[0].NonTaxableMinimum = p.NonTaxableMinimum;
    soleTraders[0].NonTaxableMinimum = p.NonTaxableMinimum;
    owners[0].NonTaxableMinimum = p.NonTaxableMinimum;
    owners[0].Salary = p.OwnerSalary;
    const int subsistenceGrowth = rules.SubsistenceGrowsWithPrices ? Inflation : WageGrowth;
    for (int k = 2; k <= w; ++k) {
        const double g = rate(WageGrowth, k);
        const double n = rate(subsistenceGrowth, k);
        employees[k - 1].NonTaxableMinimum = employees[k - 2].NonTaxableMinimum * (n / 100 + 1);
        owners[k - 1].NonTaxableMinimum = owners[k - 2].NonTaxableMinimum * (n / 100 + 1);
        owners[k - 1].Salary = owners[k - 2].Salary * (g / 100 + 1);
        soleTraders[k - 1].NonTaxableMinimum = soleTraders[k - 2].NonTaxableMinimum * (n / 100 + 1);
    }

    // Each working year of the three forms, the employee first: the sole trader's income
    // is the employee's labour cost, the company's revenue the sole trader's income.
    for (int k = 1; k <= w; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        TYear y;
        y.IncomeMultiple = rate(IncomeMultiple, k);
        y.Wages = wagesOf(k);
        // The subsistence minimum follows the non-taxable minimum.
        y.Subsistence = employees[i].NonTaxableMinimum / rules.SubsistenceMultiple;
        y.MinimumHealth =
            rules.MinimumHealthPremium
                ? (law.EmployeeHealth->Rate + law.EmployerHealth->Rate) * y.Subsistence
                : 0.0;
        EmployeeYear(law, y, employees[i]);
        SoleTraderYear(law, y, employees[i], soleTraders[i]);
        CompanyOwnerYear(law, y, soleTraders[i].Income, owners[i]);
    }
}

} // namespace zev
