#pragma once

// Files the program reads and writes whole: scenarios and exported tables. Writing is
// atomic, and a failure says in Slovak which file and why.

#include <cstdint>
#include <string>

namespace zev {

// Writes the bytes to the file atomically: into a temporary file in the same folder, then
// renamed over the target, so that the target is either the old file or the whole new
// one. A new file gets the permissions of an ordinary file, an existing one keeps its own.
// Fails with "Súbor NAME sa nepodarilo uložiť: REASON." (and "Predchádzajúci súbor ostal
// nezmenený." when the file existed).
void SaveTextFile(const std::string& path, const std::string& bytes);

// The whole file, at most maxBytes long. Fails with "Súbor NAME sa nepodarilo prečítať:
// REASON."; a longer file fails with tooLarge as the whole message.
std::string LoadTextFile(const std::string& path, std::uintmax_t maxBytes,
                         const std::string& tooLarge);

// The reason of a failed file operation (an errno value), in Slovak.
std::string SystemReason(int error);

} // namespace zev
