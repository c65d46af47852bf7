/*
 * Checks the files made by the DXF output processor, by their text and by what another program
 * reads in them. A test opens an export with a string of options, draws through the processor's
 * entries and closes it, and then reads the file, which is put in place by the close. By default a
 * page of 1000 by 800 device units, 100 to the inch, fills the rectangle from (500, 200) to (600,
 * 280), and y turns from downward to upward. Options can stay in the profile and affect the next
 * export.
 */
#include <gmock/gmock.h>

#include "platform/graphics/dc.h"
#include "platform/windowing/controls.h"
#include "runtime/controls/dialog_helpers.h"
#include "tests/output/rig.h"
#include "tests/support/programs.h"

namespace varnholt::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

constexpr char kSection[] = "Options,KTODXF";

// Prints a line for each of our line types and for each entity.
constexpr char kReader[] = R"(
import sys, ezdxf
drawing = ezdxf.readfile(sys.argv[1])
numbers = lambda *values: ' '.join('%g' % round(value, 3) for value in values)
for kind in drawing.linetypes:
    if kind.dxf.name.startswith('KT'):
        print(kind.dxf.name, numbers(*(t.value for t in kind.pattern_tags.tags if t.code in (40, 49))))
for entity in drawing.modelspace():
    d = entity.dxf
    if entity.dxftype() == 'TEXT':
        print(repr(d.text), d.color, numbers(*d.insert.vec2, *d.align_point.vec2, d.rotation))
    else:
        print('closed' if entity.is_closed else 'open', d.linetype, d.color, numbers(d.default_start_width),
              ', '.join(numbers(*point.vec2) for point in entity.points()))
)";

class DxfExport : public testing::Test, public OutputRig {
  protected:
    DxfExport() : OutputRig(kDxfProcessor) {}

    // Ends an ASCII export, and answers its entities with a bar for each line end.
    std::string Entities() {
        EXPECT_TRUE(Close());
        std::string text = ReadFile(path);
        std::erase(text, '\r');
        std::ranges::replace(text, '\n', '|');
        // Nine is the length of ENTITIES and its bar, so the answer starts at the first entity and
        // is empty when there is none.
        const size_t start = text.find("ENTITIES|") + 9;
        return text.substr(start, text.rfind("  0|ENDSEC|  0|EOF|") - start);
    }

    // The line joins the lower left corner of the page to the upper right one, so its two vertices
    // show where the page has landed.
    std::string DiagonalWith(const std::string& options) {
        EXPECT_TRUE(OpenFile(options) && Line({{0, 800}, {1000, 0}}));
        return Entities();
    }

    static std::string Vertex(double x, double y) {
        return "  0|VERTEX|  8|KTLAYER| 10|" + std::to_string(x) + "| 20|" + std::to_string(y) + "|";
    }
};

TEST_F(DxfExport, IsReadByAnotherProgramInBothForms) {
    // A lone length serves as both dash and gap, while three give dash, gap, dash. With a unit of
    // 2, a length of 5 becomes 1 in the drawing: 5 * 2 / 100 inch, at 10 drawing units to the
    // inch.
    const float lone[] = {5};
    const float three[] = {10, 20, 30};
    const int16_t custom = ima.IMADefineLineStyle(lone, 1);
    ima.IMADefineLineStyle(three, 3);
    ima.IMASetLineStyleUnit(request.gdc, 2);
    for (const bool ascii : {true, false}) {
        ASSERT_TRUE(OpenFile("ForgetOptions=1,FormatASCII=" + std::to_string(ascii)));
        op->KTOSetPenColor(odc, RGB(200, 30, 30));
        op->KTOSetPenWidth(odc, 5);
        Line({{0, 800}, {255, 400}, {1000, 0}});
        op->KTOSetPenColor(odc, RGB(128, 128, 128));
        op->KTOSetPenStyle(odc, PS_DASHDOT);
        // One flat list holds both rings, four points and then three. The first ring repeats its
        // start and keeps all four points in the file.
        const POINT rings[] = {{0, 0}, {10, 0}, {10, 10}, {0, 0}, {20, 20}, {30, 20}, {30, 30}};
        const int16_t sizes[] = {4, 3};
        op->KTOPolyPolygon(odc, rings, sizes, 2);
        op->KTOSetPenStyle(odc, custom);
        op->KTORectangle(odc, &request.device_page);
        // The step of -10 is taken for each of the five characters, so the far end is 50 device
        // units or 5 drawing units higher: 210 becomes 215. The angle is in tenths of a degree.
        // The line end and the byte E9 are read back as spaces.
        Text(op->KTOTextEntity, {100, 700}, "a\n0\xE9z", {0, -10}, 20, 900);
        ASSERT_TRUE(Close());

        EXPECT_THAT(ReadFile(path), StartsWith(ascii ? "  0\r\nSECTION\r\n" : "AutoCAD Binary DXF\r\n\x1A"));
        const ProgramResult read = RunProgram({"/usr/bin/python3", "-c", kReader, path});
        EXPECT_EQ(read.out,
                  "KTSOLID 0\n"
                  "KTDASHED 7.5 5 -2.5\n"
                  "KTDOTTED 2.5 0 -2.5\n"
                  "KTDASHDOT 10 5 -2.5 0 -2.5\n"
                  "KTDASHDOTDOT 10 2.5 -2.5 0 -2.5 0 -2.5\n"
                  "KTCUSTOM0 2 1 -1\n"
                  "KTCUSTOM1 12 2 -4 6\n"
                  "open KTSOLID 1 0.5 500 200, 525.5 240, 600 280\n"
                  "closed KTDASHDOT 7 0.5 500 280, 501 280, 501 279, 500 280\n"
                  "closed KTDASHDOT 7 0.5 502 278, 503 278, 503 277\n"
                  "closed KTCUSTOM0 7 0.5 500 200, 500 280, 600 280, 600 200\n"
                  "'a 0 z' 1 510 210 510 215 90\n")
            << read.err;
    }
    EXPECT_THAT(Reported(), IsEmpty());
}

