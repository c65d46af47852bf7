/*
 * Runs the setup program's flow inside the test process, with a TestHost in place of the person,
 * and checks the dialogs shown, the files and profile entries written, the log and the exit code.
 * The Installer fixture registers an answer for each dialog it expects, and a test replaces those
 * it cares about before it calls Run. Some tests install the real package and start the installed
 * program; others use a copy with tiny files and an altered INF file. One forks to give setup a
 * small disk of its own, another keeps an installed program running, and the last ones call
 * SetupApi or the setup program directly.
 */
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include <gmock/gmock.h>

#include "platform/kernel/fault_injection.h"
#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/replacing_file.h"
#include "platform/kernel/system.h"
#include "platform/toolkit/detection.h"
#include "platform/windowing/message_loop.h"
#include "setup/setup_flow.h"
#include "setup/setupapi.h"
#include "tests/support/desktop.h"
#include "tests/support/programs.h"
#include "tests/support/test_host.h"

namespace varnholt::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr uint16_t kExit = 3;
constexpr uint16_t kDirectoryEdit = 100;
constexpr uint16_t kDetail = 105;

// Answers setup's dialogs by number. A test that registers a dialog again replaces the answer
// given here, and must do so before Run.
class Installer : public testing::Test {
  protected:
    Installer() {
        // Assigning a whole value also returns the other members, such as free_bytes, to their
        // defaults, so nothing set by an earlier test remains.
        toolkit::Drives() = {.is_remote = false};
        for (const int dialog : {100, 400, 700, 1000, 1100, 1200, 1500, 1510, 1600, 1700, 1800, 6300, 6400})
            Press(dialog, IDOK);
        Press(200, kExit);
        // Once the destinations are used up, the user leaves.
        host_.OnDialog("300", [this](const Prompt& prompt) -> int {
            if (destinations_.empty()) return kExit;
            // The word "default" leaves the directory that setup proposes in the edit field.
            if (destinations_.front() != "default")
                SetDlgItemText(prompt.window, kDirectoryEdit, destinations_.front());
            // Each showing of the dialog uses up one destination, so a refused one is followed by
            // the next in the list.
            destinations_.erase(destinations_.begin());
            return IDOK;
        });
    }

    // Besides giving the answer, it notes whether the dialog had a Cancel button, which can only
    // be looked up while the window exists. A handler registered with OnDialog directly makes no
    // such note.
    void Press(int dialog, int button) {
        host_.OnDialog(std::to_string(dialog), [this, button](const Prompt& prompt) {
            offers_cancel_[prompt.name] = GetDlgItem(prompt.window, IDCANCEL) != HWND{};
            return button;
        });
    }

    // Each of these tells something, and Cancel is the other answer to it.
    void ExpectCancelIn(std::initializer_list<const char*> dialogs) {
        // A dialog that was never shown has no entry and reads as false, so this also fails when
        // the dialog did not appear.
        for (const char* dialog : dialogs) EXPECT_TRUE(offers_cancel_[dialog]) << dialog;
    }

    // Forgets the prompts of earlier runs, so that Dialogs tells of this run alone. The notes
    // about Cancel buttons are kept. The result is setup's exit code.
    int Run(const std::string& source, std::vector<std::string> destinations) {
        host_.prompts.clear();
        destinations_ = std::move(destinations);
        return setup::SetupMain(JoinPath(source, "VLSETUP"));
    }

    // The package's INF file over files of a few bytes, with one part of its text replaced.
    std::string SmallPackage(const std::string& pattern = "^$", const std::string& replacement = "") const {
        // The source is built anew on each call, so a replacement made for one case does not reach
        // the next.
        fs::remove_all(host_.Path("source"));
        for (const auto& entry : fs::directory_iterator(PackageFile("")))
            host_.WriteFile("source/" + entry.path().filename().string(), "small");
        // The default pattern matches only empty text and puts empty text there, which leaves the
        // INF file as it is.
        host_.WriteFile("source/VLSETUP.INF", std::regex_replace(ReadFile(PackageFile("VLSETUP.INF")),
                                                                 std::regex(pattern), replacement));
        host_.WriteFile("source/TESSARY.REG", "REGEDIT\nHKEY_CLASSES_ROOT\\T = `Ia``b`c\n`");
        fs::remove(host_.Path("source/REGEDIT"));
        fs::create_symlink(PackageFile("REGEDIT"), host_.Path("source/REGEDIT"));
        return host_.Path("source");
    }

