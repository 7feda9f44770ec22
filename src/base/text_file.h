#pragma once

// Files the program reads and writes whole: scenarios and exported tables. Writing is
// atomic, and a failure says in Slovak which file and why.

#include <cstddef>
#include <cstdint>
#include <string>

#include <sys/types.h>

namespace zev {

// Writes the bytes to the file atomically: into a temporary file in the file's folder, then
// renamed over it, so that the file is either the old one or the whole new one.
// - A symbolic link is followed to its final target (a chain of links, relative ones from
//   the folder of each link), which is written; the links stay. A link to a file that does
//   not exist creates that file.
// - A new file gets the permissions of an ordinary file; an existing one keeps its
//   permissions, owner and group.
// - Refused, the file unchanged: a file the user may not write, one of another owner (the
//   replacement would change its owner), one with further hard links (they would keep the
//   old content), and anything that is not a regular file (a folder, a FIFO, a device, a
//   socket).
// - Temporary files left by an interrupted save of the same file are removed.
// Fails with "Súbor NAME sa nepodarilo uložiť: REASON." (and "Predchádzajúci súbor ostal
// nezmenený." when the file existed), NAME being the name the caller gave.
void SaveTextFile(const std::string& path, const std::string& bytes);

// The whole file, at most maxBytes long. Fails with "Súbor NAME sa nepodarilo prečítať:
// REASON."; a longer file fails with tooLarge as the whole message.
std::string LoadTextFile(const std::string& path, std::uintmax_t maxBytes,
                         const std::string& tooLarge);

// The reason of a failed file operation (an errno value), in Slovak.
std::string SystemReason(int error);

namespace detail {

// The system calls a save makes once its temporary file exists. The program always uses
// RealSaveCalls(); tests replace one of them to see a failure at that step.
struct SaveCalls {
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*fchmod)(int fd, mode_t mode);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};

SaveCalls RealSaveCalls();

// SaveTextFile through the given system calls.
void SaveTextFile(const std::string& path, const std::string& bytes, const SaveCalls& calls);

} // namespace detail

} // namespace zev
