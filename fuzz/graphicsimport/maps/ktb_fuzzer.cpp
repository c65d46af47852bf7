/*
 * Tests the input as a KTB file, then imports it twice from the start, once with areas kept and
 * once with areas turned into curves.
 */
#include "fuzz/fuzz_target.h"
#include "fuzz/graphicsimport/checking_sink.h"
#include "graphicsimport/ktb/ktb_reader.h"

using namespace varnholt;
using namespace varnholt::graphicsimport;

void FuzzOne(std::string_view input) {
    FuzzReader(input, [](Source& source, DrawingSink&) { ktb::TestKtbFile(source); });
    for (const bool as_curves : {false, true}) {
        FuzzReader(input, [&](Source& source, DrawingSink& sink) {
            ktb::ImportKtb(source, {.areas_to_curves = as_curves}, sink);
        });
    }
}
