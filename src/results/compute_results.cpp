#include "results/compute_results.h"

#include "results/result_store.h"
#include "results/window_controls.h"

#include "base/numeric.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace zev {

namespace {

// W + R rows at most: each count is at most 200.
constexpr int kMaxRows = 2 * kCapacity;

// The yearly factor of a percentage rate (inflation or investment return). Every path
// of this file forms it with this one expression, so the factors agree to the last bit.
double Factor(double rate)
{
    return 1.0 + rate / 100.0;
}

const std::array<TOwnerYear, kCapacity>& OwnerYears(const ResultStore& store, TLegalForm form)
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
TSpending SpendAndSave(double income, double employeeIncome, double share)
{
    const double base = std::min(income, employeeIncome);
    double extra = (100.0 - share) / 100.0 * (income - employeeIncome);
    if (extra < 0.0)
        extra = 0.0;
    const double consumption = base + extra;
    return {consumption, income - consumption};
}

// The share of the window's settings that belongs to an owner form.
double ShareOf(const TWindowControls& settings, TLegalForm form)
{
    return form == TLegalForm::SoleTrader ? settings.SoleTraderShare : settings.CompanyOwnerShare;
}

// ------------------------------------------------------------------ repricing walks
//
// A repricing multiplies or divides an amount by the factor of every year between its own
// year and the base year, one year after the other. Inside the span of the results that is
// at most some 200 years; a base year far away (a year typed as 1E9) would mean a walk of
// billions of years. The walk goes year by year, exactly, for its first
// kExactRepricingYears years; it also leaves a run of one factor as soon as the amount can
// no longer change in it (a fixed point such as 0 or infinity, or a sign that only
// alternates). Whatever is still left after that is one power of each run's factor, so a
// walk costs at most kExactRepricingYears steps plus one power per table row.

thread_local std::uint64_t repricingSteps = 0;

// The Value that PeriodValue gives for `year`, and the last year that shares its row:
// every later year up to the row's ToYear finds the same row first.
struct TRateRun {
    double Rate;
    std::int64_t LastYear;
};

TRateRun RateRunOf(const TPeriodTable& table, std::int64_t year)
{
    constexpr std::int64_t kForever = std::numeric_limits<std::int64_t>::max();
    for (const TPeriod& row : table) {
        if (row.ToYear == 0)
            return {row.Value, kForever};
        if (row.ToYear >= year)
            return {row.Value, row.ToYear};
    }
    return {0.0, kForever};
}

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// One year of a repricing: divided by the factor on the way down to an earlier base year,
// multiplied on the way up to a later one.
double RepriceOneYear(double amount, double factor, bool down)
{
    ++repricingSteps;
    return down ? Divide(amount, factor) : amount * factor;
}

// factor to the power n (n >= 1) by repeated squaring.
double Power(double factor, std::int64_t n)
{
    double result = 1.0;
    while (n > 0) {
        if (n & 1)
            result *= factor;
        factor *= factor;
        n >>= 1;
    }
    return result;
}

// Where `years` more steps of one factor take an amount that still changes after the
// exact part of a walk. A growing magnitude ends at infinity; a shrinking one at the
// largest multiple of the smallest double that the step leaves unchanged (all smaller
// multiples are fixed too, and the step is monotone, so every larger start lands exactly
// there). The sign alternates with a negative factor. When the years left are too few to
// be sure of reaching that end, the rest is one power of the factor: the year-by-year
// value would still be moving, and the power is within rounding of it.
double SettleRun(double amount, double factor, std::int64_t years, bool down)
{
    const double sign = std::signbit(amount) != (factor < 0.0 && years % 2 == 1) ? -1.0 : 1.0;
    const double magnitude = std::fabs(amount);
    const double absFactor = std::fabs(factor);
    const double perYear = down ? 1.0 / absFactor : absFactor; // the magnitude's factor
    const double left = static_cast<double>(years);
    constexpr double kUlp = 0x1p-51;
    if (std::isfinite(magnitude) && magnitude >= std::numeric_limits<double>::min() &&
        perYear > 1.0 + kUlp) {
        const double needed = (std::log(std::numeric_limits<double>::max()) - std::log(magnitude)) /
                                  std::log(perYear * (1.0 - kUlp)) +
                              2.0;
        if (left > needed)
            return sign * std::numeric_limits<double>::infinity();
    } else if (std::isfinite(magnitude) && perYear < 1.0 - 0x1p-40) {
        const double unit = std::numeric_limits<double>::denorm_min();
        auto step = [&](double units) {
            return std::fabs(down ? (units * unit) / absFactor : (units * unit) * absFactor) / unit;
        };
        // Above `bound` units every step takes at least half a unit off.
        const double bound = std::ceil(0.5 / (1.0 - perYear)) + 2.0;
        double fixed = bound;
        while (fixed > 0.0 && step(fixed) != fixed)
            fixed -= 1.0;
        const double distance = std::log(magnitude) - std::log(bound * unit);
        const double steps =
            std::max(0.0, distance / -std::log(perYear * (1.0 + kUlp))) + bound + 2.0;
        if (left > steps)
            return sign * fixed * unit;
    }
    const double power = Power(factor, years);
    return down ? amount / power : amount * power;
}

// `years` years of one factor. Steps exactly while the budget lasts and the amount still
// changes; the rest of the run, if any, in one settling.
double WalkRun(double amount, double factor, std::int64_t years, bool down, std::int64_t& budget)
{
    double twoBack = 0.0;
    double oneBack = amount;
    // Once the budget is spent, two more steps still tell whether the amount has settled.
    std::int64_t extra = 2;
    for (std::int64_t step = 0; years > 0 && (budget > 0 || extra > 0); ++step) {
        amount = RepriceOneYear(amount, factor, down);
        --years;
        if (budget > 0)
            --budget;
        else
            --extra;
        // The same operation on the same value gives the same value: a fixed point stays,
        // and a two-cycle (a negative factor) only alternates.
        if (SameBits(amount, oneBack))
            return amount;
        if (step > 0 && SameBits(amount, twoBack))
            return years % 2 == 0 ? amount : oneBack;
        twoBack = oneBack;
        oneBack = amount;
    }
    if (years == 0)
        return amount;
    ++repricingSteps;
    // A zero factor on the way down fails as the first division by it would.
    if (down && factor == 0.0)
        return Divide(amount, factor);
    return SettleRun(amount, factor, years, down);
}

// ------------------------------------------------------------------ the plain computation
//
// Every value in the order of the definition, with a table lookup for every year of every
// repricing. It serves when the fast computation below cannot stand in for it: when a
// repricing divides by a zero factor, or when a value fails its check. It then stops at
// the same place with the same message and the same partly written store.

void ComputeResultsPlainly(ResultStore& store, const TWindowControls& caller,
                           const TWindowControls& numbers)
{
    const int w = StoreWorkYears(store);
    const int r = StoreRetirementYears(store);
    const std::int64_t s = StoreStartYear(store);

    constexpr TLegalForm kForms[] = {TLegalForm::Employee, TLegalForm::SoleTrader,
                                     TLegalForm::CompanyOwner};
    constexpr int kWork = static_cast<int>(TLifePhase::WorkingLife);
    constexpr int kRetired = static_cast<int>(TLifePhase::Retirement);
    constexpr int kWhole = static_cast<int>(TLifePhase::WholeLife);

    for (TLegalForm form : kForms) {
        const int f = static_cast<int>(form);
        TTotals& t = store.SpentTotals;
        t[kWork][f] = CheckedAmount(PhaseTotal(store, TLifePhase::WorkingLife, form,
                                               numbers.ConstantPrices, numbers.BaseYear, 0, 0));
        t[kRetired][f] = CheckedAmount(PhaseTotal(store, TLifePhase::Retirement, form,
                                                  numbers.ConstantPrices, numbers.BaseYear, 0, 0));
        t[kWhole][f] = CheckedAmount(t[kWork][f] + t[kRetired][f]);
    }
    for (TLegalForm form : kForms) {
        const int f = static_cast<int>(form);
        TTotals& t = store.SavingTotals;
        t[kWork][f] = CheckedAmount(PhaseTotal(store, TLifePhase::WorkingLife, form,
                                               numbers.ConstantPrices, numbers.BaseYear,
                                               numbers.SoleTraderShare, numbers.CompanyOwnerShare));
        t[kRetired][f] = CheckedAmount(
            PhaseTotal(store, TLifePhase::Retirement, form, numbers.ConstantPrices,
                       numbers.BaseYear, numbers.SoleTraderShare, numbers.CompanyOwnerShare));
        t[kWhole][f] = CheckedAmount(t[kWork][f] + t[kRetired][f]);
    }

    constexpr TLegalForm kOwners[] = {TLegalForm::SoleTrader, TLegalForm::CompanyOwner};
    auto ownerYears = [&](TLegalForm form) -> std::array<TOwnerYear, kCapacity>& {
        return form == TLegalForm::SoleTrader ? store.SoleTraderYears : store.CompanyOwnerYears;
    };

    std::array<double, 2> balance{};
    for (int i = 0; i < w; ++i) {
        TEmployeeYear& e = store.EmployeeYears[i];
        e.ShownWorkIncome = CheckedAmount(e.WorkIncome);
        for (int k = 0; k < 2; ++k) {
            TOwnerYear& y = ownerYears(kOwners[k])[i];
            const TSpending spending =
                SpendAndSave(y.WorkIncome, e.WorkIncome, ShareOf(caller, kOwners[k]));
            y.Consumption = CheckedAmount(spending.Consumption);
            y.Saved = CheckedAmount(spending.Saved);
            balance[k] =
                Factor(RateOfYear(store, InvestmentReturn, s + i)) * (balance[k] + y.Saved);
        }
    }
    for (int j = 0; j < r; ++j) {
        TEmployeeYear& e = store.EmployeeYears[j];
        e.ShownPension = CheckedAmount(e.Pension);
        for (int k = 0; k < 2; ++k) {
            TOwnerYear& y = ownerYears(kOwners[k])[j];
            y.ShownPension = CheckedAmount(y.Pension);
            const double n = r - j;
            y.Drawdown = CheckedAmount(balance[k] / n);
            balance[k] = Factor(RateOfYear(store, InvestmentReturn, s + w + j)) * balance[k] *
                         (1.0 - 1.0 / n);
        }
    }

    if (!caller.ConstantPrices)
        return;
    const std::int64_t base = caller.BaseYear;
    for (int i = 0; i < w; ++i) {
        TEmployeeYear& e = store.EmployeeYears[i];
        e.ShownWorkIncome = CheckedAmount(RepriceAmount(store, s + i, base, e.WorkIncome));
        for (TLegalForm form : kOwners) {
            TOwnerYear& y = ownerYears(form)[i];
            y.Consumption = CheckedAmount(RepriceAmount(store, s + i, base, y.Consumption));
            y.Saved = CheckedAmount(RepriceAmount(store, s + i, base, y.Saved));
        }
    }
    for (int j = 0; j < r; ++j) {
        TEmployeeYear& e = store.EmployeeYears[j];
        e.ShownPension = CheckedAmount(RepriceAmount(store, s + w + j, base, e.Pension));
        for (TLegalForm form : kOwners) {
            TOwnerYear& y = ownerYears(form)[j];
            y.ShownPension = CheckedAmount(RepriceAmount(store, s + w + j, base, y.Pension));
            y.Drawdown = CheckedAmount(RepriceAmount(store, s + w + j, base, y.Drawdown));
        }
    }
}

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

// value[p] = value[p] * factor, and value[p] / factor, for p in [begin, end). Written four
// at a time so that the compiler pairs the independent operations into vector
// instructions; every lane is still the one correctly rounded operation of its value.
void MultiplyRange(double* values, std::int64_t begin, std::int64_t end, double factor)
{
    std::int64_t p = begin;
    for (; p + 4 <= end; p += 4) {
        values[p] *= factor;
        values[p + 1] *= factor;
        values[p + 2] *= factor;
        values[p + 3] *= factor;
    }
    for (; p < end; ++p)
        values[p] *= factor;
}

void DivideRange(double* values, std::int64_t begin, std::int64_t end, double factor)
{
    std::int64_t p = begin;
    for (; p + 4 <= end; p += 4) {
        values[p] /= factor;
        values[p + 1] /= factor;
        values[p + 2] /= factor;
        values[p + 3] /= factor;
    }
    for (; p < end; ++p)
        values[p] /= factor;
}

// The factors of one repricing of the rows of years startYear, startYear + 1, ... into the
// prices of baseYear, in the order in which they are applied: first the factors of the
// years after the first row up to the base year (year y multiplies the rows of the years
// before y), then those of the years after the base year up to the last row (year y
// divides the rows of year y and later). The result of a value depends on nothing else
// than its row, its own bits and this walk.
struct TRepricingWalk {
    int Rows = 0;
    std::int64_t Below = 0;      // rows before the base year's row, at most Rows
    std::int64_t BaseOffset = 0; // baseYear - startYear
    int UpCount = 0;
    int DownCount = 0;
    std::array<double, kExactRepricingYears> Up;   // factor of year startYear + 1 + i
    std::array<double, kExactRepricingYears> Down; // factor of year baseYear + 1 + i

