// Feeds every input to the scenario reader as opening a file does: written to a file, then
// read through the file's name with LoadScenarioFile. A refusal is a zev::Failure; any other
// exception leaving the reader, a crash, a leak or a sanitizer report is a finding. A file that
// opens is saved and must read back as the same scenario. A refusal's message quotes the
// file's texts cut and escaped, its own rules' texts included.

#include "base/failure.h"
#include "flow/scenario.h"
#include "input_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = zev_fuzz::WriteInput(".zev", data, size);
    try {
        const zev::TScenario scenario = zev::LoadScenarioFile(path);
        // What the program saves, it opens.
        if (!(zev::ScenarioFromJson(zev::ScenarioToJson(scenario), "saved.zev") == scenario))
            std::abort();
    } catch (const zev::Failure& failure) {
        // A refused file: the reader's ordinary answer.
        zev_fuzz::CheckMessage(failure.what());
    }
    return 0;
}
