/*
 * Exercises the type manager through the function table its library exports, and MatchFace
 * directly with hand-made face lists. The fixture binds that table and supplies a host whose
 * profile, messages and prompts the tests set and read. A typical test writes the engine list into
 * the profile, creates an instance, which loads the engines, and then asks it for faces, metrics
 * or glyphs. The list has to be written before the first instance exists, because later ones share
 * the engines already loaded.
 */
#include "fonts/typeface/face_match.h"
#include "platform/kernel/fault_injection.h"
#include "platform/kernel/profile.h"
#include "tests/fonts/engine_fixture.h"

namespace varnholt::test {
namespace {

constexpr char kEngines[] = "Font Engines";

class TypefaceManager : public testing::Test {
  protected:
    TypefaceManager() {
        ktt.Bind(PackageFile(kTypeManagerLibrary), kTypeManagerInfoExport, kTypeManagerVersion);
    }

    PluginInstance Create() {
        return CreateInstance(ktt->KTTCreateInstance, ktt->KTTDestroyInstance,
                              host.Client(kTypeManagerVersion));
    }

    // Clears the whole section first, so that no engine listed before survives, then numbers the
    // files from "0" in the order given. An empty list leaves the manager without engines.
    void ListEngines(const std::vector<std::string>& files) {
        for (const std::string& key : GetPrivateProfileKeys(kEngines, host.profile()))
            host.SetProfile(kEngines, key, std::nullopt);
        for (size_t i = 0; i < files.size(); ++i) host.SetProfile(kEngines, std::to_string(i), files[i]);
    }

    // The same call answers in two units: the bytes needed when the buffer is null, and the number
    // of faces once it is filled.
    std::vector<FaceRecord> Faces(const PluginInstance& instance) {
        std::vector<FaceRecord> faces(ktt->KTTEnumFaces(instance.get(), nullptr) / sizeof(FaceRecord));
        EXPECT_EQ(ktt->KTTEnumFaces(instance.get(), faces.data()), std::ssize(faces));
        return faces;
    }

    FontContext* OpenContext(const PluginInstance& instance, const FontContextRequest& request) {
        return ktt->KTTCreateFontContext(instance.get(), &request);
    }

    static bool IsAnythingLoaded() { return GetModuleHandle("KFESYM2") || GetModuleHandle("KTCACHE"); }

