#pragma once

// The 21 input fields of the main window, described once: what the window shows, what
// the engine reads from them, and what typing into one of them changes.

#include "engine/types.h"

#include <array>

namespace zev {

struct TParameters;

// What typing a different text into a field clears.
enum class TTypingClears {
    Nothing,
    // A field of the life span (1, 3, 4, 5): the default periods are written anew at the
    // next read, up to the new last pension year.
    DefaultPeriods,
    // The field of an indicator: the indicator returns to its single value (its own
    // periods are no longer in use).
    IndicatorPeriods,
};

struct TFieldDescription {
    int Number;                     // 1 .. 21
    const char* Caption;            // the caption beside the edit
    const char* Unit;               // the currency, "%" or ""
    const char* DefaultText;        // the text at start
    int MaxLength;                  // the most characters the user can type
    double TParameters::*Parameter; // the parameter it feeds; null for fields 6 and 7
    int Indicator;                  // the indicator whose periods the field stands for, or 0
    TTypingClears Clears;
    // Typing into an indicator field shows it as the source of the value again (black);
    // field 6 keeps its colour, which also tells whether it drives field 7.
    bool TypingShowsSingleValue;
    bool LinkedWage; // fields 6 and 7, linked through the labour cost
};

inline constexpr int kFieldCount = 21;

// The numbers of the fields, as the window shows them beside the edits; named after the
// parameter each feeds.
namespace field {
inline constexpr int CurrentAge = 1;
inline constexpr int EntryAge = 2;
inline constexpr int RetirementAge = 3;
inline constexpr int PensionYears = 4;
inline constexpr int YearsWorked = 5;
inline constexpr int GrossWage = 6;   // the employee's gross monthly wage
inline constexpr int OwnerIncome = 7; // the sole trader's or company's monthly income
inline constexpr int Inflation = 8;
inline constexpr int WageGrowth = 9;
inline constexpr int InvestmentReturn = 10;
inline constexpr int PensionFundReturn = 11;
inline constexpr int CurrentYear = 12;
inline constexpr int AverageWage = 13;
inline constexpr int NonTaxableMinimum = 14;
inline constexpr int TaxRate = 15;
inline constexpr int ReplacementRate = 16;
inline constexpr int SoleTraderRealExpenses = 17;
inline constexpr int SoleTraderBookedExpenses = 18;
inline constexpr int OwnerSalary = 19;
inline constexpr int CompanyRealExpenses = 20;
inline constexpr int CompanyBookedExpenses = 21;
} // namespace field

// The description of field 1 .. 21.
const TFieldDescription& Field(int number);

// All of them, field 1 first.
const std::array<TFieldDescription, kFieldCount>& Fields();

// The field that stands for indicator 1 .. 5 (field 6 for the income multiple).
int FieldOfIndicator(int indicator);

// The order in which the engine reads the fields with a parameter of their own; the
// working years are derived from the ages right after kLastSpanField.
extern const std::array<int, 19> kReadOrder;
inline constexpr int kLastSpanField = field::ReplacementRate;

} // namespace zev
