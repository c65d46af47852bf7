/*
 * Tests the cache library KTCACHE.DLL through its table of entry points. The fixture loads it with
 * a test host that supplies profile entries and collects messages, and its helpers wrap opening,
 * storing and looking up with int keys. The tests cover where the size limit comes from, what is
 * dropped when space runs out, how contexts share a cache, and what happens on bad arguments or
 * failed allocations.
 */
#include "varnholt/cache.h"

#include "tests/fonts/engine_fixture.h"

namespace varnholt::test {
namespace {

class Cache : public testing::Test {
  protected:
    // The default key size fits the int whose address Store and Lookup pass.
    CacheContext* Open(const char* name = "X", int16_t key_size = sizeof(int)) {
        return library->KTCOpenCache(library.instance.get(), name, key_size);
    }

    bool Store(CacheContext* cache, int key, const std::string& data) {
        return library->KTCStore(cache, &key, data.data(), static_cast<int32_t>(data.size()));
    }

    std::string Lookup(CacheContext* cache, int key) {
        // The first call, without a buffer, answers only the length, and the second fills the
        // string. A missing key has length 0 and gives an empty string.
        std::string data(library->KTCLookup(cache, &key, nullptr), '\0');
        library->KTCLookup(cache, &key, data.data());
        return data;
    }

