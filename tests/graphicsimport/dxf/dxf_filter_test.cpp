/*
 * Runs the DXF import filter as a DLL and checks what a host sees of it: the records it sends, its
 * messages, its dialogs, the options it saves and its result code. A test builds a drawing from
 * words with Dxf, sets up host_ and on_record_ as it needs them, and only then calls Import or
 * Objects, which leave records_ and attributes_ behind for the checks. A dialog handler runs while
 * the import waits for its answer, so it can click controls and inspect further windows. One test
 * stands apart: it starts the packaged program as a process under a memory limit.
 */
#include <gmock/gmock.h>

#include "platform/kernel/fault_injection.h"
#include "platform/kernel/system.h"
#include "runtime/controls/palette.h"
#include "tests/graphicsimport/dxf/dxf_text.h"
#include "tests/graphicsimport/filter_test.h"
#include "tests/support/desktop.h"
#include "tests/support/programs.h"
#include "tests/support/sanitizers.h"

namespace varnholt::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

constexpr char kSection[] = "Options,KTIDXF";
// Imports with these flags show the options dialog, so a test that wants the drawing read must
// register a handler that returns IDOK. Without one the import ends as cancelled.
constexpr uint16_t kAsking = IMPF_OPTIONS | IMPF_CHECK | IMPF_READ;
// Control numbers that must agree with the dialog resources. Names without a value count on from
// the one before, so kLatLong is 103, kLayers 115 and kFrozen 121; a name put in between moves
// those after it.
enum : uint16_t { kDefault = 100, kPalette, kFileInfo, kLatLong };
enum : uint16_t { kLeastY = 110, kGreatestX = 113, kColours, kLayers, kKinds = 120, kFrozen };

// Three entities on two layers: a point at 1,2 with colour 1 on A, and on B a line from 3,4 to 5,6
// with colour 7 and a point without a colour of its own. Many numbers expected below follow from
// these.
const std::string kDrawing =
    Dxf("0 POINT 8 A 62 1 10 1 20 2 0 LINE 8 B 62 7 10 3 20 4 11 5 21 6 0 POINT 8 B 10 3 20 4");

// Keeps the order of the list, because the tests pass the same indexes to ClickListItem.
Lines ListItems(HWND dialog, uint16_t id) {
    Lines items;
    const HWND list = GetDlgItem(dialog, id);
    items.reserve(GetListCount(list));
    for (int i = 0; i < GetListCount(list); ++i) items.push_back(GetListItemText(list, i));
    return items;
}

struct DxfFilter : FilterTest {
    DxfFilter() : FilterTest("KTIDXF2.DLL") {}
};

TEST_F(DxfFilter, NamesItselfAndItsImportInTheBeginRecord) {
    EXPECT_EQ(run_.filter.library.info().capability, 0x3F);
    // The cast is right only for a begin record. The handler returns false, so the import stops at
    // this first record and no other type gets here.
    on_record_ = [&](const DrawingRecord& record) {
        const auto& begin = static_cast<const BeginRecord&>(record);
        EXPECT_EQ(+begin.plugin_id, 116);
        EXPECT_TRUE(run_.filter->ShowStatusDialog(begin.context));
        return false;
    };
    EXPECT_EQ(Import(kDrawing), IMPR_REFUSED);
    // Accepts the begin record and refuses what follows. A refusal at the first point gives 14109,
    // not IMPR_REFUSED, and the refused point is still listed in records_.
    on_record_ = [](const DrawingRecord& record) { return record.type == DR_BEGIN; };
    EXPECT_EQ(Import(kDrawing), 14109);
    EXPECT_THAT(records_, ElementsAre("begin", "point 1,2"));
}

TEST_F(DxfFilter, ReportsAnIncompleteEntityWithItsLastLine) {
    EXPECT_EQ(Import(Dxf("0 LINE 8 A 10 0 20 0 11 1")), 14109);
    ASSERT_EQ(host_.messages.size(), 1);
    EXPECT_THAT(host_.messages[0].text, AllOf(HasSubstr("Incomplete Entity"), HasSubstr("Line 14")));
}

