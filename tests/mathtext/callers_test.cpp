/*
 * Checks how the math text library deals with its callers: its exported names, its version, the
 * handles it gives out, and the contexts it keeps for a caller and a GDC. The fixture has
 * registered one caller already, and its handle is 1. A context comes into being on first use and
 * goes when it is closed, when its caller is done or when the library is unloaded.
 */
#include "platform/kernel/system.h"
#include "tests/mathtext/mathtext_test.h"

namespace varnholt::test {
namespace {

// Reported once for each context still open when its caller is done or the library is unloaded.
constexpr uint16_t kLeftOpen = 11205;

TEST_F(MathText, ExportsEachEntryUnderTwoNames) {
    const std::pair<const char*, const char*> twins[] = {{"MTX_INIT", "KHMTXCALLERINIT"},
                                                         {"MTX_DONE", "KFMTXCALLERDONE"},
                                                         {"MTX_INFO", "KFMTXINFO"},
                                                         {"MTX_CLOSECONTEXT", "KFMTXCLOSECONTEXT"},
                                                         {"MTX_TEXTOUT", "KFMTXTEXTOUT"},
                                                         {"MTX_GETTEXTBOUNDS", "KFMTXGETTEXTBOUNDS"},
                                                         {"MTX_GETTEXTEXTENT", "KFMTXGETTEXTEXTENT"},
                                                         {"MTX_SETTABSTOPS", "KFMTXSETTABSTOPS"}};
    for (const auto& [name, twin] : twins) {
        // Checked first, because two missing names would also compare equal.
        EXPECT_NE(GetProcAddress(formatter.handle(), name), nullptr) << name;
        EXPECT_EQ(GetProcAddress(formatter.handle(), name), GetProcAddress(formatter.handle(), twin)) << name;
    }
}

TEST_F(MathText, GrantsVersionTwoAndAnnouncesItself) {
    MtxInfoBlock refused{3};
    MtxInfoBlock granted{2, 0, kLongNameWanted};
    EXPECT_FALSE(formatter.Find<MtxInfoEntry>("MTX_INFO")(&refused));
    EXPECT_EQ(refused.granted_version, 2);
    EXPECT_TRUE(formatter.Find<MtxInfoEntry>("MTX_INFO")(&granted));
    EXPECT_STREQ(granted.name, "KT Math Text");

    const ReportedMessage& notice = host.version_notices.back();
    EXPECT_EQ(notice.text, "Version: 1.03\r\n" + GetModuleFileName(formatter.handle()));
    EXPECT_EQ(notice.flags, MSG_INFO);
    EXPECT_EQ(notice.module_name, "KTMATH");
    EXPECT_EQ(notice.help_file, "KTMATH.HLP");
}

TEST_F(MathText, GivesEachCallerTheLowestFreeHandle) {
    for (int expected = 2; expected <= 21; ++expected) EXPECT_EQ(Register(), expected);
    // The handles are now used up to 21, yet the next caller gets 7 again, and a handle given back
    // cannot be given back twice.
    EXPECT_TRUE(Done(MtxCallerHandle{7}));
    EXPECT_FALSE(Done(MtxCallerHandle{7}));
    EXPECT_EQ(Register(), 7);
}

TEST_F(MathText, KnowsAContextByItsGdcAndClosesItWithItsCaller) {
    const MtxCallerHandle other = Register();
    const MtxCallerHandle unknown{99};
    // An unknown caller cannot open a context, but once another caller has opened one, the GDC
    // alone is enough to find it.
    EXPECT_FALSE(SetTabs(unknown, gdc, {}));
    EXPECT_TRUE(SetTabs(other, gdc, {}));
    EXPECT_TRUE(SetTabs(unknown, gdc, {}));
    EXPECT_TRUE(SetTabs(other, GDC{500}, {}));
    EXPECT_TRUE(SetTabs(caller, GDC{501}, {}));

    // Done returns false because two contexts were left open, but it closes them all the same. The
    // one for 501 belongs to the other caller and stays.
    EXPECT_FALSE(Done(other));
    EXPECT_EQ(Reported(), (Ids{kLeftOpen, kLeftOpen}));
    EXPECT_FALSE(Close(gdc));
    EXPECT_TRUE(Close(GDC{501}));

    EXPECT_FALSE(SetTabs(caller, GDC{}, {}));
    EXPECT_EQ(Reported(), Ids{11200});
}

TEST_F(MathText, TakesNoCallerAfterTheLastUntilItIsLoadedAfresh) {
    EXPECT_TRUE(Done(caller));
    EXPECT_EQ(Register(), 0);
    EXPECT_EQ(Draw("a"), "");
    EXPECT_FALSE(answer);

    // The old library must be let go first. Loading it while it is still held would only add to
    // its use count and keep its state, in which no caller is taken any more.
    formatter = {};
    formatter = Library(PackageFile(kMathTextLibrary));
    EXPECT_EQ(Register(), 1);
    Draw("a");
    formatter = {};
    EXPECT_EQ(Reported(), Ids{kLeftOpen});

    // Without protected mode among the flags the library refuses to load. The flag is then put
    // back and the library loaded again for the fixture.
    Settings().flags = 0;
    EXPECT_FALSE(Library(PackageFile(kMathTextLibrary)));
    Settings().flags = WF_PMODE;
    formatter = Library(PackageFile(kMathTextLibrary));
}

}  // namespace
}  // namespace varnholt::test
