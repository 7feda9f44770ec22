#pragma once

// The period editor's confirmation: the rows of its grid written into a period table.

#include <array>
#include <string>
#include <vector>

namespace zev {

struct TEngineState;

// One data row of the period editor's grid: from year, to year, value, as texts.
using TPeriodRowTexts = std::array<std::string, 3>;

// Most rows a confirmation may write, counting the one it adds up to EndYear.
extern const char* const kTooManyPeriodsMessage;

// The confirmation of the period editor for indicator 1..5 (another number only trims).
// Trims the rows to the leading complete ones (data row 1 always stays), then writes
// them into the table, zeroes the rest, adds a row up to EndYear with the indicator's
// single value when the last one ends earlier, and sets UsesPeriods. Refuses, before
// anything is written, a grid that would need more than 200 rows in use, and likewise an
// end year outside 32 bits. A cell that does not convert stops it there, with the earlier
// cells written and the grid trimmed.
void ConfirmPeriods(TEngineState& state, int indicator, std::vector<TPeriodRowTexts>& rows);

} // namespace zev