TEST_F(DxfExport, LeavesOutTheGroupsThatTheOptionsSay) {
    // Group 6 carries the line type, 62 the colour, and 40 and 41 the widths. Defaults=1 turns
    // AllStylesSame on, so group 6 goes; an option named after it still wins, as AllStylesSame=0
    // does in the last case.
    const std::pair<const char*, const char*> cases[] = {
        {"", "  6|KTSOLID| 62|0| 40|0.000000| 41|0.000000|"},
        {"AllColorsSame=1", "  6|KTSOLID| 40|0.000000| 41|0.000000|"},
        {"AllWidthsSame=1,AllStylesSame=1", " 62|0|"},
        {"Defaults=1", " 62|0| 40|0.000000| 41|0.000000|"},
        {"Defaults=1,AllStylesSame=0,AllWidthsSame=1", "  6|KTSOLID| 62|0|"},
    };
    for (const auto& [options, groups] : cases) {
        EXPECT_THAT(
            DiagonalWith(std::string("ForgetOptions=1,") + options),
            StartsWith(std::string("  0|POLYLINE|  8|KTLAYER|") + groups + " 70|128| 66|1|  0|VERTEX"))
            << options;
    }
    EXPECT_EQ(host.GetProfile(kSection, "FormatASCII"), "");
}

TEST_F(DxfExport, WritesNothingWithoutALineToDraw) {
    ASSERT_TRUE(OpenFile());
    // A single point, an empty text and a null pen succeed without writing, and do not count as
    // lost drawings, so the close succeeds too.
    EXPECT_TRUE(Line({{1, 1}}));
    EXPECT_TRUE(Text(op->KTOTextEntity, {}, "", {}, 10));
    op->KTOSetPenStyle(odc, PS_NULL);
    EXPECT_TRUE(op->KTORectangle(odc, &request.device_page));
    EXPECT_EQ(Entities(), "");

    // A line of a style that has no line type fails, and the export keeps the old file.
    host.WriteFile("plan.out", "old");
    ASSERT_TRUE(OpenFile());
    op->KTOSetPenStyle(odc, kFirstCustomLineStyle);
    EXPECT_FALSE(Line({{1, 1}, {2, 2}}));
    // A style defined during the export has no line type in the file.
    const float lengths[] = {5};
    EXPECT_EQ(ima.IMADefineLineStyle(lengths, 1), kFirstCustomLineStyle);
    EXPECT_FALSE(Line({{1, 1}, {2, 2}}));
    // The close fails because two lines were lost, and it reports their error once more, which
    // makes the third 15001.
    EXPECT_FALSE(Close());
    EXPECT_EQ(Reported(), (Ids{15001, 15001, 15001}));
    EXPECT_EQ(ReadFile(path), "old");
}

