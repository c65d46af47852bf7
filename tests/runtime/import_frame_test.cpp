/*
 * Runs whole imports through the graphics and worksheet filters, with small scripts as files in
 * which each letter acts as a record. The fixture's callback notes the letters, and may refuse a
 * record or press Cancel in the status dialog while the import is running. Afterwards the tests
 * compare the result, the messages reported to the host and the state left behind. Other tests
 * change the surroundings in mid-import: the file, the clock, the profile or the success of
 * allocations.
 */
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "platform/graphics/objects.h"
#include "platform/kernel/fault_injection.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/system.h"
#include "runtime/controls/dialog_helpers.h"
#include "tests/runtime/scripted_filter.h"
#include "tests/support/desktop.h"
#include "tests/support/import_run.h"

namespace varnholt::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Leaves out IMPF_OPTIONS, so the options dialog appears only where a test adds that flag.
constexpr uint16_t kAttended = IMPF_CHECK | IMPF_READ | IMPF_WAITCURSOR | IMPF_STATUS | IMPF_DISABLEOWNER;

// How often a file is replaced while the step runs.
int ReplacementsOf(const std::string& path, const std::function<void()>& step) {
    // Non-blocking, so that the read below fails once the events are used up, which ends the loop,
    // instead of waiting for more.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Without the other half of each rename, equal events in a row would be counted as one.
    inotify_add_watch(watch, std::filesystem::path(path).parent_path().c_str(), IN_MOVED_FROM | IN_MOVED_TO);
    // The kernel queues the events while the step runs, so the watch has to be in place first and
    // can be read afterwards.
    step();
    int count = 0;
    // Aligned because events are read in place through a pointer to inotify_event.
    alignas(inotify_event) char events[1 << 16];
    for (ssize_t size; (size = read(watch, events, sizeof events)) > 0;) {
        for (const char* event = events; event < events + size;) {
            const auto& moved = *reinterpret_cast<const inotify_event*>(event);
            // The folder is watched and not the file, as a rename puts another file under the
            // name. Events for other names are therefore passed over here.
            count += (moved.mask & IN_MOVED_TO) && moved.name == std::filesystem::path(path).filename();
            // Events vary in length: the name follows the fixed part and takes len bytes.
            event += sizeof(inotify_event) + moved.len;
        }
    }
    close(watch);
    return count;
}

class ImportFrame : public testing::Test {
  protected:
    // Imports a script and checks that everything is put back. The record 'r' is refused, and 'c' presses
    // Cancel.
    template <typename Run>
    ImportResult Import(const Run& run, std::string_view script,
                        const std::function<void(const ScriptedRecord&)>& look = {}) {
        // Tests import several times with one fixture, and each run is to be judged by its own
        // letters.
        letters_.clear();
        const ImportResult result =
            run.File(host_.WriteFile("my script.txt", script), [&](const void* address) {
                const auto& record = *static_cast<const ScriptedRecord*>(address);
                // Noted before the record is judged, so the refused or cancelling letter is still
                // part of letters_.
                letters_ += record.letter;
                // Pressed from within the callback, which still accepts the record; the import has
                // to notice the click afterwards and stop.
                if (record.letter == 'c') ClickControl(Status(), IDCANCEL);
                if (look) look(record);
                return record.letter != 'r';
            });
        // These hold for every way an import may end, failed allocations included, as each goes
        // through here.
        EXPECT_TRUE(IsWindowEnabled(owner_));
        EXPECT_FALSE(IsWindow(Status()));
        EXPECT_EQ(GetCursor(), LoadCursor(IDC_ARROW));
        return result;
    }

    // The window of the latest prompt, which need not be a status dialog when others were shown.
    // The handle is kept after the window has closed, so that its end can be checked.
    HWND Status() const { return host_.prompts.empty() ? HWND{} : host_.prompts.back().window; }

    // Comes first because owner_ and both runs are initialised from it.
    TestHost host_;
    HWND owner_ = host_.Owner();
    GraphicsImportRun graphics_{host_, FixtureFile("TESTKTI.DLL")};
    SheetImportRun sheets_{host_, FixtureFile("TESTVLI.DLL")};
    std::string letters_;
};

