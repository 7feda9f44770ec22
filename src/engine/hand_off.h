#pragma once

// The record a recalculation hands to the result windows.

#include "base/currency.h"
#include "engine/types.h"

#include <array>
#include <string>

namespace zev {

struct TEngineState;

struct TResultHandOff {
    std::array<double, kCapacity> EmployeeWorkIncome{};
    std::array<double, kCapacity> EmployeePension{};
    std::array<double, kCapacity> SoleTraderWorkIncome{};
    std::array<double, kCapacity> SoleTraderPension{};
    std::array<double, kCapacity> CompanyOwnerWorkIncome{};
    std::array<double, kCapacity> CompanyOwnerPension{};
    double WorkYears = 0;
    double RetirementYears = 0;
    double StartYear = 0;
    TPeriodTable InflationRates{};  // the rows of the Inflation table
    TPeriodTable InvestmentRates{}; // the rows of the InvestmentReturn table
    std::string Currency =
        kDefaultCurrency; // the currency of the rules the amounts were computed by
};

// The twelve-fold monthly amounts of all 200 records, the three scalars and the rows of
// the Inflation and InvestmentReturn tables. Fails with "Floating point overflow" when
// an amount of a shown year is not finite or does not fit 64 bits once rounded.
TResultHandOff BuildHandOff(const TEngineState& state);

} // namespace zev
