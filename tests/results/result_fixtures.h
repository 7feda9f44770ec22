#pragma once

// Stores built by hand for the result model's tests.

#include "base/failure.h"
#include "results/result_store.h"

#include "support/failure_of.h"
#include <bit>
#include <cstdint>

#include <initializer_list>
#include <sstream>
#include <string>

namespace zev::testing {

inline TPeriodTable Periods(std::initializer_list<TPeriod> rows)
{
    TPeriodTable table{};
    int i = 0;
    for (const TPeriod& row : rows)
        table[i++] = row;
    return table;
}

// A single period over the whole span, as the engine writes it by default.
inline TPeriodTable SinglePeriod(std::int32_t from, std::int32_t to, double value)
{
    return Periods({{from, to, value}});
}

// A store with the three counts and single-period tables; every amount 0.
inline ResultStore EmptySpan(double workYears, double retirementYears, double startYear,
                             double inflation, double investmentReturn)
{
    ResultStore store{};
    store.WorkYears = workYears;
    store.RetirementYears = retirementYears;
    store.StartYear = startYear;
    const auto from = static_cast<std::int32_t>(startYear);
    const auto to = static_cast<std::int32_t>(startYear + workYears + retirementYears - 1);
    store.InflationRates = SinglePeriod(from, to, inflation);
    store.InvestmentRates = SinglePeriod(from, to, investmentReturn);
    return store;
}

// A small deterministic generator for varied amounts.
class TNumbers {
public:
    explicit TNumbers(std::uint64_t seed)
        : state_(seed * 6364136223846793005ULL + 1442695040888963407ULL)
    {
    }
    // Uniform in [low, high).
    double Next(double low, double high)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        const double unit = static_cast<double>(state_ >> 11) * 0x1.0p-53;
        return low + (high - low) * unit;
    }

private:
    std::uint64_t state_;
};

// Amounts like those of the default inputs: 22 working years from 2008, 16 years of
// retirement, inflation 3,42 % and investment return 9,22 % over the whole span; the
// entries after W and R hold leftovers of an older, longer recalculation.
inline ResultStore DefaultsLikeStore()
{
    ResultStore store = EmptySpan(22, 16, 2008, 3.42, 9.22);
    double growth = 1;
    for (int i = 0; i < kCapacity; ++i) {
        store.EmployeeYears[i].WorkIncome = 190793.60 * growth;
        store.SoleTraderYears[i].WorkIncome = 274831.64 * growth;
        store.CompanyOwnerYears[i].WorkIncome = 246379.99 * growth;
        store.EmployeeYears[i].Pension = 460233.22 * growth;
        store.SoleTraderYears[i].Pension = 301144.87 * growth;
        store.CompanyOwnerYears[i].Pension = 208771.05 * growth;
        growth *= 1.0579;
    }
    return store;
}

// Varied amounts over a span of the given counts: the owners earn sometimes more and
// sometimes less than the employee, the pensions differ per form, and the entries after
// W and R hold leftovers.
inline ResultStore VariedStore(double workYears, double retirementYears, double startYear,
                               std::uint64_t seed)
{
    ResultStore store{};
    store.WorkYears = workYears;
    store.RetirementYears = retirementYears;
    store.StartYear = startYear;
    TNumbers numbers(seed);
    for (int i = 0; i < kCapacity; ++i) {
        const double e = numbers.Next(120000, 400000);
        store.EmployeeYears[i].WorkIncome = e;
        store.SoleTraderYears[i].WorkIncome = e * numbers.Next(0.8, 1.6);
        store.CompanyOwnerYears[i].WorkIncome = e * numbers.Next(0.7, 1.4);
        store.EmployeeYears[i].Pension = numbers.Next(50000, 250000);
        store.SoleTraderYears[i].Pension = numbers.Next(30000, 200000);
        store.CompanyOwnerYears[i].Pension = numbers.Next(20000, 180000);
    }
    return store;
}

// One period per year from the first year on, with varied values, `rows` rows in use; the
// first empty row carries a Value of its own, which a year after the last row takes.
inline TPeriodTable YearlyPeriods(std::int32_t firstYear, int rows, double low, double high,
                                  std::uint64_t seed)
{
    TPeriodTable table{};
    TNumbers numbers(seed);
    for (int k = 0; k < rows; ++k) {
        table[k] = {firstYear + k, firstYear + k, numbers.Next(low, high)};
    }
    if (rows < kCapacity)
        table[rows].Value = numbers.Next(low, high);
    return table;
}

inline bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The first field in which two stores differ bit for bit, or "" when they are identical.
inline std::string FirstDifference(const ResultStore& a, const ResultStore& b)
{
    std::ostringstream out;
    out.precision(17);
    auto check = [&](const char* what, int index, double x, double y) {
        if (out.tellp() == 0 && !SameBits(x, y))
            out << what << "[" << index << "]: " << x << " vs " << y;
    };
    for (int p = 0; p < 3; ++p) {
        for (int f = 0; f < 3; ++f) {
            check("SpentTotals", p * 3 + f, a.SpentTotals[p][f], b.SpentTotals[p][f]);
            check("SavingTotals", p * 3 + f, a.SavingTotals[p][f], b.SavingTotals[p][f]);
        }
    }
    for (int i = 0; i < kCapacity; ++i) {
        check("Employee.ShownWorkIncome", i, a.EmployeeYears[i].ShownWorkIncome,
              b.EmployeeYears[i].ShownWorkIncome);
        check("Employee.ShownPension", i, a.EmployeeYears[i].ShownPension,
              b.EmployeeYears[i].ShownPension);
        const TOwnerYear* ao[] = {&a.SoleTraderYears[i], &a.CompanyOwnerYears[i]};
        const TOwnerYear* bo[] = {&b.SoleTraderYears[i], &b.CompanyOwnerYears[i]};
        const char* names[] = {"SoleTrader", "CompanyOwner"};
        for (int k = 0; k < 2; ++k) {
            check((std::string(names[k]) + ".ShownPension").c_str(), i, ao[k]->ShownPension,
                  bo[k]->ShownPension);
            check((std::string(names[k]) + ".Consumption").c_str(), i, ao[k]->Consumption,
                  bo[k]->Consumption);
            check((std::string(names[k]) + ".Saved").c_str(), i, ao[k]->Saved, bo[k]->Saved);
            check((std::string(names[k]) + ".Drawdown").c_str(), i, ao[k]->Drawdown,
                  bo[k]->Drawdown);
        }
    }
    return out.str();
}

// Fills every computed field with a marker, so that a test sees which ones a call writes.
inline void MarkComputedFields(ResultStore& store, double marker)
{
    for (int i = 0; i < kCapacity; ++i) {
        store.EmployeeYears[i].ShownWorkIncome = marker;
        store.EmployeeYears[i].ShownPension = marker;
        for (TOwnerYear* y : {&store.SoleTraderYears[i], &store.CompanyOwnerYears[i]}) {
            y->ShownPension = marker;
            y->Consumption = marker;
            y->Saved = marker;
            y->Drawdown = marker;
        }
    }
    for (auto& phase : store.SpentTotals)
        phase.fill(marker);
    for (auto& phase : store.SavingTotals)
        phase.fill(marker);
}

} // namespace zev::testing