TEST_F(DxfFilter, ReadsItsOptionsAndWritesThemBack) {
    host_.SetProfile(kSection, "Color7", "1;2;3;");
    host_.SetProfile(kSection, "ProjectionLatLong", "1");
    host_.OnDialog("DXFOPTIONSDLG", [](const Prompt&) { return IDOK; });
    // Components are clamped to a byte: 300;-4;12; becomes FF 00 0C. Color7 still comes from the
    // profile, and the last point, without a colour, gets it too. ForgetOptions=1 keeps Color1
    // from being written to the profile.
    Objects(kDrawing, "Color1=300;-4;12;,ForgetOptions=1", kAsking);
    EXPECT_EQ(records_[0], "begin projection=1");
    EXPECT_THAT(attributes_, ElementsAre("", "line=FF000C", "line=010203", "line=010203", ""));
    EXPECT_EQ(host_.GetProfile(kSection, "Color1"), "");

    // Defaults=1 sets the profile values aside, so colour 7 is black again. The options are saved
    // this time: Color1 appears, and the earlier entries for Color7 and the projection are reset.
    Objects(kDrawing, "Defaults=1,Color1=0;0;255", kAsking);
    EXPECT_EQ(records_[0], "begin");
    EXPECT_THAT(attributes_, ElementsAre("", "line=0000FF", "line=000000", "line=000000", ""));
    EXPECT_EQ(host_.GetProfile(kSection, "Color1"), "0;0;255;");
    EXPECT_EQ(host_.GetProfile(kSection, "Color7"), "");
    EXPECT_EQ(host_.GetProfile(kSection, "ProjectionLatLong"), "0");

    // A colour needs three numbers, each closed by a semicolon. Two numbers, or a letter among
    // them, fail the import.
    ExpectFailure(kDrawing, 14113, "Color7=1;2;");
    EXPECT_EQ(Import(kDrawing, "Color7=1;x;3;"), 14113);
    EXPECT_THAT(host_.TakeMessageIds(), ElementsAre(2023));
}

TEST_F(DxfFilter, EditsTheOptionsInItsDialog) {
    host_.SetProfile(kSection, "Color7", "1;2;3;");
    // No handler is registered yet, so the dialog is shown and counts as cancelled.
    EXPECT_EQ(Import(kDrawing, "", kAsking), IMPR_OPTIONSCANCELLED);
    EXPECT_THAT(host_.Shown(Prompt::kModalDialog), ElementsAre("DXFOPTIONSDLG"));

    // Changes only green, so the default red of colour 1, FF0000, becomes FF8000. The return value
    // of 1 accepts the choice.
    run_.callbacks.ColorDialog = [](HWND, BgrColour* colour) -> BOOL {
        colour->green = 128;
        return 1;
    };
    // IMPF_PROJECTION brings up this other dialog, so it needs a handler under its own name. The
    // default button is clicked first, since it undoes Color7 from the profile and the later steps
    // have to survive it.
    host_.OnDialog("DXFOPTIONSWITHPROJDLG", [](const Prompt& prompt) {
        const HWND palette = GetDlgItem(prompt.window, kPalette);
        ClickControl(prompt.window, kDefault);
        ClickControl(prompt.window, kLatLong);
        SendMessage(palette, PLM_SETSEL, 1);
        SendMessage(palette, WM_KEYDOWN, VK_SPACE);
        EXPECT_EQ(PixelAt(palette, {GetClientRect(palette).right * 3 / 4, 5}), RGB(255, 128, 0));
        return IDOK;
    });
    Objects(kDrawing, "", kAsking | IMPF_PROJECTION);
    EXPECT_EQ(records_[0], "begin projection=1");
    EXPECT_THAT(attributes_, ElementsAre("", "line=FF8000", "line=000000", "line=000000", ""));
}

TEST_F(DxfFilter, ShowsFileInfoAndFreezesALayer) {
    host_.OnDialog("DXFOPTIONSDLG", [&](const Prompt& prompt) {
        // The information window opens beside the options dialog, whose button stays disabled
        // until that window closes.
        ClickControl(prompt.window, kFileInfo);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(prompt.window, kFileInfo)));
        const HWND info = Dialog("DXFINFODLG");
        EXPECT_EQ(GetDlgItemText(info, kLeastY), "2.000000");
        EXPECT_EQ(GetDlgItemText(info, kGreatestX), "5.000000");
        EXPECT_THAT(ListItems(info, kColours), ElementsAre("Color 1", "Color 7"));
        EXPECT_THAT(ListItems(info, kLayers), ElementsAre("B", "A"));
        // List item 1 is Color 7, and the palette selects position 12 for it. Position and colour
        // number are therefore not the same thing.
        ClickListItem(info, kColours, 1);
        EXPECT_EQ(SendDlgItemMessage(prompt.window, kPalette, PLM_GETSEL), 12);

        // Layer A is opened first and then B. The layer window must follow the second click: only
        // B holds both a point and a line.
        ClickListItem(info, kLayers, 1);
        ClickListItem(info, kLayers, 0);
        const HWND layer = Dialog("DXFLAYERDLG");
        EXPECT_THAT(ListItems(layer, kKinds), ElementsAre("POINT", "LINE"));
        // Freezing B takes its line out of the measured extents, so the greatest x falls from 5 to
        // the 1 of the point on A.
        ClickControl(layer, kFrozen);
        ClickControl(layer, IDOK);
        EXPECT_EQ(GetDlgItemText(info, kGreatestX), "1.000000");

        // Opens a layer window again, so that closing the information window has to take it along.
        ClickListItem(info, kLayers, 1);
        SendMessage(info, WM_CLOSE);
        EXPECT_FALSE(Dialog("DXFINFODLG") || Dialog("DXFLAYERDLG"));
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(prompt.window, kFileInfo)));
        return IDOK;
    });
    Import(kDrawing, "", kAsking);
    EXPECT_THAT(records_, ElementsAre("begin extents=[1 2 1 2]", "point 1,2", "end"));
}

