/*
 * Runs the export file dialog and the search for a matching processor against scripted dialogs. A
 * handler given to host.OnDialog checks the controls, operates them and returns the button
 * pressed; where a test sets none, it expects the answer kExportNotChosen. Processors have to be
 * registered before Start().
 */
#include "platform/kernel/fault_injection.h"
#include "platform/windowing/file_dialogs.h"
#include "tests/imaging/imaging_test.h"

namespace varnholt::test {
namespace {

constexpr uint16_t kSelectedOnly = 1049;
constexpr uint16_t kTypeList = 100;
constexpr uint16_t kFileName = 101;

Texts ItemsOf(HWND dialog, uint16_t id) {
    const HWND list = GetDlgItem(dialog, id);
    Texts items;
    for (int i = 0; i < GetListCount(list); ++i) items.push_back(GetListItemText(list, i));
    return items;
}

using Exporting = ImagingTest;

TEST_F(Exporting, AsksForAFileAmongTheTypesOfAllProcessors) {
    host.Owner();
    ASSERT_TRUE(Start());
    // The long name with a space and a second dot has to come back whole.
    const std::string path = host.Path(std::string(90, 'p') + " plan.v2.dxf");
    host.OnDialog("IMAEXPORTDLG", [&](const Prompt& prompt) {
        EXPECT_EQ(prompt.caption, "Export Map");
        EXPECT_EQ(ItemsOf(prompt.window, kFileDialogTypes),
                  (Texts{"All Recognized Types", "Screen (*.WMF)", "Plan (*.DXF)", "All Types (*.*)"}));
        EXPECT_TRUE(IsDlgButtonChecked(prompt.window, kSelectedOnly));
        // The box starts out checked because the request says so, and this click clears it, so the
        // false read back below comes from the dialog.
        ClickControl(prompt.window, kSelectedOnly);
        ClickControl(prompt.window, kFileDialogHelp);
        SetDlgItemText(prompt.window, kFileDialogName, path);
        return IDOK;
    });
    ExportFileRequest request{"OLD.WMF", true};
    EXPECT_EQ(ima.IMAExportFileDialog("Export Map", &request), kExportChosen);
    EXPECT_EQ(request.file_name, path);
    EXPECT_FALSE(request.selected_only);
    EXPECT_THAT(host.Shown(Prompt::kHelp), testing::ElementsAre(testing::EndsWith("/KTIMAGE.HLP")));
}

TEST_F(Exporting, LeavesNoNameAfterCancelOrAFailure) {
    ASSERT_TRUE(Start());
    ExportFileRequest request{"OLD.WMF"};
    EXPECT_EQ(ima.IMAExportFileDialog("Export", &request), kExportNotChosen);
    EXPECT_STREQ(request.file_name, "");

    request = {"OLD.WMF"};
    // The old name is put back first, so the empty name after the failure is again the work of the
    // call.
    allocation_fault.FailAfter(0);
    EXPECT_EQ(ima.IMAExportFileDialog("Export", &request), kExportNotChosen);
    EXPECT_STREQ(request.file_name, "");
    EXPECT_EQ(Reported(), Ids{10802});
}

TEST_F(Exporting, AsksForTheProcessorUnlessOnlyOneHasTheExtension) {
    // WMF belongs to two processors, as case does not matter, and DXF to one.
    Register(
        {{"Screen", "RECORDER.DLL N WMF"}, {"Plan", "RECORDER.DLL F DXF"}, {"Slide", "RECORDER.DLL F wmf"}});
    ASSERT_TRUE(Start());
    int16_t index = -1;
    // The dot in the directory name must not count. The extension dxf has one processor, number 1,
    // so no dialog is needed.
    EXPECT_EQ(ima.IMAFindOpForFile("c:\\maps.wmf\\PLAN.dxf", &index), kExportChosen);
    EXPECT_EQ(index, 1);
    // No processor has this extension and no choice is made, so index keeps its value.
    EXPECT_EQ(ima.IMAFindOpForFile("plan.xyz", &index), kExportNotChosen);
    EXPECT_EQ(index, 1);

    // The first two names have no extension, since a dot in a directory or at the start of the
    // name does not make one, and the third has two candidates. The dialog shows the name in
    // capitals without its directory.
    const std::pair<const char*, const char*> cases[] = {
        {"/maps.dxf/plan", "PLAN"}, {".dxf", ".DXF"}, {"c:\\maps\\slide.wmf", "SLIDE.WMF"}};
    for (const auto& c : cases) {
        host.OnDialog("EXPTYPEDLG", [&](const Prompt& prompt) {
            EXPECT_EQ(GetDlgItemText(prompt.window, kFileName), c.second);
            EXPECT_EQ(ItemsOf(prompt.window, kTypeList), (Texts{"Screen", "Plan", "Slide"}));
            // The first OK comes without a selection.
            if (prompt.attempt > 0) ClickListItem(prompt.window, kTypeList, 2);
            return IDOK;
        });
        const int beeps = BeepCount();
        index = -1;
        EXPECT_EQ(ima.IMAFindOpForFile(c.first, &index), kExportChosen);
        EXPECT_EQ(index, 2);
        EXPECT_EQ(BeepCount(), beeps + 2);
    }
}

}  // namespace
}  // namespace varnholt::test
