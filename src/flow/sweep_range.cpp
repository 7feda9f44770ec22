#include "flow/sweep_range.h"

#include "base/numeric.h"
#include "engine/fields.h"

#include <array>
#include <limits>
#include <optional>

namespace zev {

namespace {

// To - From, exact for every accepted range (From <= To).
std::uint64_t Span(const TSweepRange& range)
{
    return static_cast<std::uint64_t>(range.To) - static_cast<std::uint64_t>(range.From);
}

// Whole steps from From that stay within the range.
std::uint64_t WholeSteps(const TSweepRange& range)
{
    return Span(range) / static_cast<std::uint64_t>(range.Step);
}

// The points of a range less one: its whole steps, and one more to To where they fall short.
std::uint64_t IntervalCount(const TSweepRange& range)
{
    return WholeSteps(range) + (Span(range) % static_cast<std::uint64_t>(range.Step) != 0 ? 1 : 0);
}

// n + 1 in decimal, also for the largest n, whose successor 2^64 no integer type holds.
std::string SuccessorText(std::uint64_t n)
{
    if (n == std::numeric_limits<std::uint64_t>::max())
        return "18446744073709551616";
    return std::to_string(n + 1);
}

} // namespace

std::int64_t IncomeAt(const TSweepRange& range, std::int64_t index)
{
    if (static_cast<std::uint64_t>(index) > WholeSteps(range))
        return range.To;
    const std::uint64_t offset =
        static_cast<std::uint64_t>(index) * static_cast<std::uint64_t>(range.Step);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(range.From) + offset);
}

std::string SweepRangeSubject(int field)
{
    return field == 0 || field == field::GrossWage || field == field::OwnerIncome
               ? "porovnanie príjmov"
               : "porovnanie poľa " + std::to_string(field);
}

void CheckSweepRange(const TSweepRange& range, int field)
{
    const std::string subject = SweepRangeSubject(field);
    // The values as the option gives them: in the field's units (0,01 for a rate).
    const int decimals = SweepDecimals(field);
    const auto value = [decimals](std::int64_t v) { return SweepValueText(decimals, v); };
    if (range.Step < 1)
        throw TSweepRangeError(subject + " potrebuje krok aspoň " + value(1) + ": " +
                               value(range.Step));
    if (range.From > range.To)
        throw TSweepRangeError(subject + " sa nesmie začínať nad svojím koncom: " +
                               value(range.From) + " > " + value(range.To));
    // Counted without overflow: the span of a range may be up to 2^64 - 1 koruna.
    const std::uint64_t steps = IntervalCount(range);
    if (steps >= static_cast<std::uint64_t>(kMaxSweepPoints))
        throw TSweepRangeError(subject + " má najviac " + std::to_string(kMaxSweepPoints) +
                               " bodov; " + value(range.From) + ":" + value(range.To) + ":" +
                               value(range.Step) + " ich má " + SuccessorText(steps));
}

std::int64_t SweepPointCount(const TSweepRange& range)
{
    CheckSweepRange(range);
    return static_cast<std::int64_t>(IntervalCount(range)) + 1;
}

std::array<std::optional<std::int64_t>, 3>
SweepRangeParts(const std::string& text,
                const std::function<std::optional<std::int64_t>(const std::string&)>& part)
{
    std::array<std::optional<std::int64_t>, 3> parts;
    std::string::size_type start = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto colon = text.find(':', start);
        const bool last = i + 1 == parts.size();
        if (last != (colon == std::string::npos))
            break;
        parts.at(i) = part(text.substr(start, last ? std::string::npos : colon - start));
        start = colon + 1;
    }
    return parts;
}

TSweepRange ParseSweepRange(const std::string& text)
{
    const auto parts = SweepRangeParts(text, ParseWholeNumber);
    if (!parts[0] || !parts[1] || !parts[2])
        throw TSweepRangeError(
            SweepRangeSubject(0) +
            " má tvar FROM:TO:STEP v celých jednotkách meny pravidiel: " + QuotedOptionText(text));
    const TSweepRange range{*parts[0], *parts[1], *parts[2]};
    CheckSweepRange(range);
    return range;
}

} // namespace zev
