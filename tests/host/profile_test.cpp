/*
 * Checks how a person's profile is merged with the package's, and that a batch command leaves no
 * temporary files. The merge has three inputs: the person's profile, the package's profile now,
 * and a copy of the package's as last taken, which tells the person's changes from the package's.
 * UserProfileText only makes the merged text, while UpdateUserProfile also writes it and renews
 * the copy. The merge tests run tables of cases through ExpectMerged. The batch test starts the
 * real command with its own TMPDIR, ends it in mid-output by a signal and looks at the directory.
 */
#include "host/profile.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gmock/gmock.h>

#include "host/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/replacing_file.h"
#include "tests/support/test_host.h"

namespace varnholt::test {
namespace {

constexpr char kUserProfile[] = "C:\\WINDOWS\\TESSARY.INI";
// The copy of the package's profile as last taken, the base of the merge. UpdateUserProfile leaves
// the current package's text here.
constexpr char kTakenProfile[] = "C:\\WINDOWS\\TESSARY.PKG";

// The steps build on each other: each update starts from the profile and the copy that the one
// before it left, so their order matters.
TEST(UserProfile, IsTheUsersOwnAndTakesEachNewPackagesKeysWhereTheUserHasNotChangedThem) {
    const TestHost host;
    const std::string package = host.WriteFile(
        "package/TESSARY.INI",
        "; The package's.\n[Font Engines]\nTrueType=KFETTP2.DLL\nAdobe Type Manager=KFEATM2.DLL\n\n"
        "[Typefaces,KFESYM]\n%SymbolPath=C:\\OLD\\\nKT DEFAULT=DEFAULT.SYM\n");
    EXPECT_TRUE(IsSameFile(host::UpdateUserProfile(package), kUserProfile));
    EXPECT_EQ(ReadFile(kUserProfile), ReadFile(package));

    // What the libraries and the host remember, and what a person adds to, changes in and deletes from the
    // package's sections.
    WritePrivateProfileString("Options,KTODXF", "FormatASCII", "0", kUserProfile);
    // The spaces around the value must come through the merge as well.
    WritePrivateProfileString("Options,KTODXF", "Layer", " spaced ", kUserProfile);
    WritePrivateProfileString("tessary", "DataFileType", "3", kUserProfile);
    WritePrivateProfileString("font engines", "Other", "OTHER.DLL", kUserProfile);
    // No value deletes the key. The newer package changes this key to KFEATM3.DLL, and it must
    // still not come back.
    WritePrivateProfileString("Font Engines", "Adobe Type Manager", std::nullopt, kUserProfile);
    WritePrivateProfileString("Typefaces,KFESYM", "Mine", "MINE.SYM", kUserProfile);
    WritePrivateProfileString("Typefaces,KFESYM", "KT DEFAULT", "MY.SYM", kUserProfile);

    // Against the first package this changes TrueType, Adobe Type Manager and KT DEFAULT, adds
    // Varnholt Symbol, and drops %SymbolPath and the opening comment.
    const auto newer = [](const char* true_type) {
        return std::string("[Font Engines]\nTrueType=") + true_type +
               "\nAdobe Type Manager=KFEATM3.DLL\nVarnholt Symbol=KFESYM2.DLL\n"
               "[Typefaces,KFESYM]\nKT DEFAULT=DEFAULT2.SYM\n";
    };
    // TrueType follows the package because the person left it alone, and %SymbolPath goes for the
    // same reason. KT DEFAULT was changed by both, so the person's MY.SYM wins. An empty value
    // stands for a key that is not there, as that is the default passed below.
    const struct {
        const char *section, *key, *value;
    } cases[] = {
        {"Font Engines", "TrueType", "KFETTP3.DLL"}, {"Font Engines", "Varnholt Symbol", "KFESYM2.DLL"},
        {"Font Engines", "Adobe Type Manager", ""},  {"Font Engines", "Other", "OTHER.DLL"},
        {"Typefaces,KFESYM", "%SymbolPath", ""},     {"Typefaces,KFESYM", "KT DEFAULT", "MY.SYM"},
        {"Typefaces,KFESYM", "Mine", "MINE.SYM"},    {"Options,KTODXF", "FormatASCII", "0"},
        {"Options,KTODXF", "Layer", " spaced "},     {"TESSARY", "DataFileType", "3"}};
    host.WriteFile("package/TESSARY.INI", newer("KFETTP3.DLL"));
    ASSERT_TRUE(IsSameFile(host::UpdateUserProfile(package), kUserProfile));
    for (const auto& c : cases)
        EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "", kUserProfile), c.value) << c.key;
    EXPECT_EQ(ReadFile(package), newer("KFETTP3.DLL"));
    EXPECT_THAT(ReadFile(kUserProfile), testing::StartsWith("[Font Engines]\nTrueType=KFETTP3.DLL\n"));

