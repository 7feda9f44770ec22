#pragma once

// What a comparison across incomes gives: the whole-life totals of the three legal forms
// at every monthly income of a range, the best form at each, and the incomes at which the
// best form changes; and the ranges of incomes such a sweep runs over. The sweep itself,
// which runs the program for every income, is flow/income_sweep.h; the picture and the
// answer that show its results are in views.

#include "engine/fields.h"
#include "engine/types.h"
#include "results/money_text.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zev {

// The two boxes of the numbers window: everything spent, or part of the extra saved.
enum class TTotalsBox { Spent = 0, Saving = 1 };

// One income of a sweep.
struct TSweepPoint {
    std::int64_t Income = 0; // the monthly amount typed into the swept wage field
    bool Failed = false;     // the run failed; Message says why, the totals are 0
    std::string Message;
    // By TTotalsBox, then TLegalForm: the whole-life totals.
    std::array<std::array<double, 3>, 2> WholeLife{};
    // By TTotalsBox: the best form of the box by ChooseBest (ties go to the column further
    // right); Employee at a failed point.
    std::array<TLegalForm, 2> Best{};
    bool operator==(const TSweepPoint&) const = default;
};

// The first whole koruna at which To is the best form of a box; at Income - 1 it is From.
struct TBreakEven {
    std::int64_t Income = 0;
    TLegalForm From = TLegalForm::Employee;
    TLegalForm To = TLegalForm::Employee;
    bool operator==(const TBreakEven&) const = default;
};

struct TIncomeSweep {
    int Field = field::GrossWage;    // the swept wage field
    bool FirstYearWage = false;      // the incomes are first-year wages under own periods
    std::vector<TSweepPoint> Points; // one per income of the range, in order
    // By TTotalsBox: the changes of the best form, by ascending income.
    std::array<std::vector<TBreakEven>, 2> BreakEvens;
    std::string Currency = kDefaultCurrency; // the currency of the scenario's rules
};

// Monthly incomes From, From + Step, ... and To, whole koruna: the last income is To also
// where Step does not divide the span (the last interval is then shorter).
struct TSweepRange {
    std::int64_t From = 0;
    std::int64_t To = 0;
    std::int64_t Step = 1;
};

// The largest income, either way, that the comparison window's range edits take.
inline constexpr std::int64_t kMaxRangeIncome = 1'000'000'000'000'000;

// The range of about `points` incomes (at least 2) from `from` to `to` (from <= to): the
// step is the span over points - 1 intervals, rounded up to whole koruna, so that no more
// than `points` incomes are swept, the last of them `to`. No overflow for any from <= to.
TSweepRange RangeOfAbout(std::int64_t from, std::int64_t to, int points);

// The default range round an entered income: a quarter of it to four times it (for a
// negative income the other way round), whole koruna, each end kept within
// -kMaxRangeIncome .. kMaxRangeIncome. No overflow for any income.
TSweepRange DefaultIncomeRange(std::int64_t entered);

} // namespace zev
