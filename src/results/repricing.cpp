#include "results/compute_results.h"

#include "results/compute_detail.h"

#include "base/numeric.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

// The repricing of amounts into the prices of a base year: one amount at a time, with a
// walk that stays bounded however far the base year lies; and whole blocks of amounts at
// once, through the columns repriced lately.

namespace zev {

namespace compute_detail {

namespace {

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

// Counted for the tests' bounds on a repricing; atomic, as the workers of a sweep reprice
// on threads of their own.
std::atomic<std::uint64_t> repricingSteps = 0;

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
    repricingSteps.fetch_add(1, std::memory_order_relaxed);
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
    repricingSteps.fetch_add(1, std::memory_order_relaxed);
    // A zero factor on the way down fails as the first division by it would.
    if (down && factor == 0.0)
        return Divide(amount, factor);
    return SettleRun(amount, factor, years, down);
}

// ------------------------------------------------------------------ blocks of amounts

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

} // namespace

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

namespace {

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
        repricingSteps.fetch_add(1, std::memory_order_relaxed);
        MultiplyRange(values, 0, std::min<std::int64_t>(i + 1, walk.Below) * columns, walk.Up[i]);
    }
    for (int i = 0; i < walk.DownCount; ++i) {
        repricingSteps.fetch_add(1, std::memory_order_relaxed);
        DivideRange(values, std::max<std::int64_t>(walk.BaseOffset + 1 + i, 0) * columns,
                    walk.Rows * columns, walk.Down[i]);
    }
}

std::uint64_t HashOfColumn(const double* column, int rows)
{
    std::uint64_t hash = 1469598103934665603ULL;
    for (int k = 0; k < rows; ++k)
        hash = (hash ^ std::bit_cast<std::uint64_t>(column[k])) * 1099511628211ULL;
    return hash;
}

} // namespace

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

TRepricingCache::TRepricingCache() = default;
TRepricingCache::~TRepricingCache() = default;

bool TRepricingCache::RepriceBlock(const TPeriodTable& inflation, std::int64_t startYear, int rows,
                                   std::int64_t baseYear, TPriceBlock& block)
{
    if (rows == 0)
        return true;
    if (!columns_) {
        columns_ = std::make_unique<TRepricedColumns>();
        walk_ = std::make_unique<TRepricingWalk>();
    }
    if (!FindRepricingWalk(inflation, startYear, rows, baseYear, *walk_))
        return false;
    return columns_->Reprice(*walk_, block.Values.data(), block.Columns);
}

} // namespace compute_detail

using namespace compute_detail;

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
    return repricingSteps.load(std::memory_order_relaxed);
}

} // namespace zev
