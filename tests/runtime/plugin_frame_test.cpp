/*
 * Loads the scripted filter's library and checks it from both sides: the exported entry called
 * directly, then the binding, instances and load count as an importing program meets them.
 * GraphicsImportRun joins a TestHost to the library and gives access to the filter's calls, while
 * the host collects the messages shown. The last test needs no library: it drives a Reporter with
 * a handler whose answers are scripted. State inside the library lasts as long as the library
 * stays loaded, so the order of loads and frees matters.
 */
#include <gmock/gmock.h>

#include "platform/kernel/system.h"
#include "runtime/reporter.h"
#include "tests/runtime/scripted_filter.h"
#include "tests/support/import_run.h"

namespace varnholt::test {
namespace {

using testing::Each;
using testing::ElementsAre;

const std::string kFilter = FixtureFile("TESTKTI.DLL");

TEST(PluginFrame, AnswersTheHandshake) {
    const Library library(kFilter);
    auto* get_info = library.Find<PluginInfoEntry>("KTI_INFO");
    ImportEntryTable table{};
    PluginInfoBlock refused{.requested_version = 1};
    // Both calls are made, since the second runs only after the first has returned false. A
    // refusal still fills in the version on offer, but leaves the table alone.
    EXPECT_FALSE(get_info(&refused, &table) || get_info(nullptr, &table));
    EXPECT_EQ(refused.granted_version, 2);
    EXPECT_EQ(table.ImportFile, nullptr);

    // Indexed by the flags: bit 0 asks for the long name and bit 1 for the short one. With both
    // set (3) the long name wins, and with neither the caller's own "mine" stays.
    const char* const names[] = {"mine", "Scripted Filter", "TEST", "Scripted Filter"};
    for (uint16_t flags = 0; flags < 4; ++flags) {
        PluginInfoBlock info{.requested_version = 2, .name_flags = flags, .name = "mine"};
        EXPECT_TRUE(get_info(&info, nullptr));
        EXPECT_STREQ(info.name, names[flags]);
        EXPECT_THAT(
            (std::vector<size_t>{info.capability, info.plugin_id, info.family_code, info.table_bytes}),
            ElementsAre(5, 77, 6, sizeof table));
    }
}

TEST(PluginFrame, NamesTheStepAtWhichBindingFailed) {
    const TestHost host;
    PluginLibrary<ImportEntryTable> library;
    EXPECT_EQ(library.Bind(host.WriteFile("JUNK.DLL", "junk"), "KTI_INFO", 2), BindResult::kCannotLoad);
    EXPECT_EQ(library.Bind(kFilter, "KTO_INFO", 2), BindResult::kNoExport);
    EXPECT_EQ(library.Bind(kFilter, "KTI_INFO", 9), BindResult::kIncompatible);
    // A Bind that fails after loading must let the library go again, or it would still be found
    // here.
    EXPECT_FALSE(GetModuleHandle("TESTKTI"));
    Settings().flags = 0;
    EXPECT_EQ(library.Bind(kFilter, "KTI_INFO", 2), BindResult::kCannotLoad);
}

TEST(PluginFrame, KeepsInstancesAndRefusesDeadAndWildOnes) {
    TestHost host;
    const GraphicsImportRun run(host, kFilter);
    ASSERT_EQ(host.version_notices.size(), 1U);
    EXPECT_EQ(host.version_notices[0].text, "Version: 1.23\r\n" + kFilter);

    const std::string name(45, 'n');
    const std::string profile(300, 'p');
    const ClientInitBlock client{.name = name.c_str(), .profile_path = profile.c_str()};
    CallerInstance* instance = run.filter->CreateCallerInstance(&client);
    EXPECT_EQ(instance->name, name.substr(0, 39));
    EXPECT_EQ(instance->profile_path, profile);
    EXPECT_TRUE(run.filter->DestroyCallerInstance(instance));
    EXPECT_EQ(run.filter->CreateCallerInstance(nullptr), nullptr);

    // A destroyed handle, a null and a wild address. Reading through 64 would crash, so the filter
    // has to recognise a handle without following it.
    for (CallerInstance* bad :
         {instance, static_cast<CallerInstance*>(nullptr), reinterpret_cast<CallerInstance*>(64)}) {
        EXPECT_FALSE(run.filter->DestroyCallerInstance(bad));
        EXPECT_EQ(run.filter->ImportFile(bad, nullptr), IMPR_BADINSTANCE);
    }
    // Three handles, each refused twice.
    EXPECT_EQ(BeepCount(), 6);
    EXPECT_THAT(host.Shown(Prompt::kMessageBox), Each("Invalid Import Filter instance handle"));
}

TEST(PluginFrame, StartsAfreshOnlyAfterItsLastLoadIsFreed) {
    const TestHost host;
    const auto imports_since_load = [&] {
        int count = 0;
        GraphicsImportRun(host, kFilter).Image(">a", [&](const void* record) {
            return (count = static_cast<const ScriptedRecord*>(record)->imports_since_load);
        });
        return count;
    };
    // Holds the library across both runs, so the count goes on from 1 to 2. Once this is released,
    // the next run loads it anew and counts from 1.
    Library held(kFilter);
    EXPECT_EQ(imports_since_load(), 1);
    EXPECT_EQ(imports_since_load(), 2);
    held = {};
    EXPECT_EQ(imports_since_load(), 1);
}

TEST(Reporter, FollowsTheTwoCallProtocol) {
    // Static, so that the handler can use them without a capture.
    static std::vector<uint16_t> answers;
    static std::vector<uint16_t> calls;
    const Reporter reporter{[](const MessageRecord* record) {
        calls.push_back(record->flags);
        EXPECT_EQ(record->text != nullptr, (record->flags & MSG_DETAILS) != 0);
        // A call beyond the scripted answers throws here.
        return answers.at(calls.size() - 1);
    }};
    // A first answer of 1 brings a second call with 0x4000 added, so 3 is followed by 0x4003. The
    // last answer decides: 0 and 1 go on, 2 and 3 stop.
    const struct {
        uint16_t flags;
        std::vector<uint16_t> answers, calls;
        bool goes_on;
    } cases[] = {{3, {0}, {3}, true},
                 {3, {3}, {3}, false},
                 {3, {1, 3}, {3, 0x4003}, false},
                 {2, {1, 1}, {2, 0x4002}, true},
                 {0x8001, {1, 2}, {0x8001, 0xC001}, false}};
    for (const auto& c : cases) {
        answers = c.answers;
        calls.clear();
        EXPECT_EQ(reporter.Report("test", 5, nullptr, c.flags), c.goes_on);
        EXPECT_EQ(calls, c.calls);
    }
    EXPECT_TRUE(Reporter().Report("test", 0, "unheard", MSG_WARNING));
    // The site takes the line of its caller, so this must stay on one line.
    EXPECT_EQ(ReportSite("test").line, __LINE__);
}

}  // namespace
}  // namespace varnholt::test
