#pragma once

// The period tables of the capacity benchmarks: 190 periods for every indicator, a value
// that changes every year.

#include "engine/engine_state.h"
#include "engine/period_confirmation.h"
#include "engine/types.h"

#include <string>
#include <vector>

namespace zev::bench {

inline void ConfirmCapacityPeriods(TEngineState& state)
{
    for (int indicator = 1; indicator <= kIndicatorCount; ++indicator) {
        std::vector<TPeriodRowTexts> rows;
        for (int r = 0; r < 190; ++r) {
            const std::string year = std::to_string(2008 + r);
            const std::string value = indicator == IncomeMultiple
                                          ? "1," + std::to_string(r % 7)
                                          : std::to_string(2 + r % 5) + ",5";
            rows.push_back({year, year, value});
        }
        ConfirmPeriods(state, indicator, rows);
    }
}

} // namespace zev::bench
