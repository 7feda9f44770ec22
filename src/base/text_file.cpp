#include "base/text_file.h"

#include "base/failure.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zev {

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
    case EIO:
        return "chyba čítania alebo zápisu na zariadení (disk môže byť poškodený alebo odpojený)";
    case EXDEV:
        return "súbor nemožno presunúť na iný súborový systém";
    case ENOTDIR:
        return "časť cesty nie je priečinok";
    case ENXIO:
        return "zariadenie alebo rúra nie je dostupná";
    case ENODEV:
        return "také zariadenie neexistuje";
    case ELOOP:
        return "príliš veľa symbolických odkazov za sebou (odkazy možno tvoria kruh)";
    case ENAMETOOLONG:
        return "cesta alebo meno súboru je príliš dlhé";
    case EMLINK:
        return "príliš veľa odkazov na súbor alebo priečinok";
    case ETXTBSY:
        return "súbor práve používa bežiaci program";
    case EBUSY:
        return "súbor alebo zariadenie sa práve používa";
    case EFBIG:
        return "súbor je príliš veľký";
    case ENOMEM:
        return "nedostatok pamäte";
    case EMFILE:
    case ENFILE:
        return "je otvorených príliš veľa súborov";
    case EEXIST:
        return "súbor už existuje";
    case ENOTEMPTY:
        return "priečinok nie je prázdny";
    case EINVAL:
        return "súbor alebo súborový systém túto operáciu neumožňuje";
    case EOPNOTSUPP:
        return "súborový systém túto operáciu nepodporuje";
    case ESTALE:
        return "súbor na sieťovom disku už nie je dostupný";
    case ETIMEDOUT:
        return "vypršal čas na odpoveď zariadenia alebo siete";
    case EINTR:
        return "operácia bola prerušená";
    case EAGAIN:
        return "prostriedok je dočasne nedostupný";
    default:
        break;
    }
    // A reason none of the above names: its symbolic name (EPROTO, ...) helps whoever has
    // to find out more; the number is all that is left for a value the system does not
    // know.
    if (const char* symbol = strerrorname_np(error))
        return "nečakaná chyba systému " + std::string(symbol) + " (číslo " +
               std::to_string(error) + ")";
    return "nečakaná chyba systému číslo " + std::to_string(error);
}

namespace {

namespace fs = std::filesystem;

// As many links in a row as the kernel follows before it fails with ELOOP.
constexpr int kMaxLinksInRow = 40;
// mkstemp replaces these with letters and digits.
constexpr std::string_view kTemporarySuffix = "XXXXXX";
// How many temporary files a save makes at most when the ones it made were taken by a
// concurrent save for leftovers (see CreateTemporary).
constexpr int kTemporaryAttempts = 8;

// What cannot be replaced by a regular file without changing what the name is.
std::string NotRegularReason(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "je to rúra (FIFO), nie obyčajný súbor";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "je to zariadenie, nie obyčajný súbor";
    if (S_ISSOCK(mode))
        return "je to soket, nie obyčajný súbor";
    return "nie je to obyčajný súbor";
}

// Follows the symbolic links the path names, each relative to the folder of its link, to
// the first name that is not a link (or does not exist). Links among the folders of the
// path need no following: the kernel follows them when the file is written. Returns 0 or
// an errno value.
int FollowLinks(std::string& path, bool& throughLink)
{
    for (int followed = 0;; ++followed) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return 0;
        if (followed == kMaxLinksInRow)
            return ELOOP;
        std::error_code error;
        const fs::path link = fs::read_symlink(path, error);
        if (error)
            return error.value();
        // No lexical clean-up of "..": the kernel takes it from the folder the link is in,
        // also when that folder was itself reached through a link.
        path = link.is_absolute() ? link.string() : (fs::path(path).parent_path() / link).string();
        throughLink = true;
    }
}

