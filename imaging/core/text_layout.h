// The arithmetic of a line of text: its measures, its alignment, and its size and place on the device.
#pragma once

#include <optional>
#include <string_view>

#include "varnholt/imaging.h"

namespace varnholt::imaging {

// World units for each design unit; 0 for a face without an em.
double DesignScale(const FaceMetrics& face, float height);

// In design units.
inline int Advance(const FaceMetrics& face, char character) {
    return face.widths[static_cast<uint8_t>(character)];
}
int64_t TextWidth(const FaceMetrics& face, std::string_view text);

FontMetrics ScaledMetrics(const FaceMetrics& face, float height);
FontCharMetrics ScaledMetrics(const CharMetrics& character, double scale);
TextExtent ExtentOf(const FaceMetrics& face, float height, std::string_view text);

// `first` and `last` are the text's outer characters.
TextBounds BoundsOf(const FaceMetrics& face, float height, std::string_view text, const CharMetrics& first,
                    const CharMetrics& last);

// The point of a character by which a way of drawing places it.
enum class Anchor { kCellTop, kBaseline };

// From the drawing point to the first character's anchor, in design units with y up.
WorldPoint2D AlignmentOffset(const FaceMetrics& face, std::string_view text, TextAlignWord alignment,
                             Anchor anchor);

// A world's matrix in design units, with y up on the device.
Matrix3D DesignSpace(Matrix3D world, double scale);

// From a plane's own coordinates to the world's. Nothing when the vectors span no plane.
std::optional<Matrix3D> PlaneMatrix(WorldPoint3D origin, const TextPlane& plane);

// What becomes of an em at the world's origin.
struct FontSize {
    int16_t height = 0;
    int16_t width = 0;     // Of the average character.
    int16_t rotation = 0;  // Tenths of a degree, counter-clockwise.
    double aspect = 0;     // The height over that width.
};

FontSize DeviceFontSize(const Matrix3D& world, float height, float width_ratio);
int16_t FontWidth(int height, double aspect);

}  // namespace varnholt::imaging
