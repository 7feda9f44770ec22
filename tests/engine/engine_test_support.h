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

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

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

    // The amount of a payer's item, by its key in the rule set, in a year's record; the
    // test fails when the payer has no such item.
    double item(const TEmployeeRecord& r, const std::string& key) const
    {
        return ItemOf(TPayer::Employee, r.Items, key);
    }
    double item(const TSoleTraderRecord& r, const std::string& key) const
    {
        return ItemOf(TPayer::SoleTrader, r.Items, key);
    }
    double item(const TCompanyOwnerRecord& r, const std::string& key) const
    {
        return ItemOf(TPayer::CompanyOwner, r.Items, key);
    }

    const TEmployeeRecord& employee(int k) const { return state.EmployeeRecords.at(k - 1); }
    const TSoleTraderRecord& soleTrader(int k) const { return state.SoleTraderRecords.at(k - 1); }
    const TCompanyOwnerRecord& owner(int k) const { return state.CompanyOwnerRecords.at(k - 1); }

private:
    double ItemOf(TPayer payer, const TContributionAmounts& amounts, const std::string& key) const
    {
        const std::vector<TContributionRule> items = state.Rules.RulesOf(payer);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].Item == key)
                return amounts.at(i);
        ADD_FAILURE() << "no item " << key;
        return std::numeric_limits<double>::quiet_NaN();
    }
};

} // namespace zev::testing
