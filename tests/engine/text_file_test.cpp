// Saving a file whole: through symbolic links to their final target, never over a file the
// user could not have written in place nor over one that is not a regular file, every failed
// system call said in Slovak, and no temporary file of an interrupted save left for long.

#include "base/text_file.h"

#include "support/failure_of.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zev {
namespace {

namespace fs = std::filesystem;
using testing::FailureOf;
using testing::kNoFailure;

// The account without privileges that the permission cases run as when the tests run as the
// superuser, who may write anything.
constexpr uid_t kNobody = 65534;
// The group that goes with kNobody, both for the child process that saves and for files given away
// with chown.
constexpr gid_t kNogroup = 65534;

// Turns the outcome of a save into a string: the failure message, or kNoFailure, so that a table
// can compare either with one expected value.
std::string Save(const fs::path& path, const std::string& bytes)
{
    return FailureOf([&] { SaveTextFile(path.string(), bytes); });
}

// The message for a target that exists and was left alone. Failures with no earlier file to speak
// of, such as a loop of links, lack the last sentence and are spelled out in their cases.
std::string Refusal(const std::string& name, const std::string& reason)
{
    return "Súbor " + name + " sa nepodarilo uložiť: " + reason +
           ". Predchádzajúci súbor ostal nezmenený.";
}

std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The mode a newly created file gets, for example 0666 & ~022 = 0644. The mask can be read only by
// setting it, so it is zero for a moment and then put back; it belongs to the whole process, so no
// other thread may create files meanwhile.
mode_t OrdinaryMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// What a directory entry is and holds, links not followed; a refused save changes none of it.
struct Entry {
    mode_t mode = 0; // type and permissions
    ino_t inode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    nlink_t links = 0;
    std::string content;  // of a regular file
    std::string linkText; // of a symbolic link
    // Compares every field, the inode included, so a file replaced by another with the same bytes
    // and mode still counts as changed.
    bool operator==(const Entry&) const = default;
};

// GoogleTest finds this function by its name and prints entries with it when a comparison fails.
// The mode is octal, as chmod takes it; std::dec must follow, or the inode and the rest would come
// out octal too.
void PrintTo(const Entry& e, std::ostream* out)
{
    *out << "{mode " << std::oct << e.mode << std::dec << ", inode " << e.inode << ", owner "
         << e.owner << ":" << e.group << ", links " << e.links << ", content \"" << e.content
         << "\", link \"" << e.linkText << "\"}";
}

// A path that does not exist gives a default Entry with mode 0, which equals no real entry, so a
// vanished file shows up in a comparison.
Entry Look(const fs::path& path)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0)
        return {};
    Entry e{info.st_mode, info.st_ino, info.st_uid, info.st_gid, info.st_nlink, {}, {}};
    // Only regular files are read: opening a FIFO for reading would block until somebody opened it
    // for writing.
    if (S_ISREG(info.st_mode))
        e.content = Read(path);
    if (S_ISLNK(info.st_mode))
        e.linkText = fs::read_symlink(path).string();
    return e;
}

// Gives each test an empty folder of its own. The process number and the test's name are both in
// the folder's name, so tests running in parallel processes do not meet.
class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() /
                  ("zev_text_file_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process numbers come round again, so a run that crashed may have left a folder of this
        // name.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A fresh folder for one case of a table.
    fs::path CaseFolder(int index) const
    {
        const fs::path folder = folder_ / ("case" + std::to_string(index));
        fs::create_directories(folder);
        return folder;
    }
    // An assertion that fails here leaves only this function; the calling test goes on with the
    // file as it is.
    static void Write(const fs::path& path, const std::string& content, mode_t mode = 0644)
    {
        fs::create_directories(path.parent_path());
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before its mode changes. The mode is set separately because the umask would cut a mode
        // given at creation, and because a file made 0444 first could not be opened for writing by
        // an ordinary user.
        std::ofstream(path, std::ios::binary) << content;
        ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
    }
    // Every entry under the folder, by its path inside it; links are not followed.
    static std::map<std::string, Entry> Tree(const fs::path& folder)
    {
        std::map<std::string, Entry> tree;
        Collect(folder, "", tree);
        return tree;
    }
    // Builds keys such as "sub/link.zev" by passing the path so far down as the prefix. Only real
    // folders are entered, since Look() does not follow links; a link to a folder is one entry and
    // a loop of links cannot trap the walk.
    static void Collect(const fs::path& folder, const std::string& prefix,
                        std::map<std::string, Entry>& tree)
    {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string key = prefix + entry.path().filename().string();
            const Entry& e = tree[key] = Look(entry.path());
            if (S_ISDIR(e.mode))
                Collect(entry.path(), key + "/", tree);
        }
    }
    static std::vector<std::string> Names(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted to be comparable
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder_;
};

