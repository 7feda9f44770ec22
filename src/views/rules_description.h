#pragma once

// The plain text that describes a rule set: what its law models and leaves out, its
// figures, its date and sources. The information window's page "Pravidlá" shows it and
// `zev-calc --describe-rules` prints it.

#include "engine/rule_set.h"

#include <string>

namespace zev {

// The text of the page "Pravidlá" for a rule set, generated from its data, so that a user's
// own set is described as it is.
std::string RulesDescription(const TRuleSet& rules);

// A multiple with at most three decimals and a decimal comma: 1.486 "1,486", 11 "11".
std::string Multiple(double value);

} // namespace zev