    // The package's profile as it was taken last is what tells the person's changes.
    const std::string unchanged = ReadFile(kUserProfile);
    // With nothing new in the package, a second update must change no byte.
    host::UpdateUserProfile(package);
    EXPECT_EQ(ReadFile(kUserProfile), unchanged);
    // This works only if the update before renewed the copy. Against the first package's
    // KFETTP2.DLL, the KFETTP3.DLL in the profile would look like the person's own value and would
    // stay.
    host.WriteFile("package/TESSARY.INI", newer("KFETTP4.DLL"));
    host::UpdateUserProfile(package);
    EXPECT_EQ(GetPrivateProfileString("Font Engines", "TrueType", "", kUserProfile), "KFETTP4.DLL");
    EXPECT_EQ(GetPrivateProfileString("Typefaces,KFESYM", "Mine", "", kUserProfile), "MINE.SYM");

    // For a batch command the text is made, and nothing is written. A user without a profile of their own
    // gets the package's whole.
    DeleteFile(kUserProfile);
    // The copy from the last update is still there, yet the missing profile must not be read as a
    // person who deleted every key.
    EXPECT_EQ(host::UserProfileText(package), newer("KFETTP4.DLL"));
    EXPECT_FALSE(FileExists(kUserProfile));
    EXPECT_THROW(host::UserProfileText(host.Path("none/TESSARY.INI")), host::HostError);
}

// Each case is the package's profile as the person's last took it (none: no usable copy), the person's
// profile, the package's now, and what the person's becomes.
struct Merge {
    const char* what;
    // No value means that there is no copy at all; an empty text is a copy that exists and is
    // empty.
    std::optional<std::string_view> taken;
    std::string_view own, package, merged;
};

void ExpectMerged(const TestHost& host, const Merge& c) {
    const std::string package = host.WriteFile("package/TESSARY.INI", c.package);
    ASSERT_TRUE(ReplaceFile(kUserProfile, c.own));
    // The update of the case before has left a copy, which would otherwise serve as the base of a
    // case that has none.
    DeleteFile(kTakenProfile);
    if (c.taken) {
        ASSERT_TRUE(ReplaceFile(kTakenProfile, *c.taken));
    }
    // The text comes first, since the update replaces both the profile and the copy that it is
    // made from.
    EXPECT_EQ(host::UserProfileText(package), c.merged) << c.what;
    host::UpdateUserProfile(package);
    EXPECT_EQ(ReadFile(kUserProfile), c.merged) << c.what;
    EXPECT_EQ(ReadFile(kTakenProfile), c.package) << c.what;
}

