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
#include <optional>
#include <string>
#include <system_error>
#include <utility>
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

namespace {

// The files *.json of a folder that a user's rules can be read from (regular files, or links
// to them; never a FIFO, which would block), by name. None when the folder is missing or
// cannot be listed.
std::vector<std::string> RuleFilesIn(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code error;
    fs::directory_iterator entries(fs::path(folder), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const fs::path& path = entries->path();
        std::error_code typeError;
        if (path.extension() == ".json" && fs::is_regular_file(path, typeError))
            files.push_back(path.string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

std::vector<TRuleSet> OfferedRuleSets(const std::vector<std::string>& folders,
                                      std::vector<TRefusedRuleFile>& refused)
{
    std::vector<TRuleSet> sets = ShippedRuleSets();
    // The folder and the file each own set offered was read from, by the set's place.
    std::vector<std::pair<std::string, std::string>> fileOf(sets.size());
    for (const std::string& folder : folders) {
        if (folder.empty())
            continue;
        for (const std::string& path : RuleFilesIn(folder)) {
            const std::string name = EscapedText(FileNameOf(path));
            std::optional<TRuleSet> rules;
            try {
                rules = ReadOwnRuleFile(path);
            } catch (const Failure& failure) {
                refused.push_back({folder, failure.what()});
                continue;
            }
            // The same set twice (a copy in both folders) is offered once.
            if (std::find(sets.begin(), sets.end(), *rules) != sets.end())
                continue;
            // Another set under an id already offered is refused: the choice of a set is
            // remembered by its id. The first file is offered, the first folder's first, and
            // in a folder the first by name.
            const auto same = std::find_if(
                sets.begin(), sets.end(), [&](const TRuleSet& set) { return set.Id == rules->Id; });
            if (same != sets.end()) {
                const auto& [firstFolder, firstName] =
                    fileOf[static_cast<std::size_t>(same - sets.begin())];
                std::string message = "Súbor pravidiel ";
                message += name;
                message += ": id \"";
                message += rules->Id;
                message += "\" má už súbor ";
                message += firstName;
                if (firstFolder != folder) {
                    message += " v priečinku ";
                    message += firstFolder;
                }
                message += ", ktorý program ponúka; vlastné pravidlá potrebujú každé iné id.";
                refused.push_back({folder, message});
                continue;
            }
            sets.push_back(std::move(*rules));
            fileOf.emplace_back(folder, name);
        }
    }
    return sets;
}

} // namespace zev
