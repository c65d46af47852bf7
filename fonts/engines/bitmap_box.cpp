/*
 * Computes the pixel box that a character's bitmap needs. The character is stretched and bounded
 * upright in design units, then rotated if asked, and scaled to pixels last.
 */
#include "fonts/engines/bitmap_box.h"

#include <cmath>
#include <numbers>

#include "runtime/numbers.h"

namespace varnholt::fonts {
namespace {

// Rotation comes in tenths of a degree: 900 is a right angle.
constexpr double kRadiansPerTenth = std::numbers::pi / 1800;

// In design units, y up from the top of the cell.
struct Bounds {
    double left;
    double right;
    double bottom;
    double top;
};

// Unlike std::round, this takes -2.7 to -2.
double AddHalfAndTruncate(double value) { return std::trunc(value + 0.5); }

Bounds UprightBounds(const CharMetrics& character, int em, double stretch) {
    const double origin = std::round(character.origin_x * stretch);
    const double advance = AddHalfAndTruncate(character.advance * stretch);
    const double black_end = origin + AddHalfAndTruncate(character.black_box_width * stretch);
    // Ink beyond the advance is allowed for twice: ink ending at 110 with an advance of 100 puts
    // the right edge at 120.
    const double overhang = black_end - advance;
    return {std::min(origin, 0.0), overhang > 0 ? black_end + overhang : advance, -static_cast<double>(em),
            0};
}

// Bounds the four turned corners. At 900, a box 60 wide and 100 deep becomes 100 wide and 60 high.
Bounds Rotated(const Bounds& upright, int rotation) {
    const double cosine = std::cos(rotation * kRadiansPerTenth);
    const double sine = std::sin(rotation * kRadiansPerTenth);
    Bounds bounds{HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
    for (const double x : {upright.left, upright.right}) {
        for (const double y : {upright.bottom, upright.top}) {
            const double turned_x = AddHalfAndTruncate(cosine * x - sine * y);
            const double turned_y = AddHalfAndTruncate(cosine * y + sine * x);
            bounds = {std::min(bounds.left, turned_x), std::max(bounds.right, turned_x),
                      std::min(bounds.bottom, turned_y), std::max(bounds.top, turned_y)};
        }
    }
    return bounds;
}

}  // namespace

BitmapBox BitmapBoxOf(const CharMetrics& character, int em, float width_ratio,
                      const FontContextRequest& size) {
    // A font of width 0 keeps the design's proportions.
    const double stretch = size.width == 0 ? 1 : double{width_ratio} * size.width / size.height;
    Bounds bounds = UprightBounds(character, em, stretch);
    if (size.rotation != 0) bounds = Rotated(bounds, size.rotation);
    // With an em of 1000 and height 12, a length of 500 becomes 6 pixels.
    const auto pixels = [&](double length) { return MulDiv(TruncateTo<int>(length), size.height, em); };
    // Even a blank character gets a box of one pixel each way.
    return {pixels(bounds.left), pixels(bounds.top), std::max(pixels(bounds.right - bounds.left), 1),
            std::max(pixels(bounds.top - bounds.bottom), 1)};
}

}  // namespace varnholt::fonts