TEST_F(TextFileTest, WritesThroughSymbolicLinksToTheirFinalTarget)
{
    const struct {
        const char* what;
        // Each link's path and text; "@" in a text stands for the case's folder.
        std::vector<std::pair<std::string, std::string>> links;
        // The path handed to the save, while target is the file that must end up with the bytes.
        // In the chain, a.zev leads to sub/b.zev, that one to other/c.zev and that to
        // other/plan.zev, each text being resolved from the folder its link is in.
        const char* saved;
        const char* target;
        bool targetExists;
    } cases[] = {
        {"a link beside its target", {{"link.zev", "plan.zev"}}, "link.zev", "plan.zev", true},
        {"an absolute link into another folder",
         {{"link.zev", "@/sub/plan.zev"}},
         "link.zev",
         "sub/plan.zev",
         true},
        {"a relative link up and into another folder",
         {{"sub/link.zev", "../other/plan.zev"}},
         "sub/link.zev",
         "other/plan.zev",
         true},
        {"a chain of links, each relative to its own folder",
         {{"a.zev", "sub/b.zev"}, {"sub/b.zev", "../other/c.zev"}, {"other/c.zev", "plan.zev"}},
         "a.zev",
         "other/plan.zev",
         true},
        {"a relative link in a folder reached through a link: '..' is the real folder's parent",
         {{"deep/linked", "../sub"}, {"sub/link.zev", "../other/plan.zev"}},
         "deep/linked/link.zev",
         "other/plan.zev",
         true},
        {"a dangling link creates its target",
         {{"link.zev", "sub/new.zev"}},
         "link.zev",
         "sub/new.zev",
         false},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = CaseFolder(index++);
        // Made before the links, because creating a link needs its parent folder, and a link's
        // target folder must exist for the save to succeed.
        for (const char* sub : {"sub", "other", "deep"})
            fs::create_directories(folder / sub);
        // The old text is longer than "new", so writing over its beginning would leave a visible
        // tail. The mode 0640 differs from what a new file gets under the common mask 022.
        if (c.targetExists)
            Write(folder / c.target, "the old content, longer than the new one", 0640);
        // The pair is copied, not referenced, so the "@" can be replaced without touching the
        // table: "@/sub/plan.zev" becomes the folder's path followed by "/sub/plan.zev".
        for (auto [link, text] : c.links) {
            if (text.starts_with("@"))
                text = folder.string() + text.substr(1);
            fs::create_symlink(text, folder / link);
        }
        auto expected = Tree(folder);
        // The target is the one entry allowed to change, so it is left out on both sides. For the
        // dangling link there is nothing to erase yet.
        expected.erase(c.target);

        EXPECT_EQ(Save(folder / c.saved, "new"), kNoFailure);

        EXPECT_EQ(Read(folder / c.target), "new");
        const Entry target = Look(folder / c.target);
        EXPECT_TRUE(S_ISREG(target.mode));
        // An existing file passes its permissions on to its replacement; a file created through a
        // dangling link follows the umask.
        EXPECT_EQ(target.mode & 07777, c.targetExists ? 0640 : OrdinaryMode());
        // The links are as they were, and nothing else appeared (no temporary file).
        auto tree = Tree(folder);
        tree.erase(c.target);
        EXPECT_EQ(tree, expected);
    }
}