    TestHost host;
    PluginLibrary<KttEntryTable> ktt;
};

TEST(MatchFace, WeighsWhatTheRequestNames) {
    const FaceRecord faces[] = {{"Sans", 0xD104, 0x22},  {"Sans", 0xD109, 0x22}, {"Sans", 0xD114, 0x22},
                                {"Serif", 0xD104, 0x12}, {"Mono", 0xD104, 0x31}, {"Signs", 0xD204, 0x52},
                                {"Pen", 0x6104, 0x22},   {"Pen", 0x6104, 0x22}};
    // Within a name the nearest low byte wins: 0x07 is 3 away from 0x04 but 2 from 0x09, so face
    // 1, while 0x06 is 2 and 3 away, so face 0. A matching name outweighs that distance, as Serif
    // at 0x17 still gets face 3, but "serif" does not match it. Of the two equal Pen faces the
    // first is chosen.
    const struct {
        FaceRecord request;
        int face;
    } cases[] = {
        {{"", 0xC104, 0x22}, 0},    {{"", 0x4000, 0}, 6},           {{"Sans", 0xC107, 0}, 1},
        {{"Sans", 0xC106, 0}, 0},   {{"Sans", 0xC119, 0}, 2},       {{"Serif", 0xC117, 0}, 3},
        {{"serif", 0xC104, 0}, 0},  {{"Unknown", 0xC000, 0x01}, 4}, {{"Unknown", 0xC000, 0x10}, 3},
        {{"Sans", 0xC200, 0}, 5},   {{"Signs", 0xC104, 0}, 0},      {{"Serif", 0xC104, 0x31}, 4},
        {{"Pen", 0xC164, 0x22}, 6},
    };
    for (const auto& c : cases) EXPECT_EQ(fonts::MatchFace(faces, c.request), c.face) << &c - cases;
    EXPECT_EQ(fonts::MatchFace({}, {}), -1);
}

TEST_F(TypefaceManager, AcceptsAnyVersion) {
    PluginInfoBlock info{.requested_version = 5, .granted_version = 77, .name_flags = kShortNameWanted};
    ASSERT_TRUE(ktt->KTT_INFO(&info, nullptr));
    EXPECT_EQ(info.requested_version, 2);
    EXPECT_EQ(info.granted_version, 77);
    EXPECT_EQ(info.family_code, 10);
    EXPECT_STREQ(info.name, "KTTYPE");
}

TEST_F(TypefaceManager, MergesTheFacesOfThePackagesEngines) {
    const Library atm(PackageFile("ATM.DLL"));
    const PluginInstance instance = Create();
    const std::vector<FaceRecord> faces = Faces(instance);
    for (const FaceRecord& face : faces) {
        EXPECT_EQ(face.global_index, &face - faces.data());
        EXPECT_EQ(face.engine_index, 0);
    }
    const struct {
        FaceRecord request;
        const char* name;
        int em;
    } cases[] = {{{"", 0xC104, 0x22}, "Liberation Sans", 2048},
                 {{"Nimbus Roman", 0xC107}, "Nimbus Roman", 500},
                 {{"KT DEFAULT", 0x0104, 0x22}, "KT DEFAULT", 32}};
    for (const auto& c : cases) {
        const int16_t index = ktt->KTTMatchFace(instance.get(), &c.request);
        FaceRecord face;
        FaceMetrics metrics;
        CharMetrics w;
        // The kerning call gets w merely as a buffer that is not null: these faces have no pairs,
        // so it must succeed and leave the advance alone for the comparison below.
        ASSERT_TRUE(ktt->KTTGetFace(instance.get(), index, &face) &&
                    ktt->KTTGetFaceMetrics(instance.get(), index, &metrics) &&
                    ktt->KTTGetCharMetrics(instance.get(), index, 'W', &w) &&
                    ktt->KTTGetKerningPairs(instance.get(), index, &w));
        EXPECT_STREQ(face.name, c.name);
        EXPECT_EQ(metrics.em, c.em);
        EXPECT_EQ(metrics.widths['W'], w.advance);
        EXPECT_EQ(metrics.kerning_pair_count, 0);
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(TypefaceManager, SkipsEnginesThatAreMissingSwitchedOffOrBeyondTheEighth) {
    // Nine copies of one engine follow the missing file. Eight load with a face each and the ninth
    // draws the warning, so a missing engine uses up none of the eight places.
    std::vector<std::string> engines(10, "KFESYM2.DLL");
    engines[0] = "NONE.DLL";
    ListEngines(engines);
    host.SetProfile(kEngines, "%Off", "KFETTP2.DLL");
    const PluginInstance instance = Create();
    EXPECT_EQ(Faces(instance).size(), 8);
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_EQ(host.messages[0].text, "Can't locate font engine\nNONE.DLL");
    EXPECT_EQ(host.messages[0].family_code, 2);
    EXPECT_EQ(host.messages[1].flags, MSG_WARNING);
    EXPECT_EQ(host.messages[1].id, 10615);
    EXPECT_EQ(host.messages[1].text, "Too many font engines; not loading\nKFESYM2.DLL");
}

TEST_F(TypefaceManager, StartsAfreshAfterAnEngineFailsToLoad) {
    // A good engine comes first in the list, so that refusing the second must also take down what
    // the first brought in.
    for (const auto& [file, id] : {std::pair("TESSARY.INI", 10608), std::pair("KTCACHE.DLL", 10612)}) {
        ListEngines({"KFESYM2.DLL", file});
        EXPECT_FALSE(Create());
        EXPECT_THAT(host.messages.at(0).text, testing::EndsWith("\n" + PackageFile(file)));
        EXPECT_THAT(host.TakeMessageIds(), testing::ElementsAre(id));
        EXPECT_FALSE(IsAnythingLoaded());
    }
    ListEngines({"KFESYM2.DLL"});
    EXPECT_EQ(Faces(Create()).size(), 1);
}

TEST_F(TypefaceManager, SharesTheEnginesUntilTheLastInstanceGoes) {
    ListEngines({"KFESYM2.DLL"});
    PluginInstance first = Create();
    // Emptying the list does not affect the second instance, which shares the engine loaded for
    // the first. The list counts again only once the last instance has gone, hence the -1 at the
    // end.
    ListEngines({});
    PluginInstance second = Create();
    FontContext* left_open = OpenContext(first, {});
    first.reset();
    // Dropping an instance with a context still open is reported, and the context goes with it, so
    // closing it afterwards is refused with a prompt.
    EXPECT_EQ(host.TakeMessageIds(), Ids({10613}));
    EXPECT_FALSE(ktt->KTTCloseFontContext(left_open));
    EXPECT_EQ(host.prompts.at(0).text, "Invalid Type Manager Font Context handle");
    EXPECT_EQ(Faces(second).size(), 1);
    second.reset();
    EXPECT_FALSE(IsAnythingLoaded());
    const FaceRecord any;
    EXPECT_EQ(ktt->KTTMatchFace(Create().get(), &any), -1);
}

TEST_F(TypefaceManager, ReportsTheCacheLibraryAsItsLoader) {
    for (const auto& [file, id] : {std::pair("TESSARY.INI", 16504), std::pair("KFESYM2.DLL", 16505)}) {
        // The ini entry redirects the cache library, first to a file that is no library and then
        // to a library that is not the cache; each has its own message number.
        WritePrivateProfileString("Varnholt", "KTCACHE.DLL", PackageFile(file), kWinIni);
        EXPECT_FALSE(Create());
        EXPECT_EQ(host.messages.at(0).plugin_id, 54);
        EXPECT_EQ(host.messages.at(0).module_name, "TESSARY");
        EXPECT_EQ(host.messages.at(0).help_file, "KTCLOAD.HLP");
        EXPECT_THAT(host.TakeMessageIds(), testing::ElementsAre(id));
    }
}

TEST_F(TypefaceManager, RefusesFacesAndCodesOutOfRange) {
    ListEngines({"KFESYM2.DLL"});
    const PluginInstance instance = Create();
    FontContext* context = OpenContext(instance, {});
    FaceRecord record;
    FaceMetrics metrics;
    CharMetrics character;
    // With one face and codes from 0 to 255, the pairs lie just below and just above both ranges.
    // Each call has to return false or null for the next to run, and each reports once, which
    // makes eight messages a round.
    for (const auto& [face, code] : {std::pair<int16_t, int16_t>(-1, -1), {1, 256}}) {
        EXPECT_FALSE(ktt->KTTGetFace(instance.get(), face, &record) ||
                     ktt->KTTGetFaceMetrics(instance.get(), face, &metrics) ||
                     ktt->KTTGetKerningPairs(instance.get(), face, &metrics) ||
                     ktt->KTTGetCharMetrics(instance.get(), face, 'A', &character) ||
                     ktt->KTTGetCharMetrics(instance.get(), 0, code, &character) ||
                     OpenContext(instance, {.face = face}) ||
                     ktt->KTTGetGlyphBitmap(context, code, nullptr) ||
                     ktt->KTTGetGlyphOutline(context, code, nullptr));
        EXPECT_EQ(host.TakeMessageIds(), Ids(8, 10614));
    }
    EXPECT_EQ(ktt->KTTMatchFace(instance.get(), nullptr), -1);
    EXPECT_EQ(host.messages.at(0).text, "");
}

TEST_F(TypefaceManager, ServesAGlyphAgainFromTheCacheWithoutAllocating) {
    const PluginInstance instance = Create();
    const auto outline = [&](FontContext* context, char code) {
        return GlyphFrom([&](void* buffer) { return ktt->KTTGetGlyphOutline(context, code, buffer); });
    };
    const auto bitmap = [&](FontContext* context) {
        return GlyphFrom([&](void* buffer) { return ktt->KTTGetGlyphBitmap(context, 'A', buffer); });
    };
    FontContext* first = OpenContext(instance, {.height = 20});
    FontContext* same = OpenContext(instance, {.height = 20});
    FontContext* larger = OpenContext(instance, {.height = 40});
    const std::string a_outline = outline(first, 'A');
    const std::string a_bitmap = bitmap(first);
    ASSERT_TRUE(ktt->KTTGetGlyphOutline(first, 'B', nullptr));

    // The next allocation would fail, so equal results must come from the cache, and a fault that
    // is still armed shows that none was tried. The outline is shared between heights 20 and 40,
    // the bitmap between equal requests.
    allocation_fault.FailAfter(0);
    EXPECT_EQ(outline(larger, 'A'), a_outline);
    EXPECT_EQ(bitmap(same), a_bitmap);
    EXPECT_TRUE(allocation_fault.IsArmed());
    EXPECT_EQ(outline(larger, 'B'), "") << "Asking for the size alone caches nothing";
    // Each request differs from the first in a single member, so a cache key that left out height,
    // width, rotation or face would hand back the wrong bitmap here.
    for (const FontContextRequest other : {FontContextRequest{.height = 40},
                                           {.width = 5, .height = 20},
                                           {.height = 20, .rotation = 900},
                                           {.height = 20, .face = 1}}) {
        EXPECT_NE(bitmap(OpenContext(instance, other)), a_bitmap);
    }
}

TEST_F(TypefaceManager, LeavesNothingBehindWhenAnAllocationFails) {
    // Two copies give a face 1 to open, and a failure while the second loads has to unwind the
    // first.
    ListEngines({"KFESYM2.DLL", "KFESYM2.DLL"});
    WithEachAllocationFailing([&](const auto& has_failed) {
        PluginInstance instance = Create();
        FontContext* context = instance ? OpenContext(instance, {.face = 1}) : nullptr;
        char buffer[200];
        const bool is_traced = context && ktt->KTTGetGlyphOutline(context, 'A', buffer);
        // A run without a failed allocation has to get all the way to an outline; with one, the
        // instance or context may be null and the later steps are left out.
        EXPECT_TRUE(has_failed() || is_traced);
        if (context) ktt->KTTCloseFontContext(context);
        instance.reset();
        EXPECT_FALSE(IsAnythingLoaded());
        EXPECT_THAT(host.TakeMessageIds(), testing::Not(testing::Contains(13410)));
    });
}

}  // namespace
}  // namespace varnholt::test
