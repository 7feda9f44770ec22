#pragma once

// The parameter set and the form it is read from: the texts of fields 1 to 21 and the
// pillar choice; the single-valued periods written from the same fields; the last year of
// the calculation and the number of years the engine can hold.

#include <array>
#include <cstdint>
#include <string>

namespace zev {

struct TEngineState;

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

// Reads the whole form into the parameter set: the fields in the order of kReadOrder (the
// working years follow from the ages right after the span fields), then the wage as a
// multiple of the average wage and the pillar choice; then repairs negative years and
// writes the default period into all five tables while DefaultPeriodsWritten is false.
// A failing field stops it there; what was read before it stays read.
void ReadParameters(TEngineState& state, const TInputForm& form);

// The calendar year of the last pension year: CurrentYear + YearsToRetirement + PensionYears - 1.
std::int32_t EndYear(const TParameters& parameters);

// The indicator's value for a calendar year; 0 for an indicator outside 1..5.
double CurrentRate(const TEngineState& state, int indicator, std::int64_t year);

// Rewrites row 1 of every table without own periods from its field, and copies the value
// into the parameter set.
void RefreshSinglePeriods(TEngineState& state, const TInputForm& form);

// The number of working years and pension years the engine and the result windows can
// hold after the repairs: W <= 199, R <= 198, W + R <= 200 (W, R rounded). Fails with a
// Slovak message naming the limits.
void CheckCapacity(const TParameters& parameters);
extern const char* const kCapacityMessage;

} // namespace zev
