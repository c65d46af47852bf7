// The formatter over the imaging library and its recorder. The text height is 100, at which a character is 50
// wide and reaches from 80 above the baseline to 20 below it.
#pragma once

#include "platform/kernel/fault_injection.h"
#include "runtime/format_text.h"
#include "tests/imaging/imaging_test.h"
#include "varnholt/mathtext.h"

namespace varnholt::test {

inline constexpr char kErrorText[] = "*** Math Text Error ***";

// Loads the formatter library and calls it through its exported names. The formatter gets a copy
// of the imaging library's table in which draws are recorded instead of made, while pushes and
// pops are counted and passed on. Registration comes before the constructor replaces these
// entries, so the tests need the formatter to read them through the table's address when it calls,
// not to copy them at registration.
class MathText : public ContextTest {
  protected:
    // A text that reached IMADrawText, and the state that it was drawn in.
    struct DrawnRun {
        std::string placed;  // Such as "ab@0,50".
        StyleWord style;
        COLORREF colour;
        std::string face;
        uint16_t pitch_and_family;
    };

    MathText() {
        // Table entries are plain function pointers, so the lambdas below cannot capture and reach
        // the fixture through this.
        current = this;
        table.IMADrawText = [](GDC, const WorldPoint2D* at, const char* text) -> BOOL {
            return current->Record(*at, text);
        };
        table.IMAPushGDC = [](GDC gdc) -> BOOL {
            // The count rises only after the real push has succeeded, so a failed push needs no
            // pop.
            return !current->push_fault.Strikes() && current->ima.IMAPushGDC(gdc) && ++current->pushed;
        };
        table.IMAPopGDC = [](GDC gdc) -> BOOL {
            --current->pushed;
            return current->ima.IMAPopGDC(gdc);
        };
        ima.IMASetTextHeight(gdc, 100);
        ima.IMASetTextAlign(gdc, kTextBaseline | kTextLeft);
    }

    ~MathText() override { EXPECT_EQ(pushed, 0); }

    void TearDown() override {
        Close(gdc);
        ContextTest::TearDown();
    }

    MtxCallerHandle Register() {
        const ClientInitBlock client = host.Client(kMathTextVersion);
        return formatter.Find<MtxInitEntry>("MTX_INIT")(&client, &table);
    }

    BOOL Done(MtxCallerHandle who) const { return formatter.Find<MtxDoneEntry>("MTX_DONE")(who); }
    BOOL Close(GDC id) const { return formatter.Find<MtxCloseContextEntry>("MTX_CLOSECONTEXT")(caller, id); }

    BOOL SetTabs(MtxCallerHandle who, GDC id, const std::vector<float>& stops) const {
        return formatter.Find<MtxSetTabStopsEntry>("MTX_SETTABSTOPS")(who, id, stops.size(), stops.data());
    }

    // Answers the runs and their places.
    std::string Draw(const std::string& text, const TextBounds* bounds = nullptr) {
        constexpr WorldPoint2D kOrigin;
        // Holds the runs of the latest call alone, and keeps them for tests that look at their
        // state afterwards.
        runs.clear();
        answer = formatter.Find<MtxTextOutEntry>("MTX_TEXTOUT")(caller, gdc, &kOrigin, text.c_str(), bounds);
        std::string all;
        for (const DrawnRun& run : runs) all += (all.empty() ? "" : "|") + run.placed;
        return all;
    }

    TextBounds Bounds(const char* text) const {
        TextBounds bounds;
        EXPECT_TRUE(formatter.Find<MtxGetTextBoundsEntry>("MTX_GETTEXTBOUNDS")(caller, gdc, text, &bounds));
        return bounds;
    }

    TextExtent Extent(const char* text) const {
        TextExtent extent;
        EXPECT_TRUE(formatter.Find<MtxGetTextExtentEntry>("MTX_GETTEXTEXTENT")(caller, gdc, text, &extent));
        return extent;
    }

    // The order of these members matters: Register, which initialises caller, uses both table and
    // formatter.
    ImaEntryTable table = ima;
    Library formatter{PackageFile(kMathTextLibrary)};
    MtxCallerHandle caller = Register();
    std::vector<DrawnRun> runs;
    BOOL answer = false;
    int pushed = 0;
    Fault push_fault;
    Fault draw_fault;

  private:
    bool Record(WorldPoint2D at, const char* text) {
        // A failed draw leaves no run, so the answer of Draw shows just what got through.
        if (draw_fault.Strikes()) return false;
        char face[sizeof(FaceRecord::name)];
        // The state is read during the draw, because a pop may change it as soon as the draw
        // returns.
        ima.IMAGetFaceName(gdc, face);
        runs.push_back({FormatText("%s@%g,%g", text, at.x, at.y), ima.IMAGetFaceStyle(gdc),
                        ima.IMAGetTextColor(gdc), face, ima.IMAGetPitchAndFamily(gdc)});
        return true;
    }

    static inline MathText* current = nullptr;
};

}  // namespace varnholt::test
