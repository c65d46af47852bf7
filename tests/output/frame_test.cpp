// What both output processors do alike.

#include <gmock/gmock.h>

#include "platform/graphics/metafile.h"
#include "platform/kernel/fault_injection.h"
#include "platform/kernel/system.h"
#include "platform/windowing/controls.h"
#include "runtime/controls/gauge.h"
#include "tests/output/rig.h"
#include "tests/support/desktop.h"

namespace varnholt::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

// Turns on the parts of an export that must be undone when it ends, such as the wait cursor, the
// status dialog and the disabled owner window.
constexpr uint16_t kAttended = EXPF_WAITCURSOR | EXPF_STATUS | EXPF_DISABLEOWNER | EXPF_PUMP;

// The platform's tables keep these reachable, so the leak sanitizer does not see one that is left behind.
int LiveHandles() {
    // The probe is itself counted, so a count means something only when compared with another one.
    const MemoryDC probe;
    int count = 0;
    // The handle is 16 bits wide and wraps to 0, which ends the loop after 65535 values.
    for (uint16_t handle = 1; handle != 0; ++handle) {
        // Each term tests for one kind of handle: a device context has a map mode, a metafile has
        // bits, and a drawing object can be selected into the probe.
        count += (GetMapMode(HDC{handle}) != 0) + !GetMetaFileBits(HMETAFILE{handle}).empty() +
                 (SelectObject(probe.get(), HGDIOBJ{handle}) != HGDIOBJ{});
    }
    return count;
}

// Runs each test on both processors. The constructor has the window of the status dialog kept in
// status, so that tests can press its buttons and see that it is gone. FailInTurn repeats a whole
// Export, with the failure placed one operation later each time.
class Processor : public testing::TestWithParam<const char*>, public OutputRig {
  protected:
    Processor() : OutputRig(GetParam()) {
        host.OnDialog("KTOSTATUSDLG", [this](const Prompt& prompt) {
            status = prompt.window;
            return 0;
        });
    }

    static bool IsDxf() { return std::string_view(GetParam()) == kDxfProcessor; }
    // The text entry that the processor carries out itself; the other one only warns with 13604.
    OpTextEntry* TextEntry() const { return IsDxf() ? op->KTOTextEntity : op->KTONativeText; }

    std::string Pattern() const {
        // Given null, the entry answers the size of the pattern; the second call fills a buffer of
        // that size.
        std::string bytes(op->KTOGetBrushPattern(odc, nullptr), '\0');
        op->KTOGetBrushPattern(odc, bytes.data());
        return bytes;
    }

    // Goes on after a failed call, as a careless host would. The long line fills the file's buffer.
    bool Export() {
        if (!OpenFile(options_)) return false;
        // A pop without its push would add error 13611, which is not among those that FailInTurn
        // is told to expect.
        const bool is_pushed = op->KTOPushODC(odc);
        op->KTOSetPenColor(odc, RGB(0, 0, 255));
        op->KTOSetBrushPattern(odc, pattern_.data(), pattern_.size());
        Line(long_line_);
        Text(TextEntry(), {100, 100}, "A text too long for a short string", {10, 0}, 20);
        if (is_pushed) op->KTOPopODC(odc);
        op->KTORectangle(odc, &request.bounding_box);
        return Close();
    }

    void ExpectOldFile() {
        EXPECT_EQ(ReadFile(path), "old");
        // A single name in the list also shows that no work file was left beside the old one.
        EXPECT_THAT(host.Files(), ElementsAre("plan.out"));
        EXPECT_TRUE(IsWindowEnabled(host.Owner()));
        EXPECT_FALSE(IsWindow(status));
    }

    // Has the first, the second and each further operation fail, and expects one of the errors.
    void FailInTurn(Fault& fault, const Ids& errors) {
        request.flags = kAttended;
        ASSERT_TRUE(Export());
        // This undisturbed export gives the file and the count of handles that later rounds are
        // held against.
        const std::string whole = ReadFile(path);
        const int handles = LiveHandles();
        for (int successes = 0;; ++successes) {
            SCOPED_TRACE(successes);
            host.WriteFile("plan.out", "old");
            fault.FailAfter(successes);
            const bool is_done = Export();
            // A fault that is still armed has outlasted the export, so each operation has had its
            // turn. One count of handles here is enough, since a handle lost in an earlier round
            // would still show.
            if (fault.IsArmed()) {
                EXPECT_GT(successes, 3);
                EXPECT_EQ(LiveHandles(), handles);
                return fault.Disarm();
            }
            if (is_done) {
                // The export can do without its status dialog, or without a painting of it.
                EXPECT_THAT(Reported(), Each(13624));
                EXPECT_TRUE(ReadFile(path) == whole);
            } else {
                EXPECT_THAT(Reported(),
                            testing::AllOf(testing::Not(IsEmpty()), Each(testing::AnyOfArray(errors))));
                ExpectOldFile();
            }
        }
    }