    std::vector<std::string> Dialogs() const { return host_.Shown(Prompt::kModalDialog); }
    static std::string Log() { return ReadFile("C:\\WINDOWS\\VLSETUP.LOG"); }
    // HOME must be set, since a null pointer cannot be joined to a string.
    static std::string Entry(const std::string& name) {
        return std::getenv("HOME") + ("/.local/share/applications/varnholt-" + name + ".desktop");
    }

    // Converts a drawing with the installed program. A library that could not be loaded would show
    // in the exit code or the error output.
    void ExpectWorkingHost(const std::string& directory) const {
        const ProgramResult result = RunProgram({NativePath(JoinPath(directory, "tessary")), "convert",
                                                 SourceFile("examples/plate.dxf"), host_.Path("plate.png")});
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.err, "");
    }

    TestHost host_;
    // What is still to be typed, taken from the front.
    std::vector<std::string> destinations_;
    // By dialog name, and filled by the handlers that Press registers.
    std::map<std::string, bool> offers_cancel_;
};

TEST_F(Installer, InstallsAPackageThatRunsByItself) {
    // Blank, dollar, percent and letters outside ASCII each need care in one of the files written
    // below.
    const std::string destination = host_.Path("My $Tools 100% Größe");
    // Gives WIN.INI some content before setup runs, so that the backup can be told from the
    // changed file.
    WritePrivateProfileString("Other", "Key", "kept", kWinIni);
    // An entry in a subdirectory is known by its path with a dash for the slash, hence
    // kde-viewer.desktop in the cache below.
    host_.WriteFile("../.local/share/applications/kde/viewer.desktop",
                    "[Desktop Entry]\nMimeType=text/plain;\n");
    EXPECT_EQ(Run(PackageFile(""), {destination}), 0);
    EXPECT_THAT(Dialogs(), ElementsAre("100", "300", "1800", "700"));
    ExpectCancelIn({"1800", "700"});
    EXPECT_FALSE(offers_cancel_["100"]);
    // A run that succeeds and is confirmed to the end leaves no log. One cancelled in dialog 700
    // keeps it, as a later test shows.
    EXPECT_FALSE(FileExists("C:\\WINDOWS\\VLSETUP.LOG"));

    for (const auto& entry : fs::directory_iterator(PackageFile(""))) {
        const std::string name = entry.path().filename();
        const bool is_setups_own = name.starts_with("VLSETUP") || name == "SERVER.INF" || name == "REGEDIT" ||
                                   name == "MMSYSTEM.DLL";
        // Unequal means that exactly one holds: a file is either setup's own or installed, never
        // both and never neither.
        EXPECT_NE(FileExists(JoinPath(destination, name)), is_setups_own) << name;
    }
    EXPECT_EQ(GetProfileString("Varnholt", "tessary", ""), destination);
    EXPECT_EQ(ReadFile("C:\\WINDOWS\\WININI.BAK"), "[Other]\r\nKey=kept\r\n");
    EXPECT_EQ(GetPrivateProfileString("Typefaces,KFESYM", "%SymbolPath", "", destination + "/TESSARY.INI"),
              destination + '/');
    EXPECT_THAT(ReadFile("C:\\WINDOWS\\REG.DAT"), HasSubstr(destination + "/tessary"));
    // In an Exec line the dollar is escaped within the quotes, and that backslash is doubled once
    // more for the file's own string rules. The percent is doubled because a single one starts a
    // code such as %F.
    EXPECT_THAT(ReadFile(Entry("tessary")), HasSubstr("My \\\\$Tools 100%% Größe/tessary\" %F\n"));
    EXPECT_THAT(ReadFile(Entry("tessary")), HasSubstr("\nMimeType=text/spreadsheet;\n"));
    EXPECT_THAT(ReadFile(Entry("tessary-notes")), Not(HasSubstr("MimeType")));
    EXPECT_EQ(ReadFile(std::getenv("HOME") + std::string("/.local/share/applications/mimeinfo.cache")),
              "[MIME Cache]\ntext/plain=kde-viewer.desktop;\ntext/spreadsheet=varnholt-tessary.desktop;\n");
    // TryExec takes a plain path, so the same directory appears here without quotes or escapes.
    EXPECT_THAT(ReadFile(Entry("kt-scribent")), HasSubstr("TryExec=" + destination + "/scribent\n"));
    const ProgramResult validation =
        RunProgram({"desktop-file-validate", Entry("tessary"), Entry("tessary-notes"), Entry("kt-scribent")});
    EXPECT_EQ(validation.exit_code, 0) << validation.out;

    ExpectWorkingHost(destination);
    // The program must find its libraries beside itself and not in the package it came from.
    EXPECT_THAT(RunProgram({"ldd", destination + "/tessary"}).out, Not(HasSubstr(PackageFile(""))));
}

