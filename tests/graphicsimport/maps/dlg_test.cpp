/*
 * Builds small DLG files in memory, imports them through KTIDLG2.DLL and compares a text dump of
 * the records that the filter sends: points, polylines and polygons between a begin and an end.
 * Many tests start from Sample() and vary its outline list, the options string or a patched
 * record. What an import leaves behind is read from the fixture, as records_ and as the messages,
 * prompts and profile entries of host_. Options confirmed in the dialog carry over to later
 * imports in the same test, so the order of imports matters there.
 */
#include <gmock/gmock.h>

#include "runtime/controls/palette.h"
#include "tests/graphicsimport/filter_test.h"
#include "tests/graphicsimport/maps/dlg_file.h"

namespace varnholt::test {
namespace {

struct Dlg : FilterTest {
    Dlg() : FilterTest("KTIDLG2.DLL") {}
};

// A square of two lines with an island, a point-like area, and two lines that bound nothing.
DlgFile Sample(const std::vector<int>& outline = {1, -2, 0, 3}) {
    DlgFile file;
    file.Node({0, 0}, std::vector(13, 1), {{1, 1}}).Node({9, 8});
    file.Area({5, 5}, outline).Area({7, 7}, {4}, {{1, 1}, {50, 7}});
    file.Line(1, 0, {{0, 0}, {9, 0}, {9, 9}}).Line(0, 1, {{0, 0}, {0, 9}, {9, 9}});
    file.Line(1, 2, {{2, 2}, {3, 2}, {3, 3}, {2, 2}});
    file.Line(1, 1, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{50, 8}}).Line(1, 1, {{0, 0}, {1, 1}}, {});
    return file;
}

constexpr char kSquare[] = "polygon (0,0 9,0 9,9 0,9 0,0) (2,2 3,2 3,3 2,2) label=5,5";

TEST_F(Dlg, SendsFreeLinesAndAreasByDefault) {
    EXPECT_EQ(Objects(Sample().bytes() + "\r\n", "", IMPF_CHECK | IMPF_READ | IMPF_STATUS),
              (Lines{"polyline 0,0 4,4", kSquare, "point 7,7"}));
    // The extents span the nodes, 0,0 and 9,8, so the top is 8 although the lines reach 9.
    EXPECT_EQ(
        records_[0],
        "begin projection=2 parameters=(6378206 0.00676866 0.5148721 0.7941248 -1.675516 0.4014257 0 0) "
        "extents=[0 8 9 0]");
}

TEST_F(Dlg, FollowsItsOptions) {
    // Node 2 and area 2 both get the id P2, because an area with a single list entry goes out as a
    // point. MajorSel=1,MinorSel=7-8 finds nothing although area 2 has a major 1 and a minor 7:
    // they belong to separate pairs, 1,1 and 50,7. With AreasToCurves, IDSel picks the area while
    // the curves carry the ids of their lines.
    const std::pair<std::string, Lines> cases[] = {
        {"AllNodes=1,FreeLines=0,AllAreas=0", {"point 0,0", "point 9,8"}},
        {"FreeNodes=1,Synthesize=1",
         {R"(point 9,8 id="P2")", R"(polyline 0,0 4,4 id="L4")", std::string(kSquare) + R"( id="A1")",
          R"(point 7,7 id="P2")"}},
        {"AllLines=1,IDSel=3-5,ThinAuto=0", {"polyline 2,2 3,2 3,3 2,2", "polyline 0,0 1,1 2,2 3,3 4,4"}},
        {"MajorSel=50,ThinAuto=0,Deviation=5", {"polyline 0,0 4,4", "point 7,7"}},
        {"MajorSel=1,MinorSel=7-8", {}},
        {"AreasToCurves=1,IDSel=1,Synthesize=1",
         {R"(polyline 0,0 9,0 9,9 id="L1")", R"(polyline 9,9 0,9 0,0 id="L2")",
          R"(polyline 2,2 3,2 3,3 2,2 id="L3")"}},
    };
    for (const auto& [options, objects] : cases)
        EXPECT_EQ(Objects(Sample().bytes(), (options + ",ForgetOptions=1").c_str()), objects) << options;
}

TEST_F(Dlg, LetsTheOptionsStringAndDefaultsBeatWhatIsSaved) {
    constexpr uint16_t kAsking = IMPF_READ | IMPF_OPTIONS;
    host_.OnDialog("DLGOPTIONSDLG", [](const Prompt&) { return IDOK; });
    const std::string file = Sample().bytes();
    // Node 1 has lines and so is not free; with areas off and IDSel=1, nothing remains to send.
    EXPECT_EQ(Objects(file, "FreeNodes=1,AllAreas=0,IDSel=1", kAsking).size(), 0u);
    // AllAreas=0 and IDSel=1 still apply from the import before, while AllNodes=1 from the string
    // displaces the saved FreeNodes=1, as the profile then shows.
    EXPECT_EQ(Objects(file, "AllNodes=1", kAsking), Lines{"point 0,0"});
    EXPECT_EQ(host_.GetProfile("Options,KTIDLG", "FreeNodes"), "0");
    EXPECT_EQ(Objects(file, "Defaults=1"), Lines{kSquare});
}

TEST_F(Dlg, ConvertsToLatLongWhenTheParametersAllow) {
    DlgFile file;
    // Everything lies at 0,0, the origin of the projection: its parameters -1.675516 and 0.4014257
    // are radians, which make -96 and 23 degrees. Comparing just the leading digits leaves room
    // for rounding on either side of 23.
    file.Node({0, 0}).Area({0, 0}, {}).Line(1, 1, {{0, 0}});
    const Lines objects = Objects(file.bytes(), "Projection=1,AllNodes=1");
    ASSERT_EQ(objects.size(), 3u);
    for (const std::string& text :
         {records_[0].substr(records_[0].find('[')), objects[0], objects[1], objects[2]})
        EXPECT_TRUE(text.find("-96,2") != text.npos || text.starts_with("[-96 2")) << text;

    // With the parameters blanked, converting has to fail, while Projection=2 does without them.
    file.Patch(5, 24, std::string(24, ' '));
    ExpectFailure(file.bytes(), KTI_BAD_FORMAT, "Projection=1");
    EXPECT_EQ(Import(file.bytes(), "Projection=2"), IMPR_DONE);
    EXPECT_TRUE(records_[0].starts_with("begin parameters"));
}

TEST_F(Dlg, CountsTheRingsThatItFinds) {
    // Zeros at the start, at the end or doubled between two rings add no rings of their own.
    EXPECT_EQ(Objects(Sample({0, 1, -2, 0, 0, 3, 0}).bytes(), "IDSel=1"), Lines{kSquare});
    EXPECT_EQ(Objects(Sample({1, 4, 0, 3}).bytes(), "IDSel=1"),
              Lines{"polygon () (2,2 3,2 3,3 2,2) label=5,5"});
    EXPECT_EQ(host_.TakeMessageIds(), std::vector<uint16_t>{KTI_INCONSISTENT});
    EXPECT_EQ(Import(Sample({1, 4}).bytes(), "AreasToCurves=1"), KTI_BAD_FORMAT);
}

TEST_F(Dlg, GivesAnAreaARingForEachIslandAndOneAroundThem) {
    const std::string outer = "(0,0 9,0 9,9 0,9 0,0)";
    const struct {
        std::vector<int> lines;
        int islands;
        std::string polygon;
    } cases[] = {
        {{1, -2, 0, 3}, 0, outer}, {{1, -2}, 2, outer + " () ()"},
        {{0, 0}, 0, "()"},         {{0, 0, 0}, 1, "() ()"},
        {{1, -2}, -1, outer},      {{1, -2}, 999999, outer + " () ()"},  // No more than the list has entries.
    };
    for (const auto& c : cases) {
        DlgFile file = Sample();
        file.Area({5, 5}, c.lines, {{90, 100}}, c.islands);
        EXPECT_EQ(Objects(file.bytes(), "IDSel=3,ForgetOptions=1"),
                  Lines{"polygon " + c.polygon + " label=5,5"})
            << c.islands;
    }
}

TEST_F(Dlg, SendsAnAreaOfEmptyEntriesAsAPolygonAndExtentsWithoutNodes) {
    DlgFile file;
    // Two entries make a polygon even if both are 0; a single entry makes a point.
    file.Area({5, 5}, {0, 0}).Area({7, 7}, {0}).Line(1, 2, {{0, 0}, {1, 1}});
    EXPECT_EQ(Objects(file.bytes()), (Lines{"polygon () label=5,5", "point 7,7"}));
    // No node has widened the extents, so they keep inverted start values, with left above right
    // and bottom above top.
    EXPECT_THAT(records_[0],
                testing::EndsWith(" extents=[1.797693e+308 -1.797693e+308 -1.797693e+308 1.797693e+308]"));
}

TEST_F(Dlg, RefusesDamagedFiles) {
    const std::string whole = Sample().bytes();
    const std::string files[] = {
        Sample().Patch(4, 6, "     1").bytes(),    // Another reference system.
        Sample().Patch(16, 1, "    2").bytes(),    // A node out of turn.
        Sample().Patch(16, 36, "999999").bytes(),  // A list longer than the file,
        Sample().Patch(16, 36, "    -1").bytes(),  // and one shorter than nothing.
        Sample({1, -6}).bytes(),
        Sample(std::vector(50, 1)).bytes(),
        Sample().Line(1, 1, {}).bytes(),
        whole.substr(0, 1000),
        whole.substr(0, whole.size() - 80),
        whole.substr(0, whole.size() - 100),
    };
    for (const std::string& file : files) ExpectFailure(file, KTI_BAD_FORMAT);
    EXPECT_EQ(Import(Sample().Patch(16, 0, "X").bytes()), KTI_BAD_FORMAT);
    // A check alone already turns these two away as another type, whereas the damage above to a
    // different field of record 4 counts as a bad format.
    EXPECT_EQ(Import(Sample().Patch(11, 0, "NW").bytes(), "", IMPF_CHECK), IMPR_WRONGTYPE);
    EXPECT_EQ(Import(Sample().Patch(4, 0, "     2").bytes(), "", IMPF_CHECK), IMPR_WRONGTYPE);
}

TEST_F(Dlg, KeepsItsDialogOpenUntilTheRangesAreSound) {
    host_.OnDialog("DLGOPTIONSDLG", [](const Prompt& prompt) {
        const HWND dialog = prompt.window;
        if (prompt.attempt == 0) {
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 107)));
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 121)));
            for (const uint16_t control : {131, 301, 401}) ClickControl(dialog, control);
            EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 121)));
            EXPECT_FALSE(IsDlgButtonChecked(dialog, 402));
            // Both ranges are wrong now, but each attempt reports one: 2006 for the 0 in control
            // 114, then 2008 for the x in 112 once 114 holds 2. The x is not corrected; the click
            // on 117 is what lets the third OK through.
            SetDlgItemText(dialog, 114, "0");
            SetDlgItemText(dialog, 112, "x");
        }
        if (prompt.attempt == 1) SetDlgItemText(dialog, 114, "2");
        if (prompt.attempt == 2) ClickControl(dialog, 117);
        return IDOK;
    });
    EXPECT_EQ(Objects(Sample().bytes(), "", IMPF_READ | IMPF_OPTIONS), Lines{"polyline 0,0 0,9 9,9"});
    EXPECT_EQ(host_.TakeMessageIds(), (std::vector<uint16_t>{2006, 2008}));
    EXPECT_EQ(host_.GetProfile("Options,KTIDLG", "IDSel"), "2");
}