    HWND status{};

  private:
    // Made with the fixture, before a fault is armed, so that building them cannot use up its
    // count.
    std::string options_ = "ForgetOptions=1";
    std::string pattern_ = SmallBitmap();
    Points long_line_ = Points(20000, {5, 5});
};

// The first six characters of the processor's name end the name of the test. GoogleTest needs such
// names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Output, Processor, testing::Values(kDxfProcessor, kGdiProcessor),
                         [](const auto& test) { return std::string(test.param, 6); });

TEST_P(Processor, AgreesOnlyToItsOwnVersion) {
    // The refused call still fills in granted_version, which the second call then asks for.
    PluginInfoBlock info{.requested_version = 3, .name_flags = kLongNameWanted | kShortNameWanted};
    EXPECT_FALSE(op->GetInfo(&info, nullptr));
    info.requested_version = info.granted_version;
    ASSERT_TRUE(op->GetInfo(&info, nullptr));
    EXPECT_STREQ(info.name, IsDxf() ? "AutoCAD DXF" : "Windows GDI");
    EXPECT_EQ(info.capability, IsDxf() ? 0x40 : 0x7F);
    EXPECT_EQ(info.plugin_id, IsDxf() ? 117 : 105);
    EXPECT_EQ(info.family_code, 5);
    EXPECT_EQ(info.table_bytes, sizeof(OpEntryTable));
}

TEST_P(Processor, AbandonsTheExportOfACallerThatEnds) {
    host.WriteFile("plan.out", "old");
    request.flags = kAttended;
    ASSERT_TRUE(OpenFile());
    // Ending the instance abandons its open export and the context with it, so odc is emptied as
    // well.
    op.instance.reset();
    odc = {};
    ExpectOldFile();
}

TEST_P(Processor, RestoresEveryAttributeOfASavedState) {
    ASSERT_TRUE(OpenFile());
    // Takes one value for each attribute, and the length for the pattern, so that a whole state
    // can be compared as a list.
    const auto state = [&] {
        POINT origin;
        POINT window;
        op->KTOGetBrushOrg(odc, &origin);
        op->KTOGetWindow(odc, &window, nullptr);
        return std::vector<int64_t>{op->KTOGetPenColor(odc),
                                    op->KTOGetPenStyle(odc),
                                    op->KTOGetPenWidth(odc),
                                    op->KTOGetBrushColor(odc),
                                    op->KTOGetBrushStyle(odc),
                                    origin.y,
                                    window.x,
                                    std::ssize(Pattern())};
    };
    const std::string pattern = SmallBitmap();
    const POINT point(6, 7);
    ASSERT_TRUE(op->KTOPushODC(odc));
    op->KTOSetPenColor(odc, 1);
    op->KTOSetPenStyle(odc, 2);
    op->KTOSetPenWidth(odc, 3);
    op->KTOSetBrushColor(odc, 4);
    op->KTOSetBrushStyle(odc, 5);
    op->KTOSetBrushOrg(odc, &point);
    op->KTOSetWindow(odc, &point, nullptr);
    op->KTOSetBrushPattern(odc, pattern.data(), pattern.size());
    EXPECT_THAT(state(), ElementsAre(1, 2, 3, 4, 5, 7, 6, 56));

    ASSERT_TRUE(op->KTOPushODC(odc));
    // The longer pattern holds only until the pop, which must bring back the saved bytes and not
    // just their number.
    const std::string other = pattern + "tail";
    op->KTOSetBrushPattern(odc, other.data(), other.size());
    EXPECT_EQ(Pattern(), other);
    ASSERT_TRUE(op->KTOPopODC(odc));
    EXPECT_EQ(Pattern(), pattern);

    ASSERT_TRUE(op->KTOPopODC(odc));
    EXPECT_THAT(state(), ElementsAre(0, PS_SOLID, 0, 0, kBrushSolid, 0, 0, 0));
    // Both pushes have been undone by now, so a third pop finds no state and reports 13611.
    EXPECT_FALSE(op->KTOPopODC(odc));
    EXPECT_EQ(Reported(), Ids{13611});

    // This state is left for the context to free.
    op->KTOSetBrushPattern(odc, pattern.data(), pattern.size());
    op->KTOPushODC(odc);
    EXPECT_TRUE(Close());
}