bool IsTemporaryName(std::string_view name, const std::string& target)
{
    const std::string prefix = "." + target + ".";
    if (name.size() != prefix.size() + kTemporarySuffix.size() || !name.starts_with(prefix))
        return false;
    const std::string_view suffix = name.substr(prefix.size());
    return std::all_of(suffix.begin(), suffix.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// A save holds an exclusive flock on its temporary file from just after creating it until
// after the rename. A save that was killed left its temporary file unlocked (the kernel
// drops the lock with the process), so a file of the temporary pattern of this target that
// can be locked is a leftover; one a running save holds is left alone. Only the user's own
// regular files with no other name are touched, and any failure here only leaves a file.
void RemoveLeftoverTemporaries(const fs::path& folder, const std::string& target)
{
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (!IsTemporaryName(name, target))
            continue;
        const std::string path = entry->path().string();
        struct stat named {};
        if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) ||
            named.st_uid != ::geteuid() || named.st_nlink != 1)
            continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat opened {};
        if (::fstat(fd, &opened) == 0 && opened.st_dev == named.st_dev &&
            opened.st_ino == named.st_ino && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
        ::close(fd);
    }
}

struct Temporary {
    std::string path;
    int fd = -1;
    // A second descriptor of the same open file: it keeps the lock while fd is closed
    // (with its error checked) before the rename.
    int lockFd = -1;
};

// Creates and locks a temporary file in the folder. A concurrent save looking for leftovers
// may take a new file between its creation and its lock; it then removes the file, which
// this one sees (the lock is taken, or the file has no name any more) and makes another.
// On a file system without flock the file stays unlocked and leftovers are never taken
// for removable. Returns 0 or an errno value.
int CreateTemporary(const fs::path& folder, const std::string& target, Temporary& temporary)
{
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        std::string path = (folder / ("." + target + "." + std::string(kTemporarySuffix))).string();
        const int fd = ::mkostemp(path.data(), O_CLOEXEC);
        if (fd < 0)
            return errno;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            continue;
        }
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        const int lockFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (lockFd < 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(path.c_str());
            return error;
        }
        temporary = {path, fd, lockFd};
        return 0;
    }
    return EEXIST;
}

} // namespace

