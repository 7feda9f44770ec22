#pragma once

// Shared pieces of the engine tests: capturing a failure's message and a fixture that
// holds a fresh engine state and a form of field texts.

#include "base/failure.h"
#include "engine/engine_state.h"
#include "engine/parameters.h"
#include "engine/records.h"
#include "engine/simulation.h"
#include "support/failure_of.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace zev::testing {

class EngineTest : public ::testing::Test {
protected:
    // The state is large (three arrays of 200 records); it lives on the heap.
    std::unique_ptr<TEngineState> owned = std::make_unique<TEngineState>();
    TEngineState& state = *owned;
    TFieldTexts form;

    TParameters& params() { return state.Parameters; }
    std::string& field(int number) { return form.Texts.at(number); }

    // What a recalculation does before its hand-off, without the wage-field linking.
    void Simulate()
    {
        ReadParameters(state, form);
        RefreshSinglePeriods(state, form);
        SimulateYears(state);
        ComputePensions(state);
    }

    const TEmployeeRecord& employee(int k) const { return state.EmployeeRecords.at(k - 1); }
    const TSoleTraderRecord& soleTrader(int k) const { return state.SoleTraderRecords.at(k - 1); }
    const TCompanyOwnerRecord& owner(int k) const { return state.CompanyOwnerRecords.at(k - 1); }
};

} // namespace zev::testing