TEST_F(ImportFrame, EndsEachWayWithItsResultAndPutsEverythingBack) {
    // In ">arb" the r is noted and refused, so b never arrives. Where the script itself fails, as
    // in ">a!b", the result is the id of the message reported. ">?a" reports a message and still
    // goes on to the end. With IMPF_CHECK alone no record is delivered, and with no flags not even
    // the unfit "x" is objected to.
    const struct {
        uint16_t flags;
        const char* script;
        const char* letters;
        ImportResult result;
        std::vector<uint16_t> messages;
    } cases[] = {{kAttended, ">ab", "ab", IMPR_DONE, {}},
                 {kAttended, ">arb", "ar", IMPR_REFUSED, {}},
                 {kAttended, ">acb", "ac", IMPR_CANCELLED, {}},
                 {kAttended, ">a!b", "a", 14104, {14104}},
                 {kAttended, ">a+b", "a", 14108, {14108}},
                 {kAttended, "", "", IMPR_WRONGTYPE, {}},
                 {kAttended, ">?a", "?a", IMPR_DONE, {1}},
                 {IMPF_CHECK, ">a", "", IMPR_DONE, {}},
                 {0, "x", "", IMPR_DONE, {}},
                 {kAttended | IMPF_OPTIONS, ">a", "", IMPR_OPTIONSCANCELLED, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        graphics_.flags = c.flags;
        EXPECT_EQ(Import(graphics_, c.script), c.result);
        EXPECT_EQ(letters_, c.letters);
        // Takes the ids out of the host, so each case sees only its own.
        EXPECT_EQ(host_.TakeMessageIds(), c.messages);
    }
    // The worksheet filter reports a wrong type with a message, while the graphics filter above
    // returns the same result in silence.
    EXPECT_EQ(Import(sheets_, "x"), IMPR_WRONGTYPE);
    EXPECT_THAT(host_.TakeMessageIds(), ElementsAre(13909));
    EXPECT_EQ(graphics_.File(host_.Path("missing"), {}), IMPR_CANTOPEN);
    EXPECT_THAT(host_.messages, IsEmpty());
}

TEST_F(ImportFrame, SaysWhereAnErrorLies) {
    Import(graphics_, ">!");
    // A null request has to be reported as an error, here and in the worksheet filter, which makes
    // messages 1 and 2 of the three.
    EXPECT_EQ(graphics_.filter->ImportFile(graphics_.filter.instance.get(), nullptr), 14112);
    EXPECT_EQ(sheets_.filter->ImportData(sheets_.filter.instance.get(), nullptr, "", 0), 13911);
    ASSERT_EQ(host_.messages.size(), 3U);
    const ReportedMessage& error = host_.messages[0];
    EXPECT_EQ(error.text, "Internal inconsistency detected in Import Filter\r\n" +
                              host_.Path("my script.txt") + " Line 12");
    EXPECT_THAT((std::vector{error.module_name, error.source_module, error.help_file}),
                ElementsAre("TEST", "script", "TEST.HLP"));
    EXPECT_THAT((std::vector{error.flags, error.plugin_id, error.family_code, host_.messages[1].source_line,
                             host_.messages[2].source_line}),
                ElementsAre(0x8001, 77, 6, 270, 313));
}

TEST_F(ImportFrame, ShowsItsStatusAndServesTheHostMeanwhile) {
    graphics_.flags = kAttended;
    ImportContext* context = nullptr;
    Import(graphics_, ">a", [&](const ScriptedRecord& record) {
        context = record.context;
        // The position counts what has been read so far: '>' and 'a' make 2.
        EXPECT_EQ(record.source_position, 2U);
        EXPECT_EQ(GetCursor(), LoadCursor(IDC_WAIT));
        EXPECT_EQ(graphics_.filter->SetStatusText(context, "Half way"), Status());
        EXPECT_THAT((std::vector{GetDlgItemText(Status(), 101), GetDlgItemText(Status(), 102),
                                 GetDlgItemText(Status(), 103)}),
                    ElementsAre("Scripted Filter", "my script.txt", "Half way"));
        EXPECT_TRUE(IsWindowVisible(Status()));
        // The host may enable its window in mid-import; the checks at the end of Import still have
        // to hold.
        EXPECT_TRUE(graphics_.filter->EnableHostWindow(context, true));
    });
    // The import of this context is over, so there is no status dialog left to show.
    EXPECT_FALSE(graphics_.filter->ShowStatusDialog(context));
}

TEST_F(ImportFrame, ReadsAFileThatIsCutShortMeanwhileAsItWas) {
    // 130 << 20 is 136314880 bytes, the size once the 'z' has been appended as the last byte.
    constexpr uint64_t kLargeFile = uint64_t{130} << 20;
    const std::string path = host_.WriteFile("my script.txt", ">a#");
    std::filesystem::resize_file(path, kLargeFile - 1);
    std::ofstream(path, std::ios::app) << 'z';
    // Cuts the file to 1000 bytes on the first record. The 'z' far behind that point must still
    // arrive, so the import may not depend on the file keeping its length.
    const auto cut_short = [&](const void* record) {
        letters_ += static_cast<const ScriptedRecord*>(record)->letter;
        std::filesystem::resize_file(path, 1000);
        return true;
    };
    // Calls the run directly, since Import would write the script anew over the large file.
    EXPECT_EQ(graphics_.File(path, cut_short), IMPR_DONE);
    EXPECT_EQ(letters_, "az");
}

TEST_F(ImportFrame, ShowsAWorksheetsStatusAfterASecondAndThenSeesCancel) {
    sheets_.flags = kAttended;
    // 256 ticks before a 32-bit count wraps, so the first step of 600 goes past zero to 344 and
    // the elapsed time has to be computed across the wrap.
    Settings().tick_count = 0xFFFFFF00;
    // The script leaves out c, which would press Cancel. Records arrive at 0, 600 and 1200 ticks,
    // so the dialog is still hidden at b and visible from d on.
    const ImportResult result = Import(sheets_, ">abdefg", [&](const ScriptedRecord& record) {
        EXPECT_EQ(IsWindowVisible(Status()), record.letter > 'b');
        // Posted and not sent, so it waits in the queue: f is still delivered, and the import
        // stops before g.
        if (record.letter == 'e') PostMessage(Status(), WM_COMMAND, IDCANCEL);
        *Settings().tick_count += 600;
    });
    EXPECT_EQ(result, IMPR_CANCELLED);
    EXPECT_EQ(letters_, "abdef");
}

TEST_F(ImportFrame, GivesAnOptionsDialogItsHelpAndAboutBox) {
    const std::string help = host_.WriteFile("elsewhere.hlp", "# Help");
    // Maps the filter's help file name to another path, which is the one the Help button has to
    // open.
    WritePrivateProfileString("Varnholt", "TEST.HLP", help, kWinIni);
    host_.OnDialog("OPTIONS", [](const Prompt& prompt) {
        EXPECT_EQ(prompt.caption, "Options - my script.txt");
        ClickControl(prompt.window, kHelpButton);
        // The about box runs inside this call, so its hook has finished before the options dialog
        // is answered with IDOK.
        SendMessage(prompt.window, WM_SYSCOMMAND, kAboutCommand);
        return IDOK;
    });
    host_.OnDialog("KTIABOUTDLG", [](const Prompt& prompt) {
        EXPECT_EQ(GetDlgItemText(prompt.window, 101), "Version 1.23");
        ClickControl(prompt.window, 103);
        EXPECT_EQ(PixelAt(prompt.window, {20, 20}), kBlack);
        PressKey(VK_ESCAPE);
        EXPECT_NE(PixelAt(prompt.window, {2, 2}), kBlack);
        return IDOK;
    });
    graphics_.flags |= IMPF_OPTIONS;
    EXPECT_EQ(Import(graphics_, ">a"), IMPR_DONE);
    EXPECT_THAT(host_.Shown(Prompt::kHelp), ElementsAre(help));
    EXPECT_THAT(host_.Shown(Prompt::kModalDialog), ElementsAre("OPTIONS", "KTIABOUTDLG"));
}

TEST_F(ImportFrame, ReplacesTheProfileOnceForAnOptionsStepOrNotAtAll) {
    host_.OnDialog("OPTIONS", [](const Prompt&) { return IDOK; });
    const auto import = [&] { return Import(graphics_, ">a"); };
    // An import that does not ask the user has nothing new to remember.
    graphics_.flags = kAttended;
    EXPECT_EQ(ReplacementsOf(host_.profile(), [&] { EXPECT_EQ(import(), IMPR_DONE); }), 0);
    EXPECT_EQ(host_.GetProfile("Options,TEST", "Key0"), "");

    // Many keys are written, Key0 to Key19 among them, yet the file may be replaced only once for
    // all of them.
    graphics_.flags = IMPF_OPTIONS;
    EXPECT_EQ(ReplacementsOf(host_.profile(), [&] { EXPECT_EQ(import(), IMPR_DONE); }), 1);
    const std::string written = host_.GetProfile("Options,TEST", "Key19");
    EXPECT_NE(written, "");

    graphics_.options = "Fail";
    EXPECT_EQ(ReplacementsOf(host_.profile(), [&] { EXPECT_EQ(import(), 14104); }), 0);
    // Key0 still has the value read from Key19 after the successful run, so the failed step has
    // left nothing of its own behind.
    EXPECT_EQ(host_.GetProfile("Options,TEST", "Key0"), written);
}

TEST_F(ImportFrame, ReportsWhicheverAllocationFails) {
    graphics_.flags = kAttended;
    // Each pass lets one more allocation succeed before the failure, which moves the fault through
    // the whole import. The loop ends when an import finishes without reaching it, as the fault is
    // then still armed.
    for (int successes = 0;; ++successes) {
        allocation_fault.FailAfter(successes);
        const ImportResult result = Import(graphics_, ">a");
        if (allocation_fault.IsArmed()) break;
        const std::vector<uint16_t> ids = host_.TakeMessageIds();
        // An import may get over a failed allocation and succeed; if it does not, it has to report
        // 14103 and nothing else.
        if (result != IMPR_DONE) {
            EXPECT_THAT(ids, ElementsAre(14103)) << successes;
        }
    }
}

}  // namespace
}  // namespace varnholt::test
