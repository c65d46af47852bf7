// A drawing as the host keeps it: copies of a filter's records, in their own units. It is kept compact, since
// a drawing may have millions of records: the points of all of them lie in a few large pieces of memory, and
// records that look alike share one style.
#pragma once

#include <deque>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "host/record_parts.h"
#include "runtime/import/extents.h"

namespace varnholt::host {

using Ring = std::vector<DrawingPoint>;

struct Drawing {
    // How a record is drawn.
    struct Style {
        LineAttributes line;
        FillAttributes fill;  // Its pattern is the copy below.
        std::string pattern;
    };

    struct Point {
        DrawingPoint at;
    };
    struct Line {
        Vertices points;
    };
    // The rings lie one after the other.
    struct Area {
        Vertices points;
        std::span<const uint32_t> ring_sizes;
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

    // The few records that are not made of points are kept aside.
    using Shape = std::variant<Point, Line, Area, const Figure*, const Text*, const Picture*>;

    struct Object {
        enum Kind : uint8_t { kPoint, kLine, kArea, kFigure, kText, kPicture };

        Kind kind;
        uint32_t style;
        uint32_t count;  // Of the points.
        uint32_t index;  // Of the ring count of an area, or of the record that is kept aside.
        const DrawingPoint* points;
    };

    // The objects point into the drawing's own pieces of memory, which a move takes along.
    Drawing() = default;
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    Drawing(Drawing&&) = default;
    Drawing& operator=(Drawing&&) = default;

    // Passes over an object with a coordinate that is not finite. Throws a HostError rather than hold more
    // than `most_bytes`: a filter may send more than any memory holds.
    void Add(const DrawingRecord& record);

    Shape ShapeOf(const Object& object) const;
    const Style& StyleOf(const Object& object) const { return styles[object.style]; }

    static constexpr size_t kMostBytes = size_t{1} << 30;

    double line_width_unit = 1;  // What a width of 1 in a record is in the units of the coordinates.
    std::deque<Object> objects;
    std::deque<Style> styles;  // In the order in which they first came.
    ExtentRect extents = InitExtents();
    size_t bytes = 0;  // That the objects hold, about.
    size_t most_bytes = kMostBytes;

  private:
    // Answers where the points are kept. They stay there as long as the drawing.
    const DrawingPoint* Keep(Vertices points);
    uint32_t StyleIndex(Style style);

    std::vector<std::unique_ptr<DrawingPoint[]>> point_pieces_;
    std::span<DrawingPoint> room_;  // What is left of the last piece.
    std::vector<uint32_t> rings_;   // Of each area, the count of its rings and then their sizes.
    std::deque<Figure> figures_;
    std::deque<Text> texts_;
    std::deque<Picture> pictures_;
    std::unordered_map<std::string, uint32_t> style_indices_;  // By the bytes of the style.
    uint32_t last_style_ = UINT32_MAX;
};

}  // namespace varnholt::host