TEST_P(Processor, SharesTheBackgroundOnlyOnADeviceContext) {
    ASSERT_TRUE(OpenFile());
    op->KTOSetPenBkColor(odc, 1);
    op->KTOSetPenBkMode(odc, OPAQUE);
    op->KTOSetBrushBkColor(odc, 2);
    op->KTOSetBrushBkMode(odc, TRANSPARENT);
    // On a device context pen and brush have one background between them, so the values set last,
    // 2 and TRANSPARENT, win. The DXF context keeps the two apart.
    EXPECT_EQ(op->KTOGetPenBkColor(odc), IsDxf() ? 1U : 2U);
    EXPECT_EQ(op->KTOGetPenBkMode(odc), IsDxf() ? OPAQUE : TRANSPARENT);
    EXPECT_EQ(op->KTOGetBrushBkColor(odc), 2U);
    EXPECT_EQ(op->KTOGetBrushBkMode(odc), TRANSPARENT);
}

TEST_P(Processor, RefusesBadArguments) {
    EXPECT_FALSE(op->KTOCreateFileODC(op.instance.get(), nullptr, &request, &ima, &table));
    EXPECT_FALSE(op->KTOCreateFileODC(op.instance.get(), path.c_str(), nullptr, &ima, &table));
    EXPECT_FALSE(op->KTOCreateFileODC(op.instance.get(), path.c_str(), &request, &ima, nullptr));
    EXPECT_EQ(Reported(), Ids(3, 13605));
    request.resolution = 0;
    EXPECT_FALSE(OpenFile());
    EXPECT_EQ(Reported(), Ids{13609});
    EXPECT_THAT(host.Files(), IsEmpty());

    request.resolution = 100;
    ASSERT_TRUE(OpenFile());
    const POINT points[3];
    // The counts add up to 3, the size of points, so a check of the sum alone would let the
    // negative ring through.
    const int16_t rings[] = {5, -2};
    const std::string bitmap = SmallBitmap();
    const std::vector<char> cut(bitmap.begin(), bitmap.end() - 1);
    EXPECT_FALSE(op->KTOPolyline(odc, points, -1));
    EXPECT_FALSE(op->KTOPolygon(odc, nullptr, 3));
    EXPECT_FALSE(op->KTOPolyPolygon(odc, points, rings, 2));
    EXPECT_FALSE(op->KTOPolyPolygon(odc, points, rings, -1));
    EXPECT_FALSE(op->KTORectangle(odc, nullptr));
    EXPECT_FALSE(TextEntry()(odc, 0, 0, rings, rings, "a", -1, &face, 10, 0, 0, 0));
    EXPECT_FALSE(op->KTOSetBrushPattern(odc, cut.data(), cut.size()));
    EXPECT_EQ(Reported(), Ids(7, 13606));

    // The entry that the processor does not carry out warns and still answers true, unlike the
    // refusals above.
    EXPECT_TRUE(Text(IsDxf() ? op->KTONativeText : op->KTOTextEntity, {}, "a", {}, 10));
    ASSERT_EQ(host.messages.size(), 1U);
    EXPECT_EQ(host.messages[0].flags, MSG_WARNING);
    EXPECT_EQ(host.messages[0].id, 13604);
    EXPECT_FALSE(ReadFile(PackageFile(host.messages[0].help_file)).empty());

    // The refused drawings are missing, so the drawing does not become the file.
    const ODC stale = odc;
    EXPECT_FALSE(Close());
    EXPECT_THAT(host.Files(), IsEmpty());
    EXPECT_FALSE(op->KTOPolyline(stale, points, 3));
    EXPECT_FALSE(op->KTODestroyODC(stale));
    EXPECT_FALSE(request.GetExportCancelFlag(stale));
    EXPECT_EQ(host.Shown(Prompt::kMessageBox).size(), 3U);
}

TEST_P(Processor, ReplacesALongerFileWhole) {
    ASSERT_TRUE(OpenFile() && Close());
    const std::string fresh = ReadFile(path);
    // The old file is far longer than the new one, so writing over it in place would leave its
    // tail behind.
    host.WriteFile("plan.out", std::string(100000, 'x'));
    ASSERT_TRUE(OpenFile() && Close());
    EXPECT_EQ(ReadFile(path), fresh);
}

