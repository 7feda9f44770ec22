// The registry of rule sets: the sets that ship with the programs, compiled in from the
// files of data/rules, and a user's own files read by their path.

#include "engine/rule_set.h"

#include "base/failure.h"
#include "base/quoted_text.h"
#include "base/text_file.h"

#include <zev_shipped_rules.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace zev {

const std::vector<TRuleSet>& ShippedRuleSets()
{
    static const std::vector<TRuleSet> sets = [] {
        std::vector<TRuleSet> read;
        for (const auto& shipped : shipped_rules::kTexts)
            read.push_back(RuleSetFromJson(shipped.Text, shipped.FileName));
        // The default first (the build allows exactly one), the others in the order of
        // their file names.
        std::stable_partition(read.begin(), read.end(),
                              [](const TRuleSet& set) { return set.Default; });
        return read;
    }();
    return sets;
}

const TRuleSet& DefaultRuleSet()
{
    return ShippedRuleSets().front();
}

const TRuleSet* FindShippedRuleSet(const std::string& id)
{
    for (const TRuleSet& set : ShippedRuleSets())
        if (set.Id == id)
            return &set;
    return nullptr;
}

std::string FileNameOf(const std::string& path)
{
    try {
        return std::filesystem::path(path).filename().string();
    } catch (const std::exception&) {
        return path;
    }
}

TRuleSet ReadOwnRuleFile(const std::string& path)
{
    const std::string name = EscapedText(FileNameOf(path));
    const std::string text =
        LoadTextFile(path, kLargestRuleFile, "Súbor pravidiel " + name + " je väčší ako 1 MB.");
    TRuleSet set = RuleSetFromJson(text, name);
    if (FindShippedRuleSet(set.Id))
        throw Failure("Súbor pravidiel " + name + ": id \"" + set.Id +
                      "\" patrí dodaným pravidlám; vlastné pravidlá potrebujú iné id.");
    MarkOwnRuleSet(set);
    return set;
}

TRuleSet LoadRuleSet(const std::string& idOrPath)
{
    if (const TRuleSet* shipped = FindShippedRuleSet(idOrPath))
        return *shipped;
    std::error_code error;
    const bool exists = std::filesystem::exists(std::filesystem::path(idOrPath), error);
    if (!exists) {
        std::string known;
        for (const TRuleSet& set : ShippedRuleSets())
            known += (known.empty() ? "" : ", ") + set.Id;
        throw Failure("Neznáme pravidlá " + Quoted(idOrPath) + ": nie sú medzi dodanými (" + known +
                      ") a nie je to ani súbor pravidiel.");
    }
    return ReadOwnRuleFile(idOrPath);
}

void MarkOwnRuleSet(TRuleSet& set)
{
    set.Name += kOwnSetMark;
}

} // namespace zev
