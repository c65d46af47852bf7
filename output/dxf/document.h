// The DXF file that an export gives: a table of line types, then polylines and texts on one layer. Positions
// and lengths are in DXF units.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "output/dxf/group_writer.h"
#include "varnholt/imaging.h"

namespace varnholt::output::dxf {

// Dashes are positive, gaps negative and dots 0.
struct LineType {
    std::string name;
    std::string description;
    float length = 0;
    std::vector<float> elements;
};

// The line types of the pen styles PS_SOLID to PS_DASHDOTDOT, in inches.
std::vector<LineType> BuiltInLineTypes();

// The line type of the custom style with this index, in line-style units.
LineType CustomLineType(int index, const LineStyleDef& style);

// Nothing for a pen style that has no line type.
std::optional<std::string> LineTypeName(int pen_style, int custom_style_count);

// The number of the nearest of the eight basic colours.
int16_t ColourNumber(COLORREF colour);

// What is missing is left to the layer.
struct Stroke {
    std::optional<std::string> line_type;
    std::optional<int16_t> colour;
    std::optional<float> width;
};

// A text that is fitted between two points of its baseline.
struct FittedText {
    std::string_view text;
    WorldPoint2D start;
    WorldPoint2D end;
    double height = 0;
    double degrees = 0;
    int16_t colour = 0;
};

inline constexpr size_t kLongestText = 255;

void WriteHead(GroupWriter& out, std::span<const LineType> line_types);
void WritePolyline(GroupWriter& out, const Stroke& stroke, std::span<const WorldPoint2D> points, bool closed);

// Any character but printable ASCII is written as a blank.
void WriteText(GroupWriter& out, const FittedText& entity);
void WriteEnd(GroupWriter& out);

}  // namespace varnholt::output::dxf
