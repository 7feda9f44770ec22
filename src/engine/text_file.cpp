/*
 * Saves and loads whole files as byte strings, turning system errors into Slovak messages thrown
 * as Failure. Saving writes a temporary file beside the target, syncs it, sets its permissions,
 * closes it and only then renames it over the target. Loading checks the size against the caller's
 * limit before reading any content. Both take the reason in their messages from one errno
 * translation.
 */
#include "engine/text_file.h"

#include "base/failure.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zev {

// Returns a clause without a final full stop, since callers put it after a colon and add the stop;
// an unlisted code such as 5 gives "chyba systému 5".
std::string SystemReason(int error)
{
    switch (error) {
    case ENOENT:
        return "súbor alebo priečinok neexistuje";
    case EACCES:
    case EPERM:
        return "chýba oprávnenie";
    case ENOSPC:
        return "na disku nie je miesto";
    case EROFS:
        return "súborový systém je len na čítanie";
    case EISDIR:
        return "je to priečinok";
    case EDQUOT:
        return "je prekročená kvóta disku";
    default:
        return "chyba systému " + std::to_string(error);
    }
}

void SaveTextFile(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path target(path);
    const std::string name = target.filename().string();
    struct stat existing {};
    const bool existed = stat(path.c_str(), &existing) == 0;
    const auto cannotWrite = [&](int error) -> Failure {
        return Failure("Súbor " + name + " sa nepodarilo uložiť: " + SystemReason(error) + "." +
                       (existed ? " Predchádzajúci súbor ostal nezmenený." : ""));
    };
    // A bare file name has an empty parent path. The temporary file shares the target's folder
    // because rename cannot cross file systems.
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // For "out/a.txt" the template is "out/.a.txt.XXXXXX"; mkstemp replaces the X's in place, so
    // this string then names the real file.
    std::string temporary = (folder / ("." + name + ".XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        throw cannotWrite(errno);
    // The error is passed by value, so close and remove cannot change the errno being reported.
    const auto fail = [&](int error) {
        close(fd);
        std::remove(temporary.c_str());
        throw cannotWrite(error);
    };
    // write may accept only part: if 4 of 10 bytes go out, the next call sends 6 from offset 4.
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    // The data reaches the disk before the name points at it.
    if (fsync(fd) != 0)
        fail(errno);
    // mkstemp creates the file private (0600); the result gets the permissions the file
    // had, or those of an ordinary new file.
    if (existed) {
        fchmod(fd, existing.st_mode & 07777);
    } else {
        // The umask can be read only by setting it, so it is put back at once; 022 gives 0644.
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    // The descriptor must not be closed twice, so this path does not use fail.
    if (close(fd) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        throw cannotWrite(error);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        throw cannotWrite(error);
    }
}

std::string LoadTextFile(const std::string& path, std::uintmax_t maxBytes,
                         const std::string& tooLarge)
{
    const std::string name = std::filesystem::path(path).filename().string();
    const auto cannotRead = [&](int error) {
        return Failure("Súbor " + name + " sa nepodarilo prečítať: " + SystemReason(error) + ".");
    };
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        throw cannotRead(error.value());
    // A file of exactly maxBytes is still accepted.
    if (size > maxBytes)
        throw Failure(tooLarge);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw cannotRead(errno);
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw cannotRead(errno);
    return text.str();
}

} // namespace zev
