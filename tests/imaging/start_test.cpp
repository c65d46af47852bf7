/*
 * Starts and stops the imaging library, task by task, with a recording output processor, and
 * checks what a start reads, reports and leaves behind. A test writes the processor registry with
 * Register, points library names at files with Redirect, then calls Start and compares the
 * messages. Reported gives only the messages since it was last asked, so a check covers just the
 * steps before it. Several starts may follow one another in a test, so a failed one must leave
 * nothing that would spoil the next.
 */
#include <filesystem>

#include "platform/kernel/fault_injection.h"
#include "platform/kernel/system.h"
#include "tests/imaging/imaging_test.h"

namespace varnholt::test {
namespace {

class Starting : public ImagingTest {
  protected:
    // Joins each processor's name, file and extension with bars, in index order, so that one
    // comparison covers order, cutting and defaults.
    Texts Registry() const {
        Texts lines;
        for (int16_t index = 0; index < ima.IMAGetOpCount(); ++index) {
            OpDescriptor descriptor{{.requested_version = kOutputProcessorVersion}};
            EXPECT_TRUE(ima.IMAGetOpInfo(index, &descriptor));
            const auto& [name, file, extension] = descriptor.identity;
            lines.push_back(std::string(name) + '|' + file + '|' + extension);
        }
        return lines;
    }