    bool operator==(const TRepricingWalk& other) const
    {
        return Rows == other.Rows && BaseOffset == other.BaseOffset && UpCount == other.UpCount &&
               DownCount == other.DownCount &&
               std::memcmp(Up.data(), other.Up.data(), sizeof(double) * UpCount) == 0 &&
               std::memcmp(Down.data(), other.Down.data(), sizeof(double) * DownCount) == 0;
    }
};

// Finds the factors of a repricing of `rows` rows; false when the base year lies so far
// outside the rows that the bounded walk of RepriceAmount must take over.
bool FindRepricingWalk(const TPeriodTable& inflation, std::int64_t startYear, int rows,
                       std::int64_t baseYear, TRepricingWalk& walk)
{
    const std::int64_t lastRowYear = startYear + rows - 1;
    if (baseYear - startYear > kExactRepricingYears ||
        lastRowYear - baseYear > kExactRepricingYears)
        return false;
    walk.Rows = rows;
    walk.BaseOffset = baseYear - startYear;
    walk.Below = std::clamp<std::int64_t>(baseYear - startYear, 0, rows);
    walk.UpCount = 0;
    walk.DownCount = 0;
    TRateCursor cursor(inflation);
    if (walk.Below > 0) {
        for (std::int64_t y = startYear + 1; y <= baseYear; ++y)
            walk.Up[walk.UpCount++] = Factor(cursor.Rate(y));
    }
    for (std::int64_t y = baseYear + 1; y <= lastRowYear; ++y)
        walk.Down[walk.DownCount++] = Factor(cursor.Rate(y));
    return true;
}

// Brings the rows of a block of `columns` values per row into the prices of the walk's
// base year with the operations of RepriceAmount, in its order per value. The years
// advance in the outer loop and all values that still need the year's factor take it in
// the inner loop, so that the operations on different values are independent of each
// other. The walk has no zero factor to divide by (TRepricedColumns::Reprice refuses one).
void RepriceRows(const TRepricingWalk& walk, double* values, std::int64_t columns)
{
    for (int i = 0; i < walk.UpCount; ++i) {
        ++repricingSteps;
        MultiplyRange(values, 0, std::min<std::int64_t>(i + 1, walk.Below) * columns, walk.Up[i]);
    }
    for (int i = 0; i < walk.DownCount; ++i) {
        ++repricingSteps;
        DivideRange(values, std::max<std::int64_t>(walk.BaseOffset + 1 + i, 0) * columns,
                    walk.Rows * columns, walk.Down[i]);
    }
}

// The columns repriced lately, with what they were before. A move of a window's control
// computes the results again several times over the same runs, and most columns (the
// employee's, the owners' without saving) come out the same each time; a column found
// here is copied instead of walked again, which costs a pass over its rows instead of
// one per year. A column is reused only when its values and the walk are the same to the
// last bit, so the copy is what the walk would give.
class TRepricedColumns {
public:
    // Reprices the rows of the columns of a row-major block; false, with nothing converted,
    // when the walk would divide by a zero factor.
    bool Reprice(const TRepricingWalk& walk, double* values, int columns);

private:
    static constexpr int kWalks = 2;
    static constexpr int kEntries = 128;
    struct TWalkSlot {
        TRepricingWalk Walk;
        bool Used = false;
        std::uint64_t Stamp = 0;
    };
    struct TEntry {
        int Walk = -1;
        std::uint64_t Hash = 0;
        std::uint64_t Stamp = 0;
        std::array<double, kMaxRows> Before;
        std::array<double, kMaxRows> After;
    };

