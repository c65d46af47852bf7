/*
 * Turns a filter's records into the compact objects of a Drawing and hands them back as shapes.
 * Drawing::Add takes a record through fixed steps: IncomingOf describes its shape, StyleOf its
 * look, Measure its extents, and its weight is held against the limit. Until then nothing in the
 * drawing has changed, so a record that is passed over or refused leaves no trace. Keep and
 * StyleIndex then store the points and the style, and the object notes where its parts went, which
 * ShapeOf follows back.
 */
#include "host/drawing.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include "host/errors.h"
#include "host/record_parts.h"
#include "platform/kernel/text.h"

namespace varnholt::host {
namespace {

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
        // This is the angle that the cosine and sine below take, not the one seen from the centre.
        // It equals atan2(dy / up, dx / across), multiplied out so that a flat box does not divide
        // by zero. With across 2 and up 1, the offset (2, 1) gives 45 degrees.
        return std::atan2((point.y - centre.y) * across, (point.x - centre.x) * up);
    };
    const double start = angle_of(arc.start);
    double sweep = angle_of(arc.end) - start;
    // The arc runs from start towards growing angles: from 90 to 0 degrees it sweeps 270, and
    // equal ends make a full turn. A sweep that is not a number must not reach the cast to int
    // below.
    if (!(sweep > 0)) sweep = std::isnan(sweep) ? kFullTurn : sweep + kFullTurn;

    // A chord spans at most 3 degrees: a sweep of 100 degrees gives 34 chords and so 35 points.
    const int chords = 1 + static_cast<int>(sweep / kFullTurn * kChordsPerTurn);
    Ring points;
    for (int i = 0; i <= chords; ++i) {
        const double angle = start + sweep * i / chords;
        points.push_back({centre.x + across * std::cos(angle), centre.y + up * std::sin(angle)});
    }
    // The centre comes last, so that closing the ring draws both straight sides. A chord needs no
    // extra point, as its closing side is the chord itself.
    if (arc.type == DR_PIE) points.push_back(centre);
    return points;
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

// A record's shape before it is kept: its points may still be the filter's.
struct Incoming {
    Drawing::Object::Kind kind;
    Vertices points;
    // Empty for a pie or a chord, whose points are a single ring.
    std::span<const uint32_t> ring_sizes;
    Ring flattened;  // Of an arc, a pie or a chord.
    std::variant<std::monostate, Drawing::Figure, Drawing::Text, Drawing::Picture> aside;
};

Incoming IncomingOf(const DrawingRecord& record) {
    using enum Drawing::Object::Kind;
    Incoming shape{kFigure};
    switch (record.type) {
        case DR_POINT: shape = {kPoint, {&As<PointRecord>(record).point, 1}}; break;
        case DR_POLYLINE: shape = {kLine, VerticesOf(As<PolylineRecord>(record))}; break;
        case DR_POLYGON: {
            const auto& polygon = As<PolygonRecord>(record);
            const std::span<const uint32_t> sizes(polygon.ring_sizes, polygon.ring_count);
            size_t count = 0;
            // The ring sizes are what tells how many vertices are read, so they must add up to
            // what the record holds.
            for (const uint32_t size : sizes) count += size;
            shape = {kArea, {polygon.vertices, count}, sizes};
            break;
        }
        case DR_TEXT:
            shape.kind = kText;
            shape.aside = TextOf(As<TextRecord>(record));
            break;
        case DR_ELLIPSE: shape.aside = Drawing::Figure{DR_ELLIPSE, As<EllipseRecord>(record).box}; break;
        case DR_ARC:
        case DR_PIE:
        case DR_CHORD:
            shape.kind = record.type == DR_ARC ? kLine : kArea;
            shape.flattened = Flattened(As<ArcRecord>(record));
            // The view points into the vector's heap memory, which stays in place when the shape
            // is returned by move. Copying the shape, or adding to `flattened` after this, would
            // break that.
            shape.points = shape.flattened;
            break;
        case DR_BITMAP:
            shape.kind = kPicture;
            shape.aside = Drawing::Picture{As<BitmapRecord>(record).box,
                                           std::string(BytesOf(As<BitmapRecord>(record).bitmap))};
            break;
        case DR_ROUNDRECT: {
            const auto& figure = As<RoundRectRecord>(record);
            shape.aside =
                Drawing::Figure{DR_ROUNDRECT, figure.box, {figure.corner_width, figure.corner_height}};
            break;
        }
        // Whatever has no case above is read as a RectangleRecord, so a new record type needs a
        // case of its own.
        default: shape.aside = Drawing::Figure{DR_RECTANGLE, As<RectangleRecord>(record).box};
    }
    return shape;
}

Drawing::Style StyleOf(const DrawingRecord& record, double line_width_unit) {
    Drawing::Style style{.fill = {.style = FillStyle::kHollow}};
    if (record.flags & DRF_LINEATTR) style.line = As<ObjectRecord>(record).line;
    style.line.width *= line_width_unit;
    if (record.flags & DRF_FILL)
        style.fill = record.type == DR_TEXT ? As<TextRecord>(record).fill : As<ObjectRecord>(record).fill;
    // The pattern is copied while the filter's pointer is still there. The pointer is then cleared
    // because styles are compared by their bytes: equal patterns at two addresses would otherwise
    // make two styles.
    if (style.fill.style == FillStyle::kPattern) style.pattern = BytesOf(style.fill.pattern);
    style.fill.pattern = nullptr;
    return style;
}

std::string KeyOf(const Drawing::Style& style) {
    // The line and the fill have fixed sizes and the pattern comes last, so the parts need no
    // separators to keep different styles apart.
    std::string key(reinterpret_cast<const char*>(&style.line), sizeof style.line);
    key.append(reinterpret_cast<const char*>(&style.fill), sizeof style.fill);
    return key + style.pattern;
}

// Gathers the extents of a shape.
struct Measure {
    void Add(DrawingPoint point) {
        // Comparisons with NaN are false, so NaN fails here as infinity does. One bad point marks
        // the whole shape for good.
        is_sound = is_sound && std::abs(point.x) < kFarthest && std::abs(point.y) < kFarthest;
        AddExtentsPoint(extents, {point.x - reach, point.y - reach});
        AddExtentsPoint(extents, {point.x + reach, point.y + reach});
    }
    void Add(Vertices points) {
        for (const DrawingPoint point : points) Add(point);
    }
    void Add(const ExtentRect& box) {
        Add(DrawingPoint{box.min_x, box.min_y});
        Add(DrawingPoint{box.max_x, box.max_y});
    }