namespace detail {

SaveCalls RealSaveCalls()
{
    return {::write, ::fsync, ::fchmod, ::close, ::rename};
}

void SaveTextFile(const std::string& path, const std::string& bytes, const SaveCalls& calls)
{
    const std::string name = fs::path(path).filename().string();
    bool existed = false;
    const auto failure = [&](const std::string& reason) {
        return Failure("Súbor " + name + " sa nepodarilo uložiť: " + reason + "." +
                       (existed ? " Predchádzajúci súbor ostal nezmenený." : ""));
    };

    std::string targetPath = path;
    bool throughLink = false;
    if (const int error = FollowLinks(targetPath, throughLink); error != 0)
        throw failure(SystemReason(error));
    const fs::path target(targetPath);
    const std::string targetName = target.filename().string();
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    // The file is replaced only where the user could have written it in place, and where
    // the new file takes the place of the old one whole.
    struct stat old {};
    if (::lstat(targetPath.c_str(), &old) == 0) {
        existed = true;
        if (S_ISDIR(old.st_mode))
            throw failure(SystemReason(EISDIR));
        if (!S_ISREG(old.st_mode))
            throw failure(NotRegularReason(old.st_mode));
        // Permissions, access control lists and a read-only mount, as for writing in
        // place; the superuser may write anything.
        if (::faccessat(AT_FDCWD, targetPath.c_str(), W_OK, AT_EACCESS) != 0)
            throw failure(errno == EACCES ? "do súboru nemáte právo zapisovať"
                                          : SystemReason(errno));
        // The renamed file would belong to the user: a file of another owner, even one
        // that all may write, would change hands.
        if (::geteuid() != 0 && old.st_uid != ::geteuid())
            throw failure("súbor patrí inému používateľovi");
        // The other names of a hard-linked file would keep the old content, silently. Writing
        // in place would keep them together but lose the atomic replacement: a save that
        // fails half-way would leave a cut file under every name. So the file is refused and
        // stays whole; the user can save under another name.
        if (old.st_nlink > 1)
            throw failure("súbor má aj iné mená (pevné odkazy), ktoré by ostali so starým "
                          "obsahom");
    } else if (errno != ENOENT) {
        throw failure(SystemReason(errno));
    }
    if (targetName.empty() || targetName == "." || targetName == "..")
        throw failure("cesta nekončí menom súboru");

    RemoveLeftoverTemporaries(folder, targetName);
    Temporary temporary;
    if (const int error = CreateTemporary(folder, targetName, temporary); error != 0) {
        if (error == ENOENT && throughLink)
            throw failure("symbolický odkaz ukazuje do priečinka " + folder.string() +
                          ", ktorý neexistuje");
        throw failure(SystemReason(error));
    }
    const auto fail = [&](const std::string& reason) {
        if (temporary.fd >= 0)
            ::close(temporary.fd);
        ::unlink(temporary.path.c_str());
        ::close(temporary.lockFd);
        throw failure(reason);
    };

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = calls.write(temporary.fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(SystemReason(errno));
        }
        written += static_cast<std::size_t>(n);
    }
    // The data reaches the disk before the name points at it.
    if (calls.fsync(temporary.fd) != 0)
        fail(SystemReason(errno));
    // The temporary file belongs to the user and the user's group. An existing file keeps
    // its owner when the superuser saves it, and its group (the user may be one of several
    // groups): otherwise its group permissions would apply to other people.
    if (existed) {
        struct stat created {};
        if (::fstat(temporary.fd, &created) != 0)
            fail(SystemReason(errno));
        const bool superuser = ::geteuid() == 0;
        const auto keep = static_cast<uid_t>(-1);
        const uid_t owner = superuser && created.st_uid != old.st_uid ? old.st_uid : keep;
        const gid_t group = created.st_gid != old.st_gid ? old.st_gid : static_cast<gid_t>(-1);
        if ((owner != keep || group != static_cast<gid_t>(-1)) &&
            ::fchown(temporary.fd, owner, group) != 0)
            fail(errno == EPERM && !superuser
                     ? "súbor patrí skupine, do ktorej nepatríte, a uložením by ju stratil"
                     : SystemReason(errno));
    }
    // mkstemp creates the file private (0600); the result gets the permissions the file
    // had, or those of an ordinary new file. Without them the save has failed: the file
    // would silently become private (or open).
    mode_t mode = old.st_mode & 07777;
    if (!existed) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (calls.fchmod(temporary.fd, mode) != 0)
        fail(SystemReason(errno));
    const int closed = calls.close(temporary.fd);
    const int closeError = errno;
    temporary.fd = -1;
    if (closed != 0)
        fail(SystemReason(closeError));
    if (calls.rename(temporary.path.c_str(), targetPath.c_str()) != 0)
        fail(SystemReason(errno));
    ::close(temporary.lockFd);
}

} // namespace detail

void SaveTextFile(const std::string& path, const std::string& bytes)
{
    detail::SaveTextFile(path, bytes, detail::RealSaveCalls());
}

std::string LoadTextFile(const std::string& path, std::uintmax_t maxBytes,
                         const std::string& tooLarge)
{
    const std::string name = std::filesystem::path(path).filename().string();
    const auto cannotRead = [&](const std::string& reason) {
        return Failure("Súbor " + name + " sa nepodarilo prečítať: " + reason + ".");
    };
    // Only a regular file: a FIFO or a device would block or never end.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        throw cannotRead(SystemReason(errno));
    if (S_ISDIR(info.st_mode))
        throw cannotRead(SystemReason(EISDIR));
    if (!S_ISREG(info.st_mode))
        throw cannotRead(NotRegularReason(info.st_mode));
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        throw Failure(tooLarge);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw cannotRead(SystemReason(errno));
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw cannotRead(SystemReason(errno));
    return text.str();
}

} // namespace zev
