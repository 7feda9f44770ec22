#pragma once

// A plain computation of the result windows' values, written straight from the rules:
// a table scan for every year of every repricing, every amount repriced in its own loop,
// the phase total run twelve times. The fast ComputeResults must agree with it to the bit,
// including where it stops on a failure and what it has written by then.

#include "results/compute_results.h"
#include "results/result_store.h"
#include "results/window_controls.h"

#include <cstdint>

namespace zev::reference {

double RateOfYear(const TPeriodTable& table, std::int64_t year);

double RepriceAmount(const ResultStore& store, std::int64_t amountYear, std::int64_t baseYear,
                     double amount);

double PhaseTotal(const ResultStore& store, TLifePhase phase, TLegalForm form,
                  bool inConstantPrices, std::int64_t baseYear, double soleTraderShare,
                  double companyOwnerShare);

void ComputeResults(ResultStore& store, const TWindowControls& caller,
                    const TWindowControls& numbersWindow);

} // namespace zev::reference