TEST(UserProfile, KeepsEveryLineThePersonWroteAndTakesOnlyWhatThePackageChanged) {
    const TestHost host;
    const std::string_view taken =
        "; The package's.\n[Font Engines]\nTrueType=KFETTP2.DLL\nK2=x\nGone=1\n\n[Typefaces,KFESYM]\n"
        "KT DEFAULT=DEFAULT.SYM\n";
    // Full of things that a rewrite from parsed keys would lose: a comment after a section name, a
    // repeated key, quotes and spaces around a value, an empty section, a single CRLF and no line
    // end at the last line.
    const std::string_view own =
        "; The package's.\n; Mine: my own symbol font\n[Font Engines] ; the engines\nTrueType=KFETTP2.DLL\n"
        "TrueType=KFETTP2.DLL\nK2=  \"x\"  \nGone=1\n\n[Empty]\n\n[Typefaces,KFESYM]\r\n"
        "KT DEFAULT=DEFAULT.SYM\nMine=MINE.SYM";
    // In the second case only the first TrueType changes, since the repeated one has no partner in
    // the copy. K2 counts as unchanged despite its quotes, and y goes between the person's spaces.
    // In the third, K1=mine stays and the deleted K2 stays away, though the package changed both.
    // A section that the package drops goes, but keeps its name and Mine=1 if the person added
    // that line. A new section goes to the end with the person's CRLF line ends.
    const Merge cases[] = {
        {"the same package", taken, own, taken, own},
        {"a changed package", taken, own,
         "[Font Engines]\nTrueType=KFETTP3.DLL\nK2=y\nNew=1\n\n[Typefaces,KFESYM]\nKT DEFAULT=DEFAULT.SYM\n",
         "; The package's.\n; Mine: my own symbol font\n[Font Engines] ; the engines\nTrueType=KFETTP3.DLL\n"
         "TrueType=KFETTP2.DLL\nK2=  y  \nNew=1\n\n[Empty]\n\n[Typefaces,KFESYM]\r\n"
         "KT DEFAULT=DEFAULT.SYM\nMine=MINE.SYM"},
        {"the person's values and deletions", "[A]\nK1=1\nK2=2\nK3=3\n", "[A]\nK1=mine\n; K2 is gone\nK3=3\n",
         "[A]\nK1=one\nK2=two\nK3=3\n", "[A]\nK1=mine\n; K2 is gone\nK3=3\n"},
        {"sections that go and come", "[A]\nK=1\n\n[Old]\nX=1\n\n[B]\nY=1\n",
         "[A]\r\nK=1\r\n\r\n[Old]\r\nX=1\r\n\r\n[B]\r\nY=1\r\n\r\n[Options,KTODXF]\r\nLayer=0\r\n",
         "[A]\nK=1\n\n[B]\nY=1\n; The new one.\n[New]\nZ=1\n",
         "[A]\r\nK=1\r\n\r\n[B]\r\nY=1\r\n\r\n[Options,KTODXF]\r\nLayer=0\r\n\r\n; The new "
         "one.\r\n[New]\r\nZ=1\r\n"},
        {"a section with the person's lines", "[A]\nK=1\n[Old]\nX=1\n", "[A]\nK=1\n[Old]\nX=1\nMine=1\n",
         "[A]\nK=1\n", "[A]\nK=1\n[Old]\nMine=1\n"},
        {"a last section that goes", "[A]\nK=1\n\n[Old]\nX=1\n; end\n", "[A]\nK=1\n\n[Old]\nX=1\n; end\n",
         "[A]\nK=1\n; end\n", "[A]\nK=1\n; end\n"},
    };
    for (const Merge& c : cases) ExpectMerged(host, c);
}

// Without a base nobody can tell who changed a value, so where both have a key the person's stays:
// TrueType=MY.DLL. Adobe Type Manager goes, as the package has that section without the key, while
// [Options,KTODXF], a section unknown to the package, stays whole.
TEST(UserProfile, WithoutAUsableCopyKeepsThePersonsValuesAndDropsWhatThePackageNoLongerHas) {
    const TestHost host;
    const std::string_view own =
        "; Mine.\n[Font Engines]\nTrueType=MY.DLL\nAdobe Type Manager=KFEATM2.DLL\n\n[Options,KTODXF]\n"
        "Layer=0\n";
    const std::string_view package =
        "; The package's.\n[Font Engines]\nTrueType=KFETTP2.DLL\nVarnholt Symbol=KFESYM2.DLL\n";
    const std::string_view merged =
        "; Mine.\n[Font Engines]\nTrueType=MY.DLL\nVarnholt Symbol=KFESYM2.DLL\n\n[Options,KTODXF]\n"
        "Layer=0\n";
    // No copy, an empty one, one that begins with NUL bytes and one without a section must all
    // give the same result. The explicit length is needed because a view made from the literal
    // alone would end at the first NUL.
    for (const std::optional<std::string_view> taken :
         {std::optional<std::string_view>(), std::optional<std::string_view>(""),
          std::optional<std::string_view>(std::string_view("\0\0\0\0[Font Engines]\n", 20)),
          std::optional<std::string_view>("TrueType=MY.DLL\n")})
        ExpectMerged(host, {"no usable copy", taken, own, package, merged});
}