TEST_F(DxfExport, FitsTextBetweenItsEnds) {
    FontMetrics font;
    ASSERT_TRUE(ima.IMAGetFontMetrics(request.gdc, &font));
    // The cell of 100 device units is 10 drawing units high, and the height written is the
    // ascent's share of it.
    const double height =
        10 * font.ascent / (font.ascent + font.descent + font.internal_leading + font.external_leading);
    ASSERT_TRUE(OpenFile() && Text(op->KTOTextEntity, {0, 800}, "Wia", {50, 0}, 100));
    const std::string text = Entities();
    // Five is the length of a key such as "| 40|", so the number read is the one right after it.
    const auto group = [&](const char* code) { return std::stod(text.substr(text.find(code) + 5)); };
    EXPECT_NEAR(group("| 40|"), height, 1e-4);
    // Three steps of 50 make 150 device units or 15 drawing units. The factor is that length over
    // the natural width of the letters, which the bracket gives for a height of 1.
    EXPECT_NEAR(group("| 41|"), 15 / (height * (1.3364 + 0.3363 + 1)), 1e-4);

    // The text is cut to 255 characters, so its far end is at 500 + 255 / 10 = 525.5. A height of
    // zero gives a factor of 1, where the quotient would have no value.
    ASSERT_TRUE(OpenFile() && Text(op->KTOTextEntity, {}, std::string(300, 'x'), {1, 0}, 0));
    EXPECT_THAT(Entities(), HasSubstr(" 40|0.000000|  1|" + std::string(255, 'x') +
                                      "| 50|0.000000| 41|1.000000| 72|5| 11|525.500000|"));
}

TEST_F(DxfExport, PutsThePageOnItsRectangleAtAnyScale) {
    request.drawing_page = {0, 100, 125, 0};
    // The scale must not show in the result: the corners of the page go to those of drawing_page
    // each time.
    for (const float scale : {1.F, 0.5F, 4.F}) {
        request.scale = scale;
        EXPECT_THAT(DiagonalWith("ForgetOptions=1"), HasSubstr(Vertex(0, 0) + Vertex(125, 100))) << scale;
    }
}

TEST_F(DxfExport, RemembersOptionsAndScaling) {
    const std::string diagonal = Vertex(0, 0) + Vertex(250, 400);
    EXPECT_THAT(DiagonalWith("SaveScalingInfo=1,AllTextToLines=1,DXFLowerLeftX=0,DXFLowerLeftY=0,"
                             "DXFUpperRightX=250,DXFUpperRightY=400"),
                HasSubstr(diagonal));
    EXPECT_EQ(host.GetProfile(kSection, "APPUpperRightY"), "8.000000");
    EXPECT_EQ(host.GetProfile(kSection, "SaveScalingInfo"), "");
    EXPECT_THAT(DiagonalWith(""), Not(HasSubstr(diagonal)));
    // The stored rectangle is taken up again only when the source of the scaling is switched away
    // from the application.
    EXPECT_THAT(DiagonalWith("ScalingSourceApp=0"), HasSubstr(diagonal));
    // ForgetOptions holds back the ordinary options but not the scaling that SaveScalingInfo asks
    // to keep: 500 is stored, while AllTextToLines stays at the earlier 1.
    DiagonalWith("ForgetOptions=1,SaveScalingInfo=1,AllTextToLines=0,DXFUpperRightX=500");
    EXPECT_EQ(host.GetProfile(kSection, "DXFUpperRightX"), "500.000000");
    EXPECT_EQ(host.GetProfile(kSection, "AllTextToLines"), "1");
    ASSERT_TRUE(OpenFile(""));
    EXPECT_FALSE(op->KTOGetOutputCaps(odc, KTOCAP_TEXTENTITIES));
}

TEST_F(DxfExport, RefusesAScalingWithoutArea) {
    // The first makes the page 0 wide, the second puts the top edge at the bottom's 200, and the
    // third is far beyond the range of a float.
    for (const char* options : {"APPUpperRightX=0", "DXFUpperRightY=200", "DXFLowerLeftX=1e300"}) {
        EXPECT_FALSE(OpenFile(options));
        EXPECT_EQ(Reported(), (Ids{15000, 13609})) << options;
    }
    EXPECT_THAT(host.Files(), IsEmpty());
}

