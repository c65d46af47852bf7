// Any markup has a fault that can be described, or is measured and drawn with every push popped.

#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz_target.h"
#include "mathtext/core/layout.h"

using namespace varnholt;
using namespace varnholt::mathtext;

namespace {

// The text height of each pushed state, the one in force last.
std::vector<float> heights;

void Require(bool condition) {
    if (!condition) std::abort();
}

// Half the text height for each character: "abc" at height 12 is 18 wide. The layout must not
// measure an empty run.
float WidthOf(const char* run) {
    Require(*run != '\0');
    return std::strlen(run) * heights.back() / 2;
}

// Stands in for a drawing library with functions that succeed without drawing. The lambdas capture
// nothing, as they must to become plain function pointers, so their shared state is in heights. An
// entry not set here stays null, and layout code that comes to call it needs a function here
// first.
ImaEntryTable MeasuringTable() {
    const auto accept = [](auto...) -> BOOL { return true; };
    ImaEntryTable ima{};
    ima.IMAGetMatrix = accept;
    ima.IMASetTextColor = accept;
    ima.IMASetFaceStyle = accept;
    ima.IMASetPitchAndFamily = accept;
    ima.IMASetTextAlign = accept;
    ima.IMADrawText = accept;
    ima.IMAGetTextColor = [](GDC) { return COLORREF{}; };
    ima.IMAGetFaceStyle = [](GDC) { return StyleWord{}; };
    ima.IMAGetTextAlign = [](GDC) -> TextAlignWord { return kTextBottom | kTextCentre; };
    ima.IMAGetTextHeight = [](GDC) { return heights.back(); };
    ima.IMASetTextHeight = [](GDC, float height) -> BOOL {
        heights.back() = height;
        return true;
    };
    ima.IMAPushGDC = [](GDC) -> BOOL {
        // Tested before the push, with one entry for the base state. Thus at most kMaxGroupDepth +
        // 1 pushes can be open at once.
        Require(heights.size() <= kMaxGroupDepth + 1);
        heights.push_back(heights.back());
        return true;
    };
    ima.IMAPopGDC = [](GDC) -> BOOL {
        // The base state must stay, since the other functions read heights.back().
        Require(heights.size() > 1);
        heights.pop_back();
        return true;
    };
    ima.IMASetFaceName = [](GDC, const char* name) -> BOOL {
        // Strictly less, which leaves room for the closing null in FaceRecord::name.
        Require(std::strlen(name) < sizeof(FaceRecord::name));
        return true;
    };
    ima.IMAGetFontMetrics = [](GDC, FontMetrics* metrics) -> BOOL {
        metrics->average_width = 1;
        return true;
    };
    ima.IMAGetTextExtent = [](GDC, const char* run, TextExtent* extent) -> BOOL {
        *extent = {WidthOf(run), heights.back()};
        return true;
    };
    ima.IMAGetTextBounds = [](GDC, const char* run, TextBounds* bounds) -> BOOL {
        *bounds = {0, -heights.back(), WidthOf(run), 0};
        return true;
    };
    return ima;
}

}  // namespace

void FuzzOne(std::string_view input) {
    // The fixed time makes the same input give the same result on each run.
    const std::variant<Lines, MarkupFault> parsed = ParseMarkup(input, {1994, 12, 31, 23, 59, 59});
    if (const MarkupFault* fault = std::get_if<MarkupFault>(&parsed)) {
        // A position equal to the size is allowed: it is a fault at the very end of the markup.
        Require(fault->position <= input.size());
        Require(DescribeFault("", input, fault->position).ends_with("<---\r\n"));
        return;
    }

    // Set again for each input, as heights is a global that outlives the call.
    const std::vector<float> at_start = {12};
    heights = at_start;
    const ImaEntryTable ima = MeasuringTable();
    // The length picks the last argument, from 0 to 3: 7 bytes give 3.
    const Surface surface(ima, GDC{1}, input.size() % 4);
    TextExtent extent;
    Require(MeasureExtent(surface, std::get<Lines>(parsed), extent));
    Require(LayoutText(surface, std::get<Lines>(parsed), {}, {}));
    // Comparing the whole vector shows both that pushes and pops balance over measuring and
    // drawing, and that the base height was put back.
    Require(heights == at_start);
}
