#include "flow/recalculation.h"

#include "base/numeric.h"
#include "engine/engine_state.h"
#include "engine/fields.h"
#include "engine/hand_off.h"
#include "engine/labour_cost.h"
#include "engine/parameters.h"
#include "engine/simulation.h"

#include <cstdint>
#include <string>

namespace zev {

void Recalculate(TEngineState& state, TRecalcHost& host)
{
    ReadParameters(state, host);
    CheckCapacity(state.Parameters);
    const TParameters& p = state.Parameters;

    // The field the user typed in last (shown in black) gives its value to the other, at
    // the wages of the first simulated year.
    const TWages wages = WagesOfYear(state.Rules, 1, p.AverageWage, p.AverageWage);
    if (host.WageFieldIsBlack(field::GrossWage)) {
        const double gross = TextToReal(host.FieldText(field::GrossWage));
        host.WriteWageField(field::OwnerIncome,
                            WageFieldText(GrossToLabourCost(state.Rules, gross, wages),
                                          state.Rules.CurrencyDecimals));
    }
    if (host.WageFieldIsBlack(field::OwnerIncome)) {
        const double labourCost = TextToReal(host.FieldText(field::OwnerIncome));
        host.WriteWageField(field::GrossWage,
                            WageFieldText(LabourCostToGross(state.Rules, labourCost, wages),
                                          state.Rules.CurrencyDecimals));
    }

    // The base-year sliders run from the current year to the year after the last
    // pension year.
    const std::int32_t firstYear = RoundToYear(p.CurrentYear);
    const std::int32_t lastYear =
        RoundToYear(p.CurrentYear + p.RetirementAge + p.PensionYears - p.CurrentAge);
    host.ResetBaseYearSlider(TResultWindow::Numbers, firstYear, lastYear, firstYear);

    RefreshSinglePeriods(state, host);
    SimulateYears(state);
    ComputePensions(state);
    const TResultHandOff handOff = BuildHandOff(state);

    // Every failure that a window's reception would meet comes before any window changes.
    host.CheckHandOff(handOff, firstYear);
    host.HandOff(TResultWindow::Numbers, handOff);
    host.ResetBaseYearSlider(TResultWindow::Graphs, firstYear, lastYear, firstYear);
    host.HandOff(TResultWindow::Graphs, handOff);
    host.ResetBaseYearSlider(TResultWindow::Tables, firstYear, lastYear, firstYear);
    host.HandOff(TResultWindow::Tables, handOff);
}

} // namespace zev