TEST_F(TextFileTest, RefusesWhatItCannotReplaceWholeAndKeepsIt)
{
    // Leaves a socket file at the path: bind() creates it, and closing the descriptor does not
    // remove it.
    const auto make_socket = [](const fs::path& path) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path must fit the fixed array together with its final zero byte, so a very long
        // temporary folder fails here and is not silently cut to another name.
        ASSERT_LT(path.string().size(), sizeof address.sun_path);
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(fd);
    };
    const struct {
        const char* what;
        // Builds the case inside its empty folder. An assertion failing in it ends only this
        // function, not the test.
        std::function<void(const fs::path&)> make;
        std::string saved;
        // "@" stands for the case's folder.
        std::string expected;
    } cases[] = {
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo((f / "x.zev").c_str(), 0644), 0); },
         "x.zev", Refusal("x.zev", "je to rúra (FIFO), nie obyčajný súbor")},
        {"a socket", [&](const fs::path& f) { make_socket(f / "x.zev"); }, "x.zev",
         Refusal("x.zev", "je to soket, nie obyčajný súbor")},
        {"a device, through a link",
         [](const fs::path& f) { fs::create_symlink("/dev/null", f / "x.zev"); }, "x.zev",
         Refusal("x.zev", "je to zariadenie, nie obyčajný súbor")},
        {"a file with another hard link",
         [](const fs::path& f) {
             Write(f / "x.zev", "old");
             // Both names now lead to one inode. A save that renames a new file over x.zev would
             // leave other.zev on the old inode with the old text.
             fs::create_hard_link(f / "x.zev", f / "other.zev");
         },
         "x.zev",
         Refusal("x.zev",
                 "súbor má aj iné mená (pevné odkazy), ktoré by ostali so starým obsahom")},
        {"a hard-linked file, through a link",
         [](const fs::path& f) {
             Write(f / "sub/x.zev", "old");
             fs::create_hard_link(f / "sub/x.zev", f / "other.zev");
             fs::create_symlink("sub/x.zev", f / "link.zev");
         },
         "link.zev",
         Refusal("link.zev",
                 "súbor má aj iné mená (pevné odkazy), ktoré by ostali so starým obsahom")},
        {"a folder, through a link",
         [](const fs::path& f) {
             // The link is followed first and the kind of its target decides, so this is refused
             // as a folder, although the message names the link.
             fs::create_directories(f / "sub");
             fs::create_symlink("sub", f / "x.zev");
         },
         "x.zev", Refusal("x.zev", "je to priečinok")},
        {"a loop of links",
         [](const fs::path& f) {
             fs::create_symlink("y.zev", f / "x.zev");
             fs::create_symlink("x.zev", f / "y.zev");
         },
         "x.zev",
         "Súbor x.zev sa nepodarilo uložiť: príliš veľa symbolických odkazov za sebou (odkazy "
         "možno tvoria kruh)."},
        {"a link into a folder that does not exist",
         [](const fs::path& f) { fs::create_symlink("chýba/x.zev", f / "x.zev"); }, "x.zev",
         "Súbor x.zev sa nepodarilo uložiť: symbolický odkaz ukazuje do priečinka @/chýba, ktorý "
         "neexistuje."},
        {"a path through a file", [](const fs::path& f) { Write(f / "file.txt", "text"); },
         "file.txt/x.zev", "Súbor x.zev sa nepodarilo uložiť: časť cesty nie je priečinok."},
        {"a name too long", [](const fs::path&) {}, std::string(300, 'a') + ".zev",
         "Súbor " + std::string(300, 'a') +
             ".zev sa nepodarilo uložiť: cesta alebo meno súboru je príliš dlhé."},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = CaseFolder(index++);
        c.make(folder);
        // Taken after make(), so it includes the links and special files of the case. Comparing
        // the whole tree also catches a temporary file left beside a refused target.
        const auto before = Tree(folder);
        std::string expected = c.expected;
        // Replaces one "@" at most, which is enough: the only message with a path in it contains
        // one.
        if (const auto at = expected.find('@'); at != std::string::npos)
            expected.replace(at, 1, folder.string());

        EXPECT_EQ(Save(folder / c.saved, "new"), expected);
        EXPECT_EQ(Tree(folder), before);
    }
}

