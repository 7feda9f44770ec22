/*
 * Looks a year up in a period table and counts its used rows, both stopping at the first ToYear of
 * 0.
 */
#include "engine/types.h"

namespace zev {

double PeriodValue(const TPeriodTable& table, std::int64_t year)
{
    for (const TPeriod& row : table) {
        if (row.ToYear == 0 || row.ToYear >= year)
            return row.Value;
    }
    return 0.0;
}

int RowsInUse(const TPeriodTable& table)
{
    int n = 0;
    while (n < kCapacity && table[n].ToYear != 0)
        ++n;
    return n;
}

} // namespace zev
