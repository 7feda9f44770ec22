#pragma once

// The yearly simulation of the three forms and the pension model, over the engine state.

namespace zev {

struct TEngineState;

// The working years: wages, incomes, contributions, taxes and net incomes of each form.
void SimulateYears(TEngineState& state);

// The pension years: the first- and second-pillar pensions of the employee and the
// pensions of the other forms, weighed by their old-age contributions.
void ComputePensions(TEngineState& state);

// Arithmetic mean of the first count values (sum from the first, divided by count).
double AverageOf(const double* values, int count);

} // namespace zev
