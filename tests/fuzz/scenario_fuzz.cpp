// Feeds every input to the scenario reader as opening a file does: written to a file, then
// read through the file's name with LoadScenarioFile. A refusal is a zev::Failure; any other
// exception leaving the reader, a crash, a leak or a sanitizer report is a finding. A file that
// opens is saved and must read back as the same scenario.

#include "base/failure.h"
#include "flow/scenario.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/types.h>
#include <unistd.h>

namespace {

// The file every input is written to: created and removed at once, so that nothing is left
// behind whatever ends the fuzzer, and read through its name in /proc.
int InputFile()
{
    static const int fd = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zev-fuzz-XXXXXX.zev").string();
        const int file = mkstemps(pattern.data(), 4);
        if (file < 0) {
            std::perror("mkstemps");
            std::abort();
        }
        unlink(pattern.c_str());
        return file;
    }();
    return fd;
}

const std::string& InputPath()
{
    static const std::string path = "/proc/self/fd/" + std::to_string(InputFile());
    return path;
}

void WriteInput(const std::uint8_t* data, std::size_t size)
{
    if (ftruncate(InputFile(), 0) != 0) {
        std::perror("ftruncate");
        std::abort();
    }
    for (std::size_t done = 0; done < size;) {
        const ssize_t written =
            pwrite(InputFile(), data + done, size - done, static_cast<off_t>(done));
        if (written <= 0) {
            std::perror("pwrite");
            std::abort();
        }
        done += static_cast<std::size_t>(written);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WriteInput(data, size);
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
