#pragma once

// Scenario files: everything the user has entered and the rules it is calculated under,
// kept in a UTF-8 JSON file ("format": "zev-scenario", "version": 2) that the desktop
// program and zev-calc both read and write. A file of version 1 is calculated under the
// rules of 2008 (kFirstVersionRules). A file is checked completely before anything changes; a
// refused file says why in Slovak and changes nothing. Files are written atomically.

#include "engine/fields.h"
#include "engine/rule_set.h"
#include "engine/types.h"
#include "flow/input_model.h"
#include "results/window_controls.h"

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace zev {

inline constexpr const char* kScenarioFormat = "zev-scenario";
inline constexpr int kScenarioVersion = 2;
// The shipped rule set of the files of version 1, which knew no other.
inline constexpr const char* kFirstVersionRules = "SK-2008";
// The file name extension of scenarios.
inline constexpr const char* kScenarioExtension = ".zev";

// The longest field text a scenario holds. A field's maximum length limits what the user
// types, not what the program writes into it: the wage conversions write any 64-bit amount
// (up to 20 characters, "1008025241" into field 7 from 999999999 in field 6), and
// zev-calc's --field takes texts of any length up to this bound. Every text within it is
// saved and opened again.
inline constexpr std::size_t kLongestFieldText = 64;
bool FieldTextFits(const std::string& text);

// The comparison window's choice: the swept field (0 for the wage that drives, or one of
// kSensitivityFields) and the range texts ("od", "do") typed for each field (0 the wage).
struct TSweepChoice {
    int Field = 0;
    std::map<int, std::array<std::string, 2>> Ranges;
    bool operator==(const TSweepChoice&) const = default;
};

struct TScenario {
    // The law: in the file the id of a shipped set, or the whole set when it is a user's own.
    TRuleSet Rules = DefaultRuleSet();
    std::array<std::string, kFieldCount + 1> Texts; // fields 1 .. 21 as typed; 0 unused
    int ActiveWage = 6;        // the wage field that drives the other: 6, 7, or 0 for neither
    bool SecondPillar = false; // "1. pilier + 2. pilier"
    // By indicator - 1: the rows of the table up to its first empty row, and whether the
    // indicator uses them (its own periods) or only its single value.
    std::array<std::vector<TPeriod>, kIndicatorCount> Periods;
    std::array<bool, kIndicatorCount> UsesPeriods{};
    // Whether the single periods are up to date with the life-span fields; when not, the
    // next read writes them anew.
    bool DefaultPeriodsWritten = true;
    std::array<TWindowControls, 3> Windows; // by TResultWindow
    TSweepChoice Sweep; // kept in the file as "sweep", only when it is not the default
    bool operator==(const TScenario&) const = default;
};

// What the model holds, with the result windows' controls as given.
TScenario CaptureScenario(const TInputModel& model, const std::array<TWindowControls, 3>& windows);

// Puts the scenario's inputs into the model as the user would have: every field typed, the
// wage field that drives the other entered, the pension scheme chosen, the period tables
// as they were confirmed. The windows' controls are the caller's to set.
void ApplyScenario(TInputModel& model, const TScenario& scenario);

// The JSON text of a scenario.
std::string ScenarioToJson(const TScenario& scenario);

// Reads a scenario from its JSON text, checking everything first. A text that is not a
// scenario fails with "Súbor NAME nie je scenár ZEV: <why>".
TScenario ScenarioFromJson(const std::string& text, const std::string& fileName);

// Reads and writes scenario files. Writing goes to a temporary file in the same folder,
// then renames it over the target, so that the target is either the old or the new file.
// A failure says which file and why, in Slovak.
TScenario LoadScenarioFile(const std::string& path);
void SaveScenarioFile(const std::string& path, const TScenario& scenario);

} // namespace zev
