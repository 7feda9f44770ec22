#pragma once

// The published cases of rule sets: beside a set's file, the folder of the same name holds
// its cases, one JSON file each ("format": "zev-case"): the input options of zev-calc, the
// figures a publication gives (of the first year, monthly: a form's net income, its social
// and health insurance, its income tax, the company's taxes; and a form's monthly pension in
// the first pension year, both pillars together), the tolerance and the source.
// zev-calc --check-cases runs them for any folder of sets, the shipped data/rules or a
// user's own; the test of the shipped cases runs them with the same code.

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace zev::calc {

// The most a case may allow a figure to differ, in units of the set's currency: a published
// figure is exact to the cent or to the unit. The case schema's maximum of "tolerance".
inline constexpr double kMostCaseTolerance = 1.0;

// The options a case may give: those of the input (fields, periods, the pension scheme, the
// controls of the result windows). The set, the format and any file are the runner's.
inline constexpr const char* kCaseOptions[] = {"--field",   "--second-pillar",  "--active-wage",
                                               "--periods", "--current-prices", "--base-year",
                                               "--shares"};

// What is wrong with a case's document against its schema (zev-case.schema.json), in
// Slovak and by the member at fault ("chýba položka source"), or nothing.
std::string CaseFault(const nlohmann::json& document);

// The result of one case, or of a file or folder that cannot be run as one.
struct TCaseResult {
    std::string Name; // the path under the folder given: "SK-2026/net-minimum-wage.json"
    bool Passed = false;
    // Why it failed or could not run; each figure outside the tolerance on a line of its own.
    std::string Message;
};

// Runs every case under `folder`: each folder in it holds the cases of the set whose id or
// file (NAME.json beside it, read as --rules FILE reads it) has its name. Anything that
// cannot be run is a failed result, never skipped: a folder of no known set, an entry of a
// case folder that is no regular file named *.json, a file that is no case, arguments that
// choose the set, the format or a file, a tolerance beyond kMostCaseTolerance. A folder that
// cannot be read, or that holds no case, is one failed result.
std::vector<TCaseResult> RunPublishedCases(const std::string& folder);

// zev-calc --check-cases: each case's result on out, a line a case; when any failed or could
// not run, a summary on err and status 1, else 0.
int CheckCases(const std::string& folder, std::ostream& out, std::ostream& err);

} // namespace zev::calc
