#pragma once

// What the files of the computation of results share: the spending rule, the factors and
// lookups of rates, the blocks of amounts repriced together and the cache that reprices
// them. Internal to src/results.

#include "engine/types.h"
#include "results/result_store.h"
#include "results/window_controls.h"

#include <array>
#include <cstdint>
#include <memory>

namespace zev::compute_detail {

// W + R rows at most: each count is at most 200.
constexpr int kMaxRows = 2 * kCapacity;

// The yearly factor of a percentage rate (inflation or investment return). Every path
// of this file forms it with this one expression, so the factors agree to the last bit.
inline double Factor(double rate)
{
    return 1.0 + rate / 100.0;
}

inline const std::array<TOwnerYear, kCapacity>& OwnerYears(const ResultStore& store,
                                                           TLegalForm form)
{
    return form == TLegalForm::SoleTrader ? store.SoleTraderYears : store.CompanyOwnerYears;
}

struct TSpending {
    double Consumption;
    double Saved;
};

// The consumption rule of a working year: the form spends what the employee earns (or
// its own income when that is smaller) plus the part of its extra income that it does
// not put aside.
inline TSpending SpendAndSave(double income, double employeeIncome, double share)
{
    const double base = std::min(income, employeeIncome);
    double extra = (100.0 - share) / 100.0 * (income - employeeIncome);
    if (extra < 0.0)
        extra = 0.0;
    const double consumption = base + extra;
    return {consumption, income - consumption};
}

// The share of the window's settings that belongs to an owner form.
inline double ShareOf(const TWindowControls& settings, TLegalForm form)
{
    return form == TLegalForm::SoleTrader ? settings.SoleTraderShare : settings.CompanyOwnerShare;
}

// Looks a period table up for years that never decrease between calls, with the rule of
// PeriodValue: the first row whose ToYear reaches the year or is 0, else 0.
class TRateCursor {
public:
    explicit TRateCursor(const TPeriodTable& table) : table_(table) {}

    double Rate(std::int64_t year)
    {
        while (row_ < kCapacity && table_[row_].ToYear != 0 && table_[row_].ToYear < year)
            ++row_;
        return row_ < kCapacity ? table_[row_].Value : 0.0;
    }

private:
    const TPeriodTable& table_;
    int row_ = 0;
};

// Values of up to kMaxColumns amounts for each row (row k is calendar year S + k),
// row after row, so that the rows on one side of a year are one contiguous range.
constexpr int kMaxColumns = 9;
struct TPriceBlock {
    int Columns = 0;
    std::array<double, std::size_t{kMaxRows} * kMaxColumns> Values;
};

class TRepricedColumns;
struct TRepricingWalk;

// The columns repriced lately, and the walk of the last repricing.
class TRepricingCache {
public:
    TRepricingCache();
    ~TRepricingCache();
    TRepricingCache(const TRepricingCache&) = delete;
    TRepricingCache& operator=(const TRepricingCache&) = delete;

    // Brings the rows of the block (row k is calendar year startYear + k) into the prices
    // of baseYear, exactly as RepriceAmount would each value. False, with nothing converted,
    // when the walk would divide by a zero factor or the base year lies so far outside the
    // rows that only RepriceAmount's bounded walk can take it.
    bool RepriceBlock(const TPeriodTable& inflation, std::int64_t startYear, int rows,
                      std::int64_t baseYear, TPriceBlock& block);

private:
    // Some 300 kB, made on the first repricing.
    std::unique_ptr<TRepricedColumns> columns_;
    std::unique_ptr<TRepricingWalk> walk_;
};

// The step-by-step computation of ComputeResults, which the fast one stands in for.
void ComputeResultsPlainly(ResultStore& store, const TWindowControls& caller,
                           const TWindowControls& numbers);

} // namespace zev::compute_detail