    void operator()(std::monostate /*points*/) {}
    void operator()(const Drawing::Figure& figure) { Add(figure.box); }
    void operator()(const Drawing::Picture& picture) { Add(picture.box); }

    // An estimate, since the face is not known before there is a device.
    void operator()(const Drawing::Text& text) {
        constexpr double kCharacterWidth = 0.55;
        constexpr double kBelowTop[] = {0, 0, 0.8, 1, 0.5};
        const double width = kCharacterWidth * text.height * text.width_ratio * std::ssize(text.value);
        // The high byte of the alignment, held to 1 to 3, moves the text left by none, half or all
        // of its width: 0, 11 or 22 for a width of 22.
        const double left = -width * (std::clamp(text.alignment >> 8, 1, 3) - 1) / 2;
        // The share of the height that lies above the text's point. With 0.8 and a height of 10,
        // the text reaches from 8 above the point to 2 below it.
        const double top = text.height * kBelowTop[std::min(text.alignment & 0xFF, int{DTA_MIDDLE})];
        for (const double x : {left, left + width}) {
            for (const double y : {top, top - text.height}) {
                // Four corners are turned about the text's point, since two opposite ones would
                // not bound a slanted text.
                Add(DrawingPoint{text.at.x + x * std::cos(text.angle) - y * std::sin(text.angle),
                                 text.at.y + x * std::sin(text.angle) + y * std::cos(text.angle)});
            }
        }
    }

    ExtentRect extents;
    double reach;  // Of the line, to either side of a point.
    bool is_sound = true;
};

// What a record kept aside holds besides itself.
struct Weigh {
    size_t operator()(std::monostate /*points*/) const { return 0; }
    size_t operator()(const Drawing::Figure& /*figure*/) const { return sizeof(Drawing::Figure); }
    size_t operator()(const Drawing::Text& text) const {
        return sizeof text + text.value.size() + text.face.size();
    }
    size_t operator()(const Drawing::Picture& picture) const {
        return sizeof picture + picture.bitmap.size();
    }
};

// Points are kept in pieces of this many, or in one of their own when there are more.
constexpr size_t kPiecePoints = 1 << 16;

}  // namespace

