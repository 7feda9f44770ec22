#pragma once

// What zev-calc prints: the totals, the answers and the year table of one run as text, JSON
// or CSV; the comparison across incomes in the same three formats; the shipped rule sets.

#include "engine/rule_set.h"
#include "flow/headless_windows.h"
#include "results/sweep_results.h"

#include <array>
#include <ostream>
#include <string>

namespace zev::calc {

// The one-line answer of each box (spent, saving).
using TAnswers = std::array<std::string, 2>;

// One run, after the windows computed what they show: what the numbers window computed
// with its controls.
void PrintText(const THeadlessProgram& program, const TAnswers& answers, std::ostream& out);
void PrintJson(const THeadlessProgram& program, const TAnswers& answers, std::ostream& out);
void PrintCsv(const THeadlessProgram& program, std::ostream& out);

// A sweep of incomes under the rules.
void PrintSweepText(const TIncomeSweep& sweep, const TRuleSet& rules, std::ostream& out);
void PrintSweepJson(const TIncomeSweep& sweep, const TRuleSet& rules, std::ostream& out);
void PrintSweepCsv(const TIncomeSweep& sweep, const TRuleSet& rules, std::ostream& out);

// What decides the verdict (the sensitivity) under the rules.
void PrintSensitivityText(const TSensitivity& sensitivity, const TRuleSet& rules,
                          std::ostream& out);
void PrintSensitivityJson(const TSensitivity& sensitivity, const TRuleSet& rules,
                          std::ostream& out);
void PrintSensitivityCsv(const TSensitivity& sensitivity, const TRuleSet& rules, std::ostream& out);

// The shipped rule sets, one a line: id, name, currency, the day of the law and the first
// source.
void PrintRuleSets(std::ostream& out);

// A failure in the JSON output: {"error": "..."}.
void PrintJsonError(const std::string& message, std::ostream& out);

} // namespace zev::calc
