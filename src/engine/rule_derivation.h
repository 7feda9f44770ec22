#pragma once

// What the reader of the rule files (rule_reader.cpp) and the derivations from a set it has
// read (rule_derivation.cpp) share: the fields whose default texts a set gives, the keys of
// the payers and the items, the exact sums of rates, and the derivations the reader runs.
// Not part of the engine's interface.

#include "engine/rule_set.h"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace zev {

class TJsonReader;

namespace detail {

// The fields whose default texts a set must give, and the longest such text.
constexpr std::array<int, 8> kDefaultFields = {6, 7, 12, 13, 14, 16, 18, 19};
constexpr std::size_t kLongestDefault = 9;

// The keys of the payers in a rule file (constants of each source file
// that includes this header).
const std::array<std::pair<const char*, TPayer>, 3> kPayers = {{
    {"employer", TPayer::Employer},
    {"employee", TPayer::Employee},
    {"soleTrader", TPayer::SoleTrader},
}};

// The key of a payer in a rule file, for messages.
const char* PayerKey(TPayer payer);

// 1 (when withOne) plus the rates, exact where every rate is a whole number of hundredths of
// a per cent.
double SumOfRates(const std::vector<double>& rates, bool withOne);
// multiple x slope, exact where both are whole in their units.
double ProductOfCapAndSlope(double multiple, double slope);

// The company owner's items and the labour cost's bends, from the employer's and the
// employee's items; refuses a set they cannot be derived from. rolesNamed: whether the file
// names the roles, or they follow from the items oldAge and health.
void DeriveFromContributions(const TJsonReader& r, TRuleSet& set, bool rolesNamed);
// Version 2: the default texts of the fields, from the values of the year.
void DeriveFieldDefaults(const TJsonReader& r, TRuleSet& set);

} // namespace detail

} // namespace zev