TEST_F(Installer, InstallsOnAServerAndFromThereOnAWorkstation) {
    const std::string server = host_.Path("server");
    // Stays set for both runs. The first, from the package, makes the server's copy, and the
    // second, from that copy, sets up a workstation.
    toolkit::Drives().is_remote = true;
    EXPECT_EQ(Run(PackageFile(""), {server}), 0);
    EXPECT_THAT(Dialogs(), ElementsAre("100", "300", "1500", "1600"));
    ExpectCancelIn({"1600"});
    // Neither file may exist, since installing on a server changes nothing in the user's own
    // settings.
    EXPECT_FALSE(FileExists("C:\\WINDOWS\\WIN.INI") || FileExists(Entry("tessary")));

    EXPECT_EQ(Run(server, {"default"}), 0);
    EXPECT_THAT(Dialogs(), ElementsAre("100", "300", "1510", "1800", "700"));
    // The workstation does without this library, and its symbol path below leads to the server,
    // where the shared files remain.
    EXPECT_FALSE(FileExists("C:\\TESSARY\\KTWKS3.DLL"));
    EXPECT_EQ(GetProfileString("Varnholt", "tessary", ""), "C:\\TESSARY");
    EXPECT_EQ(GetPrivateProfileString("Typefaces,KFESYM", "%SymbolPath", "", "C:\\TESSARY\\TESSARY.INI"),
              server + '/');
    EXPECT_THAT(ReadFile(Entry("tessary")), HasSubstr("Path=" + FullPath("C:\\TESSARY")));
    ExpectWorkingHost(server);
}

TEST_F(Installer, ReplacesTheLinksInItsDestinationAndWritesNothingOutside) {
    // The destination that the person names may be a link itself, which is followed.
    const std::string real = host_.Path("real");
    const std::string destination = host_.Path("to");
    CreateDirectories(real);
    // This link is the destination itself and is followed, unlike those placed inside it further
    // on.
    fs::create_directory_symlink(real, destination);
    const std::string victim = host_.WriteFile("outside/victim.txt", "victim");
    const std::string regedit = "REGEDIT\nHKEY_CLASSES_ROOT\\Planted = `I\n";
    const std::string planted_template = host_.WriteFile("outside/planted.reg", regedit);
    // Both names are ones that setup copies. The second target does not exist, so writing through
    // that link would create it, which the count of two files outside would reveal.
    const std::pair<const char*, const char*> links[] = {{"NOTES.TXT", "../outside/victim.txt"},
                                                         {"libvarnholt_kernel.so", "../outside/planted.so"}};
    for (const auto& [name, target] : links) fs::create_symlink(target, JoinPath(real, name));
    // Between the copy and the registration.
    host_.OnDialog("1800", [&](const Prompt&) {
        // Setup reads this template after dialog 1800 and writes the filled-in text back under the
        // same name. Changing it here tests that second write, which the copying before it cannot
        // cover.
        fs::remove(JoinPath(real, "TESSARY.REG"));
        fs::create_symlink("../outside/planted.reg", JoinPath(real, "TESSARY.REG"));
        return IDOK;
    });
    EXPECT_EQ(Run(PackageFile(""), {destination}), 0);
    EXPECT_THAT(Dialogs(), ElementsAre("100", "300", "1100", "1800", "700"));

    EXPECT_EQ(ReadFile(victim), "victim");
    EXPECT_EQ(ReadFile(planted_template), regedit);
    EXPECT_THAT(host_.Files(), ElementsAre("outside", "real", "to"));
    EXPECT_EQ(std::distance(fs::directory_iterator(host_.Path("outside")), {}), 2);
    // symlink_status looks at the name itself, so a link left in place fails here even if it leads
    // to a regular file.
    for (const char* name : {"NOTES.TXT", "libvarnholt_kernel.so", "TESSARY.REG"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(JoinPath(real, name)))) << name;
    EXPECT_EQ(ReadFile(JoinPath(real, "NOTES.TXT")), ReadFile(PackageFile("NOTES.TXT")));
    // The text behind the link was read and registered with the destination filled in, while the
    // file it came from kept its `I, as compared above.
    EXPECT_THAT(ReadFile("C:\\WINDOWS\\REG.DAT"), HasSubstr("Planted=" + destination + '/'));
    ExpectWorkingHost(destination);
    EXPECT_THAT(RunProgram({"ldd", destination + "/tessary"}).out,
                HasSubstr("libvarnholt_kernel.so => " + destination + "/libvarnholt_kernel.so"));
}

