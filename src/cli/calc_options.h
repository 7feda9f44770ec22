#pragma once

// zev-calc's command line: the options, how they are read and checked, the usage line.

#include "engine/period_confirmation.h"
#include "flow/headless_windows.h"
#include "results/sweep_results.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zev::calc {

// The usage line printed with a wrong option.
inline constexpr const char* kUsage =
    "použitie: zev-calc [--scenario FILE] [--field N=TEXT]... [--second-pillar]\n"
    "                   [--active-wage 6|7] [--periods N=FROM:TO:VALUE[;FROM:TO:VALUE]...]...\n"
    "                   [--current-prices] [--base-year YEAR] [--shares SOLE,COMPANY]\n"
    "                   [--format text|json|csv] [--save-scenario FILE] [--sweep FROM:TO:STEP]\n"
    "                   [--sweep-field N] [--sensitivity]\n"
    "                   [--rules ID|FILE] [--list-rules] [--describe-rules]\n"
    "                   [--check-rules FILE] [--check-cases DIR]\n";

// A wrong option: the message says in Slovak which and why.
struct UsageError {
    std::string message;
};

// The output format.
enum class Format { Text, Json, Csv };

// What the command line asks for.
struct Options {
    std::map<int, std::string> fields; // typed texts by field number
    bool secondPillar = false;
    std::optional<int> activeWage; // field::GrossWage or field::OwnerIncome
    std::map<int, std::vector<TPeriodRowTexts>>
        periods;                             // by indicator, confirmed in ascending order
    TControlOptions controls;                // --current-prices, --base-year, --shares
    std::optional<std::string> scenario;     // read first
    std::optional<std::string> saveScenario; // written last
    std::optional<TSweepRange> sweep;        // the comparison across incomes instead of one run
    int sweepField = 0;                      // the field --sweep varies; 0 the wage that drives
    bool sensitivity = false;                // what decides the verdict instead of one run
    std::optional<std::string> rules;        // a shipped rule set's id or a rule file
    bool listRules = false;
    bool describeRules = false;            // print the description of the rules and exit
    std::optional<std::string> checkRules; // a rule file to check, instead of a run
    std::optional<std::string> checkCases; // a folder of sets' published cases to run
    Format format = Format::Text;
};

// What a help or version request prints, instead of running.
struct InfoRequest {
    std::string text;
};

// Reads the arguments (without the program's name). Fails with UsageError on a wrong
// option and with InfoRequest on --help and --version.
Options ParseOptions(const std::vector<std::string>& arguments);

} // namespace zev::calc