    TestHost host;
    LoadedPlugin<KtcEntryTable, CacheInfoBlock> library{host, PackageFile("KTCACHE.DLL"), kCacheInfoExport,
                                                        kCacheVersion};
};

TEST_F(Cache, AnswersTheShortInformationBlock) {
    // Version 2 is refused, but the call fills in the version it grants, with which the second
    // call succeeds.
    CacheInfoBlock info{.requested_version = 2, .name_flags = kLongNameWanted};
    EXPECT_FALSE(library->KTC_INFO(&info, nullptr));
    info.requested_version = info.granted_version;
    ASSERT_TRUE(library->KTC_INFO(&info, nullptr));
    EXPECT_EQ(info.plugin_id, 123);
    EXPECT_EQ(info.family_code, 9);
    EXPECT_EQ(info.table_bytes, sizeof(KtcEntryTable));
    EXPECT_STREQ(info.name, "Varnholt Cache");
}

TEST_F(Cache, TakesTheFirstLimitThatIsNotZero) {
    const struct {
        const char* key;
        const char* value;
        // The entries add up from step to step. A limit for name and key size goes before one for
        // the name, and that before DEFAULT. Values count in units of 1024, so 40 gives 40960. The
        // entry for key size 4 changes nothing, as the cache is opened with 10.
        int limit;
    } steps[] = {{"DEFAULT::MaxSize", "0", 51200},
                 {"DEFAULT::MaxSize", "40", 40960},
                 {"X::MaxSize", "30", 30720},
                 {"X:4:MaxSize", "10", 30720},
                 {"X:10:MaxSize", "20", 20480}};
    for (const auto& step : steps) {
        host.SetProfile("KT Cache", step.key, step.value);
        CacheContext* cache = Open("X", 10);
        EXPECT_EQ(library->KTCGetMaxSize(cache), step.limit) << step.key;
        // A cache left open would be shared with the next Open.
        library->KTCCloseCache(cache);
    }
}

TEST_F(Cache, DropsTheLeastRecentlyUsedFirst) {
    CacheContext* cache = Open();
    // Three entries of 3 bytes fill the limit of 9. Looking up 1 leaves 2 as the oldest, so 4
    // pushes it out. Storing 3 again makes it newer than 1 and 4, and with 5 the total is 3 + 3 +
    // 2 + 1 = 9. Lowering the limit to 8 then drops 1.
    library->KTCSetMaxSize(cache, 9);
    Store(cache, 1, "aaa");
    Store(cache, 2, "bbb");
    Store(cache, 3, "ccc");
    EXPECT_EQ(Lookup(cache, 1), "aaa");
    Store(cache, 4, "ddd");
    EXPECT_EQ(Lookup(cache, 2), "");
    Store(cache, 3, "CC");
    Store(cache, 5, "e");
    library->KTCSetMaxSize(cache, 8);
    EXPECT_EQ(Lookup(cache, 1) + Lookup(cache, 3) + Lookup(cache, 4) + Lookup(cache, 5), "CCddde");

    const int key = 4;
    // With 4 gone, 3 bytes are left, so the 5 of key 6 just fit and 3 survives.
    EXPECT_TRUE(library->KTCRemove(cache, &key));
    EXPECT_FALSE(library->KTCRemove(cache, &key));
    Store(cache, 6, "fffff");
    EXPECT_EQ(Lookup(cache, 3), "CC");
    // Data of 9 bytes is over the limit of 8. The store still reports success, yet neither it nor
    // the older entry can be found afterwards.
    EXPECT_TRUE(Store(cache, 7, "too large"));
    EXPECT_EQ(Lookup(cache, 3) + Lookup(cache, 7), "");
}

TEST_F(Cache, IsSharedByNameAndKeySizeUntilItsLastContextCloses) {
    CacheContext* first = Open();
    CacheContext* second = Open();
    Store(first, 1, "shared");
    // The name is compared with its case, and another key size means another cache.
    EXPECT_EQ(Lookup(Open("x"), 1) + Lookup(Open("X", 2), 1), "");
    EXPECT_TRUE(library->KTCCloseCache(first));
    EXPECT_EQ(Lookup(second, 1), "shared");
    EXPECT_TRUE(library->KTCCloseCache(second));
    EXPECT_EQ(Lookup(Open(), 1), "");
}

TEST_F(Cache, KeepsContextsUntilTheLastInstanceGoes) {
    CacheContext* cache = Open();
    // The new instance is created before the assignment releases the old one, so the library is
    // not without an instance in between.
    library.instance = CreateInstance(library.library.table(), host.Client(kCacheVersion));
    EXPECT_TRUE(Store(cache, 1, "kept"));
    EXPECT_FALSE(Store(cache, 1, ""));
    library.instance.reset();
    EXPECT_FALSE(Store(cache, 1, "gone"));
    // With no instance left, the warning comes as a message box and not as a message to the host.
    EXPECT_THAT(host.Shown(Prompt::kMessageBox),
                testing::ElementsAre("Invalid Caching DLL cache context handle"));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(Cache, RefusesABadHandleWithoutMemoryForTheWarning) {
    // Stands for a lack of memory while the warning is shown. The former hook has to be put back,
    // or later tests would run with this one.
    const DialogHook former = SetDialogHook([](const Prompt&) -> int { throw std::bad_alloc(); });
    EXPECT_NO_THROW(EXPECT_FALSE(library->KTCCloseCache(nullptr) || library->KTCOpenCache(nullptr, "X", 4)));
    SetDialogHook(former);
}

TEST_F(Cache, RefusesBadArguments) {
    CacheContext* cache = Open();
    const int key = 1;
    // Each call has to fail for the next to run, as || stops at the first success. The ten
    // identical messages show that all ten were refused.
    EXPECT_FALSE(Open(nullptr) || Open("X", 0) || Open("X", -1) || Store(cache, key, "") ||
                 library->KTCStore(cache, nullptr, "a", 1) || library->KTCStore(cache, &key, nullptr, 1) ||
                 library->KTCLookup(cache, nullptr, nullptr) || library->KTCRemove(cache, nullptr) ||
                 library->KTCSetMaxSize(cache, 0) || library->KTCSetMaxSize(cache, -1));
    EXPECT_EQ(host.TakeMessageIds(), Ids(10, 16307));
}

TEST_F(Cache, StaysAsItWasWhenAStoreFails) {
    CacheContext* cache = Open();
    Store(cache, 1, "old");
    // Made before the failures begin, so that its own allocation is not one of them.
    const std::string data(100, 'n');
    WithEachAllocationFailing([&](const auto& has_failed) {
        const bool is_stored = Store(cache, 1, data);
        EXPECT_EQ(is_stored, !has_failed());
        EXPECT_EQ(Lookup(cache, 1), is_stored ? data : "old");
    });
    EXPECT_TRUE(host.messages.empty());
}

}  // namespace
}  // namespace varnholt::test
