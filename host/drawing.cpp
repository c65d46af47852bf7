#include "host/drawing.h"

#include <cmath>
#include <numbers>

#include "host/errors.h"
#include "host/record_parts.h"
#include "platform/kernel/text.h"

namespace varnholt::host {
namespace {

using Shape = decltype(Drawing::Object::shape);

constexpr double kFullTurn = 2 * std::numbers::pi;
constexpr int kChordsPerTurn = 120;

// Small enough for sums and differences to stay finite.
constexpr double kFarthest = 1e100;

// The imaging library has no arcs or chords.
Ring Flattened(const ArcRecord& arc) {
    const DrawingPoint centre{(arc.box.min_x + arc.box.max_x) / 2, (arc.box.min_y + arc.box.max_y) / 2};
    const double across = std::abs(arc.box.max_x - arc.box.min_x) / 2;
    const double up = std::abs(arc.box.max_y - arc.box.min_y) / 2;
    const auto angle_of = [&](DrawingPoint point) {
        return std::atan2((point.y - centre.y) * across, (point.x - centre.x) * up);
    };
    const double start = angle_of(arc.start);
    double sweep = angle_of(arc.end) - start;
    if (!(sweep > 0)) sweep = std::isnan(sweep) ? kFullTurn : sweep + kFullTurn;

    const int chords = 1 + static_cast<int>(sweep / kFullTurn * kChordsPerTurn);
    Ring points;
    for (int i = 0; i <= chords; ++i) {
        const double angle = start + sweep * i / chords;
        points.push_back({centre.x + across * std::cos(angle), centre.y + up * std::sin(angle)});
    }
    if (arc.type == DR_PIE) points.push_back(centre);
    return points;
}

Drawing::Area AreaOf(const PolygonRecord& polygon) {
    Drawing::Area area;
    for (const Vertices ring : RingsOf(polygon)) area.rings.emplace_back(ring.begin(), ring.end());
    return area;
}

Drawing::Text TextOf(const TextRecord& text) {
    const bool is_justified =
        (text.text_flags & kTextHasSecondPoint) && text.alignment != (DTA_LEFT | DTA_BASELINE);
    return {is_justified ? text.second_point : text.point,
            std::string(TextOrEmpty(text.text)),
            std::string(FieldText(text.face_name)),
            std::abs(text.height),
            text.width_ratio,
            text.angle,
            text.style_word,
            text.pitch_and_family,
            text.alignment};
}

Shape ShapeOf(const DrawingRecord& record) {
    switch (record.type) {
        case DR_POINT: return Drawing::Point{As<PointRecord>(record).point};
        case DR_POLYLINE: {
            const Vertices points = VerticesOf(As<PolylineRecord>(record));
            return Drawing::Line{{points.begin(), points.end()}};
        }
        case DR_POLYGON: return AreaOf(As<PolygonRecord>(record));
        case DR_TEXT: return TextOf(As<TextRecord>(record));
        case DR_ELLIPSE: return Drawing::Figure{DR_ELLIPSE, As<EllipseRecord>(record).box};
        case DR_ARC: return Drawing::Line{Flattened(As<ArcRecord>(record))};
        case DR_PIE:
        case DR_CHORD: return Drawing::Area{{Flattened(As<ArcRecord>(record))}};
        case DR_BITMAP:
            return Drawing::Picture{As<BitmapRecord>(record).box,
                                    std::string(BytesOf(As<BitmapRecord>(record).bitmap))};
        case DR_ROUNDRECT: {
            const auto& shape = As<RoundRectRecord>(record);
            return Drawing::Figure{DR_ROUNDRECT, shape.box, {shape.corner_width, shape.corner_height}};
        }
        default: return Drawing::Figure{DR_RECTANGLE, As<RectangleRecord>(record).box};
    }
}

// Gathers the extents of a shape.
struct Measure {
    void Add(DrawingPoint point) {
        is_sound = is_sound && std::abs(point.x) < kFarthest && std::abs(point.y) < kFarthest;
        AddExtentsPoint(extents, {point.x - reach, point.y - reach});
        AddExtentsPoint(extents, {point.x + reach, point.y + reach});
    }
    void Add(const Ring& points) {
        for (const DrawingPoint point : points) Add(point);
    }
    void Add(const ExtentRect& box) { Add(Ring{{box.min_x, box.min_y}, {box.max_x, box.max_y}}); }

