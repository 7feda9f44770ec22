#include "results/compute_results.h"

#include "results/compute_detail.h"
#include "results/results_cache.h"

#include "base/numeric.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>

namespace zev {

namespace compute_detail {

// ------------------------------------------------------------------ the fast computation
//
// The same values, bit for bit: every multiplication, division and addition of the plain
// computation is made on the same operands in the same order per value. What changes is
// the bookkeeping around them: the rates are looked up once per year, the working lives
// and drawdowns are run once per form and share, the amounts that share a price basis
// are repriced together, year by year, and amounts that the plain computation reprices
// twice (the employee's in both kinds of totals and in the series) are repriced once.

// The check of CheckedAmount as a predicate. A double of magnitude 2^52 or more is
// already whole, so its rounded value fits 64 bits exactly when it lies in
// [-2^63, 2^63); a smaller one always fits. NaN fails both comparisons.
bool Fits(double x)
{
    return x >= -9223372036854775808.0 && x < 9223372036854775808.0;
}

// A working life of an owner form with one share: what it spends and saves each year
// and its balance at the end.
struct TWorkingRun {
    std::array<double, kCapacity> Consumption;
    std::array<double, kCapacity> Saved;
    double Balance = 0;
};

void RunWorkingLife(const ResultStore& store, TLegalForm form, double share, const double* growth,
                    int w, TWorkingRun& run)
{
    const auto& years = OwnerYears(store, form);
    double balance = 0.0;
    for (int i = 0; i < w; ++i) {
        const TSpending spending =
            SpendAndSave(years[i].WorkIncome, store.EmployeeYears[i].WorkIncome, share);
        run.Consumption[i] = spending.Consumption;
        run.Saved[i] = spending.Saved;
        balance = growth[i] * (balance + spending.Saved);
    }
    run.Balance = balance;
}

// The drawdowns of retirement years 0..r-1; growth[j] is the factor of retirement
// year j, keep[j] the factor (1 - 1/n) of what stays in the account.
void RunDrawdown(double balance, const double* growth, const double* keep, int r, double* drawdown)
{
    for (int j = 0; j < r; ++j) {
        const double n = r - j;
        drawdown[j] = balance / n;
        balance = growth[j] * balance * keep[j];
    }
}

// The amounts repriced by one call, as columns of the price blocks.
enum TColumn : int {
    TotalEmployee,        // work income, then pension
    TotalSoleTraderSpent, // consumption, then pension + drawdown, share 0
    TotalCompanyOwnerSpent,
    TotalSoleTraderSaving, // the same with the numbers window's share
    TotalCompanyOwnerSaving,
    ShownEmployee,        // work income, then pension
    ShownSoleTraderSpent, // consumption, then pension
    ShownSoleTraderSaved, // saved, then drawdown
    ShownCompanyOwnerSpent,
    ShownCompanyOwnerSaved,
    ColumnCount
};

// Everything one fast computation works with; large, so it lives in one place.
struct TScratch {
    std::array<double, kMaxRows> Growth;
    std::array<double, kCapacity> KeepRounded;
    std::array<double, kCapacity> KeepUnrounded;
    // By owner (0 sole trader, 1 company owner): share 0, the numbers window's share,
    // the caller's share.
    std::array<std::array<TWorkingRun, 3>, 2> Runs;
    std::array<std::array<std::array<double, kCapacity>, 3>, 2> Drawdowns;
    std::array<TPriceBlock, 2> Blocks;
    std::array<int, ColumnCount> BlockOf;
    std::array<int, ColumnCount> ColumnOf;