// Saves as a user without the superuser's rights: the test's own user when it is not the
// superuser, otherwise kNobody in a child process. The failure message, or nothing when that
// user cannot reach the folder.
std::optional<std::string> SaveAsUser(const fs::path& path, const std::string& bytes)
{
    // An ordinary user needs no second process, since the permission checks already apply to the
    // test itself.
    if (::geteuid() != 0) {
        // A save creates a temporary file in the folder and renames it, which takes both the right
        // to write there and to pass through.
        if (::access(path.parent_path().c_str(), W_OK | X_OK) != 0)
            return std::nullopt;
        return Save(path, bytes);
    }
    // Carries the child's result back, because the string it builds exists only in its own copy of
    // memory.
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    // The rights are given up in a child because a process that drops them with setuid() cannot
    // take them back, and the test still needs them for its next chown and for cleaning up.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string result;
        // The order matters: once setuid() has succeeded, the process may no longer change its
        // groups. The inherited extra groups are dropped as well, otherwise the child could still
        // belong to group 0 and the case of a file in a foreign group would not be tested.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0)
            result = "cannot become nobody";
        else if (::access(path.parent_path().c_str(), W_OK | X_OK) != 0)
            result = "\x01unreachable";
        else
            result = Save(path, bytes);
        std::size_t sent = 0;
        // One write() may take only part of the bytes, so the rest is sent from where it stopped.
        while (sent < result.size()) {
            const ssize_t n = ::write(channel[1], result.data() + sent, result.size() - sent);
            if (n <= 0)
                break;
            sent += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[512];
    ssize_t n = 0;
    // Reading ends when no write end of the pipe is open any more, which is why the parent closed
    // its own above; otherwise it would wait here forever. The pipe is emptied before waiting for
    // the child, so a child with a long message cannot block on a full pipe.
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal would leave an empty or shortened message, which must not pass
    // for the result of a save.
    if (!WIFEXITED(status))
        return "the saving process did not end";
    // The leading control character keeps this marker apart from the messages. The escape ends
    // before the "u", as that is not a hexadecimal digit.
    if (result == "\x01unreachable")
        return std::nullopt;
    return result;
}

// The user SaveAsUser saves as.
uid_t SavingUser()
{
    // Follows the same choice as SaveAsUser(), and the two must change together, or the cases
    // would give "the user's own file" to somebody else.
    return ::geteuid() == 0 ? kNobody : ::geteuid();
}
gid_t SavingGroup()
{
    return ::geteuid() == 0 ? kNogroup : ::getegid();
}

struct PermissionCase {
    const char* what;
    // The owner and group are applied only when the tests run as the superuser. Otherwise the file
    // simply belongs to the user running them, so such a run may use only cases with SavingUser()
    // and SavingGroup().
    uid_t owner;
    gid_t group;
    mode_t mode;
    // Empty: saved.
    std::string reason;
};

class TextFilePermissionTest : public TextFileTest {
protected:
    // The folder is open to all, as /tmp without its sticky bit: only the file's own
    // permissions and owner stand between the user and replacing it.
    void Run(const std::vector<PermissionCase>& cases)
    {
        int index = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const fs::path folder = CaseFolder(index++);
            // Set explicitly because the umask normally takes the write permission of others away,
            // and the child could then create no temporary file in a folder owned by the
            // superuser.
            ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
            const fs::path path = folder / "x.zev";
            Write(path, "old", c.mode);
            if (::geteuid() == 0) {
                ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
            }
            // Taken after chown, so that it records the owner and group the save has to preserve.
            const Entry before = Look(path);

            const auto failure = SaveAsUser(path, "new");
            // Happens, for example, when the temporary folder lies inside one that only the
            // superuser may enter. The skip returns from here, so the cases left in the table are
            // not run either.
            if (!failure)
                GTEST_SKIP() << "the user " << SavingUser() << " cannot reach " << folder;

            if (c.reason.empty()) {
                EXPECT_EQ(*failure, kNoFailure);
                // The inode is left out of the comparison, because a successful save puts a new
                // file in place of the old one. A refused save is held to the whole Entry, inode
                // included.
                const Entry after = Look(path);
                EXPECT_EQ(after.content, "new");
                EXPECT_EQ(after.mode, before.mode);
                EXPECT_EQ(after.owner, before.owner);
                EXPECT_EQ(after.group, before.group);
            } else {
                EXPECT_EQ(*failure, Refusal("x.zev", c.reason));
                EXPECT_EQ(Look(path), before);
            }
            EXPECT_EQ(Names(folder), std::vector<std::string>{"x.zev"});
        }
    }
};

// The folder would let the user replace the read-only file by renaming, so the refusal has to come
// from looking at the file's own permissions.
TEST_F(TextFilePermissionTest, AUserSavesOwnFilesButNotOneThatIsReadOnly)
{
    Run({
        {"the user's own file", SavingUser(), SavingGroup(), 0640, ""},
        {"the user's own read-only file", SavingUser(), SavingGroup(), 0444,
         "do súboru nemáte právo zapisovať"},
    });
}

