// Feeds every input to the scenario reader as opening a file does: written to a file, then
// read with LoadScenarioFile. A refusal is a zev::Failure; any other exception leaving the
// reader, a crash, a leak or a sanitizer report is a finding. A file that opens is saved
// and must read back as the same scenario.

#include "base/failure.h"
#include "flow/scenario.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// The file every input is written to, removed when the fuzzer ends.
const std::string& InputPath()
{
    static const std::string path = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zev-fuzz-XXXXXX.zev").string();
        const int fd = mkstemps(pattern.data(), 4);
        if (fd < 0) {
            std::perror("mkstemps");
            std::abort();
        }
        close(fd);
        return pattern;
    }();
    return path;
}

void RemoveInput()
{
    std::remove(InputPath().c_str());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    InputPath();
    std::atexit(RemoveInput);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(InputPath().c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror(InputPath().c_str());
        std::abort();
    }
    try {
        const zev::TScenario scenario = zev::LoadScenarioFile(InputPath());
        // What the program saves, it opens.
        if (!(zev::ScenarioFromJson(zev::ScenarioToJson(scenario), "saved.zev") == scenario))
            std::abort();
    } catch (const zev::Failure&) {
        // A refused file: the reader's ordinary answer.
    }
    return 0;
}
