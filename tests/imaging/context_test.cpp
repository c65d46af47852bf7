/*
 * Checks the life of a graphics context: making one of each kind, refusing bad ones, keeping the
 * caller's bytes and attributes, pushing and popping, and ending. The tests call the entries
 * through ima and compare three things: what the entry returns, what the recorder saw at the
 * processor, and which messages were reported. Reported() starts afresh after each use, so each
 * count covers the calls since the one before.
 */
#include "platform/kernel/fault_injection.h"
#include "tests/imaging/imaging_test.h"

namespace varnholt::test {
namespace {

using Contexts = ContextTest;

TEST_F(Contexts, OfEveryKindReachTheirProcessor) {
    // Drops what the setup recorded, so that the list at the end holds this test's contexts alone.
    recorder.lifecycle.clear();
    EXPECT_EQ(ima.IMAGetGDCKind(ima.IMACreateBeginPaintGDC(HWND{1}, kNativeProcessor, 0)), kWindowGdc);
    for (const GdcKind kind : {kPrinterGdc, kMetafileGdc, kBitmapGdc, kFileGdc}) {
        const GDC made = Open(kind);
        EXPECT_EQ(ima.IMAGetGDCKind(made), kind);
        POINT point;
        // Only the printer and bitmap contexts here convert points. For a metafile or a file both
        // calls fail, with one message each, hence two.
        const bool has_pixels = kind == kPrinterGdc || kind == kBitmapGdc;
        EXPECT_EQ(ima.IMALogToDev(made, &point, &point, 1), has_pixels);
        EXPECT_EQ(ima.IMADevToLog(made, &point, &point, 1), has_pixels);
        EXPECT_EQ(Reported(), Ids(has_pixels ? 0 : 2, kInternal));
        const ODC odc = recorder.open.rbegin()->first;
        EXPECT_EQ(ima.IMADestroyGDC(made), odc);
    }
    // Making the bitmap context opens a window first, and that window is still open when the
    // bitmap is destroyed.
    EXPECT_EQ(recorder.lifecycle, (Texts{"paint", "printer LPT1", "destroy", "metafile", "destroy", "window",
                                         "bitmap", "destroy", "file PLAN.DXF", "destroy"}));
}

// Calls an entry that takes a context first, with zeros for the rest.
template <typename Result, typename... Parameters>
bool Refuses(TestHost& host, GDC gdc, Result (*entry)(GDC, Parameters...)) {
    // A refusal is a zero result and exactly one internal message. Parameters{} gives null for
    // pointers and 0 for numbers.
    return entry(gdc, Parameters{}...) == Result{} && host.TakeMessageIds() == Ids{kInternal};
}

TEST_F(Contexts, AreRefusedOnceDestroyed) {
    ima.IMADestroyGDC(gdc);
    // Tries each entry with a destroyed context, a null one and a value that was never handed out.
    // The braces run the calls from left to right, so each takes its own message before the next
    // one starts.
    const auto expect_refusal = [&](auto... entries) {
        for (const GDC bad : {gdc, GDC{}, GDC{0x4447}})
            EXPECT_THAT((std::vector{Refuses(host, bad, entries)...}), testing::Each(true));
    };
    expect_refusal(ima.IMADestroyGDC, ima.IMACreateBitmapGDC, ima.IMAPushGDC, ima.IMASetMapMode,
                   ima.IMAPolylineDev, ima.IMAPolygon2D, ima.IMASetPenColor, ima.IMAGetLineStyleUnit,
                   ima.IMASetTextColor, ima.IMAGetTextHeight, ima.IMAGetFaceName, ima.IMADrawSymbols);
}

TEST_F(Contexts, RefuseMissingRecordsAndSlots) {
    // The context is good here; what is refused is the null record or text that Refuses passes.
    EXPECT_TRUE(Refuses(host, gdc, ima.IMAEllipse));
    EXPECT_TRUE(Refuses(host, gdc, ima.IMASetFaceName));
    EXPECT_TRUE(Refuses(host, gdc, ima.IMADrawText));
    EXPECT_FALSE(ima.IMAGetWindowsDC(gdc));
    EXPECT_EQ(host.messages.at(0).flags, 0xA003);
    EXPECT_EQ(Reported(), Ids{10819});
}

TEST_F(Contexts, HoldTheCallersBytes) {
    // 64,135 bytes are the most that a context holds for its caller; one more fails.
    EXPECT_TRUE(Open(kWindowGdc, 64135));
    EXPECT_FALSE(Open(kWindowGdc, 64136));
    gdc = Open(kWindowGdc, 4);
    // Offsets count bytes, lowest byte first: the four are now 11 22 33 44. Writing BBAA at offset
    // 1 returns the old 3322 and leaves 11 AA BB 44, so the word at offset 2 is 44BB. The bytes do
    // not belong to the pushed state, as the write outlives the pop.
    EXPECT_EQ(ima.IMASetUserLong(gdc, 0, 0x44332211), 0);
    ima.IMAPushGDC(gdc);
    EXPECT_EQ(ima.IMASetUserWord(gdc, 1, 0xBBAA), 0x3322);
    ima.IMAPopGDC(gdc);
    EXPECT_EQ(ima.IMAGetUserWord(gdc, 2), 0x44BB);
    EXPECT_EQ(Reported(), Ids{});

    // A word at 3 or a long at 1 would reach past the fourth byte. At 0xFFFF, an end worked out in
    // 16 bits would wrap round to 1 and seem to fit.
    EXPECT_EQ(ima.IMASetUserWord(gdc, 3, 1), 0);
    EXPECT_EQ(ima.IMASetUserLong(gdc, 1, 1), 0);
    EXPECT_EQ(ima.IMAGetUserWord(gdc, 0xFFFF), 0);
    EXPECT_EQ(Reported(), Ids(3, kInternal));
    // The refused writes changed nothing.
    EXPECT_EQ(ima.IMAGetUserLong(gdc, 0), 0x44BBAA11);
}

// Nearly every value is different, so that a setter which reaches another attribute's slot shows
// up in the getter or in Device().
TEST_F(Contexts, PassEachAttributeToItsOwnSlot) {
    const auto round_trip = [&](auto set, auto get, auto value) {
        EXPECT_TRUE(set(gdc, value));
        EXPECT_EQ(get(gdc), value);
    };
    round_trip(ima.IMASetPenColor, ima.IMAGetPenColor, 11U);
    round_trip(ima.IMASetPenBkColor, ima.IMAGetPenBkColor, 12U);
    round_trip(ima.IMASetPenBkMode, ima.IMAGetPenBkMode, 13);
    round_trip(ima.IMASetPenStyle, ima.IMAGetPenStyle, 4);
    round_trip(ima.IMASetPenWidth, ima.IMAGetPenWidth, 15);
    round_trip(ima.IMASetBrushColor, ima.IMAGetBrushColor, 16U);
    round_trip(ima.IMASetBrushBkColor, ima.IMAGetBrushBkColor, 17U);
    round_trip(ima.IMASetBrushBkMode, ima.IMAGetBrushBkMode, 18);
    round_trip(ima.IMASetBrushStyle, ima.IMAGetBrushStyle, 7);
    round_trip(ima.IMASetMapMode, ima.IMAGetMapMode, 8);
    const POINT points[] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
    ima.IMASetBrushPattern(gdc, "bits", 4);
    ima.IMASetBrushOrg(gdc, &points[0]);
    ima.IMASetWindow(gdc, &points[1], &points[2]);
    ima.IMASetViewport(gdc, &points[3], &points[4]);
    EXPECT_EQ(Device(), (DeviceState{11, 12, 13, 4, 15, 16, 17, 18, 7, points[0], "bits", 8, points[1],
                                     points[2], points[3], points[4]}));
    POINT read[5];
    ima.IMAGetBrushOrg(gdc, &read[0]);
    ima.IMAGetWindow(gdc, &read[1], &read[2]);
    ima.IMAGetViewport(gdc, &read[3], &read[4]);
    EXPECT_THAT(read, testing::ElementsAreArray(points));
    // Without a buffer the call just gives the pattern's size.
    EXPECT_EQ(ima.IMAGetBrushPattern(gdc, nullptr), 4);
}

TEST_F(Contexts, PopBringsBackWhatWasPushed) {
    const WorldPoint2D at;
    ima.IMADrawText(gdc, &at, "A");
    const Texts before = Drawn();
    ASSERT_TRUE(ima.IMAPushGDC(gdc));
    SetMatrix(kYUp);
    ima.IMAPushMatrix(gdc);
    SetDashes({4, 2});
    ima.IMASetPenWidth(gdc, 9);
    ima.IMASetTextHeight(gdc, 50);
    ima.IMASetSymbol(gdc, -3);
    ima.IMADrawText(gdc, &at, "A");
    // Shows that the changes do alter the drawing; without this the equality after the pop would
    // prove nothing.
    EXPECT_NE(Drawn(), before);

    EXPECT_TRUE(ima.IMAPopGDC(gdc));
    ima.IMADrawText(gdc, &at, "A");
    EXPECT_EQ(Drawn(), before);
    EXPECT_EQ(Device(), DeviceState{});
    EXPECT_EQ(ima.IMAGetPenStyle(gdc), PS_SOLID);
    EXPECT_EQ(ima.IMAGetSymbol(gdc), 0);
    // The font for the height of 50 was closed by the pop, and the first one is still open.
    EXPECT_EQ(recorder.open_fonts, 1);
    // The matrix was pushed after the context, so the pop took it away too. Neither stack has
    // anything left, which gives the two messages.
    EXPECT_FALSE(ima.IMAPopMatrix(gdc));
    EXPECT_FALSE(ima.IMAPopGDC(gdc));
    EXPECT_EQ(Reported(), Ids(2, kInternal));
}

TEST_F(Contexts, ArePoppedWithANoticeWhenDestroyed) {
    // Makes the very next allocation fail. The push must then leave the device with its single
    // state, not one saved halfway.
    allocation_fault.FailAfter(0);
    EXPECT_FALSE(ima.IMAPushGDC(gdc));
    EXPECT_EQ(recorder.open.rbegin()->second.size(), 1);

    FontMetrics metrics;
    ima.IMAGetFontMetrics(gdc, &metrics);
    ima.IMAPushGDC(gdc);
    ima.IMAPushGDC(gdc);
    // Destroying succeeds with two pushes still open, and the fonts are closed with it.
    EXPECT_TRUE(ima.IMADestroyGDC(gdc));
    EXPECT_EQ(host.messages.at(1).text, "GDC not popped");
    EXPECT_EQ(Reported(), Ids(2, 0));
    EXPECT_EQ(recorder.open_fonts, 0);
}

TEST_F(Contexts, OutliveACallDuringWhichTheHostEnds) {
    ima.IMASetTextMode(gdc, kOutlineTextMode);
    // Ends the host from inside the text call. The processor and the fonts must last until that
    // call is done with them, and both counts must be 0 once it has returned.
    recorder.on_draw = [&] {
        ima.IMATerminate();
        return true;
    };
    const WorldPoint2D at;
    EXPECT_TRUE(ima.IMADrawText(gdc, &at, "AB"));
    EXPECT_EQ(Reported(), Ids{kInternal});
    EXPECT_EQ(recorder.processor_instances, 0);
    EXPECT_EQ(recorder.open_fonts, 0);
}

}  // namespace
}  // namespace varnholt::test
