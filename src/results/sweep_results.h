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
#include <optional>
#include <string>
#include <vector>

namespace zev {

// The two boxes of the numbers window: everything spent, or part of the extra saved.
enum class TTotalsBox { Spent = 0, Saving = 1 };

// One income of a sweep, or one value of another swept field.
struct TSweepPoint {
    // The monthly amount typed into the swept wage field, or the value of another swept
    // field in its units (see TIncomeSweep::Decimals).
    std::int64_t Income = 0;
    bool Failed = false; // the run failed; Message says why, the totals are 0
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
    int Field = field::GrossWage; // the swept field: a wage field, or another (IsSweepField)
    bool FirstYearWage = false;   // the incomes are first-year wages under own periods
    // The values of another field than a wage are whole hundredths with Decimals 2 (0,01
    // points of a rate), whole units of the field otherwise.
    int Decimals = 0;
    // The values are those of the first working year, every own period of the field's
    // indicator shifted by the same amount.
    bool ShiftedPeriods = false;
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

// ---------------------------------------------------------------- sweeps along other fields

// The fields a sweep may vary besides the wage (6, 7): the ages and years (1 to 5), the
// indicators (8 to 11), the expense shares and the owner's salary (17 to 21). They are the
// assumptions whose effect on the verdict the sensitivity shows, in this order.
inline constexpr std::array<int, 14> kSensitivityFields = {1,  2,  3,  4,  5,  8,  9,
                                                           10, 11, 17, 18, 19, 20, 21};

// Whether a sweep may vary the field: 6, 7 and those of kSensitivityFields.
bool IsSweepField(int number);

// The places after the decimal comma of a swept value of the field: 2 for the rates of
// fields 8 to 11 (0,01 points), 0 for the others (whole years, whole per cent of the
// expense shares, whole currency units).
int SweepDecimals(int number);

// The value of a field's text as a sweep counts it: the amount in whole hundredths or
// whole units (SweepDecimals), rounded half to even; nothing beyond 9E18 either way.
std::optional<std::int64_t> SweepValueOf(int number, double amount);

// A swept value as a field's text: "6,4", "-0,25", "66", "1200" (decimal comma, no
// trailing zeros).
std::string SweepValueText(int decimals, std::int64_t value);

// The default range of a field round its entered value, in the field's units: the wage as
// DefaultIncomeRange; the ages and years 5 years either way (not below 0); the rates 3
// points either way; the expense shares 0 to 100 %; the owner's salary 0 to four times the
// entered one (and the entered one, when it is negative). Step 1.
TSweepRange DefaultFieldRange(int number, std::int64_t entered);

// ---------------------------------------------------------------- what decides the verdict

// The lead of a point's best form of a box over the runner-up (0 at a failed point).
double BestLead(const TSweepPoint& point, TTotalsBox box);

// One assumption of the sensitivity: the scenario at the low and high end of the field's
// default range, the entered scenario between them, and the changes of the best form
// between them (found as a sweep over low, entered and high finds them).
struct TSensitivityRow {
    int Field = 0;
    int Decimals = 0;
    bool ShiftedPeriods = false;
    TSweepPoint Low;
    TSweepPoint Entered;
    TSweepPoint High;
    std::array<std::vector<TBreakEven>, 2> BreakEvens; // by TTotalsBox, ascending
    bool operator==(const TSensitivityRow&) const = default;
};

struct TSensitivity {
    TSweepPoint Entered; // the entered scenario as it is (one run)
    std::vector<TSensitivityRow>
        Rows; // by kSensitivityFields; fields with no entered value left out
    std::string Currency = kDefaultCurrency;
    bool operator==(const TSensitivity&) const = default;
};

} // namespace zev
