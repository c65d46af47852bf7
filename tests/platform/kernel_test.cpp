/*
 * Tests the kernel layer on real files in a temporary host directory: text conversion, handles,
 * paths, reading, replacing files and profiles. The tests of replacing share one rule, that a
 * failed or interrupted write leaves the old contents and no stray file. They provoke failures
 * with `write_fault` inside this process, and with signals, a system call filter or a tiny file
 * system in a child. Start launches such a child, and EndWhileWritingIn or ExitCode waits for it.
 */
#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "platform/kernel/fault_injection.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/replacing_file.h"
#include "platform/kernel/text.h"
#include "tests/support/programs.h"
#include "tests/support/test_host.h"

namespace varnholt::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// A file that is replaced by a new one gets another inode number, so an equal number before and
// after shows that nothing was written in its place.
ino_t InodeOf(const std::string& path) {
    struct stat status{};
    stat(path.c_str(), &status);
    return status.st_ino;
}

TEST(Text, ComesBackAsItWentIn) {
    const struct {
        std::string_view utf8, inside;
    } cases[] = {
        {"plain", "plain"},
        {"Größe €", "Gr\xF6\xDF\x65 \x80"},
        {"größe Ω", "größe Ω"},
        {"Ã¤", "Ã¤"},  // As 1252 it would be the UTF-8 of another letter.
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextFromUtf8(c.utf8), c.inside);
        EXPECT_EQ(TextToUtf8(c.inside), c.utf8);
    }
    // These two bytes are not valid UTF-8, so they are read as two characters of 1252.
    EXPECT_EQ(TextToUtf8("\xC0\xAF"), "À¯");
}

TEST(HandleTable, KeepsAStaleHandleMissingAndRefusesWhenFull) {
    HandleTable<HWND, int> table;
    const HWND stale = table.Add(std::make_shared<int>());
    table.Remove(stale);
    // The freed place must not come back under the same handle, or an owner of the old one would
    // reach a stranger's object.
    EXPECT_NE(table.Add(std::make_shared<int>()), stale);
    EXPECT_EQ(table.Find(stale), nullptr);
    while (table.Add(std::make_shared<int>())) continue;
    // The loop ends when Add answers an empty handle. By then 65503 objects are held, the limit of
    // the table.
    EXPECT_EQ(table.size(), 0xFFFFU - 32);
}

