// Feeds every input to the rule-file reader as zev-calc's --rules FILE does: written to a
// file, then read through the file's name with LoadRuleSet. A refusal is a zev::Failure; any
// other exception leaving the reader, a crash, a leak or a sanitizer report is a finding. A
// set that is accepted must read back the same from its own text, as a scenario carries it,
// and may not show a shipped set's name unmarked; a refusal's message quotes the file's
// texts cut and escaped.

#include "base/failure.h"
#include "engine/rule_set.h"
#include "input_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = zev_fuzz::WriteInput(".json", data, size);
    try {
        const zev::TRuleSet rules = zev::LoadRuleSet(path);
        if (!(zev::RuleSetFromJson(rules.Text, "rules.json") == rules))
            std::abort();
        // A user's set never shows a shipped set's name unmarked.
        for (const zev::TRuleSet& shipped : zev::ShippedRuleSets())
            if (rules.Name == shipped.Name)
                std::abort();
    } catch (const zev::Failure& failure) {
        // A refused file: the reader's ordinary answer.
        zev_fuzz::CheckMessage(failure.what());
    }
    return 0;
}
