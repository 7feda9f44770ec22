#include "engine/simulation.h"

#include "engine/contribution_rules.h"
#include "engine/engine_detail.h"
#include "engine/engine_state.h"
#include "engine/labour_cost.h"

#include <algorithm>

namespace zev {

namespace {

// A contribution of the sole trader: its rate times the base counted up to its cap, and at
// least kSoleTraderMinimumBase.
double SoleTraderContribution(const TContributionRule& rule, double base, double averageWage)
{
    return rule.Rate * std::max(std::min(base, *rule.Cap * averageWage), kSoleTraderMinimumBase);
}

} // namespace

void SimulateYears(TEngineState& state)
{
    CheckCapacity(state.Parameters);
    const TParameters& p = state.Parameters;
    auto& employees = state.EmployeeRecords;
    auto& soleTraders = state.SoleTraderRecords;
    auto& owners = state.CompanyOwnerRecords;

    const int w = detail::RecordCount(p.YearsToRetirement);
    // The calendar year of working year k (k from 1), as a lookup year.
    const auto rate = [&](int indicator, int k) {
        return detail::RateOfYear(state, indicator, p.CurrentYear - 1 + k);
    };

    // Average wage and the company's revenue at an income multiple of 1.
    employees[0].AverageWage = p.AverageWage;
    soleTraders[0].AverageWage = p.AverageWage;
    owners[0].AverageWage = p.AverageWage;
    owners[0].Revenue = GrossToLabourCost(owners[0].AverageWage, owners[0].AverageWage);
    for (int k = 2; k <= w; ++k) {
        const double g = rate(WageGrowth, k);
        employees[k - 1].AverageWage = employees[k - 2].AverageWage * (g / 100 + 1);
        soleTraders[k - 1].AverageWage = soleTraders[k - 2].AverageWage * (g / 100 + 1);
        owners[k - 1].AverageWage = owners[k - 2].AverageWage * (g / 100 + 1);
        owners[k - 1].Revenue =
            GrossToLabourCost(owners[k - 1].AverageWage, owners[k - 1].AverageWage);
    }

    // Non-taxable minimum and the owner's salary follow the wage growth too.
    employees[0].NonTaxableMinimum = p.NonTaxableMinimum;
    soleTraders[0].NonTaxableMinimum = p.NonTaxableMinimum;
    owners[0].NonTaxableMinimum = p.NonTaxableMinimum;
    owners[0].Salary = p.OwnerSalary;
    for (int k = 2; k <= w; ++k) {
        const double g = rate(WageGrowth, k);
        employees[k - 1].NonTaxableMinimum = employees[k - 2].NonTaxableMinimum * (g / 100 + 1);
        owners[k - 1].NonTaxableMinimum = owners[k - 2].NonTaxableMinimum * (g / 100 + 1);
        owners[k - 1].Salary = owners[k - 2].Salary * (g / 100 + 1);
        soleTraders[k - 1].NonTaxableMinimum = soleTraders[k - 2].NonTaxableMinimum * (g / 100 + 1);
    }

    for (int k = 1; k <= w; ++k) {
        const double m = rate(IncomeMultiple, k);
        TEmployeeRecord& e = employees[k - 1];
        TSoleTraderRecord& s = soleTraders[k - 1];
        TCompanyOwnerRecord& o = owners[k - 1];

        // Income: the same labour cost for the employee and the sole trader.
        e.LabourCost = GrossToLabourCost(m * e.AverageWage, e.AverageWage);
        e.GrossWage = LabourCostToGross(e.LabourCost, e.AverageWage);

        s.Income = GrossToLabourCost(m * s.AverageWage, s.AverageWage);
        s.RealExpenses = s.Income * p.SoleTraderRealExpenses / 100;
        s.BookedExpenses = s.Income * p.SoleTraderBookedExpenses / 100;
        s.DeductedExpenses = s.BookedExpenses + s.RealExpenses;

        o.Revenue = m * o.Revenue;

        // Contributions.
        using enum TPayer;
        using enum TContribution;
        {
            const double a = e.AverageWage;
            const double gross = e.GrossWage;
            e.Health = ContributionOn(RuleOf(Employee, Health), gross, a);
            e.Sickness = ContributionOn(RuleOf(Employee, Sickness), gross, a);
            e.OldAge = ContributionOn(RuleOf(Employee, OldAge), gross, a);
            e.Disability = ContributionOn(RuleOf(Employee, Disability), gross, a);
            e.Unemployment = ContributionOn(RuleOf(Employee, Unemployment), gross, a);
            e.Contributions = e.Health + e.Sickness + e.OldAge + e.Disability + e.Unemployment;
        }
        {
            const double a = s.AverageWage;
            const double healthBase =
                (s.Income - s.DeductedExpenses) / kSoleTraderHealthBaseDivisor;
            const double base = (s.Income - s.DeductedExpenses) / kSoleTraderBaseDivisor;
            s.Health = SoleTraderContribution(RuleOf(SoleTrader, Health), healthBase, a);
            s.Sickness = SoleTraderContribution(RuleOf(SoleTrader, Sickness), base, a);
            s.OldAge = SoleTraderContribution(RuleOf(SoleTrader, OldAge), base, a);
            s.Disability = SoleTraderContribution(RuleOf(SoleTrader, Disability), base, a);
            s.ReserveFund = SoleTraderContribution(RuleOf(SoleTrader, ReserveFund), base, a);
            s.Contributions = s.Health + s.Sickness + s.OldAge + s.Disability + s.ReserveFund;
        }
        {
            // The owner is the company's employee: both shares on his salary.
            const double a = o.AverageWage;
            const double salary = o.Salary;
            o.Health = ContributionOn(RuleOf(CompanyOwner, Health), salary, a);
            o.Sickness = ContributionOn(RuleOf(CompanyOwner, Sickness), salary, a);
            o.OldAge = ContributionOn(RuleOf(CompanyOwner, OldAge), salary, a);
            o.Disability = ContributionOn(RuleOf(CompanyOwner, Disability), salary, a);
            o.Accident = ContributionOn(RuleOf(CompanyOwner, Accident), salary, a);
            o.Unemployment = ContributionOn(RuleOf(CompanyOwner, Unemployment), salary, a);
            o.Guarantee = ContributionOn(RuleOf(CompanyOwner, Guarantee), salary, a);
            o.ReserveFund = ContributionOn(RuleOf(CompanyOwner, ReserveFund), salary, a);
            o.Contributions = o.Health + o.Sickness + o.OldAge + o.Disability + o.Accident +
                              o.Unemployment + o.Guarantee + o.ReserveFund;
        }

        // Tax and net income; the tax rate is a fixed 19 % in every form.
        e.PensionContribution = ContributionOn(kEmployeePensionRule, e.GrossWage, e.AverageWage);
        e.IncomeTax =
            0.19 * std::max(e.GrossWage - e.Contributions - e.NonTaxableMinimum / 12, 0.0);
        e.NetIncome = e.GrossWage - e.Contributions - e.IncomeTax;

        s.PensionContribution = s.OldAge;
        s.IncomeTax = 0.19 * std::max(s.Income - s.DeductedExpenses - s.Contributions -
                                          s.NonTaxableMinimum / 12,
                                      0.0);
        // The booked expenses are not paid out: they stay with the sole trader.
        s.NetIncome = s.Income - s.Contributions - s.IncomeTax - s.RealExpenses;

        o.PensionContribution = o.OldAge;
        const double salaryCost = GrossToLabourCost(o.Salary, o.AverageWage);
        o.SalaryTax = 0.19 * std::max(salaryCost - o.Contributions - o.NonTaxableMinimum / 12, 0.0);
        o.NetSalary = salaryCost - o.Contributions - o.SalaryTax;
        o.GrossProfit = o.Revenue - salaryCost;
        o.RealExpenses = o.GrossProfit * p.CompanyRealExpenses / 100;
        o.BookedExpenses = o.GrossProfit * p.CompanyBookedExpenses / 100;
        o.TaxBase = o.GrossProfit - o.RealExpenses - o.BookedExpenses;
        o.CorporateTax = 0.19 * std::max(o.TaxBase, 0.0);
        o.NetIncome = o.GrossProfit - o.RealExpenses - o.CorporateTax + o.NetSalary;
    }
}

} // namespace zev
