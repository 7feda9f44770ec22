#pragma once

// What the yearly simulation and the pension model write for each form: one record per
// working year and pension year, in monthly amounts.

#include "engine/rule_set.h"

#include <array>

namespace zev {

// The contributions of a payer in a year, in the order of his items in the rule set
// (TRuleSet::RulesOf); the places after his last item stay 0.
using TContributionAmounts = std::array<double, kMostContributionItems>;

// LaggedWage is the average wage two years before (the base of the caps of some rule sets),
// the subsistence minimum follows the non-taxable minimum.
struct TEmployeeRecord {
    double AverageWage = 0, LaggedWage = 0, Subsistence = 0, LabourCost = 0, GrossWage = 0;
    TContributionAmounts Items{};
    double Contributions = 0, PensionContribution = 0, NonTaxableMinimum = 0;
    double IncomeTax = 0, NetIncome = 0;
    double FirstPillarPension = 0, SecondPillarPension = 0, TotalPension = 0;
    double PensionBase = 0; // the base of the old-age insurance
};

struct TSoleTraderRecord {
    double AverageWage = 0, Income = 0, RealExpenses = 0, BookedExpenses = 0, DeductedExpenses = 0;
    TContributionAmounts Items{};
    double Contributions = 0, PensionContribution = 0, NonTaxableMinimum = 0;
    double IncomeTax = 0, NetIncome = 0, Pension = 0;
    double PensionBase = 0;
};

struct TCompanyOwnerRecord {
    double AverageWage = 0, Revenue = 0, Salary = 0;
    TContributionAmounts Items{};
    double Contributions = 0, PensionContribution = 0, NonTaxableMinimum = 0;
    double SalaryTax = 0, NetSalary = 0, GrossProfit = 0, RealExpenses = 0, BookedExpenses = 0;
    double TaxBase = 0, CorporateTax = 0, DividendTax = 0, NetIncome = 0, Pension = 0;
    double PensionBase = 0;
};

} // namespace zev
