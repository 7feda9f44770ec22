#pragma once

// The calculation engine: the parameter set read from the 23 inputs, the five period
// tables, the yearly simulation of the three legal forms, the pension model and the
// recalculation that hands annual results to the result windows.

#include "engine/fields.h"
#include "engine/types.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zev {

// ---------------------------------------------------------------- parameters

struct TParameters {
    double CurrentAge = 0;               // field 1
    double EntryAge = 0;                 // field 2
    double RetirementAge = 0;            // field 3
    double PensionYears = 0;             // field 4
    double YearsWorked = 0;              // field 5
    double IncomeMultiple = 0;           // field 6 / field 13
    double Inflation = 0;                // field 8
    double WageGrowth = 0;               // field 9
    double InvestmentReturn = 0;         // field 10
    double PensionFundReturn = 0;        // field 11
    double CurrentYear = 0;              // field 12
    double AverageWage = 0;              // field 13
    double NonTaxableMinimum = 0;        // field 14
    double TaxRate = 0;                  // field 15, shown and read, used by no calculation
    double ReplacementRate = 0;          // field 16
    double SoleTraderRealExpenses = 0;   // field 17
    double SoleTraderBookedExpenses = 0; // field 18
    double OwnerSalary = 0;              // field 19
    double CompanyRealExpenses = 0;      // field 20
    double CompanyBookedExpenses = 0;    // field 21
    bool SecondPillar = false;           // field 23 selected
    double YearsToRetirement = 0;        // RetirementAge - CurrentAge, repaired
};

// What the engine reads of the main window's form: the field texts (fields 1 to 21)
// and whether "1. pilier + 2. pilier" is selected.
class TInputForm {
public:
    virtual ~TInputForm() = default;
    virtual std::string FieldText(int number) const = 0;
    virtual bool SecondPillarChecked() const = 0;
};

// A plain form of field texts, used by the headless calculator and by tests.
class TFieldTexts final : public TInputForm {
public:
    TFieldTexts(); // the default texts, first pillar only
    std::string FieldText(int number) const override { return Texts.at(number); }
    bool SecondPillarChecked() const override { return SecondPillar; }
    std::array<std::string, 22> Texts;
    bool SecondPillar = false;
};

// ---------------------------------------------------------------- records

struct TEmployeeRecord {
    double AverageWage = 0, LabourCost = 0, GrossWage = 0;
    double Health = 0, Sickness = 0, OldAge = 0, Disability = 0, Unemployment = 0;
    double Contributions = 0, PensionContribution = 0, NonTaxableMinimum = 0;
    double IncomeTax = 0, NetIncome = 0;
    double FirstPillarPension = 0, SecondPillarPension = 0, TotalPension = 0;
};

struct TSoleTraderRecord {
    double AverageWage = 0, Income = 0, RealExpenses = 0, BookedExpenses = 0, DeductedExpenses = 0;
    double Health = 0, Sickness = 0, OldAge = 0, Disability = 0, ReserveFund = 0;
    double Contributions = 0, PensionContribution = 0, NonTaxableMinimum = 0;
    double IncomeTax = 0, NetIncome = 0, Pension = 0;
};

struct TCompanyOwnerRecord {
    double AverageWage = 0, Revenue = 0, Salary = 0;
    double Health = 0, Sickness = 0, OldAge = 0, Disability = 0, Accident = 0;
    double Unemployment = 0, Guarantee = 0, ReserveFund = 0;
    double Contributions = 0, PensionContribution = 0, NonTaxableMinimum = 0;
    double SalaryTax = 0, NetSalary = 0, GrossProfit = 0, RealExpenses = 0, BookedExpenses = 0;
    double TaxBase = 0, CorporateTax = 0, NetIncome = 0, Pension = 0;
};

// ---------------------------------------------------------------- engine state

// The whole state of the engine; one instance, owned by the application.
// Record arrays are indexed from 0: element k - 1 holds working year k and pension year k.
struct TEngineState {
    TParameters Parameters;
    std::array<TPeriodTable, kIndicatorCount> Tables{}; // element n - 1 is indicator n
    std::array<bool, kIndicatorCount> UsesPeriods{};
    bool DefaultPeriodsWritten = false;

    std::array<TEmployeeRecord, kCapacity> EmployeeRecords{};
    std::array<TSoleTraderRecord, kCapacity> SoleTraderRecords{};
    std::array<TCompanyOwnerRecord, kCapacity> CompanyOwnerRecords{};

    double SoleTraderContributionRatio = 0;
    double CompanyOwnerContributionRatio = 0;
    double RelativeWage = 0;
    double PensionFund = 0;

    TPeriodTable& Table(int indicator) { return Tables.at(indicator - 1); }
    const TPeriodTable& Table(int indicator) const { return Tables.at(indicator - 1); }
};

// ---------------------------------------------------------------- operations

// Reads the whole form into the parameter set in the designed order of steps, with the
// repairs of negative years; writes the default period into all five tables while
// DefaultPeriodsWritten is false. A failing field stops it there; earlier steps stay.
void ReadParameters(TEngineState& state, const TInputForm& form);

// The calendar year of the last pension year: CurrentYear + YearsToRetirement + PensionYears - 1.
std::int32_t EndYear(const TParameters& parameters);

