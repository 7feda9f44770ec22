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

    // Average wage and, where the company earns a multiple of it, the company's revenue at
    // an income multiple of 1.
    const bool revenueOfAverageWage = rules.CompanyRevenue == TCompanyRevenue::AverageWageMultiple;
    employees[0].AverageWage = p.AverageWage;
    soleTraders[0].AverageWage = p.AverageWage;
    owners[0].AverageWage = p.AverageWage;
    employees[0].LaggedWage = wagesOf(1).Lagged;
    if (revenueOfAverageWage)
        owners[0].Revenue = GrossToLabourCost(rules, owners[0].AverageWage, wagesOf(1));
    for (int k = 2; k <= w; ++k) {
        const double g = rate(WageGrowth, k);
        employees[k - 1].AverageWage = employees[k - 2].AverageWage * (g / 100 + 1);
        soleTraders[k - 1].AverageWage = soleTraders[k - 2].AverageWage * (g / 100 + 1);
        owners[k - 1].AverageWage = owners[k - 2].AverageWage * (g / 100 + 1);
        employees[k - 1].LaggedWage = wagesOf(k).Lagged;
        if (revenueOfAverageWage)
            owners[k - 1].Revenue = GrossToLabourCost(rules, owners[k - 1].AverageWage, wagesOf(k));
    }

    // Non-taxable minimum and the owner's salary follow the wage growth too; the
    // subsistence minimum follows the non-taxable minimum.
    employees[0].NonTaxableMinimum = p.NonTaxableMinimum;
    soleTraders[0].NonTaxableMinimum = p.NonTaxableMinimum;
    owners[0].NonTaxableMinimum = p.NonTaxableMinimum;
    owners[0].Salary = p.OwnerSalary;
    // Under a set whose subsistence minimum follows the living costs, the non-taxable
    // minimum grows with inflation instead.
    const int subsistenceGrowth = rules.SubsistenceGrowsWithPrices ? Inflation : WageGrowth;
    for (int k = 2; k <= w; ++k) {
        const double g = rate(WageGrowth, k);
        const double n = rate(subsistenceGrowth, k);
        employees[k - 1].NonTaxableMinimum = employees[k - 2].NonTaxableMinimum * (n / 100 + 1);
        owners[k - 1].NonTaxableMinimum = owners[k - 2].NonTaxableMinimum * (n / 100 + 1);
        owners[k - 1].Salary = owners[k - 2].Salary * (g / 100 + 1);
        soleTraders[k - 1].NonTaxableMinimum = soleTraders[k - 2].NonTaxableMinimum * (n / 100 + 1);
    }

    using enum TPayer;
    using enum TContributionRole;
    const TContributionRule* employerHealth = rules.Find(Employer, Health);
    const TContributionRule* employeeHealth = rules.Find(Employee, Health);
    const TContributionRule* pensionRule = rules.Find(CompanyOwner, Pension);
    const TContributionRule* employeeOldAge = rules.Find(Employee, Pension);
    const TContributionRule* soleTraderOldAge = rules.Find(SoleTrader, Pension);
    const std::size_t soleTraderPension = rules.PlaceOf(SoleTrader, Pension);
    const std::size_t ownerPension = rules.PlaceOf(CompanyOwner, Pension);
    std::vector<TTaxBand> reducedBands;
    if (rules.SoleTraderReducedTax)
        reducedBands.push_back(TTaxBand{rules.SoleTraderReducedTax->Rate, std::nullopt});

    for (int k = 1; k <= w; ++k) {
        const double m = rate(IncomeMultiple, k);
        TEmployeeRecord& e = employees[k - 1];
        TSoleTraderRecord& s = soleTraders[k - 1];
        TCompanyOwnerRecord& o = owners[k - 1];
        const TWages wages = wagesOf(k);
        e.Subsistence = e.NonTaxableMinimum / rules.SubsistenceMultiple;

        // Income: the same labour cost for the employee and the sole trader.
        e.LabourCost = GrossToLabourCost(rules, m * e.AverageWage, wages);
        e.GrossWage = LabourCostToGross(rules, e.LabourCost, wages);

        // The sole trader's average wage follows the employee's step for step, so his
        // income is the employee's labour cost; computed again only should they differ.
        s.Income = std::bit_cast<std::uint64_t>(s.AverageWage) ==
                           std::bit_cast<std::uint64_t>(e.AverageWage)
                       ? e.LabourCost
                       : GrossToLabourCost(rules, m * s.AverageWage, wages);
        s.RealExpenses = s.Income * p.SoleTraderRealExpenses / 100;
        s.BookedExpenses = s.Income * p.SoleTraderBookedExpenses / 100;
        if (rules.FlatRateExpensesCap)
            s.BookedExpenses = std::min(s.BookedExpenses, *rules.FlatRateExpensesCap / 12);
        s.DeductedExpenses = s.BookedExpenses + s.RealExpenses;

        // The work costs the same in every form: the company earns the labour cost of the
        // employee's gross wage, or (under the first sets) the multiple of the labour cost
        // of the average wage.
        o.Revenue = revenueOfAverageWage ? m * o.Revenue : s.Income;

        // Contributions. The minimum health premium of an employee (and of the owner on his
        // salary): both shares of the premium on the subsistence minimum.
        const double minimumHealth =
            rules.MinimumHealthPremium
                ? (employeeHealth->Rate + employerHealth->Rate) * e.Subsistence
                : 0.0;
        {
            const double gross = e.GrossWage;
            e.Contributions = AddContributions(rules, Employee, e, [&](const auto& rule) {
                double amount = ContributionOn(rule, gross, wages);
                // The minimum health premium: the employee pays what the two shares lack
                // of the premium on the subsistence minimum.
                if (rules.MinimumHealthPremium && rule.Role == Health)
                    amount = std::max(amount, minimumHealth -
                                                  ContributionOn(*employerHealth, gross, wages));
                return amount;
            });
        }
        {
            const double profit = s.Income - s.DeductedExpenses;
            s.Contributions = AddContributions(rules, SoleTrader, s, [&](const auto& rule) {
                return SoleTraderContributionOn(rule, profit / rule.BaseDivisor, wages);
            });
        }
        {
            // The owner is the company's employee: both shares on his salary, and as an
            // employee at least the minimum health premium. Without a salary he is insured
            // for health as a self-payer, on the minimum base.
            const double salary = o.Salary;
            o.Contributions = AddContributions(rules, CompanyOwner, o, [&](const auto& rule) {
                double amount = ContributionOn(rule, salary, wages);
                if (rule.Role != Health)
                    return amount;
                if (salary > 0 && rules.MinimumHealthPremium)
                    amount = std::max(amount, minimumHealth);
                if (!(salary > 0) && rules.OwnerHealthWithoutSalary)
                    amount = rules.OwnerHealthWithoutSalary->Rate *
                             AmountIn(rules.OwnerHealthWithoutSalary->MinimumBase, wages);
                return amount;
            });
        }

        // The bases of the old-age insurance, from which the pension's points are counted.
        e.PensionBase = CappedBase(*employeeOldAge, e.GrossWage, wages);
        s.PensionBase =
            SoleTraderBase(*soleTraderOldAge,
                           (s.Income - s.DeductedExpenses) / soleTraderOldAge->BaseDivisor, wages);
        o.PensionBase = CappedBase(*pensionRule, o.Salary, wages);

        // Tax and net income.
        e.PensionContribution = ContributionOn(*pensionRule, e.GrossWage, wages);
        e.IncomeTax = PersonalIncomeTax(rules, rules.IncomeTaxBands, e.GrossWage - e.Contributions,
                                        e.NonTaxableMinimum, e.Subsistence);
        e.NetIncome = e.GrossWage - e.Contributions - e.IncomeTax;

        s.PensionContribution = s.Items[soleTraderPension];
        const double soleTraderBase = s.Income - s.DeductedExpenses - s.Contributions;
        // A small sole trader's reduced rate applies to the whole base after the
        // non-taxable part.
        const bool reduced =
            rules.SoleTraderReducedTax && 12 * s.Income <= rules.SoleTraderReducedTax->RevenueUpTo;
        s.IncomeTax = PersonalIncomeTax(rules, reduced ? reducedBands : rules.IncomeTaxBands,
                                        soleTraderBase, s.NonTaxableMinimum, e.Subsistence);
        // The booked expenses are not paid out: they stay with the sole trader.
        s.NetIncome = s.Income - s.Contributions - s.IncomeTax - s.RealExpenses;

        o.PensionContribution = o.Items[ownerPension];
        const double salaryCost = GrossToLabourCost(rules, o.Salary, wages);
        o.SalaryTax = PersonalIncomeTax(rules, rules.IncomeTaxBands, salaryCost - o.Contributions,
                                        o.NonTaxableMinimum, e.Subsistence);
        o.NetSalary = salaryCost - o.Contributions - o.SalaryTax;
        o.GrossProfit = o.Revenue - salaryCost;
        o.RealExpenses = o.GrossProfit * p.CompanyRealExpenses / 100;
        o.BookedExpenses = o.GrossProfit * p.CompanyBookedExpenses / 100;
        o.TaxBase = o.GrossProfit - o.RealExpenses - o.BookedExpenses;
        // The rate of the yearly revenue's band on the whole base, at least the band's
        // minimum tax.
        const double yearlyRevenue = 12 * o.Revenue;
        o.CorporateTax =
            BandOf(rules.CorporateTaxBands, yearlyRevenue).Rate * std::max(o.TaxBase, 0.0);
        if (!rules.MinimumTaxBands.empty())
            o.CorporateTax =
                std::max(o.CorporateTax, BandOf(rules.MinimumTaxBands, yearlyRevenue).Amount / 12);
        // The accounting profit after corporate tax is paid out as a dividend: the booked
        // expenses are in the accounts, so no dividend is paid from them.
        const double dividend = o.TaxBase - o.CorporateTax;
        o.DividendTax =
            rules.DividendTaxRate > 0 && dividend > 0 ? rules.DividendTaxRate * dividend : 0;
        o.NetIncome = o.GrossProfit - o.RealExpenses - o.CorporateTax - o.DividendTax + o.NetSalary;
    }
}

} // namespace zev
