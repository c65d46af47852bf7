/*
 * Keeps each task's custom line styles and draws polylines in them. A custom style is a number
 * from kFirstCustomLineStyle up, which stands for an index into the instance's list. Where the
 * processor can't draw such styles, its pen is set to solid and DrawPolyline cuts the line into
 * dashes. The context remembers where the last dashed line ended and at what phase, so that the
 * next one can carry on from there.
 */
#include "imaging/lines.h"

#include "imaging/core/bezier.h"
#include "imaging/process.h"
#include "platform/graphics/objects.h"

namespace varnholt::imaging {
namespace {

constexpr char kModule[] = "line";

// With two styles defined, only the first two custom numbers are found; every other style gives
// null. The pointer goes into the list, so it is not to be kept across DefineLineStyle, which may
// move it.
const LineStyleDef* FindLineStyle(const ImaInstance& instance, int style) {
    const int index = style - kFirstCustomLineStyle;
    return index >= 0 && index < std::ssize(instance.line_styles) ? &instance.line_styles[index] : nullptr;
}

// Bytewise, so that a length that is not a number equals itself.
bool IsSameStyle(const LineStyleDef& a, const LineStyleDef& b) {
    using Bytes = std::array<std::byte, sizeof(LineStyleDef)>;
    return std::bit_cast<Bytes>(a) == std::bit_cast<Bytes>(b);
}

// Nothing when the polyline can go to the processor as it is.
std::optional<DashPattern> PatternToApply(const Gdc& gdc) {
    const LineStyleDef* style = FindLineStyle(*gdc.instance, gdc.state.custom_line_style);
    if (!style || gdc.Capability(KTOCAP_CUSTOMLINES)) return std::nullopt;
    return ScaledPattern(*style, gdc.state.line_style_unit);
}

// A dash of the most points there can be loses only the repeat of its last one.
bool SendPolyline(const Gdc& gdc, DevicePoints points) {
    return gdc.Call(&OpEntryTable::KTOPolyline, points.data(), Saturate<int16_t>(points.size()));
}

bool DrawDashed(Gdc& gdc, DevicePoints points, const DashPattern& pattern) {
    if (points.size() < 2) return false;
    const int16_t style = gdc.state.custom_line_style;
    const DashState& latest = gdc.state.dash;
    // The pattern continues only if this line has the same style and starts exactly where the last
    // one ended. Otherwise it starts afresh.
    DashPhase phase = latest.style == style && latest.end == points.front() ? latest.phase : StartOf(pattern);
    if (!DashPolyline(points, pattern, phase, [&](DevicePoints dash) { return SendPolyline(gdc, dash); }))
        return false;
    // Written only after every dash has been sent, so a failed line leaves the earlier end and
    // phase in place.
    gdc.state.dash = {style, points.back(), phase};
    return true;
}

}  // namespace

int16_t DefineLineStyle(const float* lengths, int16_t count) {
    const std::shared_ptr<ImaInstance> instance = FindTaskInstance();
    if (!instance || !lengths || count < 1 || count > kMaxLineStyleElements) return FailInternally(kModule);
    // The braces also clear the lengths beyond count, which the bytewise comparison includes.
    LineStyleDef wanted{count};
    for (int i = 0; i < count; ++i) wanted.lengths[i] = lengths[i];

    std::vector<LineStyleDef>& styles = instance->line_styles;
    const auto same =
        std::ranges::find_if(styles, [&](const auto& style) { return IsSameStyle(style, wanted); });
    const auto index = same - styles.begin();
    // Without a match the index equals the number of styles, so the limit is met only by a new
    // style when the list is full. One that is already there still gets its number. The index is
    // taken before push_back, which may invalidate the iterator.
    if (index == kMaxLineStyles) return Fail(kModule, kTooManyLineStyles);
    if (same == styles.end()) styles.push_back(wanted);
    return kFirstCustomLineStyle + index;
}

// Answers the number of styles defined, whether or not this one is found. An unknown style leaves
// the definition untouched.
int16_t GetLineStyle(LineStyleDef* definition, int16_t style) {
    const std::shared_ptr<ImaInstance> instance = FindTaskInstance();
    if (!instance) return FailInternally(kModule);
    const LineStyleDef* found = FindLineStyle(*instance, style);
    if (found && definition) *definition = *found;
    return instance->line_styles.size();
}

bool SetPenStyle(Gdc& gdc, int16_t style) {
    const bool custom = FindLineStyle(*gdc.instance, style) != nullptr;
    if (!custom && (style < PS_SOLID || style > PS_NULL)) return Fail(kModule, kInvalidLineStyle);
    // Zero marks a style of the processor's own, and then polylines go to it undashed.
    gdc.state.custom_line_style = custom ? style : 0;
    // The dashes are sent as short polylines, so the pen that draws them has to be solid.
    if (custom && !gdc.Capability(KTOCAP_CUSTOMLINES)) style = PS_SOLID;
    return gdc.Call(&OpEntryTable::KTOSetPenStyle, style);
}

// The state is asked first because the processor may hold only the solid pen that stands in for a
// custom style.
int16_t GetPenStyle(Gdc& gdc) {
    if (gdc.state.custom_line_style) return gdc.state.custom_line_style;
    return gdc.Call(&OpEntryTable::KTOGetPenStyle);
}

void SetSolidPen(Gdc& gdc, COLORREF colour, int16_t width) {
    gdc.Call(&OpEntryTable::KTOSetPenColor, colour);
    gdc.Call(&OpEntryTable::KTOSetPenWidth, width);
    SetPenStyle(gdc, PS_SOLID);
}

bool DrawPolyline(Gdc& gdc, DevicePoints points) {
    const std::optional<DashPattern> pattern = PatternToApply(gdc);
    return pattern ? DrawDashed(gdc, points, *pattern) : SendPolyline(gdc, points);
}

// Each piece is flattened into the same small buffer and drawn as a polyline of its own. The
// dashes still run through, as a piece starts at the point where the one before it ended and
// DrawDashed picks up the phase there.
bool DrawBezierPolyline(Gdc& gdc, DevicePoints chain) {
    std::array<DevicePoint, FlattenedSize(1)> points;
    for (size_t piece = 0; piece < PieceCount(chain.size()); ++piece) {
        FlattenBezier(chain.subspan(piece * kPointsPerPiece, ChainSize(1)), points.data());
        if (!DrawPolyline(gdc, points)) return false;
    }
    return true;
}

}  // namespace varnholt::imaging
