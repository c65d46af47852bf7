// The merge of a user's profile with the package's, as every start makes it.
#include <string>

#include "bench/support/ratio.h"
#include "platform/kernel/ini_document.h"

namespace varnholt::bench {
namespace {

// The package's profile as last taken, the user's with a section of their own as large, and the package's
// new one, which adds a key for every third.
struct Profiles {
    explicit Profiles(int keys) : taken("[Font Engines]\n") {
        for (int i = 0; i < keys; ++i)
            taken += "Engine" + std::to_string(i) + "=E" + std::to_string(i) + "\n";
        own = "; Mine.\n" + taken + "[Options,KTODXF]\n";
        for (int i = 0; i < keys; ++i) own += "Color" + std::to_string(i) + "=" + std::to_string(i) + "\n";
        offered = taken;
        for (int i = 0; i < keys; i += 3) offered += "New" + std::to_string(i) + "=N\n";
    }

    void Merge() const { benchmark::DoNotOptimize(platform::MergedProfileText(taken, own, offered)); }

    std::string taken, own, offered;
};

// The work is the merge of profiles of 10,000 keys a section; the floor is reading the three, as any look-up
// in them does. A merge that indexes a whole text again for each key takes thousands of times as long.
void MergingAProfile(benchmark::State& state) {
    const Profiles profiles(10'000);
    MeasureRatio(
        state, 4, [&] { profiles.Merge(); },
        [&] {
            for (const std::string* text : {&profiles.taken, &profiles.own, &profiles.offered})
                benchmark::DoNotOptimize(platform::IniDocument(*text));
        });
}
BENCHMARK(MergingAProfile)->Iterations(5);

}  // namespace
}  // namespace varnholt::bench
