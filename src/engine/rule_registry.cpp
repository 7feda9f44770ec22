// The registry of rule sets: the sets that ship with the programs, compiled in from the
// files of data/rules, and a user's own files read by their path.

#include "engine/rule_set.h"

#include "base/failure.h"
#include "base/quoted_text.h"
#include "base/text_file.h"

#include <zev_shipped_rules.h>

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace zev {

namespace {

// A name as two names are compared: without blanks, ASCII letters in lower case.
std::string ComparedName(const std::string& name)
{
    static const std::array<std::string, 5> kBlanks = {"\xC2\xA0", "\xE2\x80\xAF", "\xE2\x81\x9F",
                                                       "\xE3\x80\x80", " "};
    std::string compared;
    for (std::size_t i = 0; i < name.size();) {
        const bool blank = std::any_of(kBlanks.begin(), kBlanks.end(), [&](const std::string& b) {
            return name.compare(i, b.size(), b) == 0;
        });
        // U+2000 to U+200A, the typographic spaces.
        const bool space = name.compare(i, 2, "\xE2\x80") == 0 && i + 2 < name.size() &&
                           static_cast<unsigned char>(name[i + 2]) <= 0x8A;
        if (blank || space) {
            i += name[i] == ' ' ? 1 : name[i] == '\xC2' ? 2 : 3;
            continue;
        }
        const char c = name[i++];
        compared += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return compared;
}

} // namespace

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

TRuleSet CheckRuleFile(const std::string& path)
{
    const std::string name = EscapedText(FileNameOf(path));
    const std::string text =
        LoadTextFile(path, kLargestRuleFile, "Súbor pravidiel " + name + " je väčší ako 1 MB.");
    return RuleSetFromJson(text, name);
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
    const std::string name = EscapedText(FileNameOf(idOrPath));
    TRuleSet set = CheckRuleFile(idOrPath);
    if (FindShippedRuleSet(set.Id))
        throw Failure("Súbor pravidiel " + name + ": id \"" + set.Id +
                      "\" patrí dodaným pravidlám; vlastné pravidlá potrebujú iné id.");
    MarkOwnRuleSet(set);
    return set;
}

void MarkOwnRuleSet(TRuleSet& set)
{
    const std::string name = ComparedName(set.Name);
    for (const TRuleSet& shipped : ShippedRuleSets())
        if (ComparedName(shipped.Name) == name) {
            set.Name += kOwnSetMark;
            return;
        }
}

} // namespace zev