TEST_F(Dlg, ShowsFileInfoAndSelectsByAPairFromIt) {
    host_.OnDialog("DLGOPTIONSDLG", [&](const Prompt& prompt) {
        const HWND dialog = prompt.window;
        ClickControl(dialog, 107);
        ClickControl(dialog, 501);
        const HWND info = Dialog("DLGINFODLG");
        Lines shown;
        for (uint16_t id = 510; id <= 516; ++id) shown.push_back(GetDlgItemText(info, id));
        EXPECT_EQ(shown, (Lines{"0.000000", "8.000000", "0.000000", "9.000000", "1 - 2", "1 - 5", "1 - 2"}));
        EXPECT_EQ(SendDlgItemMessage(info, 517, PLM_GETCOUNT), 2 * 5);
        // The File Info pass reads the whole file without sending a record.
        EXPECT_TRUE(records_.empty());
        EXPECT_FALSE(ClickControl(dialog, 106));
        EXPECT_FALSE(ClickControl(dialog, 501));

        ClickControl(dialog, 100);
        EXPECT_TRUE(IsDlgButtonChecked(dialog, 107));
        // A pair takes two cells, so cell 2 * 2 + 1 lies in the row of the pair 50,7. Area 2 alone
        // has that pair, which is why one point is all that arrives.
        SendMessage(info, 517, PLN_ACTIVATE, 2 * 2 + 1);
        ClickControl(info, IDCANCEL);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 501)));
        return IDOK;
    });
    // The tables point into the file's bytes, which have to stay after the File Info pass.
    EXPECT_EQ(ImportFile(host_.WriteFile("a.lgo", Sample().bytes()), "",
                         IMPF_CHECK | IMPF_READ | IMPF_OPTIONS | IMPF_PROJECTION),
              IMPR_DONE);
    EXPECT_EQ(records_.size(), 3u);
    EXPECT_EQ(records_.at(1), "point 7,7");
}

}  // namespace
}  // namespace varnholt::test
