#pragma once

// What the yearly simulation and the pension model write for each form: one record per
// working year and pension year, in monthly amounts.

namespace zev {

// LaggedWage is the average wage two years before (the base of the caps of some rule sets),
// the subsistence minimum follows the non-taxable minimum.
struct TEmployeeRecord {
    double AverageWage = 0, LaggedWage = 0, Subsistence = 0, LabourCost = 0, GrossWage = 0;
    double Health = 0, Sickness = 0, OldAge = 0, Disability = 0, Unemployment = 0;
    double Contributions = 0, PensionContribution = 0, NonTaxableMinimum = 0;
    double IncomeTax = 0, NetIncome = 0;
    double FirstPillarPension = 0, SecondPillarPension = 0, TotalPension = 0;
    double PensionBase = 0; // the base of the old-age insurance
};

struct TSoleTraderRecord {
    double AverageWage = 0, Income = 0, RealExpenses = 0, BookedExpenses = 0, DeductedExpenses = 0;
    double Health = 0, Sickness = 0, OldAge = 0, Disability = 0, ReserveFund = 0;
    double Contributions = 0, PensionContribution = 0, NonTaxableMinimum = 0;
    double IncomeTax = 0, NetIncome = 0, Pension = 0;
    double PensionBase = 0;
};

struct TCompanyOwnerRecord {
    double AverageWage = 0, Revenue = 0, Salary = 0;
    double Health = 0, Sickness = 0, OldAge = 0, Disability = 0, Accident = 0;
    double Unemployment = 0, ShortTimeWork = 0, Guarantee = 0, ReserveFund = 0;
    double Contributions = 0, PensionContribution = 0, NonTaxableMinimum = 0;
    double SalaryTax = 0, NetSalary = 0, GrossProfit = 0, RealExpenses = 0, BookedExpenses = 0;
    double TaxBase = 0, CorporateTax = 0, DividendTax = 0, NetIncome = 0, Pension = 0;
    double PensionBase = 0;
};

} // namespace zev
