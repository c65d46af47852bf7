/*
 * Turns one cell or drawing record into a JsonLine, choosing the concrete record from the header's
 * type field. Both ToJson overloads switch on that type, cast with As and pass the record to a
 * builder that names its keys. Drawing objects go through Object, which puts the geometry first
 * and the shared attributes after it. Optional keys are left out, not written as null, when the
 * record's flags or values do not call for them. No state is kept between records.
 */
#include "host/record_json.h"

#include <array>
#include <cmath>
#include <vector>

#include "host/record_parts.h"
#include "platform/kernel/text.h"

namespace varnholt::host {
namespace {

// Json takes numbers as double, and a scoped enumeration does not convert to one by itself, so the
// code goes out as an integer.
template <typename Enum>
int Code(Enum value) {
    return static_cast<int>(value);
}

JsonLine Cell(std::string_view type, const CellRecord& cell) {
    return JsonLine(type).Add("row", cell.row).Add("column", cell.column);
}

JsonLine Begin(const BeginCellRecord& begin) {
    return JsonLine("begin")
        .Add("plugin_id", begin.plugin_id)
        .Add("source_size", begin.source_size)
        .Add("file_type", Code(begin.file_type));
}

// Only properties whose flag is set are written: with CFF_WIDTH and CFF_DIGITS alone, the line
// holds column, width and digits.
JsonLine Format(const ColumnFormatRecord& record) {
    const ColumnFormat format = record.format;
    JsonLine line("column_format");
    line.Add("column", record.column);
    if (format.flags & CFF_WIDTH) line.Add("width", format.width);
    if (format.flags & CFF_KIND) line.Add("kind", Code(format.kind));
    if (format.flags & CFF_DIGITS) line.Add("digits", format.digits);
    if (format.flags & CFF_ALIGNMENT) line.Add("alignment", Code(format.alignment));
    // The flag is itself the value, so the key is 1 or absent, never 0.
    if (format.flags & CFF_THOUSANDS) line.Add("thousands", 1);
    return line;
}

JsonLine Begin(const BeginRecord& begin) {
    JsonLine line("begin");
    line.Add("plugin_id", begin.plugin_id).Add("projection", Code(begin.projection));
    // The values are copied into an array of double because Json's template deduces its element
    // type only from a span of const elements. If all are zero the key is left out; a single other
    // value brings out the whole array, zeros included, so that each parameter keeps its position.
    std::array<double, std::extent_v<decltype(begin.parameters)>> parameters{};
    for (size_t i = 0; i < parameters.size(); ++i) parameters[i] = begin.parameters[i];
    if (parameters != decltype(parameters){}) line.Add("parameters", std::span<const double>(parameters));
    if (begin.has_extents) line.Add("extents", begin.extents);
    return line;
}

JsonLine Text(const TextRecord& text) {
    JsonLine line("text");
    line.Add("at", text.point)
        .Add("value", TextOrEmpty(text.text))
        .Add("height", text.height)
        .Add("angle", text.angle);
    if (text.text_flags & kTextHasSecondPoint) line.Add("second_point", text.second_point);
    return line.Add("width_ratio", text.width_ratio)
        .Add("face", FieldText(text.face_name))
        .Add("style", text.style_word)
        .Add("pitch_and_family", text.pitch_and_family)
        .Add("alignment", text.alignment)
        .Add("colour", text.fill.colour);
}

JsonLine Bitmap(const BitmapRecord& bitmap) {
    const BITMAPINFOHEADER header = HeaderOf(bitmap.bitmap);
    // A bitmap stored top row first has a negative biHeight, so the sign is dropped: -200 goes out
    // as 200.
    return JsonLine("bitmap")
        .Add("box", bitmap.box)
        .Add("width", header.biWidth)
        .Add("height", std::abs(header.biHeight))
        .Add("bits", header.biBitCount);
}

// The pointer is read only when DRF_BLANKING is set; without the flag it need not point to
// anything.
JsonLine WithBlanking(JsonLine line, uint16_t flags, const uint16_t* blanking) {
    return flags & DRF_BLANKING ? line.Add("blanking", *blanking) : line;
}

JsonLine Point(const PointRecord& point) {
    return WithBlanking(JsonLine("point").Add("at", point.point), point.flags, point.blanking);
}

JsonLine Polyline(const PolylineRecord& polyline) {
    return WithBlanking(JsonLine("polyline").Add("points", VerticesOf(polyline)), polyline.flags,
                        polyline.blanking);
}

JsonLine Polygon(const PolygonRecord& polygon) {
    // The vector must be const: std::span(rings) is then a span of const elements, which Json's
    // template can deduce. Each ring is such a span too, so the points come out as an array of
    // arrays.
    const std::vector<Vertices> rings = RingsOf(polygon);
    JsonLine line("polygon");
    line.Add("rings", std::span(rings));
    if (polygon.flags & DRF_LABELPOINT) line.Add("label", polygon.point);
    return WithBlanking(line, polygon.flags, polygon.blanking);
}

JsonLine Arc(std::string_view type, const ArcRecord& arc) {
    return JsonLine(type).Add("box", arc.box).Add("start", arc.start).Add("end", arc.end);
}

JsonLine RoundRect(const RoundRectRecord& shape) {
    return JsonLine("roundrect")
        .Add("box", shape.box)
        .Add("corner", DrawingPoint{shape.corner_width, shape.corner_height});
}

// The type decides which record the object is cast to, and arc, pie and chord share one layout.
// Whatever has no case is read as a rectangle, so a new object type needs its own case here.
JsonLine Geometry(const ObjectRecord& object) {
    switch (object.type) {
        case DR_POINT: return Point(As<PointRecord>(object));
        case DR_POLYLINE: return Polyline(As<PolylineRecord>(object));
        case DR_POLYGON: return Polygon(As<PolygonRecord>(object));
        case DR_ELLIPSE: return JsonLine("ellipse").Add("box", As<EllipseRecord>(object).box);
        case DR_ARC: return Arc("arc", As<ArcRecord>(object));
        case DR_PIE: return Arc("pie", As<ArcRecord>(object));
        case DR_CHORD: return Arc("chord", As<ArcRecord>(object));
        case DR_ROUNDRECT: return RoundRect(As<RoundRectRecord>(object));
        default: return JsonLine("rectangle").Add("box", As<RectangleRecord>(object).box);
    }
}

JsonLine Object(const ObjectRecord& object) {
    JsonLine line = Geometry(object);
    if (object.flags & DRF_PRIMARYID) line.Add("id", FieldText(object.primary_id));
    if (object.flags & DRF_SECONDARYID) line.Add("secondary_id", FieldText(object.secondary_id));
    if (object.flags & DRF_LINEATTR) {
        line.Add("line_colour", object.line.colour)
            .Add("line_style", Code(object.line.style))
            .Add("line_width", object.line.width);
        // Empty unless the line style is custom with at least one dash, and then the key is left
        // out.
        const std::vector<double> dashes = DashesOf(object.line);
        if (!dashes.empty()) line.Add("dashes", std::span(dashes));
    }
    if (object.flags & DRF_FILL) {
        line.Add("fill_colour", object.fill.colour).Add("fill_style", Code(object.fill.style));
        if (object.fill.background_mode == BackgroundMode::kOpaque)
            line.Add("background", object.fill.background);
    }
    return line;
}

}  // namespace

JsonLine ToJson(const CellRecord& record) {
    switch (record.type) {
        case CR_BEGIN: return Begin(As<BeginCellRecord>(record));
        case CR_NUMBER: return Cell("number", record).Add("value", As<NumberCellRecord>(record).value);
        case CR_TEXT: return Cell("text", record).Add("value", TextOrEmpty(As<TextCellRecord>(record).text));
        // NaN is not finite, so Json writes it as null: an empty cell still has a value key,
        // unlike one of zero.
        case CR_EMPTY: return Cell("empty", record).Add("value", std::nan(""));
        case CR_COLUMNFORMAT: return Format(As<ColumnFormatRecord>(record));
        default: return JsonLine("end");
    }
}

// Types without a case are taken for drawing objects; Geometry then switches on the same type
// again to reach the full record.
JsonLine ToJson(const DrawingRecord& record) {
    switch (record.type) {
        case DR_BEGIN: return Begin(As<BeginRecord>(record));
        case DR_END: return JsonLine("end");
        case DR_TEXT: return Text(As<TextRecord>(record));
        case DR_BITMAP: return Bitmap(As<BitmapRecord>(record));
        default: return Object(As<ObjectRecord>(record));
    }
}

}  // namespace varnholt::host
