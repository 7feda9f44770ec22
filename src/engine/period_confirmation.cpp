#include "engine/period_confirmation.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "engine/engine_detail.h"
#include "engine/engine_state.h"
#include "engine/parameters.h"

#include <cstddef>

namespace zev {

const char* const kTooManyPeriodsMessage =
    "Zadať možno najviac 200 období, vrátane obdobia, ktoré sa doplní do posledného roku výpočtu.";

void ConfirmPeriods(TEngineState& state, int indicator, std::vector<TPeriodRowTexts>& rows)
{
    // Keep the leading complete rows; data row 1 always stays, so that an empty cell in
    // it is reported by its conversion.
    std::size_t complete = 0;
    while (complete < rows.size() && !rows[complete][0].empty() && !rows[complete][1].empty() &&
           !rows[complete][2].empty())
        ++complete;
    rows.resize(complete > 0 ? complete : 1);

    if (indicator < 1 || indicator > kIndicatorCount)
        return;

    TPeriodTable& table = state.Table(indicator);
    const std::int32_t endYear = EndYear(state.Parameters);

    // The table holds 200 rows, the one added up to the end year included: refuse a grid
    // that needs more before anything is written.
    const std::size_t n = rows.size();
    if (n > static_cast<std::size_t>(kCapacity))
        throw Failure(kTooManyPeriodsMessage);
    if (n == static_cast<std::size_t>(kCapacity)) {
        bool endsEarly = false;
        try {
            endsEarly = TextToInteger(rows[n - 1][1]) < endYear;
        } catch (const Failure&) {
            // Not a year: its conversion below reports it in its turn.
        }
        if (endsEarly)
            throw Failure(kTooManyPeriodsMessage);
    }

    // Row by row, cell by cell: a cell that does not convert stops here with the cells
    // before it written.
    for (std::size_t r = 0; r < n; ++r) {
        table[r].FromYear = TextToInteger(rows[r][0]);
        table[r].ToYear = TextToInteger(rows[r][1]);
        table[r].Value = TextToReal(rows[r][2]);
    }
    for (std::size_t r = n; r < table.size(); ++r)
        table[r] = TPeriod{};

    // Complete the table up to the last pension year with the field's value.
    if (table[n - 1].ToYear < endYear) {
        TPeriod& added = table[n];
        added.FromYear = table[n - 1].ToYear + 1;
        added.ToYear = endYear;
        added.Value = detail::SingleValue(state.Parameters, indicator);
    }
    state.UsesPeriods[indicator - 1] = true;
}

} // namespace zev
