#pragma once

#include <array>
#include <cstdint>

namespace zev {

// Every series, table and record array of the program holds this many entries.
inline constexpr int kCapacity = 200;

enum class TLegalForm { Employee = 0, SoleTrader = 1, CompanyOwner = 2 };
enum class TLifePhase { WorkingLife = 0, Retirement = 1, WholeLife = 2 };

// The number selects the period table, the editor's texts and the UsesPeriods flag.
enum TIndicator : int {
    Inflation = 1,
    WageGrowth = 2,
    InvestmentReturn = 3,
    IncomeMultiple = 4,
    PensionFundReturn = 5,
};
inline constexpr int kIndicatorCount = 5;

struct TPeriod {
    std::int32_t FromYear = 0; // informative only: the lookup never reads it
    std::int32_t ToYear = 0;   // 0 marks an empty row, which ends the table
    double Value = 0.0;
    bool operator==(const TPeriod&) const = default;
};

// Rows 0..199 here hold the rows 1..200 of the tables as the user sees them.
using TPeriodTable = std::array<TPeriod, kCapacity>;

// The value of the first row whose ToYear reaches the year, or of the first empty row.
// A full table whose rows all end before the year gives 0, like an empty row.
double PeriodValue(const TPeriodTable& table, std::int64_t year);

// Number of leading rows in use (ToYear not 0).
int RowsInUse(const TPeriodTable& table);

} // namespace zev
