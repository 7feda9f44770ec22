#pragma once

// The whole state of the engine: the rule set, the parameter set, the five period tables
// with their flags, the year records of the three forms and the pension model's figures.

#include "engine/parameters.h"
#include "engine/records.h"
#include "engine/rule_set.h"
#include "engine/types.h"

#include <array>

namespace zev {

// One instance, owned by the application.
// Record arrays are indexed from 0: element k - 1 holds working year k and pension year k.
struct TEngineState {
    TRuleSet Rules = DefaultRuleSet(); // the law the simulation applies
    TParameters Parameters;
    std::array<TPeriodTable, kIndicatorCount> Tables{}; // element n - 1 is indicator n
    std::array<bool, kIndicatorCount> UsesPeriods{};
    bool DefaultPeriodsWritten = false;

    std::array<TEmployeeRecord, kCapacity> EmployeeRecords{};
    std::array<TSoleTraderRecord, kCapacity> SoleTraderRecords{};
    std::array<TCompanyOwnerRecord, kCapacity> CompanyOwnerRecords{};

    double SoleTraderContributionRatio = 0;
    double CompanyOwnerContributionRatio = 0;
    double RelativeWage = 0;
    double PensionFund = 0;
    // Under a set with the pension by wage points: the replacement rate that the formula
    // gives an employee at the average wage over the same career.
    double FormulaReplacementRate = 0;

    TPeriodTable& Table(int indicator) { return Tables.at(indicator - 1); }
    const TPeriodTable& Table(int indicator) const { return Tables.at(indicator - 1); }
};

} // namespace zev