    int SlotOf(const TRepricingWalk& walk);

    std::array<TWalkSlot, kWalks> walks_;
    std::array<TEntry, kEntries> entries_;
    std::uint64_t clock_ = 0;
    // The columns of one call not found, one after the other, kMaxRows values apart, as
    // they were before the walk; and side by side for the walk.
    std::array<double, std::size_t{kMaxRows} * kMaxColumns> missed_;
    std::array<double, std::size_t{kMaxRows} * kMaxColumns> gathered_;
};

std::uint64_t HashOfColumn(const double* column, int rows)
{
    std::uint64_t hash = 1469598103934665603ULL;
    for (int k = 0; k < rows; ++k)
        hash = (hash ^ std::bit_cast<std::uint64_t>(column[k])) * 1099511628211ULL;
    return hash;
}

int TRepricedColumns::SlotOf(const TRepricingWalk& walk)
{
    for (int s = 0; s < kWalks; ++s) {
        if (walks_[s].Used && walks_[s].Walk == walk) {
            walks_[s].Stamp = ++clock_;
            return s;
        }
    }
    int oldest = 0;
    for (int s = 0; s < kWalks; ++s) {
        if (!walks_[s].Used) {
            oldest = s;
            break;
        }
        if (walks_[s].Stamp < walks_[oldest].Stamp)
            oldest = s;
    }
    // A new walk takes the place of the one used longest ago, with its columns.
    for (TEntry& entry : entries_)
        if (entry.Walk == oldest)
            entry.Walk = -1;
    walks_[oldest].Walk = walk;
    walks_[oldest].Used = true;
    walks_[oldest].Stamp = ++clock_;
    return oldest;
}

bool TRepricedColumns::Reprice(const TRepricingWalk& walk, double* values, int columns)
{
    // Refused before anything is converted, as the block must then be dropped.
    for (int i = 0; i < walk.DownCount; ++i)
        if (walk.Down[i] == 0.0)
            return false;
    const int rows = walk.Rows;
    const int slot = SlotOf(walk);
    std::array<int, kMaxColumns> missedColumn;
    std::array<std::uint64_t, kMaxColumns> missedHash;
    int missed = 0;
    for (int c = 0; c < columns; ++c) {
        // Each column as it is before the walk, the next free place of missed_.
        double* const column = missed_.data() + std::size_t{kMaxRows} * missed;
        for (int k = 0; k < rows; ++k)
            column[k] = values[k * columns + c];
        const std::uint64_t hash = HashOfColumn(column, rows);
        TEntry* found = nullptr;
        for (TEntry& entry : entries_) {
            if (entry.Walk == slot && entry.Hash == hash &&
                std::memcmp(entry.Before.data(), column, sizeof(double) * rows) == 0) {
                found = &entry;
                break;
            }
        }
        if (found != nullptr) {
            found->Stamp = ++clock_;
            for (int k = 0; k < rows; ++k)
                values[k * columns + c] = found->After[k];
            continue;
        }
        missedColumn[missed] = c;
        missedHash[missed] = hash;
        ++missed;
    }
    if (missed == 0)
        return true;
    // The columns not found are walked together, side by side as in the block: in place
    // when none was found, else gathered into a block of their own and put back.
    const bool inPlace = missed == columns;
    double* const walked = inPlace ? values : gathered_.data();
    if (!inPlace)
        for (int k = 0; k < rows; ++k)
            for (int m = 0; m < missed; ++m)
                gathered_[k * missed + m] = missed_[std::size_t{kMaxRows} * m + k];
    RepriceRows(walk, walked, missed);
    // Kept for the next time, in the places used longest ago.
    for (int m = 0; m < missed; ++m) {
        TEntry* place = &entries_[0];
        for (TEntry& entry : entries_) {
            if (entry.Walk == -1) {
                place = &entry;
                break;
            }
            if (entry.Stamp < place->Stamp)
                place = &entry;
        }
        std::copy_n(missed_.data() + std::size_t{kMaxRows} * m, rows, place->Before.data());
        const int c = missedColumn[m];
        for (int k = 0; k < rows; ++k)
            place->After[k] = walked[k * missed + m];
        if (!inPlace)
            for (int k = 0; k < rows; ++k)
                values[k * columns + c] = place->After[k];
        place->Walk = slot;
        place->Hash = missedHash[m];
        place->Stamp = ++clock_;
    }
    return true;
}

// Reprices a block of the fast computation, through the thread's columns repriced lately.
bool RepriceBlock(const TPeriodTable& inflation, std::int64_t startYear, int rows,
                  std::int64_t baseYear, TPriceBlock& block)
{
    // Some 300 kB per thread that computes results, made on its first repricing.
    static thread_local std::unique_ptr<TRepricedColumns> columns;
    static thread_local std::unique_ptr<TRepricingWalk> walk;
    if (!columns) {
        columns = std::make_unique<TRepricedColumns>();
        walk = std::make_unique<TRepricingWalk>();
    }
    if (rows == 0)
        return true;
    if (!FindRepricingWalk(inflation, startYear, rows, baseYear, *walk))
        return false;
    return columns->Reprice(*walk, block.Values.data(), block.Columns);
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
                           const TWindowControls& numbers, TScratch& x)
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
        !RepriceBlock(store.InflationRates, s, rows, numbers.BaseYear, x.Blocks[0]))
        return false;
    if (caller.ConstantPrices && !merged &&
        !RepriceBlock(store.InflationRates, s, rows, caller.BaseYear, x.Blocks[1]))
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

} // namespace