    double& At(TColumn column, int row)
    {
        TPriceBlock& block = Blocks[BlockOf[column]];
        return block.Values[row * block.Columns + ColumnOf[column]];
    }
};

// Computes everything into the scratch and writes the store only when every value is
// known to equal the plain computation's and to pass its check. Returns false, with the
// store untouched, when it cannot vouch for that.
bool ComputeResultsQuickly(ResultStore& store, const TWindowControls& caller,
                           const TWindowControls& numbers, TScratch& x, TRepricingCache& repricing)
{
    const int w = StoreWorkYears(store);
    const int r = StoreRetirementYears(store);
    const std::int64_t s = StoreStartYear(store);
    const int rows = w + r;

    {
        TRateCursor cursor(store.InvestmentRates);
        for (int k = 0; k < rows; ++k)
            x.Growth[k] = Factor(cursor.Rate(s + k));
    }
    for (int j = 0; j < r; ++j) {
        const double n = r - j;
        x.KeepRounded[j] = 1.0 - 1.0 / n;
        x.KeepUnrounded[j] = 1.0 - 1.0 / ((store.RetirementYears + 1.0) - (j + 1));
    }
    // The totals in constant prices let the account shrink by the unrounded count of
    // years left; the series and the totals in current prices by the rounded one.
    const double* totalKeep =
        numbers.ConstantPrices ? x.KeepUnrounded.data() : x.KeepRounded.data();

    constexpr TLegalForm kOwners[] = {TLegalForm::SoleTrader, TLegalForm::CompanyOwner};
    for (int k = 0; k < 2; ++k) {
        const double shares[3] = {0.0, ShareOf(numbers, kOwners[k]), ShareOf(caller, kOwners[k])};
        for (int v = 0; v < 3; ++v) {
            TWorkingRun& run = x.Runs[k][v];
            RunWorkingLife(store, kOwners[k], shares[v], x.Growth.data(), w, run);
            RunDrawdown(run.Balance, x.Growth.data() + w, v == 2 ? x.KeepRounded.data() : totalKeep,
                        r, x.Drawdowns[k][v].data());
        }
    }

    // Which amounts go into which block: the totals into block 0, the series into block 1,
    // or both into block 0 when they are repriced to the same year. Identical amounts share
    // a column.
    const bool merged =
        numbers.ConstantPrices && caller.ConstantPrices && numbers.BaseYear == caller.BaseYear;
    x.Blocks[0].Columns = 0;
    x.Blocks[1].Columns = 0;
    auto add = [&](TColumn column, int block) {
        x.BlockOf[column] = block;
        x.ColumnOf[column] = x.Blocks[block].Columns++;
    };
    auto alias = [&](TColumn column, TColumn same) {
        x.BlockOf[column] = x.BlockOf[same];
        x.ColumnOf[column] = x.ColumnOf[same];
    };
    add(TotalEmployee, 0);
    add(TotalSoleTraderSpent, 0);
    add(TotalCompanyOwnerSpent, 0);
    if (numbers.SoleTraderShare == 0.0)
        alias(TotalSoleTraderSaving, TotalSoleTraderSpent);
    else
        add(TotalSoleTraderSaving, 0);
    if (numbers.CompanyOwnerShare == 0.0)
        alias(TotalCompanyOwnerSaving, TotalCompanyOwnerSpent);
    else
        add(TotalCompanyOwnerSaving, 0);
    const int shownBlock = merged ? 0 : 1;
    if (merged)
        alias(ShownEmployee, TotalEmployee);
    else
        add(ShownEmployee, shownBlock);
    add(ShownSoleTraderSpent, shownBlock);
    add(ShownSoleTraderSaved, shownBlock);
    add(ShownCompanyOwnerSpent, shownBlock);
    add(ShownCompanyOwnerSaved, shownBlock);

    // The amounts in current prices.
    for (int i = 0; i < w; ++i) {
        const double e = store.EmployeeYears[i].WorkIncome;
        x.At(TotalEmployee, i) = e;
        x.At(ShownEmployee, i) = e;
        x.At(TotalSoleTraderSpent, i) = x.Runs[0][0].Consumption[i];
        x.At(TotalCompanyOwnerSpent, i) = x.Runs[1][0].Consumption[i];
        x.At(TotalSoleTraderSaving, i) = x.Runs[0][1].Consumption[i];
        x.At(TotalCompanyOwnerSaving, i) = x.Runs[1][1].Consumption[i];
        x.At(ShownSoleTraderSpent, i) = x.Runs[0][2].Consumption[i];
        x.At(ShownSoleTraderSaved, i) = x.Runs[0][2].Saved[i];
        x.At(ShownCompanyOwnerSpent, i) = x.Runs[1][2].Consumption[i];
        x.At(ShownCompanyOwnerSaved, i) = x.Runs[1][2].Saved[i];
    }
    for (int j = 0; j < r; ++j) {
        const int row = w + j;
        const double e = store.EmployeeYears[j].Pension;
        const double st = store.SoleTraderYears[j].Pension;
        const double co = store.CompanyOwnerYears[j].Pension;
        x.At(TotalEmployee, row) = e;
        x.At(ShownEmployee, row) = e;
        x.At(TotalSoleTraderSpent, row) = st + x.Drawdowns[0][0][j];
        x.At(TotalCompanyOwnerSpent, row) = co + x.Drawdowns[1][0][j];
        x.At(TotalSoleTraderSaving, row) = st + x.Drawdowns[0][1][j];
        x.At(TotalCompanyOwnerSaving, row) = co + x.Drawdowns[1][1][j];
        x.At(ShownSoleTraderSpent, row) = st;
        x.At(ShownSoleTraderSaved, row) = x.Drawdowns[0][2][j];
        x.At(ShownCompanyOwnerSpent, row) = co;
        x.At(ShownCompanyOwnerSaved, row) = x.Drawdowns[1][2][j];
    }

    constexpr TColumn kShown[] = {ShownEmployee, ShownSoleTraderSpent, ShownSoleTraderSaved,
                                  ShownCompanyOwnerSpent, ShownCompanyOwnerSaved};
    // The series are written in current prices first, and checked as such.
    bool fits = true;
    for (TColumn column : kShown)
        for (int k = 0; k < rows; ++k)
            fits &= Fits(x.At(column, k));
    if (!fits)
        return false;

    if (numbers.ConstantPrices &&
        !repricing.RepriceBlock(store.InflationRates, s, rows, numbers.BaseYear, x.Blocks[0]))
        return false;
    if (caller.ConstantPrices && !merged &&
        !repricing.RepriceBlock(store.InflationRates, s, rows, caller.BaseYear, x.Blocks[1]))
        return false;

    TTotals spent{};
    TTotals saving{};
    auto sum = [&](TColumn column, int from, int to) {
        double total = 0.0;
        for (int k = from; k < to; ++k)
            total += x.At(column, k);
        return total;
    };
    const TColumn spentColumns[3] = {TotalEmployee, TotalSoleTraderSpent, TotalCompanyOwnerSpent};
    const TColumn savingColumns[3] = {TotalEmployee, TotalSoleTraderSaving,
                                      TotalCompanyOwnerSaving};
    for (int f = 0; f < 3; ++f) {
        for (auto [totals, column] :
             {std::pair{&spent, spentColumns[f]}, std::pair{&saving, savingColumns[f]}}) {
            const double work = sum(column, 0, w);
            const double retired = sum(column, w, rows);
            (*totals)[0][f] = work;
            (*totals)[1][f] = retired;
            (*totals)[2][f] = work + retired;
            fits = fits && Fits(work) && Fits(retired) && Fits(work + retired);
        }
    }
    if (caller.ConstantPrices) {
        for (TColumn column : kShown)
            for (int k = 0; k < rows; ++k)
                fits &= Fits(x.At(column, k));
    }
    if (!fits)
        return false;

    store.SpentTotals = spent;
    store.SavingTotals = saving;
    for (int i = 0; i < w; ++i) {
        store.EmployeeYears[i].ShownWorkIncome = x.At(ShownEmployee, i);
        store.SoleTraderYears[i].Consumption = x.At(ShownSoleTraderSpent, i);
        store.SoleTraderYears[i].Saved = x.At(ShownSoleTraderSaved, i);
        store.CompanyOwnerYears[i].Consumption = x.At(ShownCompanyOwnerSpent, i);
        store.CompanyOwnerYears[i].Saved = x.At(ShownCompanyOwnerSaved, i);
    }
    for (int j = 0; j < r; ++j) {
        const int row = w + j;
        store.EmployeeYears[j].ShownPension = x.At(ShownEmployee, row);
        store.SoleTraderYears[j].ShownPension = x.At(ShownSoleTraderSpent, row);
        store.SoleTraderYears[j].Drawdown = x.At(ShownSoleTraderSaved, row);
        store.CompanyOwnerYears[j].ShownPension = x.At(ShownCompanyOwnerSpent, row);
        store.CompanyOwnerYears[j].Drawdown = x.At(ShownCompanyOwnerSaved, row);
    }
    return true;
}

} // namespace compute_detail

// The cache's parts: the repricing's columns and the fast computation's scratch (some
// 90 kB), each made on first use.
struct TResultsCache::TParts {
    compute_detail::TRepricingCache Repricing;
    std::unique_ptr<compute_detail::TScratch> Scratch;
};

TResultsCache::TResultsCache() = default;
TResultsCache::~TResultsCache() = default;
TResultsCache::TResultsCache(TResultsCache&&) noexcept = default;
TResultsCache& TResultsCache::operator=(TResultsCache&&) noexcept = default;

TResultsCache::TParts& TResultsCache::Parts()
{
    if (!parts_)
        parts_ = std::make_unique<TParts>();
    return *parts_;
}

bool ComputeResultsFast(ResultStore& store, const TWindowControls& caller,
                        const TWindowControls& numbersWindow, TResultsCache& cache)
{
    TResultsCache::TParts& parts = cache.Parts();
    if (!parts.Scratch)
        parts.Scratch = std::make_unique<compute_detail::TScratch>();
    return compute_detail::ComputeResultsQuickly(store, caller, numbersWindow, *parts.Scratch,
                                                 parts.Repricing);
}

void ComputeResults(ResultStore& store, const TWindowControls& caller,
                    const TWindowControls& numbersWindow, TResultsCache& cache)
{
    if (!ComputeResultsFast(store, caller, numbersWindow, cache))
        compute_detail::ComputeResultsPlainly(store, caller, numbersWindow);
}

void ComputeResults(ResultStore& store, const TWindowControls& caller,
                    const TWindowControls& numbersWindow)
{
    TResultsCache cache;
    ComputeResults(store, caller, numbersWindow, cache);
}

} // namespace zev
