#pragma once

// The computation of what a result window shows: consumption, saving, investment and the
// price basis of each year, and the eighteen totals.

#include "engine/types.h"
#include "results/result_store.h"
#include "results/results_cache.h"
#include "results/window_controls.h"

#include <cstdint>

namespace zev {

// Computes the totals with the numbers window's settings and the yearly series with the
// calling window's settings, writing both into the store. Every value written must be
// finite and fit 64 bits once rounded, otherwise "Floating point overflow"; a repricing
// that divides by a zero factor (an inflation of -100) fails as Divide does. A failure
// leaves the store as written up to that point, in the order of the computation: the
// totals, the working years, the retirement years, then their conversion to the base year.
// The cache is the caller's, kept from one computation to the next; the overload without
// one computes with a fresh cache, for a computation made once.
void ComputeResults(ResultStore& store, const TWindowControls& caller,
                    const TWindowControls& numbersWindow, TResultsCache& cache);
void ComputeResults(ResultStore& store, const TWindowControls& caller,
                    const TWindowControls& numbersWindow);

// The fast part of ComputeResults on its own: the same values, computed by reusing rates,
// runs and repricings, written only when all of them are known to pass their checks.
// Returns false, with the store untouched, where only the step-by-step computation can
// give the exact outcome (a division by a zero factor, a value that fails its check);
// ComputeResults then runs that one.
bool ComputeResultsFast(ResultStore& store, const TWindowControls& caller,
                        const TWindowControls& numbersWindow, TResultsCache& cache);

// An amount of one calendar year in the prices of another, through the stored inflation:
// divided by the factor (1 + inflation/100) of every year after the base year up to its
// own, or multiplied by those of the years after its own up to the base year. A zero
// factor on the way forward fails as Divide does.
// The walk goes year by year for its first kExactRepricingYears years and in the rest
// skips what cannot change the amount any more; a walk that is still changing after that
// takes the rest of each run of one inflation rate as one power of its factor. Inside the
// span of any results (at most 201 years) every repricing is the exact year-by-year one.
double RepriceAmount(const ResultStore& store, std::int64_t amountYear, std::int64_t baseYear,
                     double amount);

// The longest repricing that is walked year by year.
inline constexpr std::int64_t kExactRepricingYears = 1024;

// How many years the repricings of the program have walked so far, on every thread (each
// power counts as one): the guard by which tests see that a repricing stays bounded.
std::uint64_t RepricingSteps();

// The total of one life phase (WorkingLife or Retirement) of one legal form, with the
// given price basis and saving shares; 0 for WholeLife. Checks no amount: that is done
// where ComputeResults writes it.
double PhaseTotal(const ResultStore& store, TLifePhase phase, TLegalForm form,
                  bool inConstantPrices, int baseYear, double soleTraderShare,
                  double companyOwnerShare);

} // namespace zev
