#pragma once

// The ranges a sweep runs over: reading "FROM:TO:STEP", the checks every range passes
// before any run, and the points of a range.

#include "results/sweep_results.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace zev {

// The most incomes a sweep runs over.
inline constexpr std::int64_t kMaxSweepPoints = 10000;

// A range that a sweep refuses; the message says why, in Slovak and in the words of the
// command line.
class TSweepRangeError : public std::invalid_argument {
public:
    explicit TSweepRangeError(const std::string& message) : std::invalid_argument(message) {}
};

// The three parts of "FROM:TO:STEP", each read by `part`; a part missing (another count of
// colons) or that `part` refuses is empty.
std::array<std::optional<std::int64_t>, 3>
SweepRangeParts(const std::string& text,
                const std::function<std::optional<std::int64_t>(const std::string&)>& part);

// Reads "FROM:TO:STEP" (whole numbers, an optional sign). Refuses, with TSweepRangeError,
// a text of another shape and every range that CheckSweepRange refuses.
TSweepRange ParseSweepRange(const std::string& text);

// Refuses, with TSweepRangeError, a step below 1, FROM above TO and more than
// kMaxSweepPoints points. The message is Slovak and names the sweep of `field` (0, 6 or 7:
// the incomes) with its values in the field's units ("porovnanie poľa 9 má najviac 10000
// bodov; -100:100:0,01 ich má 20001").
void CheckSweepRange(const TSweepRange& range, int field = 0);

// What the messages call a sweep of `field`: "porovnanie príjmov", "porovnanie poľa 9".
std::string SweepRangeSubject(int field);

// The number of points of a range that CheckSweepRange accepts.
std::int64_t SweepPointCount(const TSweepRange& range);

// The point `index` (0 .. SweepPointCount - 1) of a range that CheckSweepRange accepts:
// From + index * Step, and To after the last whole step, so that the last income of a
// range is its end, also where the step does not divide the span.
std::int64_t IncomeAt(const TSweepRange& range, std::int64_t index);

} // namespace zev
