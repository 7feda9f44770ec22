#pragma once

// What decides the verdict: for each assumption a person might doubt (kSensitivityFields),
// the whole-life results at the low and at the high end of the field's default range
// (DefaultFieldRange round its entered value), the entered scenario between them, and the
// values at which the best form changes on the way, found as a sweep of the field over
// those three values finds them (each point one whole run, as RunFieldPoint runs it).

#include "flow/scenario.h"
#include "flow/sweep_cache.h"
#include "results/sweep_results.h"

#include <array>
#include <cstddef>

namespace zev {

// The sensitivity of a scenario, every run fresh. The entered point is the run at the
// entered income (ScenarioIncome, as the comparison's answer runs it); a scenario without
// one gives a failed entered point and no rows. A field whose entered value is no value a
// sweep takes (ScenarioValue) has no row. The fields run on up to `workers` threads; the
// results do not depend on their number.
TSensitivity ComputeSensitivity(const TScenario& scenario, int workers = 1);

// The same from kept runs: one TSweepCache per assumption and one for the entered point, so
// that a move of the result windows' controls runs no program again, and another input
// runs each field's three values and its searches once. Every result is the one
// ComputeSensitivity gives, bit for bit.
class TSensitivityCache {
public:
    TSensitivity Compute(const TScenario& scenario, int workers = 1);
    // How many runs up to the hand-off the last Compute needed.
    std::size_t LastRuns() const { return lastRuns_; }

private:
    TSweepCache entered_;
    std::array<TSweepCache, kSensitivityFields.size()> fields_;
    std::size_t lastRuns_ = 0;
};

} // namespace zev