// A section or key is the same in every version whatever the case of its name, and one that is named again
// is the same as the one named as often before it there.
TEST(UserProfile, MatchesNamesWithoutRegardToCaseAndRepeatedNamesInTurn) {
    const TestHost host;
    // A name that the person respelled stays: truetype=A becomes truetype=B. A section name left
    // as it was taken follows the package, so the second [a] becomes [A]. Repeats pair up in turn:
    // K=mine belongs to the first section, and K=2 and k=3 of the second become two and three.
    const Merge cases[] = {
        {"names in another case", "[Font Engines]\nTrueType=A\n", "[FONT ENGINES]\ntruetype=A\n",
         "[font engines]\nTRUETYPE=B\n", "[FONT ENGINES]\ntruetype=B\n"},
        {"names in another case, without a base", std::nullopt, "[FONT ENGINES]\ntruetype=MINE\nold=1\n",
         "[Font Engines]\nTrueType=B\n", "[FONT ENGINES]\ntruetype=MINE\n"},
        {"repeated names", "[A]\nK=1\n[B]\nX=1\n[a]\nK=2\nK=3\n", "[A]\nK=mine\n[B]\nX=1\n[a]\nK=2\nk=3\n",
         "[A]\nK=one\n[B]\nX=1\n[A]\nK=two\nK=three\n", "[A]\nK=mine\n[B]\nX=1\n[A]\nK=two\nk=three\n"},
    };
    for (const Merge& c : cases) ExpectMerged(host, c);
}

// Runs a command with its own temporary directory until it has written its first byte, and then ends it by a
// signal: SIGPIPE by closing what it writes to. Answers how it ended.
int EndAfterTheFirstByte(const std::vector<std::string>& command, const std::string& temporary, int signal) {
    // The inherited TMPDIR is left out below, so that the command finds just this one.
    std::vector<std::string> environment = {"TMPDIR=" + temporary};
    for (char** variable = environ; *variable; ++variable) {
        if (!std::string_view(*variable).starts_with("TMPDIR=")) environment.emplace_back(*variable);
    }
    // posix_spawn wants a list that ends with a null pointer. The pointers lead into the strings
    // themselves, so the words must outlive the call.
    const auto pointers = [](std::vector<std::string>& words) {
        std::vector<char*> list;
        for (std::string& word : words) list.push_back(word.data());
        list.push_back(nullptr);
        return list;
    };
    std::vector<std::string> arguments = command;
    int out[2];
    // Close-on-exec keeps the read end out of the command. If it held one itself, closing ours
    // would never bring it SIGPIPE. The duplicate made for standard output does not inherit the
    // flag and stays open.
    EXPECT_EQ(pipe2(out, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // Whatever this program ignores, such as SIGPIPE, the command does not.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all;
    sigfillset(&all);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // Without this flag the set of signals above has no effect.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, arguments[0].c_str(), &actions, &attributes, pointers(arguments).data(),
                          pointers(environment).data()),
              0);
    // With our write end closed, a command that ends without output makes the read return 0
    // instead of waiting forever.
    close(out[1]);
    char byte = 0;
    EXPECT_EQ(read(out[0], &byte, 1), 1);
    // For SIGPIPE the read end must close before the wait, so that a further write ends the
    // command. For the others it stays open until after the wait, or SIGPIPE could end the command
    // first.
    if (signal == SIGPIPE) close(out[0]);
    if (signal != SIGPIPE) kill(child, signal);
    int status = 0;
    waitpid(child, &status, 0);
    if (signal != SIGPIPE) close(out[0]);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // A command that exits by itself gives 0, which equals none of the signals asked for.
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

TEST(BatchProfile, LeavesNothingBehindWhateverEndsTheCommand) {
    const TestHost host;
    // 20,000 lines make the output long, so that the command is still at work when its first byte
    // is read.
    std::string dxf = "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 20'000; ++i) dxf += "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n";
    const std::string drawing = host.WriteFile("big.dxf", dxf + "0\nENDSEC\n0\nEOF\n");
    const std::string temporary = host.Path("tmp");
    std::filesystem::create_directory(temporary);
    // SIGKILL cannot be caught, so cleaning up in a signal handler is not enough: nothing may be
    // left in the directory even when the command gets no chance to act.
    for (const int signal : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        EXPECT_EQ(EndAfterTheFirstByte({PackageFile("tessary"), "records", drawing}, temporary, signal),
                  signal);
        EXPECT_TRUE(std::filesystem::is_empty(temporary)) << strsignal(signal);
    }
}

}  // namespace
}  // namespace varnholt::test
