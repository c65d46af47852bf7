/*
 * Measures text in the face's integer design units first and scales once at the end, so that
 * rounding does not build up from character to character. DesignScale links the two systems, and
 * the metrics, extents and bounds all go through it. Alignment offsets stay in design units, to be
 * used with a matrix from DesignSpace. DeviceFontSize takes the other way and derives a
 * whole-number font size from the world's matrix.
 */
#include "imaging/core/text_layout.h"

#include <cmath>
#include <numbers>

#include "imaging/core/matrix.h"
#include "imaging/core/projection.h"
#include "runtime/numbers.h"

namespace varnholt::imaging {
namespace {

constexpr double kRadiansPerTenth = std::numbers::pi / 1800;
// Compared in double, since a float vector's squares could underflow or overflow.
constexpr double kShortestVector = 1e-30;

// Adding a half before truncating rounds a size that is not negative: 12.5 becomes 13.
int16_t Rounded(double size) { return TruncateTo<int16_t>(size + 0.5); }

// How far the drawing point lies below the top of the cell.
float DepthInCell(const FaceMetrics& face, TextAlignWord alignment) {
    // The cell is one em high and the baseline lies a descent above its bottom. With an em of 2048
    // and a descent of 400, the baseline is at 1648 and the middle at 1024.
    switch (alignment & kTextVerticalMask) {
        case kTextBaseline: return face.em - face.descent;
        case kTextBottom: return face.em;
        case kTextMiddle: return face.em / 2.0F;
        default: return 0;
    }
}

float ShareLeftOfPoint(TextAlignWord alignment) {
    switch (alignment & kTextHorizontalMask) {
        case kTextCentre: return 0.5F;
        case kTextRight: return 1;
        default: return 0;
    }
}

double Length(WorldPoint3D v) { return std::hypot(double{v.x}, double{v.y}, double{v.z}); }

std::optional<WorldPoint3D> Normalised(WorldPoint3D v) {
    const double length = Length(v);
    // A NaN length fails this comparison too and gives nullopt.
    if (length > kShortestVector) return WorldPoint3D(v.x / length, v.y / length, v.z / length);
    return std::nullopt;
}

WorldPoint3D Cross(WorldPoint3D u, WorldPoint3D v) {
    return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

}  // namespace

double DesignScale(const FaceMetrics& face, float height) {
    return face.em > 0 ? double{height} / face.em : 0;
}

int64_t TextWidth(const FaceMetrics& face, std::string_view text) {
    int64_t width = 0;
    // Sums plain advances, without kerning. The 64-bit sum leaves room for long texts.
    for (const char character : text) width += Advance(face, character);
    return width;
}

FontMetrics ScaledMetrics(const FaceMetrics& face, float height) {
    const auto length = [scale = DesignScale(face, height)](int value) -> float { return value * scale; };
    const auto angle = [](int tenths) -> float { return tenths * kRadiansPerTenth; };
    // The em size stays in design units and the two characters are copied. The kerning count is
    // brought into the range of int16_t.
    return {.em_size = face.em,
            .ascent = length(face.ascent),
            .descent = length(face.descent),
            .internal_leading = length(face.internal_leading),
            .external_leading = length(face.external_leading),
            .average_width = length(face.average_width),
            .maximum_width = length(face.maximum_width),
            .italic_angle = angle(face.italic_angle),
            .oblique_angle = angle(face.oblique_angle),
            .smallest_size = length(face.smallest_size),
            .strike_out_thickness = length(face.strike_out_thickness),
            .strike_out_position = length(face.strike_out_position),
            .underline_thickness = length(face.underline_thickness),
            .underline_position = length(face.underline_position),
            .default_character = face.default_character,
            .break_character = face.break_character,
            .kerning_pair_count = Saturate<int16_t>(face.kerning_pair_count)};
}

FontCharMetrics ScaledMetrics(const CharMetrics& character, double scale) {
    const auto length = [scale](int value) -> float { return value * scale; };
    return {length(character.black_box_width), length(character.black_box_height), length(character.origin_x),
            length(character.origin_y), length(character.advance)};
}

TextExtent ExtentOf(const FaceMetrics& face, float height, std::string_view text) {
    return {static_cast<float>(TextWidth(face, text) * DesignScale(face, height)), height};
}

TextBounds BoundsOf(const FaceMetrics& face, float height, std::string_view text, const CharMetrics& first,
                    const CharMetrics& last) {
    const double scale = DesignScale(face, height);
    // A bearing inside the cell does not shrink the bounds. A first origin of -30 adds 30 on the
    // left; a last character with origin 50, box 1000 and advance 1000 adds 50 on the right.
    const int left_overhang = std::max(-first.origin_x, 0);
    const int right_overhang = std::max(last.origin_x + last.black_box_width - last.advance, 0);
    // Relative to the baseline with y down, so the top is negative when the em exceeds the
    // descent.
    const float top = (face.descent - face.em) * scale;
    return {static_cast<float>(-left_overhang * scale), top,
            static_cast<float>((TextWidth(face, text) + right_overhang) * scale), top + height};
}

WorldPoint2D AlignmentOffset(const FaceMetrics& face, std::string_view text, TextAlignWord alignment,
                             Anchor anchor) {
    // Both depths count down from the top, so their difference points up. Top alignment with a
    // baseline anchor gives 0 - 1648 = -1648 for the face above; baseline alignment gives 0.
    const float anchor_depth = anchor == Anchor::kBaseline ? DepthInCell(face, kTextBaseline) : 0;
    return {-TextWidth(face, text) * ShareLeftOfPoint(alignment),
            DepthInCell(face, alignment) - anchor_depth};
}

Matrix3D DesignSpace(Matrix3D world, double scale) {
    // Applied before the world, so it acts on design units. The sign of y depends on whether the
    // world already mirrors.
    Scale(world, scale, IsMirrored(world) ? scale : -scale, 1, kApplyBefore);
    return world;
}

std::optional<Matrix3D> PlaneMatrix(WorldPoint3D origin, const TextPlane& plane) {
    const std::optional<WorldPoint3D> u = Normalised(plane.baseline);
    const std::optional<WorldPoint3D> v = Normalised(plane.up);
    if (!u || !v) return std::nullopt;
    // The baseline and up vectors need not be perpendicular, and a slant between them is kept.
    // Parallel ones have a zero product and are refused, as is a NaN.
    const WorldPoint3D n = Cross(*u, *v);
    if (!(Length(n) > kShortestVector)) return std::nullopt;
    // The rows are the images of the three axes, and the origin is the last row.
    return Matrix3D{{{u->x, u->y, u->z, 0},
                     {v->x, v->y, v->z, 0},
                     {n.x, n.y, n.z, 0},
                     {origin.x, origin.y, origin.z, 1}}};
}

FontSize DeviceFontSize(const Matrix3D& world, float height, float width_ratio) {
    Projection projection(world);
    const auto foot = projection.ImageOf(WorldPoint2D{0, 0});
    const auto head = projection.ImageOf(WorldPoint2D{0, height});
    // The device's y points down, so its angles run clockwise.
    const double turn = -MatrixXAngle(world);

    FontSize size;
    // Height and aspect come before the width, which is derived from the rounded height.
    size.height = Rounded(std::hypot(head.x - foot.x, head.y - foot.y));
    size.aspect = MatrixAspect(world) * width_ratio;
    size.width = FontWidth(size.height, size.aspect);
    // A negative turn gains a full circle: an x angle of pi/2 gives -pi/2, then 3 * pi/2, which is
    // 2700 tenths.
    size.rotation = Rounded((turn < 0 ? turn + 2 * std::numbers::pi : turn) / kRadiansPerTenth);
    return size;
}

// An aspect of 0 gives a width of 0 instead of a division by zero.
int16_t FontWidth(int height, double aspect) { return aspect == 0 ? int16_t{0} : Rounded(height / aspect); }

}  // namespace varnholt::imaging