TEST_F(DxfFilter, KeepsTheOptionsOpenWhenFileInfoFails) {
    host_.OnDialog("DXFOPTIONSDLG", [&](const Prompt& prompt) {
        ClickControl(prompt.window, kFileInfo);
        EXPECT_FALSE(Dialog("DXFINFODLG"));
        EXPECT_TRUE(IsWindowEnabled(prompt.window));
        return IDOK;
    });
    // The last six characters are the closing group, 0 and EOF with their line ends. Without it
    // the file information fails and then the import itself, which gives the same message twice,
    // and the begin record carries no extents.
    EXPECT_EQ(Import(kDrawing.substr(0, kDrawing.size() - 6), "", kAsking), 14109);
    EXPECT_THAT(host_.TakeMessageIds(), ElementsAre(14109, 14109));
    EXPECT_EQ(records_.at(0), "begin");
}

TEST_F(DxfFilter, CanBeCancelledInBlocksThatMultiplyAndDrawNothing) {
    std::string blocks = "0 BLOCK 2 60 0 ENDBLK";
    // Each of blocks 0 to 59 inserts the next one twice and block 60 is empty, so a full expansion
    // would take 2^60 insertions without sending a record.
    for (int i = 0; i < 60; ++i) {
        const std::string insertion = " 0 INSERT 8 0 10 0 20 0 2 " + std::to_string(i + 1);
        blocks.append(" 0 BLOCK 2 " + std::to_string(i))
            .append(insertion)
            .append(insertion)
            .append(" 0 ENDBLK");
    }
    // The point comes before the insertion and posts the cancel. No record follows it, so the
    // filter has to notice the cancel while it expands blocks. PostMessage returns nonzero on
    // success, which also accepts the point.
    on_record_ = [&](const DrawingRecord& record) {
        return record.type == DR_BEGIN || PostMessage(Dialog("KTISTATUSDLG"), WM_COMMAND, IDCANCEL);
    };
    const std::string file =
        Dxf("0 POINT 8 0 10 0 20 0 0 INSERT 8 0 10 0 20 0 2 0", Section("BLOCKS", blocks));
    EXPECT_EQ(Import(file, "", IMPF_READ | IMPF_STATUS | IMPF_PUMP), IMPR_CANCELLED);
}

TEST_F(DxfFilter, DeliversTheRecordAfterThePumpThatSeesCancel) {
    Settings().tick_count = 0;
    on_record_ = [&](const DrawingRecord&) {
        // The pump after each record is due, and none between them.
        *Settings().tick_count += 1000;
        // The list holds two records when the first point arrives, and that is when the cancel is
        // posted. The second point is still delivered, but the third point and the end record are
        // not.
        return records_.size() != 2 || PostMessage(Dialog("KTISTATUSDLG"), WM_COMMAND, IDCANCEL);
    };
    const std::string points = "0 POINT 8 0 10 1 20 0 0 POINT 8 0 10 2 20 0 0 POINT 8 0 10 3 20 0";
    EXPECT_EQ(Import(Dxf(points), "", IMPF_READ | IMPF_STATUS), IMPR_CANCELLED);
    EXPECT_THAT(records_, ElementsAre("begin", "point 1,0", "point 2,0"));
}