TEST_P(Processor, LeavesTheOldFileAfterCancel) {
    static int cancel_calls;
    cancel_calls = 0;
    host.WriteFile("plan.out", "old");
    const HCURSOR cursor = GetCursor();
    request.flags = kAttended;
    request.CancelCallback = [](ODC, BOOL cancel) { cancel_calls += cancel; };
    ASSERT_TRUE(OpenFile());
    EXPECT_EQ(GetDlgItemText(status, 101), "Plan");
    EXPECT_EQ(GetDlgItemText(status, 102), "plan.out");
    EXPECT_FALSE(IsWindowEnabled(host.Owner()));
    EXPECT_NE(GetCursor(), cursor);

    op->KTOPushODC(odc);
    // The message waits in the queue, so the flag is still clear at first. It is handled while a
    // state is pushed, and the pop must not bring the old flag back.
    PostMessage(status, WM_COMMAND, IDOK);
    EXPECT_FALSE(request.GetExportCancelFlag(odc));
    EXPECT_TRUE(Line({{0, 0}, {9, 9}}));
    op->KTOPopODC(odc);
    EXPECT_TRUE(request.GetExportCancelFlag(odc));
    EXPECT_TRUE(ClickControl(status, IDCANCEL));
    EXPECT_EQ(cancel_calls, 2);

    // A cancel is a normal end: the close answers 1 and reports nothing, yet the old file stays.
    EXPECT_EQ(Close(), 1);
    ExpectOldFile();
    EXPECT_EQ(GetCursor(), cursor);
    EXPECT_THAT(Reported(), IsEmpty());
}

TEST_P(Processor, StepsTheGaugeTwiceASecondAndStartsOver) {
    static std::vector<WPARAM> positions;
    static WNDPROC gauge;
    positions.clear();
    Settings().tick_count = 1000;
    request.flags = EXPF_STATUS;
    ASSERT_TRUE(OpenFile());
    gauge = SubclassWindow(GetDlgItem(status, 104), [](const Message& message) {
        if (message.id == GM_SETPOS) positions.push_back(message.wparam);
        return gauge(message);
    });
    // 23 lines at 250 ms each take 5750 ms, or 11 whole half seconds: ten steps fill the gauge to
    // 100, and the eleventh starts again at 10.
    for (int call = 0; call < 23; ++call) {
        *Settings().tick_count += 250;
        Line({{0, 0}, {9, 9}});
    }
    EXPECT_THAT(positions, ElementsAre(10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 10));
}

TEST_P(Processor, ReportsAFileThatCannotBeMade) {
    // The folder does not exist, so the export ends at its opening and must still leave the owner
    // enabled.
    path = host.Path("missing/plan.out");
    request.flags = kAttended;
    EXPECT_FALSE(Export());
    EXPECT_EQ(Reported(), Ids{13612});
    EXPECT_TRUE(IsWindowEnabled(host.Owner()));
}

TEST_P(Processor, NamesTheLostCallWhenItKeepsTheOldFile) {
    host.WriteFile("plan.out", "old");
    ASSERT_TRUE(OpenFile());
    op->KTOSetPenColor(odc, RGB(0, 0, 255));
    // The first allocation that the line cannot do without. A line without a pen still answers true.
    for (int successes = 0; host.messages.empty(); ++successes) {
        ASSERT_LT(successes, 100);
        allocation_fault.FailAfter(successes);
        Line(Points(200, {5, 5}));
    }
    allocation_fault.Disarm();
    // A later success does not make up for the lost line: the close below still fails.
    EXPECT_TRUE(Line({{0, 0}, {9, 9}}));
    const Ids lost = Reported();
    ASSERT_EQ(lost.size(), 1);
    EXPECT_THAT(lost, ElementsAre(testing::AnyOf(11002, 13603)));

    EXPECT_FALSE(Close());
    // Reported has emptied the list, so this one message comes from the close. It repeats the
    // number and wording of the first loss and adds what became of the file.
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].flags, MSG_FAIL | MSG_ERROR);
    EXPECT_EQ(host.messages[0].text,
              std::string(lost[0] == 11002 ? "Can't create pen" : "Out of global memory") +
                  "; the export file was not written");
    EXPECT_EQ(Reported(), lost);
    ExpectOldFile();
}

TEST_P(Processor, LeavesTheOldFileWhicheverAllocationFails) {
    FailInTurn(allocation_fault, {11002, 11003, 11005, 13602, 13603, 13609, 13613});
}

TEST_P(Processor, LeavesTheOldFileWhicheverWriteFails) { FailInTurn(write_fault, {13609, 13612, 13613}); }

}  // namespace
}  // namespace varnholt::test