TEST_F(Installer, AsksAgainUntilTheDestinationWillDoAndLogsNoSecret) {
    // The log lists the names in the environment, so this name must appear in it and the value
    // must not.
    setenv("SOME_TOKEN", "hunter2", 1);
    const std::string source = SmallPackage();
    // A TESSARY.INI makes the directory look like an earlier installation, which brings up dialog
    // 1700. Cancel there leads back to the question for the destination.
    host_.WriteFile("used/TESSARY.INI", "");
    Press(1700, IDCANCEL);
    toolkit::Drives().free_bytes = 50'000;
    // Each destination meets a different objection: 6400 for a relative path, 1000 for the source
    // itself, 1200 for a missing parent and 1700 for an earlier installation. The last is accepted
    // in 1100 but fails for lack of space in 6300. Then the list is empty and the user leaves
    // through 200, which still counts as exit code 0.
    EXPECT_EQ(Run(source, {"relative", source, host_.Path("no/parent"), host_.Path("used"), host_.Path("")}),
              0);
    EXPECT_THAT(Dialogs(), ElementsAre("100", "300", "6400", "300", "1000", "300", "1200", "300", "1700",
                                       "300", "1100", "6300", "300", "200"));
    ExpectCancelIn({"6400", "1000", "1200", "1700", "1100", "6300"});
    // With 50'000 bytes free a shortfall of 50000 on C: means that 100'000 were wanted there. The
    // destination is on Z:, which has a figure of its own.
    for (const char* line : {"SOME_TOKEN\r\n", "Can't find/open C:\\AUTOEXEC.BAT",
                             "additional bytes needed: C: 50000   Z: ", "Early EXIT by user"})
        EXPECT_THAT(Log(), HasSubstr(line));
    EXPECT_THAT(Log(), Not(HasSubstr("hunter2")));
    // The log may be read and written by its owner alone.
    EXPECT_EQ(fs::status(NativePath("C:\\WINDOWS\\VLSETUP.LOG")).permissions(), fs::perms{0600});
}

