/*
 * Measures two font paths against floors taken in the same run: block lookups in a cache reached
 * through a plugin's entry table, and a listing of the faces by the type manager. Libraries are
 * loaded and inputs built first, and closures for work and floor then go to MeasureRatio. The
 * closures throw when a result is short, so a failure cannot pass for speed.
 */
#include <freetype/freetype.h>

#include "bench/support/ratio.h"
#include "platform/graphics/faces.h"
#include "tests/support/test_host.h"
#include "varnholt/cache.h"
#include "varnholt/fonts.h"

namespace varnholt::bench {
namespace {

using test::PackageFile;

// Each lookup is of the least recently used of all blocks, the last that a search from the front would find.
void CacheLookupAmong10000(benchmark::State& state) {
    test::TestHost host;
    const test::LoadedPlugin<KtcEntryTable, CacheInfoBlock> library(host, PackageFile("KTCACHE.DLL"),
                                                                    kCacheInfoExport, kCacheVersion);
    const auto lookups_among = [&](const char* name, int blocks) {
        static constexpr char kBlock[64] = {};
        CacheContext* cache = library->KTCOpenCache(library.instance.get(), name, sizeof(int));
        library->KTCSetMaxSize(cache, blocks * int{sizeof kBlock});
        // Stored in ascending order, which the lookups below repeat, so key 0 is the oldest block
        // when they begin.
        for (int key = 0; key < blocks; ++key) library->KTCStore(cache, &key, kBlock, sizeof kBlock);
        // `cache` and `blocks` are copied, since the closure outlives this call; `library` belongs
        // to the enclosing function and outlives the closure.
        return [&library, cache, blocks] {
            char buffer[sizeof kBlock];
            // Both sizes make 200,000 lookups, 20 rounds of 10,000 keys or 20,000 rounds of 10, so
            // the ratio compares the cost of one lookup.
            for (int i = 0; i < 200'000; ++i) {
                const int key = i % blocks;
                if (!library->KTCLookup(cache, &key, buffer)) throw std::runtime_error("A block is missing");
            }
        };
    };
    MeasureRatio(state, 1.5, lookups_among("Large", 10'000), lookups_among("Small", 10));
}
BENCHMARK(CacheLookupAmong10000);

// What a start of the imaging library pays, with nothing known of the files yet, against opening each of
// them.
void ListFaces(benchmark::State& state) {
    test::TestHost host;
    const Library atm(PackageFile("ATM.DLL"));
    PluginLibrary<KttEntryTable> manager;
    manager.Bind(PackageFile(kTypeManagerLibrary), kTypeManagerInfoExport, kTypeManagerVersion);
    const std::vector<std::string> files = FontFiles();
    const auto list = [&] {
        const PluginInstance instance = CreateInstance(
            manager->KTTCreateInstance, manager->KTTDestroyInstance, host.Client(kTypeManagerVersion));
        // The result is taken as a size in bytes. A file may hold several faces, so only fewer
        // records than files is an error.
        if (manager->KTTEnumFaces(instance.get(), nullptr) / sizeof(FaceRecord) < files.size())
            throw std::runtime_error("A face is missing");
    };
    const auto open = [&] {
        FT_Library library = nullptr;
        FT_Init_FreeType(&library);
        for (const std::string& file : files) {
            if (FT_Face face = nullptr; FT_New_Face(library, file.c_str(), 0, &face) == 0) FT_Done_Face(face);
        }
        FT_Done_FreeType(library);
    };
    MeasureRatio(state, 1.5, list, open, [] { UseFontFiles({}); });
}
BENCHMARK(ListFaces);

}  // namespace
}  // namespace varnholt::bench