void Drawing::Add(const DrawingRecord& record) {
    // These two have no shape, and IncomingOf would read them as rectangles.
    if (record.type == DR_BEGIN || record.type == DR_END) return;
    Incoming shape = IncomingOf(record);
    Style style = host::StyleOf(record, line_width_unit);

    const double reach = style.line.style == LinePattern::kNone ? 0 : std::abs(style.line.width) / 2;
    // Works on a copy of the extents, which is written back at the end of the method. A line width
    // that is not finite counts as no reach instead of spoiling the box.
    Measure measure{extents, reach < kFarthest ? reach : 0};
    measure.Add(shape.points);
    // The visitor is passed by reference, so what it gathers lands in `measure` itself.
    std::visit(measure, shape.aside);
    if (!measure.is_sound) return;

    // A style that is shared weighs nothing more, but every one is counted before it is known.
    const size_t style_weight = sizeof(Style) + style.pattern.size();
    const size_t weight = sizeof(Object) + shape.points.size_bytes() + shape.ring_sizes.size_bytes() +
                          sizeof(uint32_t) + std::visit(Weigh(), shape.aside) + style_weight;
    // Subtracting cannot overflow as adding the weight to `bytes` could, provided that
    // `most_bytes` is not set below what is already held.
    if (weight > most_bytes - bytes)
        throw HostError("the drawing is larger than tessary keeps (" + std::to_string(most_bytes >> 20) +
                        " MB)");

    const size_t former_styles = styles.size();
    Object object{.kind = shape.kind,
                  .style = StyleIndex(std::move(style)),
                  .count = static_cast<uint32_t>(shape.points.size()),
                  .index = 0,
                  .points = Keep(shape.points)};
    // An area's entry is its ring count and then the sizes: rings of 4 and 3 points append 2, 4,
    // 3, and a pie of 36 points appends 1, 36. The index is that of the count.
    if (shape.kind == Object::kArea) {
        object.index = static_cast<uint32_t>(rings_.size());
        rings_.push_back(shape.ring_sizes.empty() ? 1 : static_cast<uint32_t>(shape.ring_sizes.size()));
        if (shape.ring_sizes.empty()) rings_.push_back(object.count);
        rings_.insert(rings_.end(), shape.ring_sizes.begin(), shape.ring_sizes.end());
    }
    // The index is read before the push, so it is the new element's. Adding to the end of a deque
    // leaves the elements before it in place, so pointers from ShapeOf stay good.
    if (auto* figure = std::get_if<Figure>(&shape.aside)) {
        object.index = static_cast<uint32_t>(figures_.size());
        figures_.push_back(std::move(*figure));
    } else if (auto* text = std::get_if<Text>(&shape.aside)) {
        object.index = static_cast<uint32_t>(texts_.size());
        texts_.push_back(std::move(*text));
    } else if (auto* picture = std::get_if<Picture>(&shape.aside)) {
        object.index = static_cast<uint32_t>(pictures_.size());
        pictures_.push_back(std::move(*picture));
    }
    objects.push_back(object);
    bytes += weight - (styles.size() == former_styles ? style_weight : 0);
    extents = measure.extents;
}

Drawing::Shape Drawing::ShapeOf(const Object& object) const {
    const Vertices points(object.points, object.count);
    switch (object.kind) {
        case Object::kPoint: return Point{points[0]};
        case Object::kLine: return Line{points};
        case Object::kArea:
            // Skips the count and views the sizes: 2, 4, 3 gives a view of 4, 3. A later Add may
            // move `rings_`, so an Area must not be held across it.
            return Area{points, std::span(rings_).subspan(object.index + 1, rings_[object.index])};
        case Object::kFigure: return &figures_[object.index];
        case Object::kText: return &texts_[object.index];
        case Object::kPicture: break;
    }
    return &pictures_[object.index];
}

const DrawingPoint* Drawing::Keep(Vertices points) {
    if (points.empty()) return nullptr;
    // A large run gets a piece of its own and leaves `room_` alone, so the piece in use goes on
    // filling.
    if (points.size() > kPiecePoints) {
        point_pieces_.push_back(std::make_unique_for_overwrite<DrawingPoint[]>(points.size()));
        std::ranges::copy(points, point_pieces_.back().get());
        return point_pieces_.back().get();
    }
    // What is left of the old piece is given up: with room for 100, a run of 101 starts a new one.
    // Pieces are not enlarged, since objects point into them.
    if (points.size() > room_.size()) {
        point_pieces_.push_back(std::make_unique_for_overwrite<DrawingPoint[]>(kPiecePoints));
        room_ = {point_pieces_.back().get(), kPiecePoints};
    }
    const std::span<DrawingPoint> kept = room_.first(points.size());
    std::ranges::copy(points, kept.begin());
    room_ = room_.subspan(points.size());
    return kept.data();
}

uint32_t Drawing::StyleIndex(Style style) {
    const auto is_last = [&] {
        if (last_style_ >= styles.size()) return false;
        const Style& last = styles[last_style_];
        return std::memcmp(&last.line, &style.line, sizeof style.line) == 0 &&
               std::memcmp(&last.fill, &style.fill, sizeof style.fill) == 0 && last.pattern == style.pattern;
    };
    // Runs of records with one style end here without building a key. The first call fails the
    // bounds check, as `last_style_` starts at UINT32_MAX.
    if (is_last()) return last_style_;
    // A new key gets the index that the push below fills, so the map and `styles` must grow
    // together. Styles A, B, A answer 0, 1, 0.
    const auto [found, is_new] =
        style_indices_.try_emplace(KeyOf(style), static_cast<uint32_t>(styles.size()));
    if (is_new) styles.push_back(std::move(style));
    return last_style_ = found->second;
}

}  // namespace varnholt::host