TEST_F(TextFilePermissionTest, AUserDoesNotReplaceFilesOfOthers)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a file of another owner takes the superuser";
    // In the first case writing in place would be allowed, but the replacement would belong to the
    // saving user. The second file fails already on its permissions, and that reason is the one
    // reported. In the third the user owns the file but could not give a new one to group 0.
    Run({
        {"another owner's file all may write", 0, 0, 0666, "súbor patrí inému používateľovi"},
        {"another owner's file", 0, 0, 0644, "do súboru nemáte právo zapisovať"},
        {"the user's file in a group the user is not in", kNobody, 0, 0664,
         "súbor patrí skupine, do ktorej nepatríte, a uložením by ju stratil"},
    });
}

TEST_F(TextFileTest, TheSuperuserKeepsTheOwnerAndGroupOfTheFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "saving another owner's file takes the superuser";
    const fs::path path = folder_ / "x.zev";
    Write(path, "old", 0640);
    // A file newly made by the superuser would belong to the superuser, so the checks below pass
    // only if the save hands the replacement over to the old owner and group.
    ASSERT_EQ(::chown(path.c_str(), kNobody, kNogroup), 0);
    EXPECT_EQ(Save(path, "new"), kNoFailure);
    const Entry after = Look(path);
    EXPECT_EQ(after.content, "new");
    EXPECT_EQ(after.owner, kNobody);
    EXPECT_EQ(after.group, kNogroup);
    EXPECT_EQ(after.mode & 07777, 0640u);
}

// Starts from the real system calls and lets the caller replace one, so that everything before and
// after that step really happens on the disk.
detail::SaveCalls Calls(void (*change)(detail::SaveCalls&))
{
    detail::SaveCalls calls = detail::RealSaveCalls();
    change(calls);
    return calls;
}

TEST_F(TextFileTest, AFailedSystemCallFailsTheSaveAndKeepsTheFile)
{
    const struct {
        const char* step;
        detail::SaveCalls calls;
        const char* reason;
    } cases[] = {
        {"write", Calls([](detail::SaveCalls& c) {
             // The return type is spelled out because "return -1" alone would make it int, not the
             // ssize_t that write() returns.
             c.write = [](int, const void*, std::size_t) -> ssize_t {
                 errno = EIO;
                 return -1;
             };
         }),
         "chyba čítania alebo zápisu na zariadení (disk môže byť poškodený alebo odpojený)"},
        {"fsync", Calls([](detail::SaveCalls& c) {
             c.fsync = [](int) {
                 errno = ENOSPC;
                 return -1;
             };
         }),
         "na disku nie je miesto"},
        {"fchmod", Calls([](detail::SaveCalls& c) {
             c.fchmod = [](int, mode_t) {
                 errno = EPERM;
                 return -1;
             };
         }),
         "chýba oprávnenie"},
        {"close", Calls([](detail::SaveCalls& c) {
             // The descriptor is really closed and only the result is faked, so the test does not
             // leak one.
             c.close = [](int fd) {
                 ::close(fd);
                 errno = EIO;
                 return -1;
             };
         }),
         "chyba čítania alebo zápisu na zariadení (disk môže byť poškodený alebo odpojený)"},
        {"rename", Calls([](detail::SaveCalls& c) {
             c.rename = [](const char*, const char*) {
                 errno = EXDEV;
                 return -1;
             };
         }),
         "súbor nemožno presunúť na iný súborový systém"},
    };
    const fs::path path = folder_ / "x.zev";
    Write(path, "old", 0644);
    // One snapshot serves all the cases: each failed save must leave the file untouched, so the
    // next case starts from the same state.
    const Entry before = Look(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(FailureOf([&] { detail::SaveTextFile(path.string(), "new", c.calls); }),
                  Refusal("x.zev", c.reason));
        EXPECT_EQ(Look(path), before);
        // The temporary file must be gone as well, whichever step failed.
        EXPECT_EQ(Names(folder_), std::vector<std::string>{"x.zev"});
    }
}

