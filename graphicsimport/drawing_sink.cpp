/*
 * Turns each drawing call into one record and passes it to the subclass through Send. Shapes get
 * their flags and attributes from NewObject, and NewFigure adds the centre and the box where a
 * shape has them. The other records take no Traits. Each record is a local, and vertices, ring
 * sizes, blanking, text and bitmap are only pointed to, so Send must use or copy what it needs
 * before it returns.
 */
#include "graphicsimport/drawing_sink.h"

#include <string>

#include "platform/kernel/text.h"

namespace varnholt::graphicsimport {
namespace {

template <typename Record>
Record NewRecord(DrawingRecordType type) {
    Record record;
    record.type = type;
    return record;
}

// A trait that is absent leaves its flag clear, so a reader of the record has to look at the flag
// before the field. The label point is not handled here, as Polygon alone uses it.
template <typename Record>
Record NewObject(DrawingRecordType type, const Traits& traits) {
    auto record = NewRecord<Record>(type);
    if (traits.line) {
        record.flags |= DRF_LINEATTR;
        record.line = *traits.line;
    }
    if (traits.fill) {
        record.flags |= DRF_FILL;
        record.fill = *traits.fill;
    }
    if (traits.primary_id) {
        record.flags |= DRF_PRIMARYID;
        SetField(record.primary_id, *traits.primary_id);
    }
    if (traits.secondary_id) {
        record.flags |= DRF_SECONDARYID;
        SetField(record.secondary_id, *traits.secondary_id);
    }
    // Not every record type has this member. The test is made at compile time, so the other types
    // still build, and a blanking given for one of them is dropped silently.
    if constexpr (requires { record.blanking; }) {
        if (traits.blanking) record.flags |= DRF_BLANKING;
        record.blanking = traits.blanking;
    }
    return record;
}

template <typename Record>
Record NewFigure(DrawingRecordType type, const Figure& figure, const Traits& traits) {
    auto record = NewObject<Record>(type, traits);
    record.point = figure.centre;
    record.box = figure.box;
    return record;
}

}  // namespace

void DrawingSink::Begin(const DrawingInfo& info) {
    auto record = NewRecord<BeginRecord>(DR_BEGIN);
    record.projection = info.projection;
    for (size_t i = 0; i < info.parameters.size(); ++i) record.parameters[i] = info.parameters[i];
    // Tells a drawing without extents from one whose extents equal the default rectangle that is
    // sent in their place.
    record.has_extents = info.extents.has_value();
    record.extents = info.extents.value_or(ExtentRect{});
    Send(record);
}

void DrawingSink::Point(DrawingPoint at, const Traits& traits) {
    auto record = NewObject<PointRecord>(DR_POINT, traits);
    record.point = record.vertex = at;
    Send(record);
}

void DrawingSink::Polyline(std::span<const DrawingPoint> vertices, const Traits& traits) {
    auto record = NewObject<PolylineRecord>(DR_POLYLINE, traits);
    record.vertex_count = vertices.size();
    record.vertices = vertices.data();
    Send(record);
}

void DrawingSink::Polygon(std::span<const DrawingPoint> vertices, std::span<const uint32_t> ring_sizes,
                          const Traits& traits) {
    auto record = NewObject<PolygonRecord>(DR_POLYGON, traits);
    if (traits.label_point) {
        record.flags |= DRF_LABELPOINT;
        record.point = *traits.label_point;
    }
    // The rings lie end to end in the vertices. With sizes 5 and 4, the first five vertices are
    // one ring and the next four another.
    record.ring_count = ring_sizes.size();
    record.ring_sizes = ring_sizes.data();
    record.vertices = vertices.data();
    Send(record);
}

void DrawingSink::Polygon(std::span<const DrawingPoint> ring, const Traits& traits) {
    // This local serves as a list of one size. It outlives the inner call, and with it the Send
    // that reads it.
    const uint32_t size = ring.size();
    Polygon(ring, {&size, 1}, traits);
}

void DrawingSink::Text(DrawingPoint at, std::string_view text, const TextStyle& style,
                       std::optional<DrawingPoint> second_point) {
    // A view need not end in a null, but the record takes a C string. The copy is a named local
    // because it has to last until Send has returned.
    const std::string terminated(text);
    auto record = NewRecord<TextRecord>(DR_TEXT);
    record.flags = DRF_FILL;
    record.text_flags = second_point ? kTextHasSecondPoint : 0;
    record.point = at;
    record.second_point = second_point.value_or(DrawingPoint{});
    record.height = style.height;
    record.width_ratio = style.width_ratio;
    record.angle = style.angle;
    SetField(record.face_name, style.face_name);
    record.style_word = style.style_word;
    record.pitch_and_family = style.pitch_and_family;
    record.fill = style.fill;
    record.alignment = style.alignment;
    record.text = terminated.c_str();
    Send(record);
}

void DrawingSink::Ellipse(const Figure& figure, const Traits& traits) {
    auto record = NewFigure<EllipseRecord>(DR_ELLIPSE, figure, traits);
    Send(record);
}

void DrawingSink::Arc(DrawingRecordType type, const Figure& figure, const Traits& traits) {
    // Arcs, pies and chords share one record layout and are told apart by the type alone, so the
    // caller supplies it.
    auto record = NewFigure<ArcRecord>(type, figure, traits);
    record.start = figure.start;
    record.end = figure.end;
    Send(record);
}

void DrawingSink::Rectangle(const Figure& figure, const Traits& traits) {
    auto record = NewFigure<RectangleRecord>(DR_RECTANGLE, figure, traits);
    Send(record);
}

void DrawingSink::RoundRect(const Figure& figure, DrawingPoint corner_radii, const Traits& traits) {
    auto record = NewFigure<RoundRectRecord>(DR_ROUNDRECT, figure, traits);
    record.corner_width = corner_radii.x;
    record.corner_height = corner_radii.y;
    Send(record);
}

void DrawingSink::Bitmap(const char* packed_bitmap, const ExtentRect& box) {
    auto record = NewRecord<BitmapRecord>(DR_BITMAP);
    record.bitmap = packed_bitmap;
    record.box = box;
    Send(record);
}

void DrawingSink::End() {
    // The bare base record keeps its default type, which serves as the mark of the end.
    DrawingRecord record;
    Send(record);
}

}  // namespace varnholt::graphicsimport
