#pragma once

// The result model shared by the three result windows: the store of the last hand-off,
// the per-view computation of consumption, saving, investment and price basis, the
// eighteen totals, the money text and the choice of the best legal form.

#include "engine/engine.h"
#include "engine/types.h"

#include <array>
#include <cstdint>
#include <string>

namespace zev {

struct TEmployeeYear {
    double WorkIncome = 0;
    double Pension = 0;
    double ShownWorkIncome = 0;
    double ShownPension = 0;
};

struct TOwnerYear {
    double WorkIncome = 0;
    double Pension = 0;
    double ShownPension = 0;
    double Consumption = 0;
    double Saved = 0;
    double Drawdown = 0;
};

using TTotals = std::array<std::array<double, 3>, 3>; // [TLifePhase][TLegalForm]

struct ResultStore {
    std::array<TEmployeeYear, kCapacity> EmployeeYears{};
    std::array<TOwnerYear, kCapacity> SoleTraderYears{};
    std::array<TOwnerYear, kCapacity> CompanyOwnerYears{};
    double WorkYears = 0;
    double RetirementYears = 0;
    double StartYear = 0;
    TPeriodTable InflationRates{};
    TPeriodTable InvestmentRates{};
    TTotals SpentTotals{};
    TTotals SavingTotals{};
};

// The copy of the three year counts that the graph and table renderers read.
struct TViewYears {
    double ViewWorkYears = 0;
    double ViewRetirementYears = 0;
    double ViewStartYear = 0;
};

// Step 2 of every window's reception: copies all 200 entries of the six series and of
// the two tables into the store.
void StoreHandOff(ResultStore& store, const TResultHandOff& handOff);

// The display settings of one result window: base-year slider position, "v cenách roku"
// selected, the two saving-share slider positions (percent).
struct TViewSettings {
    int BaseYear = 2008;
    bool InConstantPrices = true;
    double SoleTraderShare = 50;
    double CompanyOwnerShare = 50;
};

// Computes the totals with the numbers window's settings and the yearly series with the
// calling window's settings, writing both into the store.
void PocitajPrijmy(ResultStore& store, const TViewSettings& caller, const TViewSettings& numbersWindow);

// The Value that the stored Inflation (1) or InvestmentReturn (3) table holds for a
// calendar year; 0 for any other indicator.
double RateOfYear(const ResultStore& store, int indicator, std::int64_t year);

// An amount of one calendar year in the prices of another, through the stored inflation.
double RepriceAmount(const ResultStore& store, std::int64_t amountYear, std::int64_t baseYear, double amount);

// The total of one life phase (WorkingLife or Retirement) of one legal form.
double PhaseTotal(const ResultStore& store, TLifePhase phase, TLegalForm form, bool inConstantPrices,
                  int baseYear, double soleTraderShare, double companyOwnerShare);

// What a view shows for a legal form in row r (0 <= r < W + R), after PocitajPrijmy.
double ShownIncome(const ResultStore& store, TLegalForm form, int row);

// W, R and S of the store, rounded.
int StoreWorkYears(const ResultStore& store);
int StoreRetirementYears(const ResultStore& store);

// ---------------------------------------------------------------- money text

// base multiplied by itself n times, starting from 1.
double IntegerPower(int n, double base);

// Whole koruna, digit groups of three separated by spaces, then "Sk":
// "7 Sk", "-42 Sk", "1 000  Sk" (two spaces before Sk from four digits on).
std::string St(double amount);

// ---------------------------------------------------------------- best form

inline constexpr std::uint32_t kZeroColor = 9192744;     // dark blue
inline constexpr std::uint32_t kPositiveColor = 2650181; // green
inline constexpr std::uint32_t kNegativeColor = 799913;  // red

// The font colour of an amount: blue for 0, green above, red below.
std::uint32_t SignColor(double amount);

struct TBestForm {
    TLegalForm Best = TLegalForm::Employee;
    std::array<double, 3> Differences{};       // by TLifePhase: best minus employee
    std::array<std::uint32_t, 3> Colors{};     // SignColor of each difference, rounded
};

// The best form of one box by its WholeLife row (ties go to the column further right),
// with its differences to the employee in every row.
TBestForm ChooseBest(const TTotals& totals);

} // namespace zev