TEST_F(TextFileTest, TheNextSaveRemovesTheTemporaryFileOfASaveKilledAtAnyStep)
{
    const struct {
        const char* step;
        detail::SaveCalls calls;
    } cases[] = {
        {"write", Calls([](detail::SaveCalls& c) {
             // SIGKILL cannot be caught, so the process dies on the spot with no chance to clean
             // up. The return only satisfies the compiler.
             c.write = [](int, const void*, std::size_t) -> ssize_t { return ::raise(SIGKILL); };
         })},
        {"fsync",
         Calls([](detail::SaveCalls& c) { c.fsync = [](int) { return ::raise(SIGKILL); }; })},
        {"fchmod", Calls([](detail::SaveCalls& c) {
             c.fchmod = [](int, mode_t) { return ::raise(SIGKILL); };
         })},
        {"close",
         Calls([](detail::SaveCalls& c) { c.close = [](int) { return ::raise(SIGKILL); }; })},
        {"rename", Calls([](detail::SaveCalls& c) {
             c.rename = [](const char*, const char*) { return ::raise(SIGKILL); };
         })},
    };
    const fs::path path = folder_ / "x.zev";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Written again for each case, because the one before ended with a successful save of
        // "new".
        Write(path, "old");
        const pid_t child = ::fork();
        if (child == 0) {
            // If the replaced call were never reached, the child would get past this and exit
            // normally, which the check of its signal below would report.
            FailureOf([&] { detail::SaveTextFile(path.string(), "killed", c.calls); });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const auto left = Names(folder_);
        ASSERT_EQ(left.size(), 2u);
        // The dot sorts before the "x", so the temporary file comes first. Its name is ".x.zev."
        // with 7 characters and 6 more, 13 in all.
        EXPECT_TRUE(left[0].starts_with(".x.zev.") && left[0].size() == 13) << left[0];
        // Even a save killed at its rename has not touched the old file, since that is the step
        // that replaces it.
        EXPECT_EQ(Read(path), "old");

        // This save succeeds and also clears the leftover; the dead process holds no lock on it
        // any more, as the system releases locks when a process ends.
        EXPECT_EQ(Save(path, "new"), kNoFailure);
        EXPECT_EQ(Read(path), "new");
        EXPECT_EQ(Names(folder_), std::vector<std::string>{"x.zev"});
    }
}

TEST_F(TextFileTest, RemovesOnlyTheLeftoversOfTheSameFile)
{
    Write(folder_ / "x.zev", "old");
    const std::vector<std::string> leftovers = {".x.zev.Old123", ".x.zev.abcXYZ"};
    for (const auto& name : leftovers)
        Write(folder_ / name, "half");
    // A temporary file of a save still running: it holds the lock.
    Write(folder_ / ".x.zev.Run123", "running");
    // The lock belongs to this particular opening of the file, not to the process. A save in the
    // same process opens the file anew and so meets the lock as if another program held it.
    const int running = ::open((folder_ / ".x.zev.Run123").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);
    ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);
    std::vector<std::string> kept = {".x.zev.Run123"};
    // Notes a name that must survive and returns its path, so that creating a file and expecting
    // it to stay cannot drift apart.
    const auto keep = [&](const std::string& name) {
        kept.push_back(name);
        return folder_ / name;
    };
    // Other names.
    for (const char* name : {".x.zev.Ab12C", ".x.zev.Ab12Cde", ".x.zev.Ab-2Cd", ".x.zev.Ab12C.",
                             ".y.zev.Ab12Cd", "x.zev.Ab12Cd", ".x.zevAb12Cde", "..x.zev.Ab12Cd"})
        Write(keep(name), "other");
    // The right name on what a save never makes.
    fs::create_directory(keep(".x.zev.Dir123"));
    // The link points at the very file being saved, so clearing leftovers must look at the link
    // itself and not at what it leads to.
    fs::create_symlink("x.zev", keep(".x.zev.Lnk123"));
    Write(keep(".x.zev.Hrd123"), "linked");
    // A second name raises the link count to 2, which marks the file as something other than a
    // temporary file of a save.
    fs::create_hard_link(folder_ / ".x.zev.Hrd123", keep("hard-link"));
    // Only the superuser can give a file away, so this case is left out in other runs.
    if (::geteuid() == 0) {
        Write(keep(".x.zev.Oth123"), "of another user");
        ASSERT_EQ(::chown((folder_ / ".x.zev.Oth123").c_str(), kNobody, kNogroup), 0);
    }

    EXPECT_EQ(Save(folder_ / "x.zev", "new"), kNoFailure);
    ::close(running);

    kept.push_back("x.zev");
    std::sort(kept.begin(), kept.end());
    // Equality works in both directions: the two leftovers are gone, and everything noted as kept
    // is still there.
    EXPECT_EQ(Names(folder_), kept);
}

