/*
 * Translates the state of a device context into the units and attributes of drawing records.
 * Convert is the base of all placement: it stretches a nested window over the page's window, or
 * without a nested one just turns the axes upright. Figures, bitmap rectangles and baselines are
 * built on it, while Scale gives pens and fonts their sizes without a sign. The attribute methods
 * read the selected objects and map values outside the known ranges to a plain default.
 */
#include "graphicsimport/metafile/device_state.h"

#include <cmath>

#include "platform/kernel/text.h"

namespace varnholt::graphicsimport::metafile {
namespace {

// The alignments are values of several bits, not single flags: TA_CENTER contains the bit of
// TA_RIGHT, and TA_BASELINE that of TA_BOTTOM. So the masked value is compared as a whole. Flags
// of 26 are 24 + 2, baseline and right.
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

// The hatch is added to kHorizontal, so the hatched fill styles must keep the order of the HS_
// values. A hatch out of range, or a pattern brush without its bitmap, falls through to solid.
FillStyle FillStyleOf(const Brush& brush) {
    if (brush.style == BS_HOLLOW) return FillStyle::kHollow;
    if (brush.style == BS_HATCHED && brush.hatch >= HS_HORIZONTAL && brush.hatch <= HS_DIAGCROSS)
        return static_cast<FillStyle>(static_cast<int>(FillStyle::kHorizontal) + brush.hatch);
    if ((brush.style == BS_PATTERN || brush.style == BS_DIBPATTERN) && brush.pattern)
        return FillStyle::kPattern;
    return FillStyle::kSolid;
}

// What a metafile does with the viewport depends on the device that it was recorded for, and is not followed.
bool IsInsidePage(const DeviceState& state) {
    // The extent must not be zero on either axis, because Stretch divides by it.
    return state.page && state.is_anisotropic && !state.has_viewport && state.window.extent.x != 0 &&
           state.window.extent.y != 0;
}

DrawingPoint Stretch(const Window& from, const Window& to) {
    return {static_cast<double>(to.extent.x) / from.extent.x,
            static_cast<double>(to.extent.y) / from.extent.y};
}

}  // namespace

// The first usable window becomes the page, and later calls leave it alone. An unset or zero
// extent is passed over, so that a later save can still supply one.
void DeviceState::NotePage() {
    const bool is_set = window.extent != Window::kUnsetExtent && window.extent.x != 0 && window.extent.y != 0;
    if (!page && is_anisotropic && is_set) page = window;
}

DrawingPoint DeviceState::Scale() const {
    if (!IsInsidePage(*this)) return {1, 1};
    const DrawingPoint stretch = Stretch(window, *page);
    // The window may run against the page, which makes a stretch negative, but a width or height
    // has no direction.
    return {std::abs(stretch.x), std::abs(stretch.y)};
}

// With a page of 1000 by 1000 and a window of 100 by 100, both at the origin, (5, 20) stretches to
// (50, 200) and comes out upright as (50, 800).
DrawingPoint DeviceState::Convert(double x, double y) const {
    if (!IsInsidePage(*this)) return window.Upright({x, y});
    const DrawingPoint stretch = Stretch(window, *page);
    return page->Upright({page->origin.x + (x - window.origin.x) * stretch.x,
                          page->origin.y + (y - window.origin.y) * stretch.y});
}

Figure DeviceState::Convert(const RECT& logical) const {
    const DrawingPoint first = Convert(POINT{logical.left, logical.top});
    const DrawingPoint second = Convert(POINT{logical.right, logical.bottom});
    return {{(first.x + second.x) / 2, (first.y + second.y) / 2}, {first.x, first.y, second.x, second.y}};
}

// The records have x to the right and y up; logical units may have either the other way.
DrawingPoint DeviceState::AlongBaseline(POINT from, double distance, double angle) const {
    // Finds the direction of the axes by converting one step along each. In a window with positive
    // extents a step in y goes down, so a distance of 10 at 90 degrees takes 10 from y, and the
    // converted point lies 10 higher.
    const DrawingPoint origin = Convert(0, 0);
    const double right = Convert(1, 0).x > origin.x ? 1 : -1;
    const double up = Convert(0, 1).y > origin.y ? 1 : -1;
    return {from.x + right * distance * std::cos(angle), from.y + up * distance * std::sin(angle)};
}

ExtentRect DeviceState::Destination(POINT corner, POINT size) const {
    const DrawingPoint at = Convert(corner);
    const DrawingPoint opposite = Convert(corner.x + size.x, corner.y + size.y);
    // The y values are crossed: with a 100 by 100 window at the origin, corner (0, 0) and size
    // (10, 20) give 0, 80, 10, 100.
    return {at.x, opposite.y, opposite.x, at.y};
}

// The width comes out in inches: 20 units at 1440 to the inch and a scale of 1 are 1/72.
LineAttributes DeviceState::PenToLineAttributes(int units_per_inch) const {
    const bool known = pen.style >= PS_SOLID && pen.style <= PS_NULL;
    return {BgrColourOf(pen.colour), known ? static_cast<LinePattern>(pen.style) : LinePattern::kSolid,
            pen.width * Scale().x / units_per_inch};
}

// The pattern pointer borrows from the string that the brush shares, so it holds while something
// keeps that brush.
FillAttributes DeviceState::BrushToFill() const {
    const FillStyle style = FillStyleOf(brush);
    return {BgrColourOf(brush.colour), BgrColourOf(background_colour),
            background_mode == TRANSPARENT ? BackgroundMode::kTransparent : BackgroundMode::kOpaque, style,
            style == FillStyle::kPattern ? brush.pattern->data() : nullptr};
}

TextStyle DeviceState::FontToTextStyle() const {
    // Escapement counts tenths of a degree: 900 gives about 1.5708.
    constexpr double kRadiansPerTenth = 0.0017453293;
    TextStyle style = {
        .height = std::abs(font.height) * Scale().y,
        .angle = font.escapement * kRadiansPerTenth,
        .face_name = FieldText(font.face_name),
        .pitch_and_family = font.pitch_and_family,
        .alignment = AlignmentOf(text_alignment),
        .fill = BrushToFill(),
    };
    // Replaces the brush's colour just set, while the background colour and mode stay.
    style.fill.colour = BgrColourOf(text_colour);
    return style;
}

LOGFONT DeviceState::DrawnFont() const {
    // Widened before the sign is dropped: the height -32768 has no positive int16_t, and saturates
    // to 32767.
    LOGFONT drawn = {.height = Saturate<int16_t>(std::abs(int{font.height})),
                     .weight = FW_NORMAL,
                     .char_set = font.char_set,
                     .pitch_and_family = font.pitch_and_family};
    std::ranges::copy(font.face_name, drawn.face_name);
    return drawn;
}

}  // namespace varnholt::graphicsimport::metafile