double RepriceAmount(const ResultStore& store, std::int64_t amountYear, std::int64_t baseYear,
                     double amount)
{
    if (amountYear == baseYear)
        return amount;
    // The years after the earlier of the two up to the later one, in ascending order, in
    // runs of years that share a row of the table and so a factor.
    const bool down = amountYear > baseYear;
    std::int64_t year = std::min(amountYear, baseYear);
    const std::int64_t last = std::max(amountYear, baseYear);
    std::int64_t budget = kExactRepricingYears;
    while (year < last) {
        const TRateRun run = RateRunOf(store.InflationRates, year + 1);
        const std::int64_t end = std::min(run.LastYear, last);
        amount = WalkRun(amount, Factor(run.Rate), end - year, down, budget);
        year = end;
    }
    return amount;
}

std::uint64_t RepricingSteps()
{
    return repricingSteps;
}

double PhaseTotal(const ResultStore& store, TLifePhase phase, TLegalForm form,
                  bool inConstantPrices, int baseYear, double soleTraderShare,
                  double companyOwnerShare)
{
    const int w = StoreWorkYears(store);
    const int r = StoreRetirementYears(store);
    const std::int64_t s = StoreStartYear(store);
    const bool owner = form == TLegalForm::SoleTrader || form == TLegalForm::CompanyOwner;
    if (!owner && form != TLegalForm::Employee)
        return 0.0;

    // The working lives of both owner forms, in current prices, whatever is asked.
    std::array<std::array<double, kCapacity>, 2> consumption;
    std::array<double, 2> balance{};
    const double shares[2] = {soleTraderShare, companyOwnerShare};
    for (int i = 0; i < w; ++i) {
        const double e = store.EmployeeYears[i].WorkIncome;
        for (int k = 0; k < 2; ++k) {
            const auto& years = k == 0 ? store.SoleTraderYears : store.CompanyOwnerYears;
            const TSpending spending = SpendAndSave(years[i].WorkIncome, e, shares[k]);
            consumption[k][i] = spending.Consumption;
            balance[k] =
                Factor(RateOfYear(store, InvestmentReturn, s + i)) * (balance[k] + spending.Saved);
        }
    }
    const int k = form == TLegalForm::SoleTrader ? 0 : 1;

    double total = 0.0;
    if (phase == TLifePhase::WorkingLife) {
        for (int i = 0; i < w; ++i) {
            double value = owner ? consumption[k][i] : store.EmployeeYears[i].WorkIncome;
            if (inConstantPrices)
                value = RepriceAmount(store, s + i, baseYear, value);
            total += value;
        }
    } else if (phase == TLifePhase::Retirement) {
        double account = owner ? balance[k] : 0.0;
        for (int j = 0; j < r; ++j) {
            double value;
            if (owner) {
                const double n = r - j;
                const double drawdown = account / n;
                value = OwnerYears(store, form)[j].Pension + drawdown;
                // In constant prices the account shrinks by the count of years left as
                // handed over, unrounded.
                const double left = inConstantPrices ? (store.RetirementYears + 1.0) - (j + 1) : n;
                account = Factor(RateOfYear(store, InvestmentReturn, s + w + j)) * account *
                          (1.0 - 1.0 / left);
            } else {
                value = store.EmployeeYears[j].Pension;
            }
            if (inConstantPrices)
                value = RepriceAmount(store, s + w + j, baseYear, value);
            total += value;
        }
    }
    return total;
}

bool ComputeResultsFast(ResultStore& store, const TWindowControls& caller,
                        const TWindowControls& numbersWindow)
{
    // The scratch is large (some 90 kB); one per thread, reused by every call.
    static thread_local TScratch scratch;
    return ComputeResultsQuickly(store, caller, numbersWindow, scratch);
}

void ComputeResults(ResultStore& store, const TWindowControls& caller,
                    const TWindowControls& numbersWindow)
{
    if (!ComputeResultsFast(store, caller, numbersWindow))
        ComputeResultsPlainly(store, caller, numbersWindow);
}

} // namespace zev