TEST_F(TextFileTest, ASaveRunningMeanwhileKeepsItsTemporaryFile)
{
    // The other save stops in its write until told to go on.
    static int ready = -1;
    // Both are static so that the replaced write() below can use them without capturing anything.
    static int go = -1;
    int readyPipe[2];
    int goPipe[2];
    ASSERT_EQ(::pipe(readyPipe), 0);
    ASSERT_EQ(::pipe(goPipe), 0);
    ready = readyPipe[1];
    go = goPipe[0];
    detail::SaveCalls calls = detail::RealSaveCalls();
    // Reports that it was reached, then waits for a byte before really writing. Each call needs a
    // byte of its own and the test sends one, which is enough because the five bytes of "other" go
    // out in a single write.
    calls.write = [](int fd, const void* data, std::size_t size) -> ssize_t {
        char signal = 1;
        if (::write(ready, &signal, 1) != 1 || ::read(go, &signal, 1) != 1)
            return -1;
        return ::write(fd, data, size);
    };
    const fs::path path = folder_ / "x.zev";
    Write(path, "old");
    // Forked after the pipes are made, so both processes hold their ends.
    const pid_t child = ::fork();
    if (child == 0) {
        const bool saved =
            FailureOf([&] { detail::SaveTextFile(path.string(), "other", calls); }) == kNoFailure;
        ::_exit(saved ? 0 : 1);
    }
    char signal = 0;
    // Waits until the other save is inside its write, when its temporary file already exists;
    // without this the save below might run before there was anything to spare.
    ASSERT_EQ(::read(readyPipe[0], &signal, 1), 1);

    EXPECT_EQ(Save(path, "this"), kNoFailure);
    EXPECT_EQ(Read(path), "this");
    EXPECT_EQ(Names(folder_).size(), 2u); // the other save's temporary file is still there

    // Lets the other save go on. It finishes with the temporary file it had all along, which would
    // fail if the save above had removed it.
    ASSERT_EQ(::write(goPipe[1], &signal, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The save that renames last wins, here the one that started first.
    EXPECT_EQ(Read(path), "other");
    EXPECT_EQ(Names(folder_), std::vector<std::string>{"x.zev"});
    for (const int fd : {readyPipe[0], readyPipe[1], goPipe[0], goPipe[1]})
        ::close(fd);
}

// Nobody writes to the FIFO, so a plain open for reading would hang the test; the kind of file
// must be found out without waiting. The size limit of 1000 and its message play no part, as the
// refusal comes for another reason.
TEST_F(TextFileTest, ReadsOnlyRegularFiles)
{
    ASSERT_EQ(::mkfifo((folder_ / "fifo.zev").c_str(), 0644), 0);
    fs::create_symlink("/dev/null", folder_ / "device.zev");
    fs::create_directory(folder_ / "folder.zev");
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"fifo.zev",
         "Súbor fifo.zev sa nepodarilo prečítať: je to rúra (FIFO), nie obyčajný súbor."},
        {"device.zev",
         "Súbor device.zev sa nepodarilo prečítať: je to zariadenie, nie obyčajný súbor."},
        {"folder.zev", "Súbor folder.zev sa nepodarilo prečítať: je to priečinok."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureOf([&] { LoadTextFile((folder_ / c.name).string(), 1000, "too large"); }),
                  c.expected);
}

TEST(SystemReason, SaysFileErrorsInSlovakWithoutTheirNumber)
{
    // Errors that working with files can bring. None may fall back to the wording for unexpected
    // errors, and a digit in the text would mean that the raw number had slipped in.
    for (const int error : {EIO, EXDEV, ENOTDIR, ENXIO, ENODEV, ELOOP, ENAMETOOLONG, EMLINK,
                            ETXTBSY, EBUSY, EFBIG, EMFILE, ENFILE, ESTALE, EOPNOTSUPP}) {
        const std::string reason = SystemReason(error);
        EXPECT_FALSE(reason.starts_with("nečakaná") || reason.starts_with("chyba systému"))
            << error << ": " << reason;
        EXPECT_EQ(reason.find_first_of("0123456789"), std::string::npos) << error << ": " << reason;
    }
}

TEST(SystemReason, NamesAnUnexpectedErrorByItsSymbolAndNumber)
{
    EXPECT_EQ(SystemReason(EPROTO),
              "nečakaná chyba systému EPROTO (číslo " + std::to_string(EPROTO) + ")");
    // No error has the number 4000, so there is no symbol to show and the message gives the number
    // alone, without brackets.
    EXPECT_EQ(SystemReason(4000), "nečakaná chyba systému číslo 4000");
}

} // namespace
} // namespace zev
