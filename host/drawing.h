// A drawing as the host keeps it: copies of a filter's records, in their own units.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "runtime/import/extents.h"
#include "varnholt/drawing_records.h"

namespace varnholt::host {

using Ring = std::vector<DrawingPoint>;

struct Drawing {
    struct Point {
        DrawingPoint at;
    };
    struct Line {
        Ring points;
    };
    struct Area {
        std::vector<Ring> rings;
    };
    struct Figure {
        DrawingRecordType type;  // An ellipse, a rectangle or a rounded one.
        ExtentRect box;
        DrawingPoint corner;
    };
    struct Text {
        DrawingPoint at;
        std::string value;
        std::string face;
        double height;
        double width_ratio;
        double angle;
        uint16_t style;
        uint16_t pitch_and_family;
        uint16_t alignment;
    };
    struct Picture {
        ExtentRect box;
        std::string bitmap;
    };

    struct Object {
        std::variant<Point, Line, Area, Figure, Text, Picture> shape;
        LineAttributes line;
        FillAttributes fill;  // Its pattern is the copy below.
        std::string pattern;
    };

    // Passes over an object with a coordinate that is not finite. Throws a HostError rather than hold more
    // than `most_bytes`: a filter may send more than any memory holds.
    void Add(const DrawingRecord& record);

    static constexpr size_t kMostBytes = size_t{1} << 30;

    double line_width_unit = 1;  // What a width of 1 in a record is in the units of the coordinates.
    std::deque<Object> objects;
    ExtentRect extents = InitExtents();
    size_t bytes = 0;  // That the objects hold, about.
    size_t most_bytes = kMostBytes;
};

}  // namespace varnholt::host
