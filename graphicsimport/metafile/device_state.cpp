#include "graphicsimport/metafile/device_state.h"

#include "platform/kernel/text.h"

namespace varnholt::graphicsimport::metafile {
namespace {

uint16_t AlignmentOf(uint16_t flags) {
    const int horizontal = flags & TA_CENTER;
    const int vertical = flags & TA_BASELINE;
    return (horizontal == TA_CENTER  ? DTA_CENTRE
            : horizontal == TA_RIGHT ? DTA_RIGHT
                                     : DTA_LEFT) |
           (vertical == TA_BASELINE ? DTA_BASELINE
            : vertical == TA_BOTTOM ? DTA_BOTTOM
                                    : DTA_TOP);
}

FillStyle FillStyleOf(const Brush& brush) {
    if (brush.style == BS_HOLLOW) return FillStyle::kHollow;
    if (brush.style == BS_HATCHED && brush.hatch >= HS_HORIZONTAL && brush.hatch <= HS_DIAGCROSS)
        return static_cast<FillStyle>(static_cast<int>(FillStyle::kHorizontal) + brush.hatch);
    if ((brush.style == BS_PATTERN || brush.style == BS_DIBPATTERN) && brush.pattern)
        return FillStyle::kPattern;
    return FillStyle::kSolid;
}

}  // namespace

Figure DeviceState::Convert(const RECT& logical) const {
    const DrawingPoint first = Convert(POINT{logical.left, logical.top});
    const DrawingPoint second = Convert(POINT{logical.right, logical.bottom});
    return {{(first.x + second.x) / 2, (first.y + second.y) / 2}, {first.x, first.y, second.x, second.y}};
}

ExtentRect DeviceState::Destination(POINT corner, POINT size) const {
    const DrawingPoint at = Convert(corner);
    return {at.x, at.y + (FlipsY() ? -size.y : size.y), at.x + (FlipsX() ? -size.x : size.x), at.y};
}

LineAttributes DeviceState::PenToLineAttributes(int units_per_inch) const {
    const bool known = pen.style >= PS_SOLID && pen.style <= PS_NULL;
    return {BgrColourOf(pen.colour), known ? static_cast<LinePattern>(pen.style) : LinePattern::kSolid,
            static_cast<double>(pen.width) / units_per_inch};
}

FillAttributes DeviceState::BrushToFill() const {
    const FillStyle style = FillStyleOf(brush);
    return {BgrColourOf(brush.colour), BgrColourOf(background_colour),
            background_mode == TRANSPARENT ? BackgroundMode::kTransparent : BackgroundMode::kOpaque, style,
            style == FillStyle::kPattern ? brush.pattern->data() : nullptr};
}

TextStyle DeviceState::FontToTextStyle() const {
    constexpr double kRadiansPerTenth = 0.0017453293;
    TextStyle style = {
        .height = static_cast<double>(std::abs(font.height)),
        .angle = font.escapement * kRadiansPerTenth,
        .face_name = FieldText(font.face_name),
        .pitch_and_family = font.pitch_and_family,
        .alignment = AlignmentOf(text_alignment),
        .fill = BrushToFill(),
    };
    style.fill.colour = BgrColourOf(text_colour);
    return style;
}

}  // namespace varnholt::graphicsimport::metafile