TEST_F(DxfExport, SaysWhatItCanAndCannotDo) {
    CallerInstance* const instance = op.instance.get();
    ASSERT_TRUE(OpenFile());
    EXPECT_EQ(table.KTOPolyline, op->KTOPolyline);
    EXPECT_EQ(op->KTOGetOutputCaps(odc, HORZSIZE), 8323);
    EXPECT_EQ(op->KTOGetOutputCaps(odc, LOGPIXELSY), 100);
    EXPECT_EQ(op->KTOGetOutputCaps(odc, KTOCAP_TEXTENTITIES), 1);
    EXPECT_FALSE(op->KTOEllipse || op->KTORoundRect || op->KTOPie || op->KTODrawDIB);
    // Each call answers false, so the chain runs to its end. The ten numbers below, one for each
    // call and in their order, show that none was skipped.
    EXPECT_FALSE(op->KTOCreateWindowODC(instance, {}, &ima, &table) ||
                 op->KTOCreateBeginPaintODC(instance, host.Owner(), &ima, &table) ||
                 op->KTOCreateMetafileODC(instance, &ima, &table) ||
                 op->KTOCreatePrinterODC(instance, "", "", "", nullptr, &ima, &table) ||
                 op->KTOCreateBitmapODC(instance, odc, &ima, &table) || op->KTOGetWindowsDC(odc) ||
                 op->KTOGetOutputCaps(odc, NUMCOLORS) || op->KTOSetViewport(odc, nullptr, nullptr) ||
                 op->KTOLogToDev(odc, nullptr, nullptr, 0) || op->KTODevToLog(odc, nullptr, nullptr, 0));
    EXPECT_EQ(Reported(), (Ids{13614, 13615, 13616, 13617, 13618, 13619, 13620, 13621, 13622, 13623}));
}

TEST_F(DxfExport, AsksForItsOptions) {
    enum : uint16_t { kAscii = 100, kBinary, kApplication, kSaved, kSameStyle = 105, kSameColour };
    enum : uint16_t { kPageLeft = 200, kPageRight = 204, kDxfRight = 206, kDefaults = 400 };
    // Static, because the callback is a plain function pointer and cannot capture; it is set to
    // zero again for a repeated run.
    static int announced;
    announced = 0;
    request.flags = EXPF_OPTIONS;
    request.DialogInitCallback = [](HWND, ODC) -> BOOL { return ++announced; };
    host.OnDialog("KTOABOUTDLG", [](const Prompt& prompt) {
        EXPECT_EQ(GetDlgItemText(prompt.window, 101), "Version 1.01");
        return IDOK;
    });
    host.OnDialog("DXFOPTIONSDLG", [](const Prompt& prompt) {
        const HWND dialog = prompt.window;
        // The first answer gives the page equal left and right edges, which is refused with 15000,
        // and the dialog is shown again. A left edge of -10 and a right edge of 10 then put x 0
        // halfway across, at 550.
        if (prompt.attempt > 0) {
            SetDlgItemText(dialog, kPageLeft, "-10");
            return IDOK;
        }
        EXPECT_EQ(prompt.caption, "Plan Export - plan.out");
        EXPECT_EQ(GetDlgItemText(dialog, kDxfRight), "600");
        ClickControl(dialog, kBinary);
        ClickControl(dialog, kSaved);
        EXPECT_FALSE(IsDlgButtonChecked(dialog, kAscii) || IsDlgButtonChecked(dialog, kApplication));
        EXPECT_EQ(GetDlgItemText(dialog, kDxfRight), "10");
        // This undoes the choice of the binary form as well, and Entities can read only the ASCII
        // one.
        ClickControl(dialog, kDefaults);
        EXPECT_TRUE(IsDlgButtonChecked(dialog, kAscii) && IsDlgButtonChecked(dialog, kSameStyle));
        EXPECT_EQ(GetDlgItemText(dialog, kDxfRight), "600");
        ClickControl(dialog, kSameColour);
        ClickControl(dialog, kHelpButton);
        SendMessage(dialog, WM_SYSCOMMAND, kAboutCommand);
        SetDlgItemText(dialog, kPageLeft, GetDlgItemText(dialog, kPageRight));
        return IDOK;
    });
    EXPECT_THAT(DiagonalWith(""),
                HasSubstr("KTLAYER| 40|0.000000| 41|0.000000| 70|128| 66|1|" + Vertex(550, 200)));
    EXPECT_EQ(Reported(), Ids{15000});
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(host.GetProfile(kSection, "AllColorsSame"), "1");
    EXPECT_THAT(host.Shown(Prompt::kHelp), ElementsAre(EndsWith("/KTODXF.HLP")));
}

TEST_F(DxfExport, EndsQuietlyWhenTheOptionsAreCancelled) {
    request.flags = EXPF_OPTIONS;
    // No handler is set for the options dialog here, which counts as a cancel.
    EXPECT_FALSE(OpenFile(""));
    EXPECT_THAT(Reported(), IsEmpty());
    EXPECT_THAT(host.Files(), IsEmpty());
    EXPECT_EQ(host.GetProfile(kSection, "FormatASCII"), "");
}

}  // namespace
}  // namespace varnholt::test
