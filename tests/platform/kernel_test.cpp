#include <sys/stat.h>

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
    EXPECT_EQ(TextToUtf8("\xC0\xAF"), "À¯");
}

TEST(HandleTable, KeepsAStaleHandleMissingAndRefusesWhenFull) {
    HandleTable<HWND, int> table;
    const HWND stale = table.Add(std::make_shared<int>());
    table.Remove(stale);
    EXPECT_NE(table.Add(std::make_shared<int>()), stale);
    EXPECT_EQ(table.Find(stale), nullptr);
    while (table.Add(std::make_shared<int>())) continue;
    EXPECT_EQ(table.size(), 0xFFFFU - 32);
}

TEST(Paths, FindFilesByDriveSeparatorAndCase) {
    const TestHost host;
    const std::string file = host.WriteFile("My Data/Größe.v1.Xls", "");
    EXPECT_EQ(NativePath(host.Path("MY DATA\\Größe.V1.XLS")), file);
    EXPECT_EQ(NativePath("z:" + file), file);
    EXPECT_EQ(NativePath(host.Path("my data/New.Dat")), host.Path("My Data/New.Dat"));
    EXPECT_EQ(NativePath("C:\\windows\\WIN.INI"), GetHomeDirectory() + "/WINDOWS/WIN.INI");

    const struct {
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
    mkfifo(host.Path("pipe").c_str(), 0600);
    for (const std::string& path :
         {host.Path("pipe"), host.Path(""), host.Path("none"), std::string("/dev/zero")})
        EXPECT_FALSE(FileContents::Read(path)) << path;
    const std::string large = host.WriteFile("large", "x");
    fs::resize_file(large, uint64_t{200} << 20);
    std::ofstream(large, std::ios::app) << 'y';
    const auto contents = FileContents::Read(large);
    fs::resize_file(large, 0);
    EXPECT_EQ(contents->bytes().size(), (uint64_t{200} << 20) + 1);
    EXPECT_EQ(contents->bytes().back(), 'y');

    std::ifstream memory_info("/proc/meminfo");
    std::string name;
    uint64_t available = 0;
    while (name != "MemAvailable:" && memory_info >> name >> available) memory_info.ignore(1 << 10, '\n');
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
    EXPECT_TRUE(ReplaceFile(host.Path("link"), "new"));
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms{0640});
    EXPECT_TRUE(fs::is_symlink(host.Path("link")));

    // Or replaces the link itself, also one that leads nowhere.
    fs::create_symlink("nowhere", host.Path("dangling"));
    for (const char* link : {"link", "dangling"}) {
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
    for (write_fault.FailAfter(0); !ReplaceFile(path, std::string(200'000, 'x'));
         write_fault.FailAfter(++step)) {
        EXPECT_EQ(ReadFile(path), "old");
        EXPECT_THAT(host.Files(), ElementsAre("data"));
    }
    EXPECT_GE(step, 4);
    EXPECT_EQ(ReadFile(path).size(), 200'000U);
}

TEST(Profile, ReadsWithoutRegardToCaseAndSeesChanges) {
    const TestHost host;
    const std::string path = host.WriteFile(
        "a.ini", "stray\n[One]\n; Z=0\n zeta = ' z '\nAlpha=12px\n=\n[two\nK=\n[one]\nalpha=2\n");
    EXPECT_EQ(GetPrivateProfileString("ONE", "Zeta", "", path), " z ");
    EXPECT_EQ(GetPrivateProfileInt("one", "alpha", 7, path), 12);
    EXPECT_EQ(GetPrivateProfileInt("two", "k", 7, path), 7);
    EXPECT_THAT(GetPrivateProfileKeys("one", path), ElementsAre("zeta", "Alpha", "alpha"));
    EXPECT_EQ(GetPrivateProfileString("one", "zeta", "default", host.Path("missing.ini")), "default");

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
    EXPECT_TRUE(WritePrivateProfileString("a", "X", "1", path));
    EXPECT_TRUE(WritePrivateProfileString("a", "absent", std::nullopt, path));
    EXPECT_FALSE(WritePrivateProfileString("a", "x", "1\r\n[forged]", path));
    write_fault.FailAfter(1);
    EXPECT_FALSE(WritePrivateProfileString("a", "x", "lost", path));
    EXPECT_EQ(InodeOf(path), untouched);

    WritePrivateProfileString("a", "X", "5", path);
    WritePrivateProfileString("a", "y", std::nullopt, path);
    WritePrivateProfileString("a", "new", " padded", path);
    WritePrivateProfileString("C", "k", "v", path);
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
        const ProfileBatch nested;
        for (const char* key : {"k1", "k2", "x"}) WritePrivateProfileString("A", key, key, path);
        EXPECT_EQ(GetPrivateProfileString("a", "K2", "", path), "k2");
        EXPECT_EQ(InodeOf(path), untouched);
        host.WriteFile("a.ini", "[A]\nx=1\n[B]\ny=2\n");
    }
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
    EXPECT_THROW(
        {
            const ProfileBatch batch;
            WritePrivateProfileString("A", "x", "3", path);
            throw std::runtime_error("options step failed");
        },
        std::runtime_error);
    EXPECT_EQ(GetPrivateProfileString("A", "x", "", path), "1");
    EXPECT_EQ(ReadFile(path), "[A]\nx=1\n");
    EXPECT_TRUE(write_in_batch("4"));
    EXPECT_EQ(ReadFile(path), "[A]\nx=4\n");
}

}  // namespace
}  // namespace varnholt::test
