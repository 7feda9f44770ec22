#pragma once

// The result model shared by the three result windows: the store of the last hand-off,
// the per-view computation of consumption, saving, investment and price basis, the
// eighteen totals, the money text and the choice of the best legal form.

#include "base/palette.h"
#include "engine/hand_off.h"
#include "engine/recalculation.h"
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

// The currency of the program's first rules, that every money text shows unless told another.
inline constexpr const char* kDefaultCurrency = "Sk";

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

// The display settings of one result window: base-year slider position, "v cenách roku"
// selected, the two saving-share slider positions (percent).
struct TViewSettings {
    int BaseYear = 2008;
    bool InConstantPrices = true;
    double SoleTraderShare = 50;
    double CompanyOwnerShare = 50;
};

// A slider's range and position.
struct TSliderState {
    int Minimum = 0;
    int Maximum = 0;
    int Position = 0;
};

// Every result window's base-year slider before the first recalculation, and its two
// saving shares at start.
inline constexpr TSliderState kInitialBaseYearSlider{-5, 2008, 2008};
inline constexpr int kInitialShare = 50;

// The reception of a hand-off by one result window: the three scalars into the store (the
// numbers window) or into the renderers' copy (the graphs and tables windows), all 200
// entries of the series and tables, then the computation with the window's own settings
// (the totals with the numbers window's).
void ReceiveHandOff(ResultStore& store, TViewYears& view, TResultWindow window,
                    const TResultHandOff& handOff, const TViewSettings& own,
                    const TViewSettings& numbersWindow);

// Computes the totals with the numbers window's settings and the yearly series with the
// calling window's settings, writing both into the store. Every value written must be
// finite and fit 64 bits once rounded, otherwise "Floating point overflow"; a repricing
// that divides by a zero factor (an inflation of -100) fails as Divide does. A failure
// leaves the store as written up to that point, in the order of the computation: the
// totals, the working years, the retirement years, then their conversion to the base year.
void ComputeResults(ResultStore& store, const TViewSettings& caller,
                    const TViewSettings& numbersWindow);

// The fast part of ComputeResults on its own: the same values, computed by reusing rates,
// runs and repricings, written only when all of them are known to pass their checks.
// Returns false, with the store untouched, where only the step-by-step computation can
// give the exact outcome (a division by a zero factor, a value that fails its check);
// ComputeResults then runs that one.
bool ComputeResultsFast(ResultStore& store, const TViewSettings& caller,
                        const TViewSettings& numbersWindow);

// The Value that the stored Inflation (1) or InvestmentReturn (3) table holds for a
// calendar year; 0 for any other indicator.
double RateOfYear(const ResultStore& store, int indicator, std::int64_t year);

// An amount of one calendar year in the prices of another, through the stored inflation:
// divided by the factor (1 + inflation/100) of every year after the base year up to its
// own, or multiplied by those of the years after its own up to the base year. A zero
// factor on the way forward fails as Divide does.
// The walk goes year by year for its first kExactRepricingYears years and in the rest
// skips what cannot change the amount any more; a walk that is still changing after that
// takes the rest of each run of one inflation rate as one power of its factor. Inside the
// span of any results (at most 201 years) every repricing is the exact year-by-year one.
double RepriceAmount(const ResultStore& store, std::int64_t amountYear, std::int64_t baseYear,
                     double amount);

// The longest repricing that is walked year by year.
inline constexpr std::int64_t kExactRepricingYears = 1024;

// How many years the repricings of this thread have walked so far (each power counts as
// one): the guard by which tests see that a repricing stays bounded.
std::uint64_t RepricingSteps();

// The total of one life phase (WorkingLife or Retirement) of one legal form, with the
// given price basis and saving shares; 0 for WholeLife. Checks no amount: that is done
// where ComputeResults writes it.
double PhaseTotal(const ResultStore& store, TLifePhase phase, TLegalForm form,
                  bool inConstantPrices, int baseYear, double soleTraderShare,
                  double companyOwnerShare);

// What a view shows for a legal form in row r (0 <= r < W + R), after ComputeResults.
double ShownIncome(const ResultStore& store, TLegalForm form, int row);

// W, R and S of the store, rounded (halves to even). A count outside 0..200 is beyond
// the store's series, which the engine's capacity check rules out; it is refused with
// std::out_of_range as a programming error. A start year outside the 32-bit years fails
// with kYearOutOfRange.
int StoreWorkYears(const ResultStore& store);
int StoreRetirementYears(const ResultStore& store);
std::int32_t StoreStartYear(const ResultStore& store);

// ---------------------------------------------------------------- money text

// base multiplied by itself n times, starting from 1.
double IntegerPower(int n, double base);

// Whole units, digit groups of three separated by spaces, then the currency ("Sk", "€"):
// "7 Sk", "-42 Sk", "1 000  Sk" (two spaces before the currency from four digits on).
// An amount whose rounded value does not fit 64 bits fails with "Floating point overflow".
std::string MoneyText(double amount, const std::string& currency = kDefaultCurrency);

// ---------------------------------------------------------------- best form

// The font colour of an amount: blue for 0, green above, red below.
std::uint32_t SignColor(double amount);

struct TBestForm {
    TLegalForm Best = TLegalForm::Employee;
    std::array<double, 3> Differences{};   // by TLifePhase: best minus employee
    std::array<std::uint32_t, 3> Colors{}; // SignColor of each difference, rounded
};

// The best form of one box by its WholeLife row (ties go to the column further right),
// with its differences to the employee in every row.
TBestForm ChooseBest(const TTotals& totals);

} // namespace zev