    // A second recorder, which nothing else keeps loaded.
    void RegisterSpare() {
        // The copy has a module name of its own, so GetModuleHandle can tell whether it is loaded
        // while RECORDER.DLL stays in use.
        std::filesystem::copy_file(FixtureFile("RECORDER.DLL"), host.Path("SPARE.DLL"));
        Redirect("SPARE.DLL", host.Path("SPARE.DLL"));
        Register({{"Screen", "RECORDER.DLL N"}, {"Spare", "SPARE.DLL"}});
    }
};

TEST_F(Starting, AgreesOnVersion3AndFillsEverySlotThatHasAnEntry) {
    for (const uint16_t version : {2, 3}) {
        VersionRequest request{version};
        // A refused request still learns the version on offer: asking for 2 fails, yet 3 is filled
        // in.
        EXPECT_EQ(library.Find<ImaGetInfoEntry>(kImagingInfoExport)(&request), version == 3);
        EXPECT_EQ(request.granted_version, 3);
    }
    ASSERT_TRUE(Start());
    // The cast compiles only while the table is exactly 139 pointers long. Two gaps and the tail
    // from 123 are null, which leaves 121 entries.
    const auto slots = std::bit_cast<std::array<UnusedSlot, 139>>(ima);
    for (size_t slot = 0; slot < slots.size(); ++slot)
        EXPECT_EQ(slots[slot] == nullptr, slot == 94 || slot == 95 || slot >= 123) << slot;

    ASSERT_EQ(host.version_notices.size(), 1);
    const ReportedMessage& notice = host.version_notices[0];
    EXPECT_THAT(notice.text, testing::StartsWith("Version: 1.14\r\n"));
    EXPECT_EQ(
        std::tie(notice.flags, notice.plugin_id, notice.family_code, notice.module_name, notice.help_file),
        std::make_tuple(0x8004, 104, 2, "KTIMAGE", "KTIMAGE.HLP"));
    // Starting opens a window context on the processor and destroys it again.
    EXPECT_EQ(recorder.lifecycle, (Texts{"window", "destroy"}));
}

TEST_F(Starting, ServesTenTasksOnceEach) {
    for (uint16_t task = 1; task <= 11; ++task) {
        Settings().task = static_cast<HTASK>(task);
        EXPECT_EQ(Start(), task <= 10);
    }
    EXPECT_EQ(Reported(), Ids{10800});
    EXPECT_FALSE(ima.IMATerminate());
    EXPECT_EQ(recorder.processor_instances, 10);

    // Task 1 is already started, so a second start is refused, but what the task has must go on
    // working.
    Settings().task = HTASK{1};
    EXPECT_FALSE(Start());
    EXPECT_EQ(Reported(), Ids{kInternal});
    const float lengths[] = {2, 1};
    EXPECT_EQ(ima.IMADefineLineStyle(lengths, 2), 1000);

    Settings().task = HTASK{2};
    EXPECT_EQ(ima.IMAGetLineStyle(nullptr, 0), 0);
    // Ending task 2 frees its place, so task 11, refused above, can now start.
    EXPECT_TRUE(ima.IMATerminate());
    EXPECT_EQ(recorder.processor_instances, 9);
    Settings().task = HTASK{11};
    EXPECT_TRUE(Start());
}

TEST_F(Starting, PutsTheFirstNativeProcessorFirstAndCutsNames) {
    // C is the first entry marked native and changes places with A, so A, B, C, D becomes C, B, A,
    // D. D is native too but stays where it is. Blanks and semicolons both separate the fields,
    // and the letter may be small.
    Register({{"A", "RECORDER.DLL"},
              {std::string(50, 'B'), "RECORDER.DLL;f;TIFF"},
              {"C", "RECORDER.DLL  n  WMF"},
              {"D", "RECORDER.DLL N CLP"}});
    ASSERT_TRUE(Start());
    EXPECT_EQ(Reported(), Ids{10812});
    EXPECT_EQ(Registry(), (Texts{"C|RECORDER.DLL|WMF", std::string(39, 'B') + "|RECORDER.DLL|TIF",
                                 "A|RECORDER.DLL|???", "D|RECORDER.DLL|CLP"}));
}

TEST_F(Starting, UsesTwentyProcessorsAndTheFirstForLackOfANativeOne) {
    std::vector<std::pair<std::string, std::string>> entries;
    for (int i = 0; i < 21; ++i) entries.emplace_back("P" + std::to_string(i), "RECORDER.DLL");
    Register(entries);
    ASSERT_TRUE(Start());
    EXPECT_EQ(host.messages.at(0).text, "More than 20 Output Processors");
    EXPECT_EQ(Reported(), (Ids{10820, 10811}));
    EXPECT_EQ(ima.IMAGetOpCount(), 20);
    // With 20 processors kept, the valid indices are 0 to 19, so these lie just outside at either
    // end.
    for (const int16_t index : {-1, 20}) EXPECT_FALSE(ima.IMACreateMetafileGDC(index, 0));
    EXPECT_EQ(Reported(), Ids(2, kInternal));
}

TEST_F(Starting, ReadsABadRegistryAgainTheNextTime) {
    Register({});
    EXPECT_FALSE(Start());
    EXPECT_EQ(Reported(), Ids{10811});
    // One bad entry fails the whole start, even after a good one. Entries are counted from 0, so
    // the second is index 1.
    for (const std::string& value : Texts{"RECORDER.DLL X WMF", "", std::string(80, 'x')}) {
        Register({{"Good", "RECORDER.DLL N"}, {"Bad", value}});
        EXPECT_FALSE(Start()) << value;
        EXPECT_EQ(host.messages.at(0).text, "Bad OP entry in " + host.profile() + ": index 1");
        EXPECT_EQ(Reported(), Ids{10813});
    }
    Register({{"Good", "RECORDER.DLL N"}});
    EXPECT_TRUE(Start());
}

TEST_F(Starting, SaysWhichStepFailedAndKeepsNothing) {
    const std::string good = FixtureFile("RECORDER.DLL");
    const std::string junk = host.WriteFile("JUNK.DLL", "not a library");
    const struct {
        std::function<void()> spoil;
        Ids messages;
    } cases[] = {
        {[&] { Redirect("RECORDER.DLL", host.Path("NONE.DLL")); }, {10805}},
        {[&] { Redirect("RECORDER.DLL", junk); }, {10806}},
        {[&] { Redirect("RECORDER.DLL", PackageFile(kImagingLibrary)); }, {10808}},
        {[&] { Redirect(kTypeManagerLibrary, junk); }, {10806, 10807}},
        {[&] { recorder.capability = OpCapFor(OdcKind::kFile); }, {10810}},
        {[&] { recorder.refuses_instances = true; }, {10807}},
        {[&] { recorder.face_count = 0; }, {10814}},
        {[&] { recorder.refuses_contexts = true; }, {}},
    };
    // The recorder is reset only after its instance count has been checked. Both names are then
    // pointed at the recorder, which also serves as the type manager.
    for (const auto& c : cases) {
        c.spoil();
        EXPECT_FALSE(Start());
        EXPECT_EQ(Reported(), c.messages);
        EXPECT_EQ(recorder.processor_instances, 0);
        recorder = {};
        for (const char* name : {"RECORDER.DLL", kTypeManagerLibrary}) Redirect(name, good);
    }
    EXPECT_TRUE(Start());
}

TEST_F(Starting, SurvivesEveryFailedAllocation) {
    int successes = 0;
    for (;; ++successes) {
        allocation_fault.FailAfter(successes);
        if (Start()) break;
        EXPECT_EQ(Reported(), Ids{10801}) << successes;
        EXPECT_EQ(recorder.processor_instances, 0);
        EXPECT_TRUE(recorder.open.empty());
    }
    // A fault that is still armed was not used up, so the last start got through because it needed
    // no more allocations, not because it overlooked a failure.
    EXPECT_TRUE(allocation_fault.IsArmed());
    EXPECT_GT(successes, 5);
}

TEST_F(Starting, KeepsAProcessorLoadedOnlyWhileItIsUsed) {
    RegisterSpare();
    ASSERT_TRUE(Start());
    EXPECT_EQ(Registry().size(), 2);
    EXPECT_FALSE(GetModuleHandle("SPARE"));

    const GDC first = Open(kFileGdc);
    const GDC second = Open(kFileGdc);
    // The copy keeps its own record, apart from `recorder`. The function lies inside the module,
    // so it may be called only until the last context is destroyed.
    const auto spare = GetProcAddress<Recorder&()>(GetModuleHandle("SPARE"), "SharedRecorder");
    EXPECT_EQ(spare().processor_instances, 1);
    ima.IMADestroyGDC(first);
    EXPECT_TRUE(GetModuleHandle("SPARE"));
    ima.IMADestroyGDC(second);
    EXPECT_FALSE(GetModuleHandle("SPARE"));
}

TEST_F(Starting, RefusesTheContextsThatATaskLeftOpen) {
    RegisterSpare();
    const GDC window = Open();
    const GDC file = Open(kFileGdc);
    FontMetrics metrics;
    // Asking for metrics opens a font, which the end of the task must close.
    ima.IMAGetFontMetrics(window, &metrics);
    recorder.lifecycle.clear();
    EXPECT_TRUE(ima.IMATerminate());
    EXPECT_EQ(host.messages.at(0).flags, 0x8003);
    EXPECT_EQ(Reported(), Ids(2, kInternal));
    // The contexts are reported, one message each, but no destroy reaches the recorder.
    EXPECT_EQ(recorder.lifecycle, Texts{});
    EXPECT_EQ(recorder.open_fonts, 0);
    EXPECT_FALSE(GetModuleHandle("SPARE"));

    ASSERT_TRUE(Start());
    EXPECT_FALSE(ima.IMASetPenColor(file, 0));
    EXPECT_FALSE(ima.IMADestroyGDC(window));
    EXPECT_EQ(Reported(), Ids(2, kInternal));
}

}  // namespace
}  // namespace varnholt::test