// The indicator's value for a calendar year; 0 for an indicator outside 1..5.
double CurrentRate(const TEngineState& state, int indicator, std::int64_t year);

// Rewrites row 1 of every table without own periods from its field, and copies the value
// into the parameter set.
void RefreshSinglePeriods(TEngineState& state, const TInputForm& form);

// Monthly gross wage to total monthly labour cost and back.
double GrossToLabourCost(double gross, double averageWage);
double LabourCostToGross(double labourCost, double averageWage);

// Arithmetic mean of the first count values (sum from the first, divided by count).
double AverageOf(const double* values, int count);

void SimulateYears(TEngineState& state);
void ComputePensions(TEngineState& state);

// The number of working years and pension years the engine and the result windows can
// hold after the repairs: W <= 199, R <= 198, W + R <= 200 (W, R rounded). Fails with a
// Slovak message naming the limits.
void CheckCapacity(const TParameters& parameters);
extern const char* const kCapacityMessage;

// ---------------------------------------------------------------- hand-off

struct TResultHandOff {
    std::array<double, kCapacity> EmployeeWorkIncome{};
    std::array<double, kCapacity> EmployeePension{};
    std::array<double, kCapacity> SoleTraderWorkIncome{};
    std::array<double, kCapacity> SoleTraderPension{};
    std::array<double, kCapacity> CompanyOwnerWorkIncome{};
    std::array<double, kCapacity> CompanyOwnerPension{};
    double WorkYears = 0;
    double RetirementYears = 0;
    double StartYear = 0;
    std::array<std::int32_t, kCapacity> InflationFromYears{};
    std::array<std::int32_t, kCapacity> InflationToYears{};
    std::array<double, kCapacity> InflationValues{};
    std::array<std::int32_t, kCapacity> InvestmentFromYears{};
    std::array<std::int32_t, kCapacity> InvestmentToYears{};
    std::array<double, kCapacity> InvestmentValues{};
};

// The twelve-fold monthly amounts of all 200 records, the three scalars and the rows of
// the Inflation and InvestmentReturn tables. Fails with "Floating point overflow" when
// an amount of a shown year is not finite or does not fit 64 bits once rounded.
TResultHandOff BuildHandOff(const TEngineState& state);

// ---------------------------------------------------------------- recalculation

enum class TResultWindow { Numbers, Graphs, Tables };

// The result windows as a recalculation reaches them.
class TResultWindows {
public:
    virtual ~TResultWindows() = default;
    // Gives a result window's base-year slider a new range and position, so that any
    // range is accepted whatever the old one was.
    virtual void ResetBaseYearSlider(TResultWindow window, int minimum, int maximum,
                                     int position) = 0;
    // Runs, without touching any window, what the three windows' receptions of the
    // hand-off would compute and show, each with its base-year slider at baseYear, and
    // fails as the first of them would. The recalculation calls it before it hands the
    // results to any window, so that a refused recalculation changes no window's results,
    // controls or texts. Windows that show nothing have nothing to check.
    virtual void CheckHandOff(const TResultHandOff& handOff, int baseYear)
    {
        static_cast<void>(handOff);
        static_cast<void>(baseYear);
    }
    // ReceiveResults of the window, then its results marker where it has one.
    virtual void HandOff(TResultWindow window, const TResultHandOff& handOff) = 0;
};

// The main window's side of a recalculation: the form it reads, the wage fields it writes
// and the result windows it reaches.
class TRecalcHost : public TInputForm, public TResultWindows {
public:
    // Whether wage field 6 or 7 is shown in black (the source of the linking).
    virtual bool WageFieldIsBlack(int number) const = 0;
    // Writes the text of wage field 6 or 7. Writing a different text into field 6 counts
    // as a change of that field: the host clears UsesPeriods of IncomeMultiple.
    virtual void WriteWageField(int number, const std::string& text) = 0;
};

// The text a wage field receives from the other: the amount rounded to a whole number
// (halves to even), written as a plain decimal integer.
std::string WageFieldText(double amount);

// The one entry to the engine: read, check the capacity, link the wage fields, reset the
// numbers window's slider, refresh the single periods, simulate, compute the pensions,
// and hand the results to the numbers, graphs and tables windows in that order.
// A failure stops it where it happens; what was done before stays done.
void Recalculate(TEngineState& state, TRecalcHost& host);

// ---------------------------------------------------------------- period editor

// One data row of the period editor's grid: from year, to year, value, as texts.
using TPeriodRowTexts = std::array<std::string, 3>;

// Most rows a confirmation may write, counting the one it adds up to EndYear.
extern const char* const kTooManyPeriodsMessage;

// The confirmation of the period editor for indicator 1..5 (another number only trims).
// Trims the rows to the leading complete ones (data row 1 always stays), then writes
// them into the table, zeroes the rest, adds a row up to EndYear with the indicator's
// single value when the last one ends earlier, and sets UsesPeriods. Refuses, before
// anything is written, a grid that would need more than 200 rows in use, and likewise an
// end year outside 32 bits. A cell that does not convert stops it there, with the earlier
// cells written and the grid trimmed.
void ConfirmPeriods(TEngineState& state, int indicator, std::vector<TPeriodRowTexts>& rows);

} // namespace zev
