#pragma once

// The choice of the best legal form of a box, and the colours of its differences.

#include "engine/types.h"
#include "results/result_store.h"

#include <array>
#include <cstdint>

namespace zev {

// The font colour of an amount: blue for 0, green above, red below.
std::uint32_t SignColor(double amount);

struct TBestForm {
    TLegalForm Best = TLegalForm::Employee;
    std::array<double, 3> Differences{};   // by TLifePhase: best minus employee
    std::array<std::uint32_t, 3> Colors{}; // SignColor of each difference, rounded
};

// The best form of one box by its WholeLife row (ties go to the column further right),
// with its differences to the employee in every row.
TBestForm ChooseBest(const TTotals& totals);

} // namespace zev
