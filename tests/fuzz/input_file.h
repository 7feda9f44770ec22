#pragma once

// The file every fuzz input is written to, so that a reader opens it as it opens a user's
// file: created and removed at once, so that nothing is left behind whatever ends the
// fuzzer, and read through its name in /proc.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/types.h>
#include <unistd.h>

namespace zev_fuzz {

inline int InputFile(const char* extension)
{
    static const int fd = [extension] {
        const std::string suffix = extension;
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("zev-fuzz-XXXXXX" + suffix)).string();
        const int file = mkstemps(pattern.data(), static_cast<int>(suffix.size()));
        if (file < 0) {
            std::perror("mkstemps");
            std::abort();
        }
        unlink(pattern.c_str());
        return file;
    }();
    return fd;
}

// Writes the input into the file and returns the name to open it by.
inline const std::string& WriteInput(const char* extension, const std::uint8_t* data,
                                     std::size_t size)
{
    const int fd = InputFile(extension);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    if (ftruncate(fd, 0) != 0) {
        std::perror("ftruncate");
        std::abort();
    }
    for (std::size_t done = 0; done < size;) {
        const ssize_t written = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (written <= 0) {
            std::perror("pwrite");
            std::abort();
        }
        done += static_cast<std::size_t>(written);
    }
    return path;
}

// A refusal's message quotes texts of the file cut and escaped: it holds no control
// character that would drive a terminal, and stays short however long the file's texts.
inline void CheckMessage(const std::string& message)
{
    constexpr std::size_t kLongestMessage = 1000;
    if (message.size() > kLongestMessage)
        std::abort();
    for (const char c : message)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            std::abort();
}

} // namespace zev_fuzz
