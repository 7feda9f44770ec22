#pragma once

// The store of the last hand-off that the result windows share, the copy of its year
// counts that the renderers read, and the reception of a hand-off by one result window.

#include "engine/hand_off.h"
#include "engine/types.h"
#include "results/money_text.h"
#include "results/result_window.h"
#include "results/results_cache.h"
#include "results/window_controls.h"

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
    // The currency of the amounts, from the rules of the last hand-off.
    std::string Currency = kDefaultCurrency;
};

// The copy of the three year counts that the graph and table renderers read.
struct TViewYears {
    double ViewWorkYears = 0;
    double ViewRetirementYears = 0;
    double ViewStartYear = 0;
};

// Every window's reception, after the scalars: copies all 200 entries of the six series
// and of the two tables into the store.
void StoreHandOff(ResultStore& store, const TResultHandOff& handOff);

// The numbers window's reception begins here: the three scalars into the store.
void StoreScalars(ResultStore& store, const TResultHandOff& handOff);

// The graphs and tables windows' reception begins here: the three scalars into the copy
// that the renderers read.
void StoreViewYears(TViewYears& view, const TResultHandOff& handOff);

// The reception of a hand-off by one result window: the three scalars into the store (the
// numbers window) or into the renderers' copy (the graphs and tables windows), all 200
// entries of the series and tables, then the computation with the window's own settings
// (the totals with the numbers window's).
void ReceiveHandOff(ResultStore& store, TViewYears& view, TResultWindow window,
                    const TResultHandOff& handOff, const TWindowControls& own,
                    const TWindowControls& numbersWindow, TResultsCache& cache);

// The Value that the stored Inflation (1) or InvestmentReturn (3) table holds for a
// calendar year; 0 for any other indicator.
double RateOfYear(const ResultStore& store, int indicator, std::int64_t year);

// What a view shows for a legal form in row r (0 <= r < W + R), after ComputeResults.
double ShownIncome(const ResultStore& store, TLegalForm form, int row);

// W, R and S of the store, rounded (halves to even). A count outside 0..200 is beyond
// the store's series, which the engine's capacity check rules out; it is refused with
// std::out_of_range as a programming error. A start year outside the 32-bit years fails
// with kYearOutOfRange.
int StoreWorkYears(const ResultStore& store);
int StoreRetirementYears(const ResultStore& store);
std::int32_t StoreStartYear(const ResultStore& store);

} // namespace zev