TEST(Paths, FindFilesByDriveSeparatorAndCase) {
    const TestHost host;
    const std::string file = host.WriteFile("My Data/Größe.v1.Xls", "");
    EXPECT_EQ(NativePath(host.Path("MY DATA\\Größe.V1.XLS")), file);
    EXPECT_EQ(NativePath("z:" + file), file);
    // The file does not exist yet, so the directory takes its spelling from the disk and the last
    // name stays as given.
    EXPECT_EQ(NativePath(host.Path("my data/New.Dat")), host.Path("My Data/New.Dat"));
    EXPECT_EQ(NativePath("C:\\windows\\WIN.INI"), GetHomeDirectory() + "/WINDOWS/WIN.INI");

    const struct {
        // A dot counts towards the extension only inside the file name, and neither at its start
        // nor at its end: "/a.b/plot", "C:.wmf" and "a/b." have none.
        std::string_view path, name, extension;
    } cases[] = {{"C:\\a.b\\plot.v2.dxf", "plot.v2.dxf", "dxf"},
                 {"/a.b/plot", "plot", ""},
                 {"C:.wmf", ".wmf", ""},
                 {"a/b.", "b.", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(FileNameOf(c.path), c.name);
        EXPECT_EQ(ExtensionOf(c.path), c.extension);
    }
}

TEST(FileContents, HoldsALargeFileThatIsCutShortAndRefusesOneBeyondTheMemoryOrNoRegularFile) {
    const TestHost host;
    // Nobody writes to this pipe, so an ordinary open for reading would wait for ever. The empty
    // name below stands for the directory itself, and /dev/zero has no end.
    mkfifo(host.Path("pipe").c_str(), 0600);
    for (const std::string& path :
         {host.Path("pipe"), host.Path(""), host.Path("none"), std::string("/dev/zero")})
        EXPECT_FALSE(FileContents::Read(path)) << path;
    const std::string large = host.WriteFile("large", "x");
    // Growing the file this way leaves a hole, so 200 MiB take next to no room on the disk.
    fs::resize_file(large, uint64_t{200} << 20);
    std::ofstream(large, std::ios::app) << 'y';
    const auto contents = FileContents::Read(large);
    // The contents have to outlive this cut. Reading a mapping of the file past its new end would
    // end the process with SIGBUS.
    fs::resize_file(large, 0);
    EXPECT_EQ(contents->bytes().size(), (uint64_t{200} << 20) + 1);
    EXPECT_EQ(contents->bytes().back(), 'y');

    std::ifstream memory_info("/proc/meminfo");
    std::string name;
    uint64_t available = 0;
    while (name != "MemAvailable:" && memory_info >> name >> available) memory_info.ignore(1 << 10, '\n');
    // The figure is in units of 1024 bytes, hence the shift by 10. One GiB more than is available
    // cannot be held, and again the file is mostly a hole.
    fs::resize_file(large, (available << 10) + (uint64_t{1} << 30));
    EXPECT_THROW(FileContents::Read(large), std::bad_alloc);
}

TEST(Modules, LetAHostOfTheKernelAloneLoadAndFreeLibrariesInAnyOrder) {
    const TestHost host;
    const ProgramResult result =
        RunProgram({KERNEL_ONLY_HOST, PackageFile(""), host.profile(), host.WriteFile("a.txt", "1 2\n"),
                    "KTIPLT2.DLL", "VLIXLS3.DLL", "KTIDLG2.DLL", "KTIWMF2.DLL", "KTIDXF2.DLL"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
}

TEST(ReplacingFile, KeepsTheModeAndFollowsALinkOrReplacesIt) {
    const TestHost host;
    const std::string target = host.WriteFile("target", "a longer old text");
    fs::permissions(target, fs::perms{0640});
    fs::create_symlink("target", host.Path("link"));
    // By default a link is followed: the target gets the new text and keeps its mode, and the link
    // remains a link.
    EXPECT_TRUE(ReplaceFile(host.Path("link"), "new"));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms{0640});
    EXPECT_TRUE(fs::is_symlink(host.Path("link")));

    // Or replaces the link itself, also one that leads nowhere.
    fs::create_symlink("nowhere", host.Path("dangling"));
    for (const char* link : {"link", "dangling"}) {
        // Each link becomes a regular file that holds its own name, while the target of the first
        // one keeps its text.
        EXPECT_TRUE(ReplaceFile(host.Path(link), link, LinkAtTarget::kReplace));
        EXPECT_FALSE(fs::is_symlink(host.Path(link)));
        EXPECT_EQ(ReadFile(host.Path(link)), link);
    }
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_THAT(host.Files(), ElementsAre("dangling", "link", "target"));
}

TEST(ReplacingFile, LeavesTheOldFileAndNothingElseWhicheverStepFails) {
    const TestHost host;
    const std::string path = host.WriteFile("data", "old");
    int step = 0;
    // Lets one more step succeed on each round until none is left to fail.
    for (write_fault.FailAfter(0); !ReplaceFile(path, std::string(200'000, 'x'));
         write_fault.FailAfter(++step)) {
        EXPECT_EQ(ReadFile(path), "old");
        EXPECT_THAT(host.Files(), ElementsAre("data"));
    }
    // Shows that at least four separate steps were made to fail, so the loop did not succeed at
    // once and prove nothing.
    EXPECT_GE(step, 4);
    EXPECT_EQ(ReadFile(path).size(), 200'000U);
}

// A drawing whose conversion takes a while to write.
std::string WriteDrawing(const TestHost& host, std::string_view name) {
    std::string dxf = "0\nSECTION\n2\nENTITIES\n";
    // Each line entity takes 31 bytes, so the file comes to about 620 KB.
    for (int i = 0; i < 20'000; ++i) dxf += "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
    return host.WriteFile(name, dxf + "0\nENDSEC\n0\nEOF\n");
}

// Starts a program that reacts to every signal in the usual way. Given an error number, opening a file
// without a name fails with it there, as on a file system that has no such files.
pid_t Start(std::vector<std::string> command, int unnamed_file_error = 0) {
    // Built before the fork, since allocating in the child could wait for ever on a lock that
    // another thread held. The pointers refer to `command`, which is a copy and stays alive.
    std::vector<char*> arguments;
    for (std::string& word : command) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    // The flags are the third argument of openat; their low word holds that of O_TMPFILE.
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_TMPFILE & ~O_DIRECTORY, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (unnamed_file_error & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{.len = std::size(filter), .filter = filter};
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("Cannot start " + command[0]);
    if (child > 0) return child;
    // The child of a process with threads makes only calls that are safe there.
    sigset_t none;
    sigemptyset(&none);
    // Blocked signals stay blocked across execv, so the parent's mask must not reach the program.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Ignored signals stay ignored across execv too, and a SIGPIPE ignored here would never end
    // the program. The calls for signals that cannot be changed just fail.
    for (int number = 1; number < NSIG; ++number) std::signal(number, SIG_DFL);
    const bool is_filtered =
        unnamed_file_error == 0 || (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                                    prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0);
    if (is_filtered) execv(arguments[0], arguments.data());
    // Reached if the filter or execv fails, so the program never runs without the error asked for.
    // _exit leaves out the parent's exit handlers and buffered output.
    _exit(127);
}

// Ends the program by the signal once it holds a file in the directory open, and answers the signal that
// ended it, or 0.
int EndWhileWritingIn(pid_t child, const fs::path& directory, int signal) {
    const std::string descriptors = "/proc/" + std::to_string(child) + "/fd";
    const auto is_writing = [&] {
        // Descriptors come and go while the directory is read, so errors go into this variable
        // instead of being thrown.
        std::error_code error;
        for (fs::directory_iterator entry(descriptors, error), end; !error && entry != end;
             entry.increment(error)) {
            if (fs::is_regular_file(*entry, error) &&
                fs::read_symlink(*entry, error).parent_path() == directory)
                return true;
        }
        return false;
    };
    int status = 0;
    while (!is_writing()) {
        // The program ended before a file was seen open, so there is nothing left to signal; the 0
        // makes the caller's comparison fail.
        if (waitpid(child, &status, WNOHANG) == child) return 0;
        usleep(100);
    }
    kill(child, signal);
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

int ExitCode(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    // A program ended by a signal gives -1, which no exit code can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Also where the file being written has a name, on a file system without unnamed files; nothing can remove
// that name after KILL.
TEST(ReplacingFile, LeavesTheOldFileAndNothingElseWhateverSignalEndsTheProgramWritingIt) {
    const TestHost host;
    const std::string drawing = WriteDrawing(host, "in/big.dxf");
    const std::string target = host.WriteFile("out.dxf", "old");
    for (const int unnamed_file_error : {0, EOPNOTSUPP}) {
        for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGKILL}) {
            if (unnamed_file_error && signal == SIGKILL) continue;
            SCOPED_TRACE(strsignal(signal) + std::string(unnamed_file_error ? " with a named file" : ""));
            const pid_t child =
                Start({PackageFile("tessary"), "convert", drawing, target}, unnamed_file_error);
            // The links in /proc hold resolved paths, so the directory has to be resolved as well
            // before it is compared.
            EXPECT_EQ(EndWhileWritingIn(child, fs::canonical(host.Path("")), signal), signal);
            EXPECT_THAT(host.Files(), ElementsAre("in", "out.dxf"));
            EXPECT_EQ(ReadFile(target), "old");
        }
    }
}

TEST(ReplacingFile, WritesThroughANamedTemporaryWhereTheFileSystemHasNoUnnamedFiles) {
    const TestHost host;
    const std::string drawing = WriteDrawing(host, "in/big.dxf");
    // Written without the filter, this is the result that the runs below have to match byte for
    // byte.
    ASSERT_EQ(ExitCode(Start({PackageFile("tessary"), "convert", drawing, host.Path("in/whole.dxf")})), 0);
    const std::string target = host.WriteFile("out.dxf", "old");
    fs::permissions(target, fs::perms{0640});
    // Both errors can mean that unnamed files are missing: EOPNOTSUPP comes from the file system,
    // EISDIR from a kernel that does not know the flag.
    for (const int error : {EOPNOTSUPP, EISDIR}) {
        EXPECT_EQ(ExitCode(Start({PackageFile("tessary"), "convert", drawing, target}, error)), 0);
        EXPECT_TRUE(ReadFile(target) == ReadFile(host.Path("in/whole.dxf")));
        EXPECT_EQ(fs::status(target).permissions(), fs::perms{0640});
        EXPECT_THAT(host.Files(), ElementsAre("in", "out.dxf"));
        host.WriteFile("out.dxf", "old");
    }
}

TEST(ReplacingFile, ReplacesAFileOnASmallFileSystemOnlyWhenTheNewOneFits) {
    const TestHost host;
    const std::string drawing = WriteDrawing(host, "big.dxf");
    fs::create_directory(host.Path("disk"));
    // In a mount namespace of its own, where the file system goes again with the shell.
    const std::string script = R"(mount -t tmpfs -o size="$1" tmpfs "$2" || exit
        printf old > "$2/out.dxf"
        "$3" convert "$4" "$2/out.dxf" 2> /dev/null
        echo $?
        ls -A "$2"
        head -c 3 "$2/out.dxf")";
    const struct {
        const char* size;
        std::string_view out;
    } cases[] = {{"256k", "1\nout.dxf\nold"}, {"16m", "0\nout.dxf\n  0"}};
    for (const auto& c : cases) {
        const ProgramResult result =
            RunProgram({"unshare", "--map-root-user", "--mount", "sh", "-c", script, "sh", c.size,
                        host.Path("disk"), PackageFile("tessary"), drawing});
        if (result.out.empty()) GTEST_SKIP() << "No file system can be mounted here: " << result.err;
        EXPECT_EQ(result.out, c.out) << c.size;
    }
}

TEST(Profile, ReadsWithoutRegardToCaseAndSeesChanges) {
    const TestHost host;
    const std::string path = host.WriteFile(
        "a.ini", "stray\n[One]\n; Z=0\n zeta = ' z '\nAlpha=12px\n=\n[two\nK=\n[one]\nalpha=2\n");
    EXPECT_EQ(GetPrivateProfileString("ONE", "Zeta", "", path), " z ");
    EXPECT_EQ(GetPrivateProfileInt("one", "alpha", 7, path), 12);
    // The key is there but empty, which counts as no number and gives the default.
    EXPECT_EQ(GetPrivateProfileInt("two", "k", 7, path), 7);
    EXPECT_THAT(GetPrivateProfileKeys("one", path), ElementsAre("zeta", "Alpha", "alpha"));
    EXPECT_EQ(GetPrivateProfileString("one", "zeta", "default", host.Path("missing.ini")), "default");

    // Both contents have the same length and are written in quick succession, so the size alone
    // cannot tell that the file has changed.
    for (const char* value : {"1", "2"}) {
        host.WriteFile("a.ini", std::string("[s]\nk=") + value);
        EXPECT_EQ(GetPrivateProfileString("s", "k", "", path), value);
    }
}

TEST(Profile, WritesOneLineAndOnlyWhenItChanges) {
    const TestHost host;
    const std::string path =
        host.WriteFile("a.ini", "; top\r\n[A]\r\nx = 1\r\ny=2\r\n\r\n; about B\r\n[B]\r\nz=3");
    const ino_t untouched = InodeOf(path);
    // The same value again, or the removal of a key that is not there, succeeds without writing.
    EXPECT_TRUE(WritePrivateProfileString("a", "X", "1", path));
    EXPECT_TRUE(WritePrivateProfileString("a", "absent", std::nullopt, path));
    // A line break in the value would start a section of its own, so it is refused.
    EXPECT_FALSE(WritePrivateProfileString("a", "x", "1\r\n[forged]", path));
    write_fault.FailAfter(1);
    EXPECT_FALSE(WritePrivateProfileString("a", "x", "lost", path));
    EXPECT_EQ(InodeOf(path), untouched);

    WritePrivateProfileString("a", "X", "5", path);
    WritePrivateProfileString("a", "y", std::nullopt, path);
    WritePrivateProfileString("a", "new", " padded", path);
    WritePrivateProfileString("C", "k", "v", path);
    // The changed line keeps its spelling and spacing, and the new key goes before the blank line
    // that ends its section. The padded value gets quotes so that its space survives reading. The
    // last line gains the ending it lacked before the new section follows.
    EXPECT_EQ(
        ReadFile(path),
        "; top\r\n[A]\r\nx = 5\r\nnew=\" padded\"\r\n\r\n; about B\r\n[B]\r\nz=3\r\n\r\n[C]\r\nk=v\r\n");
}

TEST(Profile, HoldsABatchBackAndWritesItOverWhatChangedMeanwhile) {
    const TestHost host;
    const std::string path = host.WriteFile("a.ini", "[A]\nx=1\n");
    const ino_t untouched = InodeOf(path);
    {
        const ProfileBatch batch;
        // The end of the inner batch must not write anything; the outer one does that when it
        // ends.
        const ProfileBatch nested;
        for (const char* key : {"k1", "k2", "x"}) WritePrivateProfileString("A", key, key, path);
        // Reading already sees the values held back, although the file is still untouched.
        EXPECT_EQ(GetPrivateProfileString("a", "K2", "", path), "k2");
        EXPECT_EQ(InodeOf(path), untouched);
        host.WriteFile("a.ini", "[A]\nx=1\n[B]\ny=2\n");
    }
    // The held keys are merged into the file as it is by then, so the section added in the
    // meantime stays. x is changed in its place, and k1 and k2 follow it.
    EXPECT_EQ(ReadFile(path), "[A]\nx=x\nk1=k1\nk2=k2\n[B]\ny=2\n");
}

TEST(Profile, LeavesTheFileAsItWasAfterAFailedBatch) {
    const TestHost host;
    const std::string path = host.WriteFile("a.ini", "[A]\nx=1\n");
    const auto write_in_batch = [&](const char* value) {
        ProfileBatch batch;
        WritePrivateProfileString("A", "x", value, path);
        return batch.Commit();
    };
    write_fault.FailAfter(0);
    EXPECT_FALSE(write_in_batch("2"));
    // The exception leaves the block before any commit, and the destructor must then drop the
    // value instead of writing it.
    EXPECT_THROW(
        {
            const ProfileBatch batch;
            WritePrivateProfileString("A", "x", "3", path);
            throw std::runtime_error("options step failed");
        },
        std::runtime_error);
    // Neither 2 nor 3 may linger in memory, where a read or the next batch would bring it back.
    EXPECT_EQ(GetPrivateProfileString("A", "x", "", path), "1");
    EXPECT_EQ(ReadFile(path), "[A]\nx=1\n");
    EXPECT_TRUE(write_in_batch("4"));
    EXPECT_EQ(ReadFile(path), "[A]\nx=4\n");
}

}  // namespace
}  // namespace varnholt::test
