#include "platform/kernel/fault_injection.h"
#include "runtime/format_text.h"
#include "tests/graphicsimport/filter_test.h"
#include "tests/support/bytes.h"

namespace varnholt::test {
namespace {

using Ids = std::vector<uint16_t>;

struct Bna : FilterTest {
    Bna() : FilterTest("KTIBNA2.DLL") {}
};

constexpr char kAreaWithIsland[] = "\"A\",\"B\",10\n0,0 9,0 9,9 0,9 0,0\n2,2 3,2 3,3 2,2\n0,0\n";

TEST_F(Bna, ReadsHeadersSeparatorsAndKindsOfObject) {
    const std::string long_id(70, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {"\"a, b\",'c \"d',1\r\n1 , 2\r\n\x1A", R"(point 1,2 id="a, b" id2="c "d")"},
        {"name,-1 \n\n1.5D1\t-2", R"(point 15,-2 id="name" id2="")"},
        {"2\n1,,3,4\n", R"(polyline 1,0 3,4 id="" id2="")"},
        {",b,-4.0\n0 0 1 0 0 1 0 0\n", R"(polyline 0,0 1,0 0,1 0,0 id="" id2="b")"},
        {long_id + ",1\n1,2\n", "point 1,2 id=\"" + long_id.substr(0, 64) + R"(" id2="")"},
        {kAreaWithIsland, R"(polygon (0,0 9,0 9,9 0,9 0,0) (2,2 3,2 3,3 2,2) id="A" id2="B")"},
    };
    for (const auto& [file, object] : cases) EXPECT_EQ(Objects(file), Lines{object}) << file;

    EXPECT_EQ(Objects(kAreaWithIsland, "AreasToCurves=1"),
              (Lines{R"(polyline 0,0 9,0 9,9 0,9 0,0 id="A" id2="B")",
                     R"(polyline 2,2 3,2 3,3 2,2 id="A" id2="B")"}));
}

TEST_F(Bna, RefusesABadCountBeforeTheEnd) {
    for (const char* file : {"a,2.5\n1,2 3,4\n", "a,0\nb,1\n1,2\n", "a,1x\n1,2\n"})
        ExpectFailure(file, KTI_BAD_FORMAT);
}

TEST_F(Bna, EndsAtTheEndOfTheSourceWithoutTheObjectThatItCuts) {
    const std::string point = "\"P\",1\n5,6\n";
    for (const std::string& cut : std::initializer_list<std::string>{
             "\"A\",3\n0,0 1,0\n", "\"A\",3\n0,0 1,0", "a,b,", "a,2\n1,2\n3\n", "a,2e9\n1,2\n", "a,0\n",
             Bytes("\"A\",3\n0,0 1,0\n", std::string(64, '\0'))}) {
        EXPECT_EQ(Objects(point + cut), Lines{R"(point 5,6 id="P" id2="")"}) << cut;
        EXPECT_EQ(host_.TakeMessageIds(), Ids{}) << cut;
    }
}

TEST_F(Bna, ChecksTheFirstCharactersAndTheFirstObject) {
    EXPECT_EQ(Import(kAreaWithIsland, "", IMPF_CHECK), IMPR_DONE);
    for (const char* file : {"1\n1 2", "\xC4rhus,DK,1\n1,2\n", "some words\nof text\n"})
        EXPECT_EQ(Import(file, "", IMPF_CHECK), IMPR_WRONGTYPE) << file;
}

TEST_F(Bna, OpensFilesWithAShortFirstLineOrPaddingAfterTheLastObject) {
    const std::pair<std::string, Lines> cases[] = {
        {"-2\n1 2 3 4\n", {R"(polyline 1,2 3,4 id="" id2="")"}},
        {"\"A\",-1\r\n5 6\r\n\x1A", {R"(point 5,6 id="A" id2="")"}},
        {"4\n0 0 1 0 0 1 0 0\n", {R"(polygon (0,0 1,0 0,1 0,0) id="" id2="")"}},
        {Bytes("a,1\n5 6\n", std::string(100, '\0')), {R"(point 5,6 id="a" id2="")"}},
        {Bytes("a,1\n5 6\n\0b,1\n7 8\n"), {R"(point 5,6 id="a" id2="")"}},
    };
    for (const auto& [file, objects] : cases) {
        EXPECT_EQ(ImportFile(host_.WriteFile("a.bna", file), "", IMPF_CHECK | IMPF_READ), IMPR_DONE) << file;
        EXPECT_EQ(ObjectsOf(records_), objects) << file;
    }
}

TEST_F(Bna, NamesTheVertexOfABadAreaAndStopsWhenTold) {
    const struct {
        const char* points;
        uint16_t id;
        int vertex;
    } cases[] = {
        {"0,0 1,0 0,0 1,1", 11601, 3},
        {"0,0 1,0 1,1 0,1", 11603, 4},
        {"0,0 9,0 0,9 0,0 0,0", 11602, 5},
        {"0,0 9,0 0,9 0,0 2,2 3,2 0,0 2,2 0,0", 11602, 7},
        {"0,0 9,0 0,9 0,0 2,2 3,2 2,2 0,0", 11603, 7},
        {"0,0 9,0 0,9 0,0 2,2 3,2 3,3 2,2", 11603, 8},
        {"0,0 9,0 0,9 0,0 2,2 3,2 3,3 2,2 5,5 0,0", 11603, 9},
    };
    host_.message_answer = MSGR_STOP;
    for (const auto& c : cases) {
        const auto count = std::ranges::count(std::string_view(c.points), ',');
        EXPECT_EQ(Import(FormatText("Lake,%d\n%s\n", count, c.points)), 11600);
        EXPECT_TRUE(host_.messages.at(0).text.ends_with(FormatText("ID='Lake'\r\nAt vertex #%d", c.vertex)))
            << c.points << host_.messages.at(0).text;
        EXPECT_EQ(host_.messages.at(1).flags, MSG_QUERY);
        EXPECT_EQ(host_.TakeMessageIds(), (Ids{c.id, 11600})) << c.points;
    }
}

TEST_F(Bna, LeavesFurtherBadAreasOutInSilence) {
    const std::string open_area = "a,3\n0,0 1,0 1,1\n";
    EXPECT_EQ(Objects(open_area + open_area + "b,1\n5,6\n"), Lines{R"(point 5,6 id="b" id2="")"});
    EXPECT_EQ(host_.TakeMessageIds(), (Ids{11603, 11600}));
}

TEST_F(Bna, NeverTakesALackOfMemoryForTheEnd) {
    const Lines whole = Objects(kAreaWithIsland, "ForgetOptions=1");
    for (int successes = 0; !allocation_fault.IsArmed(); ++successes) {
        allocation_fault.FailAfter(successes);
        const ImportResult result = Import(kAreaWithIsland, "ForgetOptions=1");
        EXPECT_TRUE(result == KTI_NO_MEMORY || records_ == (Lines{"begin projection=1", whole[0], "end"}));
    }
    allocation_fault.Disarm();
}

TEST_F(Bna, RemembersItsDialogUnlessTold) {
    host_.OnDialog("BNAOPTIONSWITHPROJDLG", [](const Prompt& prompt) {
        EXPECT_TRUE(IsDlgButtonChecked(prompt.window, 102));
        ClickControl(prompt.window, 100);
        ClickControl(prompt.window, 103);
        return IDOK;
    });
    EXPECT_EQ(Objects(kAreaWithIsland, "", IMPF_READ | IMPF_OPTIONS | IMPF_PROJECTION).size(), 2u);
    EXPECT_EQ(records_[0], "begin");

    EXPECT_EQ(Objects(kAreaWithIsland, "Defaults=1,ForgetOptions=1").size(), 1u);
    EXPECT_EQ(records_[0], "begin projection=1");

    host_.OnDialog("BNAOPTIONSDLG", [](const Prompt& prompt) {
        EXPECT_TRUE(IsDlgButtonChecked(prompt.window, 100));
        ClickControl(prompt.window, 101);
        EXPECT_FALSE(IsDlgButtonChecked(prompt.window, 100));
        return IDCANCEL;
    });
    EXPECT_EQ(Import(kAreaWithIsland, "", IMPF_READ | IMPF_OPTIONS), IMPR_OPTIONSCANCELLED);
    EXPECT_EQ(host_.Shown(Prompt::kModalDialog).back(), "BNAOPTIONSDLG");
    EXPECT_EQ(host_.GetProfile("Options,KTIBNA", "AreasToCurves"), "1");
    EXPECT_EQ(host_.GetProfile("Options,KTIBNA", "ProjectionLatLong"), "0");
}

struct Bln : FilterTest {
    Bln() : FilterTest("KTIBLN2.DLL") {}
};

TEST_F(Bln, TellsPointsCurvesAndAreasApart) {
    const std::string area = "3,0,Lake\r\n0,0\r\n1 0 more\r\n0\t0\r\n";
    EXPECT_EQ(
        Objects(area + "3\n0,0\n1,0\n1,1\n2 1 \"Dry well\"\n5 6\n5 6\n1,7," + std::string(300, 'x') + "\n5 6",
                "", IMPF_CHECK | IMPF_READ),
        (Lines{R"(polygon (0,0 1,0 0,0) id="Lake" blanking=0)", R"(polyline 0,0 1,0 1,1 id="" blanking=1)",
               R"(polyline 5,6 5,6 id=""Dry" blanking=1)",
               "point 5,6 id=\"" + std::string(64, 'x') + "\" blanking=7"}));
    EXPECT_EQ(records_[0], "begin projection=1");
    EXPECT_EQ(Objects(area, "AreasToCurves=1"), Lines{R"(polyline 0,0 1,0 0,0 id="Lake" blanking=0)"});
}

TEST_F(Bln, EndsAtAHeaderWithoutPoints) {
    for (const std::string header : {"0", "-3", ""})
        EXPECT_EQ(Objects("1\n1 2\n" + header + "\n1\n3 4\n").size(), 1u) << header;
}

TEST_F(Bln, ReadsNoMoreThan209CharactersOfALine) {
    const std::string point = "1\n5" + std::string(207, ' ') + "6\n";
    EXPECT_EQ(Objects(point + "1,1,Well\n7 8\n", "", IMPF_CHECK | IMPF_READ),
              (Lines{R"(point 5,6 id="" blanking=1)", R"(point 7,8 id="Well" blanking=1)"}));
    EXPECT_EQ(Objects("1" + std::string(206, ' ') + ",0\n5 6\n1" + std::string(207, ' ') + ",0\n7 8\n"),
              (Lines{R"(point 5,6 id="" blanking=0)", R"(point 7,8 id="" blanking=1)"}));
    ExpectFailure("1\n5" + std::string(208, ' ') + "6\n", KTI_BAD_FORMAT);
}

TEST_F(Bln, NamesTheLineOfAMissingCoordinate) {
    for (const char* file : {"2\n1 2\n3\n", "2000000000\n1 2\n"}) {
        EXPECT_EQ(Import(file), KTI_BAD_FORMAT);
        EXPECT_TRUE(host_.messages.back().text.ends_with(" Line 3")) << host_.messages.back().text;
        EXPECT_EQ(Import(file, "", IMPF_CHECK), IMPR_WRONGTYPE);
    }
    EXPECT_EQ(Import("1,1,\xC4\n1 2\n", "", IMPF_CHECK), IMPR_WRONGTYPE);
}

struct Ktb : FilterTest {
    Ktb() : FilterTest("KTIKTB2.DLL") {}