TEST_F(Installer, ReplacesOnlyOlderSystemFilesAndRegistersThem) {
    const std::string source = SmallPackage();
    for (const char* name : {"OLE2.DLL", "TYPELIB.DLL", "STDOLE.TLB", "VER.DLL"})
        host_.WriteFile(std::string("source/") + name, "new");
    host_.WriteFile("source/OLE2.REG", "REGEDIT\nHKEY_CLASSES_ROOT\\Ole = 2\n");
    CreateDirectories(GetSystemDirectory());
    // The first version is recent enough to be kept, the second is older than the package's and
    // gives way.
    ASSERT_TRUE(ReplaceFile("C:\\WINDOWS\\SYSTEM\\OLE2.DLL", "@(#)FileVersion=2.1.0.0") &&
                ReplaceFile("C:\\WINDOWS\\SYSTEM\\TYPELIB.DLL", "@(#)FileVersion=2.0.9.9"));
    EXPECT_EQ(Run(source, {host_.Path("to")}), 0);
    EXPECT_NE(ReadFile("C:\\WINDOWS\\SYSTEM\\OLE2.DLL"), "new");
    // TYPELIB.DLL is replaced and STDOLE.TLB, which was absent, is added. VER.DLL is not installed
    // and reads as empty, so "new" appears twice.
    EXPECT_EQ(ReadFile("C:\\WINDOWS\\SYSTEM\\TYPELIB.DLL") + ReadFile("C:\\WINDOWS\\SYSTEM\\STDOLE.TLB") +
                  ReadFile("C:\\WINDOWS\\SYSTEM\\VER.DLL"),
              "newnew");
    // The OLE2 entries are registered even though the installed OLE2.DLL was kept.
    EXPECT_EQ(ReadFile("C:\\WINDOWS\\REG.DAT"),
              "[HKEY_CLASSES_ROOT]\r\nOle=2\r\nT=" + host_.Path("to/a`b`c\r\n"));

    // A directory in a file's place stops even root.
    Settings().minor_version = 0;
    // With a minor version of 0 setup wants VER.DLL after all, and a file cannot take the place of
    // a directory.
    CreateDirectories("C:\\WINDOWS\\SYSTEM\\VER.DLL");
    EXPECT_EQ(Run(source, {host_.Path("to")}), 1);
    EXPECT_THAT(host_.Shown(Prompt::kMessageBox), ElementsAre(HasSubstr("VER.DLL must be installed")));
    EXPECT_THAT(Log(), HasSubstr("Error building copy list"));
}

TEST_F(Installer, FailsWithItsDialogALogLineAndAnExitCode) {
    // The replacements spoil the INF file in turn: a section header without its bracket, a file
    // name that leads out of the source, a key that is gone and a file that is not there. In the
    // last, NOTES.TXT holds only "small", which REGEDIT does not accept as a template.
    const struct {
        const char *pattern, *replacement, *logged;
    } cases[] = {{"\\[Data Files\\]", "[Data Files", "Failed: ReadInfFile"},
                 {"DEFAULT.SYM", "../escape", "Failed: ReadInfFile"},
                 {"\"Notes\"", "\"Other\"", "Failed: GetSectionKeyFilename (Application Files, Notes)"},
                 {"DEFAULT.SYM", "MISSING.SYM", "MISSING.SYM"},
                 {"TESSARY.REG", "NOTES.TXT", "REGEDIT failed"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Run(SmallPackage(c.pattern, c.replacement), {host_.Path("to")}), 1) << c.logged;
        EXPECT_EQ(Dialogs().back(), "400");
        ExpectCancelIn({"400"});
        EXPECT_THAT(Log(), HasSubstr(c.logged));
    }
    // The dot stops at the line end, so just this one entry goes. Without it there is nothing to
    // register, and that is no failure.
    EXPECT_EQ(Run(SmallPackage("\"TessReg\".*", ""), {host_.Path("to")}), 0);
}

TEST_F(Installer, LeavesNoHalfWrittenFileWhenTheDiskFills) {
    const std::string source = SmallPackage();
    host_.OnDialog("1300", [](const Prompt&) {
        // Set only when the copying dialog appears, so that what setup writes earlier, such as its
        // log, does not use up the count. Each file holds the five bytes of "small", so the first
        // is written whole and the second fails at once.
        write_fault.FailAfter(5);  // The second file's bytes.
        return 0;
    });
    EXPECT_EQ(Run(source, {host_.Path("to")}), 1);
    EXPECT_THAT(Log(), HasSubstr("Failed: CopyFilesInCopyList"));
    // Only the complete first file remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(host_.Path("to")), {}), 1);

    // Takes the place of the handler that sets the fault. A copy stopped by the user ends with 0,
    // unlike one that failed.
    Press(1300, IDCANCEL);
    EXPECT_EQ(Run(source, {host_.Path("to")}), 0);
    EXPECT_THAT(Log(), HasSubstr("User aborted"));
}