TEST_F(DxfFilter, WarnsOnceOfWhatItPassesOverAndStopsWhenTold) {
    // The same block is inserted twice, yet one message is expected. The point at 9,0 shows that
    // reading goes on after both.
    const std::string twice = "0 INSERT 8 0 10 0 20 0 2 A 0 INSERT 8 0 10 0 20 0 2 A 0 POINT 8 0 10 9 20 0";
    const struct {
        std::string file;
        uint16_t id;
        const char* text;
        const char* point;
    } cases[] = {
        {Dxf(twice, Section("BLOCKS", "0 BLOCK 8 0 2 A 0 INSERT 8 0 10 0 20 0 2 A 0 ENDBLK")), 14901,
         "Block inserted within itself or nested too deeply; insertion ignored\r\nClipboard Line 20",
         "point 9,0"},
        {Dxf(twice), 14902, "Block A is not defined; insertion ignored\r\nClipboard Line 14", "point 9,0"},
        {ReadFile(SourceFile("tests/graphicsimport/dxf/gdal-shapes.dxf")), 14903,
         "Entities of types that are not read were passed over: LWPOLYLINE 1, HATCH 1\r\nClipboard",
         "point 2,8"},
    };
    for (const auto& c : cases) {
        host_.message_answer = MSGR_CONTINUE;
        EXPECT_THAT(Objects(c.file), ElementsAre(c.point));
        ASSERT_EQ(host_.messages.size(), 1);
        EXPECT_EQ(host_.messages[0].flags, MSG_WARNING);
        EXPECT_EQ(host_.messages[0].text, c.text);
        host_.messages.clear();

        // With this answer the same report ends the import, and its number becomes the result.
        host_.message_answer = MSGR_STOP;
        EXPECT_EQ(Import(c.file), c.id);
        EXPECT_THAT(host_.TakeMessageIds(), ElementsAre(c.id));
        EXPECT_EQ(std::ranges::count(records_, "end"), 0) << c.id;
    }
}

TEST_F(DxfFilter, EndsInsertionsThatMultiplyBeyondAnyDrawingAtTheirLine) {
    // The innermost text is inserted 2^40 times, although the file stays under 4 KB.
    const std::string file = MultiplyingBlocks(40, "0 TEXT 8 0 10 0 20 0 1 " + std::string(250, 'x'));
    ASSERT_LT(file.size(), 4096);
    EXPECT_EQ(Import(file, "", IMPF_CHECK | IMPF_READ), KTI_BAD_FORMAT);
    ASSERT_EQ(host_.messages.size(), 1);
    // The last line of the insertion in the ENTITIES section, before its ENDSEC and EOF.
    const auto line = std::ranges::count(file, '\n') - 4;
    EXPECT_EQ(host_.messages[0].text,
              "Insertions of blocks would make the drawing too large to import\r\nClipboard Line " +
                  std::to_string(line));
    EXPECT_EQ(std::ranges::count(records_, "end"), 0);
}

// A drawing that needs more memory than there is may be taken for nothing else.
TEST(DxfConversion, SaysThatADrawingBeyondTheMemoryIsOutOfMemory) {
    if (kAddressSanitized) GTEST_SKIP() << "The sanitizer takes more address space than any limit leaves.";
    const TestHost host;
    const auto convert = [&](int placements, int megabytes) {
        const std::string drawing = host.WriteFile("parts.dxf", PlacedBlock(782, placements));
        // The arguments after the script arrive as $0, $1 and $2, so paths need no quoting of
        // their own. ulimit -v counts in KiB, hence the shift: 160 becomes 163840. Through exec
        // the exit code is that of the program.
        const std::string script = "unset DISPLAY QT_QPA_PLATFORM; ulimit -v " +
                                   std::to_string(megabytes << 10) + " && exec \"$0\" convert \"$1\" \"$2\"";
        return RunProgram({"sh", "-c", script, PackageFile("tessary"), drawing, host.Path("parts.png")});
    };
    // The host keeps some 56 bytes a line of the 2.3 million.
    constexpr int kLittleMemory = 160;
    constexpr int kPlacements = 2000;
    // A small drawing passes under the low limit and the large one under a high limit. Only then
    // does a failure of the large one under the low limit point to memory.
    for (const ProgramResult& done : {convert(1, kLittleMemory), convert(kPlacements, 4096)})
        EXPECT_EQ(done.exit_code, 0) << done.err;
    const ProgramResult short_of_memory = convert(kPlacements, kLittleMemory);
    EXPECT_EQ(short_of_memory.exit_code, 1);
    EXPECT_THAT(short_of_memory.err,
                AllOf(HasSubstr("Out of global memory"), Not(HasSubstr("incorrect format"))));
}

TEST_F(DxfFilter, ReportsEachAllocationThatFails) {
    // Lets one more allocation succeed in each round, so that every one the import makes gets its
    // turn to fail. The options keep the profile out of it, so rounds do not influence each other.
    for (int successes = 0;; ++successes) {
        allocation_fault.FailAfter(successes);
        const ImportResult result = Import(kDrawing, "Defaults=1,ForgetOptions=1");
        // A fault that is still armed was never reached: the import needed no more allocations
        // than were allowed, and the search is complete.
        if (allocation_fault.IsArmed()) break;
        ASSERT_EQ(result, 14103) << successes;
        EXPECT_THAT(host_.TakeMessageIds(), ElementsAre(14103));
    }
}

}  // namespace
}  // namespace varnholt::test