    enum { kEnd = -1, kArea = 1, kCurve, kPoint };

    static std::string Header(uint16_t kind = 1, uint16_t magic = 0x9A3D) {
        return Bytes(std::string(256, 'x'), Words(magic, 0), uint32_t{400}, 0.F, 2.F, 1.F, -1.F, kind, 1., 2.,
                     3., 4., 5., 6., std::string(64 + 6, 'x'));
    }

    static std::string Object(int kind, const std::vector<float>& coordinates = {},
                              std::string id = Bytes("a\0"), size_t id_size = 20) {
        id.resize(id_size, 'y');
        std::string object =
            Bytes(Words(kind, 0, 0), id, std::string(id_size, '\0'), Words(coordinates.size() / 2));
        for (const float coordinate : coordinates) object += Bytes(coordinate);
        return object;
    }
};

TEST_F(Ktb, ReadsEachKindOfObject) {
    const std::string file = Header() + Object(kPoint, {1, 2}) + Object(7) + Object(kCurve, {1, 2, 3, 4}) +
                             Object(kArea, {0, 0, 9, 0, 0, 9, 0, 0, 2, 2, 3, 2, 2, 2, 0, 0}) + Object(kEnd) +
                             "rest";
    EXPECT_EQ(Objects(file, "", IMPF_CHECK | IMPF_READ),
              (Lines{R"(point 1,2 id="a" id2="")", R"(polyline 1,2 3,4 id="a" id2="")",
                     R"(polygon (0,0 9,0 0,9 0,0) (2,2 3,2 2,2) id="a" id2="")"}));

    host_.OnDialog("KTBOPTIONSDLG",
                   [](const Prompt& prompt) { return ClickControl(prompt.window, 100) ? IDOK : IDCANCEL; });
    EXPECT_EQ(Objects(file, "", IMPF_READ | IMPF_OPTIONS | IMPF_PROJECTION).back(),
              R"(polyline 2,2 3,2 2,2 id="a" id2="")");
    EXPECT_EQ(host_.GetProfile("Options,KTIKTB", "ProjectionLatLong"), "");
}

TEST_F(Ktb, DescribesItsKindOfCoordinates) {
    const std::pair<int, const char*> cases[] = {
        {1, "begin projection=1 extents=[0 2 1 -1]"},
        {3, "begin projection=3 parameters=(1 2 3 0 0 0 0 0) extents=[0 2 1 -1]"},
        {4, "begin extents=[0 2 1 -1]"},
        {2,
         "begin projection=2 parameters=(6367395 0 1 2 4 3 5 6) extents=[0 1.273479e+07 6367395 -6367395]"},
    };
    for (const auto& [kind, begin] : cases) {
        Import(Header(kind) + Object(kPoint, {0.5, 0.25}) + Object(kEnd));
        EXPECT_EQ(records_.at(0), begin);
    }
    EXPECT_EQ(records_.at(1), R"(point 3183698,1591849 id="a" id2="")");
}

TEST_F(Ktb, CutsUnterminatedIds) {
    EXPECT_EQ(Objects(Header() + Object(kPoint, {1, 2}, "") + Object(kEnd)),
              Lines{"point 1,2 id=\"" + std::string(20, 'y') + R"(" id2="")"});
    EXPECT_EQ(Objects(Header(1, 0xA9D3) + Object(kPoint, {1, 2}, "", 65) + Object(kEnd, {}, "", 65)),
              Lines{"point 1,2 id=\"" + std::string(64, 'y') + R"(" id2="")"});
}

TEST_F(Ktb, RefusesDamagedFiles) {
    EXPECT_EQ(Import(Header(1, 0x1234), "", IMPF_CHECK), IMPR_WRONGTYPE);
    ExpectFailure(Header().substr(0, 300), KTI_BAD_FORMAT);
    ExpectFailure(Header() + Object(kPoint, {1, 2}), KTI_READ_ERROR);
    ExpectFailure(Header() + Object(kCurve, {1, 2, 3, 4}).substr(0, 60), KTI_BAD_FORMAT);

    const std::vector<float> areas[] = {
        {}, {0, 0, 1, 0, 1, 1}, {0, 0, 1, 0, 0, 0, 2, 2, 3, 3, 0, 0}, {0, 0, 1, 0, 0, 0, 2, 2, 3, 3, 2, 2}};
    for (const auto& area : areas)
        ExpectFailure(Header() + Object(kArea, area) + Object(kEnd), KTI_BAD_FORMAT);
}

}  // namespace
}  // namespace varnholt::test