// Setup runs in a child, in a mount namespace of its own, where the destination is a small file system that
// goes with the child. The space check passes, as when another program fills the disk meanwhile.
TEST_F(Installer, SaysWhyTheCopyFailedInItsDialogAndItsLog) {
    // Differs from the codes that setup returns, so the parent can tell a missing right to mount
    // from a failed installation.
    constexpr int kCannotMount = 77;
    const std::string source = SmallPackage();
    const std::string disk = host_.Path("disk");
    CreateDirectories(disk);
    // Claims far more room than the disk has, so that only the copying itself can fail.
    toolkit::Drives().free_bytes = uint64_t{1} << 40;
    // What the child keeps in memory is lost to the parent, so the text goes through a file. It
    // lies beside the small disk, not on it, because the disk vanishes with the child.
    host_.OnDialog("400", [this](const Prompt& prompt) {
        host_.WriteFile("told", GetDlgItemText(prompt.window, kDetail));
        return IDOK;
    });
    // On pages of 4 KiB, 64k holds sixteen of these small files. Running out of room and running
    // out of inodes give the same error number on Linux, so setup has to look further to name the
    // right cause.
    const struct {
        unsigned long flags;
        const char *options, *cause;
    } cases[] = {{0, "size=64k", "No space left on device"},
                 {0, "nr_inodes=25", "No inodes left on device"},
                 {MS_RDONLY, "", "Read-only file system"}};
    for (const auto& c : cases) {
        const pid_t child = fork();
        if (child == 0) {
            // The order matters: first a namespace of its own, then every mount in it made
            // private, and only then the new disk. Otherwise the mount could spread to the rest of
            // the system.
            const bool mounted = unshare(CLONE_NEWNS) == 0 &&
                                 mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                                 mount("tmpfs", disk.c_str(), "tmpfs", c.flags, c.options) == 0;
            if (!mounted) _exit(kCannotMount);
            const int code = Run(source, {disk});
            std::string boxes;
            for (const std::string& text : host_.Shown(Prompt::kMessageBox)) boxes += text + '\n';
            host_.WriteFile("boxes", boxes);
            // Leaves at once, without taking down the fixture or letting the test runner go on in
            // the child.
            _exit(code);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child ended by a signal has no exit code to compare.
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "No file system can be mounted here";
        EXPECT_EQ(WEXITSTATUS(status), 1) << c.cause;
        // Read past the file layer, which has not seen the child's new files.
        const auto written = [this](const char* name) {
            std::ostringstream text;
            text << std::ifstream(host_.Path(name)).rdbuf();
            return text.str();
        };
        const std::string failed = "Failed: CopyFilesInCopyList (" + disk + "/";
        for (const std::string& said : {Log(), written("boxes"), written("told")}) {
            const size_t line = said.find(failed);
            ASSERT_NE(line, std::string::npos) << said;
            // Cuts out the one line, up to its line end or the end of the text, because the cause
            // must be the last thing in it and not just appear somewhere.
            EXPECT_THAT(said.substr(line, said.find_first_of("\r\n", line) - line),
                        testing::EndsWith("): " + std::string(c.cause)));
        }
    }
}

// A batch command of the installed package, stopped while it writes to a pipe that nobody reads. It has the
// package's libraries mapped, as a window has, until it is ended.
class RunningCopy {
  public:
    // The table must be long enough for its records to fill the pipe, or the program would finish
    // before setup looks for it.
    RunningCopy(const std::string& directory, const std::string& table) {
        std::vector<std::string> words = {directory + "/tessary", "records", table};
        // Points into words, which must not change before the start, and ends with the null that
        // the call requires.
        std::vector<char*> arguments = {words[0].data(), words[1].data(), words[2].data(), nullptr};
        // Closed on exec, so the program keeps only the copy that becomes its standard output. The
        // reading end stays open here, since without a reader the program would be ended by a
        // signal instead of waiting.
        EXPECT_EQ(pipe2(out_, O_CLOEXEC), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out_[1], STDOUT_FILENO);
        EXPECT_EQ(posix_spawn(&id_, arguments[0], &actions, nullptr, arguments.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(out_[1]);
        // Waits for at most 500 times 20 ms, ten seconds, until the library is mapped. Being
        // started is not enough, as setup looks for programs that use the destination's files.
        for (int wait = 0; wait < 500 && !HasMapped(directory); ++wait) usleep(20'000);
    }
    // A copy would end the same process and close the same pipe a second time.
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;
    ~RunningCopy() { End(); }

    int id() const { return id_; }
    void End() {
        // Makes a second call harmless, as when the destructor follows an explicit End. It also
        // keeps kill from getting 0, which would reach the whole process group.
        if (id_ <= 0) return;
        kill(id_, SIGKILL);
        // Collects the process, so that it is gone from /proc when End returns.
        waitpid(std::exchange(id_, 0), nullptr, 0);
        close(out_[0]);
    }

  private:
    bool HasMapped(const std::string& directory) const {
        std::ostringstream maps;
        maps << std::ifstream("/proc/" + std::to_string(id_) + "/maps").rdbuf();
        // The kernel lists paths with links resolved, so the directory must be given in that form.
        return maps.str().find(directory + "/VLITXT3.DLL") != std::string::npos;
    }

    pid_t id_ = 0;
    int out_[2] = {-1, -1};
};

TEST_F(Installer, ReplacesNothingWhileACopyOfThePackageRunsFromTheDestination) {
    const std::string destination = host_.Path("to");
    ASSERT_EQ(Run(PackageFile(""), {destination}), 0);
    std::string rows;
    // About 189'000 bytes in all, well beyond the 64 KiB that a Linux pipe normally holds.
    for (int i = 0; i < 20'000; ++i) rows += std::to_string(i) + ",2,3\n";
    RunningCopy running(destination, host_.WriteFile("rows.csv", rows));
    const std::string notes = destination + "/NOTES.TXT";
    // Marks the installed file. The mark survives only as long as setup does not copy over it.
    std::ofstream(notes, std::ios::app) << "Mine";
    const auto notes_are_mine = [&] {
        std::ostringstream text;
        text << std::ifstream(notes).rdbuf();
        return text.str().ends_with("Mine");
    };

    std::string told;
    host_.OnDialog("1400", [&](const Prompt& prompt) {
        told = GetDlgItemText(prompt.window, kDetail);
        return kExit;
    });
    EXPECT_EQ(Run(PackageFile(""), {destination}), 0);
    // 1700 appears because the package is already there, 1400 because of the running program, and
    // leaving 1400 leads to 200 without a single file replaced.
    EXPECT_THAT(Dialogs(), ElementsAre("100", "300", "1700", "1400", "200"));
    const std::string program = "tessary (process " + std::to_string(running.id()) + ")";
    EXPECT_EQ(told, program);
    EXPECT_THAT(Log(), HasSubstr("Programs running from the destination: " + program + "\r\n"));
    EXPECT_TRUE(notes_are_mine());

    // Closed while setup asks.
    host_.OnDialog("1400", [&](const Prompt&) {
        // The program is ended and collected before OK is returned, so setup finds none when it
        // looks again and goes on to copy.
        running.End();
        return IDOK;
    });
    EXPECT_EQ(Run(PackageFile(""), {destination}), 0);
    EXPECT_THAT(Dialogs(), ElementsAre("100", "300", "1700", "1400", "1800", "700"));
    EXPECT_FALSE(notes_are_mine());
    ExpectWorkingHost(destination);
}

TEST_F(Installer, CountsEachFileWholeBesideTheOneItReplacesAndKeepsTheLogOnCancel) {
    const std::string source = SmallPackage();
    // The installation is already complete at this dialog, so Cancel leaves the exit code at 0 and
    // only makes setup keep its log.
    Press(700, IDCANCEL);
    EXPECT_EQ(Run(source, {"C:\\TO"}), 0);
    EXPECT_THAT(Log(), HasSubstr("Installation succeeded"));

    // Both spares are on C:. Each file is as large as the one it replaces, but is written before that goes.
    constexpr uint64_t kSpares = 110'000;
    // This covers the two spares and 2'000 bytes more, which is less than the copying needs at its
    // peak.
    toolkit::Drives().free_bytes = kSpares + 2'000;
    EXPECT_EQ(Run(source, {"C:\\TO"}), 0);
    EXPECT_THAT(Dialogs(), ElementsAre("100", "300", "1700", "6300", "300", "200"));
    EXPECT_THAT(Log(), HasSubstr("Destination directory is: C:\\TO\\\r\n"));
    // The files need 4096 bytes beyond the spares, so 110'000 + 4096 - 112'000 leaves 2096
    // missing.
    EXPECT_THAT(Log(), HasSubstr("additional bytes needed: C: 2096   \r\n"));
}

TEST_F(Installer, ProposesTheDirectoryWithTheCaretAtItsEndAndEndsOnAQuitMessage) {
    std::string typed;
    host_.OnDialog("300", [&](const Prompt& prompt) {
        // As a person sees it, before the first key.
        ShowWindow(prompt.window, SW_SHOW);
        // Lets the window take its focus and place its caret before the key arrives. A caret at
        // the start or a selected text would give something other than C:\TESSARY2.
        DispatchWaitingMessages();
        TypeText("2");
        typed = GetDlgItemText(prompt.window, kDirectoryEdit);
        // The quit message decides, not the answer below: setup ends with 0, without the question
        // of dialog 200 and without an EXIT line in its log.
        PostQuitMessage(0);
        return IDCANCEL;
    });
    EXPECT_EQ(Run(SmallPackage(), {}), 0);
    EXPECT_EQ(typed, "C:\\TESSARY2");
    EXPECT_THAT(Dialogs(), ElementsAre("100", "300"));
    EXPECT_THAT(Log(), Not(HasSubstr("EXIT")));
}

TEST_F(Installer, RefusesAListItemThatIsNotThere) {
    setup::SetupApi api;
    api.AddListItem("Drives", "0");
    // Items count from 1, so this replaces the only one. The positions on either side of it, 0 and
    // 2, are the ones refused below.
    api.ReplaceListItem("Drives", 1, "7");
    EXPECT_EQ(api.GetListItem("Drives", 1), "7");
    for (const size_t index : {0, 2}) {
        const std::string reason = "Bad Arg 2: GetListItem (Drives, " + std::to_string(index) + ")";
        try {
            api.GetListItem("Drives", index);
            // Reached only if the call returns instead of throwing.
            ADD_FAILURE() << reason;
        } catch (const setup::SetupExit& exit) {
            EXPECT_EQ(exit.code, setup::SetupExit::kToolkitError);
            EXPECT_EQ(exit.reason, reason);
        }
    }
    // Each refusal is also shown to the person, in the order of the calls.
    EXPECT_THAT(host_.Shown(Prompt::kMessageBox),
                ElementsAre(HasSubstr("(Drives, 0)"), HasSubstr("(Drives, 2)")));
}

// An empty text is reported as a bad argument with its position, while a library or dialog that is
// given but cannot be used is reported as a failed call. The reason repeats all arguments,
// including the final 0 that is not passed here.
TEST_F(Installer, RefusesADialogByTheNumberOfItsArgument) {
    const struct {
        const char* library;
        int dialog;
        const char* procedure;
        const char* reason;
    } cases[] = {
        {"", 100, "FInfoDlgProc", "Bad Arg 1: UIStartDlg (, 100, FInfoDlgProc, 0)"},
        {"MSCUISTF.DLL", 100, "", "Bad Arg 3: UIStartDlg (MSCUISTF.DLL, 100, , 0)"},
        {"OTHER.DLL", 100, "FInfoDlgProc", "Failed: UIStartDlg (OTHER.DLL, 100, FInfoDlgProc, 0)"},
        {"MSCUISTF.DLL", 0, "FInfoDlgProc", "Failed: UIStartDlg (MSCUISTF.DLL, 0, FInfoDlgProc, 0)"}};
    setup::SetupApi api;
    for (const auto& c : cases) {
        try {
            api.UIStartDlg(c.library, c.dialog, c.procedure);
            ADD_FAILURE() << c.reason;
        } catch (const setup::SetupExit& exit) {
            EXPECT_EQ(exit.code, setup::SetupExit::kToolkitError);
            EXPECT_EQ(exit.reason, c.reason);
        }
    }
    // The refusal comes before any window is opened.
    EXPECT_THAT(Dialogs(), testing::IsEmpty());
}

TEST_F(Installer, NeedsADisplay) {
    unsetenv("DISPLAY");
    // Qt can also take its platform from this variable, which could let setup start without a
    // display. The program started below inherits both changes.
    unsetenv("QT_QPA_PLATFORM");
    const ProgramResult result = RunProgram({PackageFile("VLSETUP")});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_THAT(result.err, HasSubstr("no display"));
}

}  // namespace
}  // namespace varnholt::test
