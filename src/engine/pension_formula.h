#pragma once

// The old-age pension of a rule set that computes it from the person's own wage points:
// the pieces of the formula, and the pensions of the three forms over the engine state.

#include "engine/rule_set.h"

namespace zev {

struct TEngineState;

// The average point as the pension counts it: below 1 raised by a share of the gap to 1,
// above the reduction's start only a share of the part above it.
double AdjustedAveragePoint(const TPensionRules& rules, double averagePoint);

// The monthly pension at entitlement: the adjusted point x the insured years x the current
// pension value, 0 below the minimum insured years. A saver of the second pillar loses the
// fund's rate / the cut's base of the part of the years he saved.
double PensionAtEntitlement(const TPensionRules& rules, double adjustedPoint, double insuredYears,
                            double value, double savedYears, double fundRate);

// The minimum pension in subsistence minimums after so many qualifying years, 0 below the
// years the law asks.
double MinimumPensionMultiple(const TPensionRules& rules, int qualifyingYears);

// What the formula gives one form over its working years ahead.
struct TPointPension {
    double InsuredYears = 0;
    double AveragePoint = 0; // before the adjustment
    int QualifyingYears = 0;
};

// The pension years of the three forms under state.Rules.Pension: first pillar by the
// points of each form's own pension bases, valorised with inflation (also in the year of
// entitlement), at least the minimum pension; the second pillar from each form's own fund.
// The employee's figure at the average wage over the same career is kept as the replacement
// rate it gives (first pension at entitlement / average wage of the last working year).
void ComputePointPensions(TEngineState& state);

} // namespace zev