    void operator()(const Drawing::Point& point) { Add(point.at); }
    void operator()(const Drawing::Line& line) { Add(line.points); }
    void operator()(const Drawing::Figure& figure) { Add(figure.box); }
    void operator()(const Drawing::Picture& picture) { Add(picture.box); }
    void operator()(const Drawing::Area& area) {
        for (const Ring& ring : area.rings) Add(ring);
    }

    // An estimate, since the face is not known before there is a device.
    void operator()(const Drawing::Text& text) {
        constexpr double kCharacterWidth = 0.55;
        constexpr double kBelowTop[] = {0, 0, 0.8, 1, 0.5};
        const double width = kCharacterWidth * text.height * text.width_ratio * std::ssize(text.value);
        const double left = -width * (std::clamp(text.alignment >> 8, 1, 3) - 1) / 2;
        const double top = text.height * kBelowTop[std::min(text.alignment & 0xFF, int{DTA_MIDDLE})];
        for (const double x : {left, left + width}) {
            for (const double y : {top, top - text.height}) {
                Add(DrawingPoint{text.at.x + x * std::cos(text.angle) - y * std::sin(text.angle),
                                 text.at.y + x * std::sin(text.angle) + y * std::cos(text.angle)});
            }
        }
    }

    ExtentRect extents;
    double reach;  // Of the line, to either side of a point.
    bool is_sound = true;
};

// What an object holds besides itself.
struct Weigh {
    size_t operator()(const Drawing::Line& line) const { return (*this)(line.points); }
    size_t operator()(const Drawing::Area& area) const {
        size_t bytes = area.rings.size() * sizeof(Ring);
        for (const Ring& ring : area.rings) bytes += (*this)(ring);
        return bytes;
    }
    size_t operator()(const Drawing::Text& text) const { return text.value.size() + text.face.size(); }
    size_t operator()(const Drawing::Picture& picture) const { return picture.bitmap.size(); }
    size_t operator()(const Ring& points) const { return points.size() * sizeof(DrawingPoint); }
    size_t operator()(const auto& /*shape*/) const { return 0; }
};

}  // namespace

void Drawing::Add(const DrawingRecord& record) {
    if (record.type == DR_BEGIN || record.type == DR_END) return;
    Object object{.shape = ShapeOf(record), .fill = {.style = FillStyle::kHollow}};
    if (record.flags & DRF_LINEATTR) object.line = As<ObjectRecord>(record).line;
    object.line.width *= line_width_unit;
    if (record.flags & DRF_FILL)
        object.fill = record.type == DR_TEXT ? As<TextRecord>(record).fill : As<ObjectRecord>(record).fill;
    if (object.fill.style == FillStyle::kPattern) object.pattern = BytesOf(object.fill.pattern);
    object.fill.pattern = nullptr;

    const double reach = object.line.style == LinePattern::kNone ? 0 : std::abs(object.line.width) / 2;
    Measure measure{extents, reach < kFarthest ? reach : 0};
    std::visit(measure, object.shape);
    if (!measure.is_sound) return;
    const size_t weight = sizeof(Object) + std::visit(Weigh(), object.shape) + object.pattern.size();
    if (weight > most_bytes - bytes)
        throw HostError("the drawing is larger than tessary keeps (" + std::to_string(most_bytes >> 20) +
                        " MB)");
    bytes += weight;
    extents = measure.extents;
    objects.push_back(std::move(object));
}

}  // namespace varnholt::host
