/*
 * Turns the records that an import sends into lines of text, so that tests compare strings instead
 * of structures. DumpRecord picks a function by the record's type and gives geometry and names,
 * while DumpAttributes gives line, fill and type face. Both are built from a small set of Dump
 * overloads, and most parts that are not set are left out. ObjectsOf works on the finished lines
 * and strips their frame, and ResultOfReading turns the exceptions of a reader into a result code.
 */
#include "tests/graphicsimport/record_dump.h"

#include <cmath>
#include <cstring>

#include "platform/graphics/dib.h"
#include "platform/kernel/byte_reader.h"
#include "platform/kernel/text.h"
#include "runtime/format_text.h"

namespace varnholt::test {
namespace {

// What is left of a sine or cosine that should be 0 shows as 0.
std::string Dump(double number) { return FormatText("%.7g", std::abs(number) < 1e-6 ? 0.0 : number); }

std::string Dump(DrawingPoint point) { return Dump(point.x) + "," + Dump(point.y); }

std::string Dump(BgrColour colour) {
    return FormatText("%02X%02X%02X", colour.red, colour.green, colour.blue);
}

std::string Dump(const ExtentRect& box) {
    return FormatText("[%s %s %s %s]", Dump(box.min_x), Dump(box.max_y), Dump(box.max_x), Dump(box.min_y));
}

template <typename Item>
std::string DumpEach(size_t count, const Item& item) {
    std::string text;
    // The type that item answers picks the overload. The one for double must stand above this
    // template, because a plain number brings no namespace in which a later overload could be
    // found.
    for (size_t i = 0; i < count; ++i) text += (i ? " " : "") + Dump(item(i));
    return text;
}

std::string DumpPoints(const DrawingPoint* points, size_t count) {
    return DumpEach(count, [&](size_t i) { return points[i]; });
}

std::string DumpBitmap(const char* packed) {
    BITMAPINFOHEADER header;
    // The header is copied out before its fields are read, because a plain byte buffer need not be
    // aligned for it.
    std::memcpy(static_cast<void*>(&header), packed, sizeof header);
    return FormatText("%dx%dx%d", header.biWidth, header.biHeight, header.biBitCount);
}

std::string DumpBegin(const BeginRecord& record) {
    std::string text = "begin";
    if (record.projection != Projection::kNone)
        text += FormatText(" projection=%d", Projection{record.projection});
    const std::string parameters = DumpEach(8, [&](size_t i) { return record.parameters[i]; });
    // Comparing the text makes parameters below 1e-6 in size count as unset, as they are printed
    // as 0.
    if (parameters != "0 0 0 0 0 0 0 0") text += " parameters=(" + parameters + ")";
    if (record.has_extents) text += " extents=" + Dump(record.extents);
    return text;
}

template <typename Record>
std::string DumpNames(const Record& record) {
    std::string text;
    if (record.flags & DRF_LABELPOINT) text += " label=" + Dump(record.point);
    if (record.flags & DRF_PRIMARYID) text += FormatText(" id=\"%s\"", FieldText(record.primary_id));
    if (record.flags & DRF_SECONDARYID) text += FormatText(" id2=\"%s\"", FieldText(record.secondary_id));
    // The value is dereferenced only behind its flag.
    if (record.flags & DRF_BLANKING) text += FormatText(" blanking=%d", *record.blanking);
    return text;
}

std::string DumpPoint(const PointRecord& record) {
    // The vertex is shown only where it differs from the point, so a dump with one pair of numbers
    // says that both are equal.
    const std::string second = record.vertex == record.point ? "" : " " + Dump(record.vertex);
    return "point " + Dump(record.point) + second + DumpNames(record);
}

std::string DumpPolyline(const PolylineRecord& record) {
    // With no vertices the list is empty, and trimming removes the space left after the word.
    return std::string(TrimRight("polyline " + DumpPoints(record.vertices, record.vertex_count))) +
           DumpNames(record);
}

std::string DumpPolygon(const PolygonRecord& record) {
    std::string text = "polygon";
    const DrawingPoint* ring = record.vertices;
    // The rings lie one after another in vertices. With ring sizes 4 and 3, the first pass prints
    // vertices 0 to 3, then the step moves ring on by 4 and i to 1, so that the second pass prints
    // vertices 4 to 6.
    for (uint32_t i = 0; i < record.ring_count; ring += record.ring_sizes[i++])
        text += " (" + DumpPoints(ring, record.ring_sizes[i]) + ")";
    return text + DumpNames(record);
}

std::string DumpText(const TextRecord& record) {
    std::string text = FormatText("text %s \"%s\" height=%s", Dump(record.point), TextOrEmpty(record.text),
                                  Dump(record.height));
    // Judged by its text, so that an angle of 1e-9 left over from a calculation is not shown.
    if (Dump(record.angle) != "0") text += " angle=" + Dump(record.angle);
    if (record.text_flags & kTextHasSecondPoint) text += " second=" + Dump(record.second_point);
    return text;
}

std::string DumpArc(const char* name, const ArcRecord& record) {
    return FormatText("%s %s %s %s", name, Dump(record.box), Dump(record.start), Dump(record.end));
}

std::string DumpRoundRect(const RoundRectRecord& record) {
    return "roundrect " + Dump(record.box) + " " +
           Dump(DrawingPoint{record.corner_width, record.corner_height});
}

std::string DumpBitmapRecord(const BitmapRecord& record) {
    return "bitmap " + Dump(record.box) + " " + DumpBitmap(record.bitmap);
}

// Each part brings its own leading space, so that parts join in whatever combination is set;
// DumpAttributes trims the first one.
std::string DumpLine(const LineAttributes& line) {
    std::string text = " line=" + Dump(line.colour);
    if (line.style != LinePattern::kSolid) text += FormatText(" style=%d", LinePattern{line.style});
    if (line.width != 0) text += " width=" + Dump(line.width);
    if (line.dash_count > 0)
        text += " dashes=(" + DumpEach(line.dash_count, [&](size_t i) { return line.dashes[i]; }) + ")";
    return text;
}

std::string DumpFill(const FillAttributes& fill) {
    std::string text = FormatText(" fill=%s style=%d", Dump(fill.colour), FillStyle{fill.style});
    if (fill.background_mode == BackgroundMode::kOpaque) text += " on=" + Dump(fill.background);
    // Only the size and depth of the pattern are shown, so two patterns of one size dump alike.
    if (fill.pattern) text += " pattern=" + DumpBitmap(fill.pattern);
    return text;
}

}  // namespace

// The casts are unchecked: each type must stay paired with the structure that its records really
// have.
std::string DumpRecord(const DrawingRecord& record) {
    switch (record.type) {
        case DR_BEGIN: return DumpBegin(static_cast<const BeginRecord&>(record));
        case DR_POINT: return DumpPoint(static_cast<const PointRecord&>(record));
        case DR_POLYLINE: return DumpPolyline(static_cast<const PolylineRecord&>(record));
        case DR_POLYGON: return DumpPolygon(static_cast<const PolygonRecord&>(record));
        case DR_TEXT: return DumpText(static_cast<const TextRecord&>(record));
        case DR_ELLIPSE: return "ellipse " + Dump(static_cast<const EllipseRecord&>(record).box);
        case DR_ARC: return DumpArc("arc", static_cast<const ArcRecord&>(record));
        case DR_PIE: return DumpArc("pie", static_cast<const ArcRecord&>(record));
        case DR_CHORD: return DumpArc("chord", static_cast<const ArcRecord&>(record));
        case DR_BITMAP: return DumpBitmapRecord(static_cast<const BitmapRecord&>(record));
        case DR_RECTANGLE: return "rectangle " + Dump(static_cast<const RectangleRecord&>(record).box);
        case DR_ROUNDRECT: return DumpRoundRect(static_cast<const RoundRectRecord&>(record));
        case DR_END: return "end";
    }
    return FormatText("unknown %d", record.type);
}

std::string DumpAttributes(const DrawingRecord& record) {
    // A text record keeps its fill in a member of its own, so it is handled before the flags are
    // looked at.
    if (record.type == DR_TEXT) {
        const auto& text = static_cast<const TextRecord&>(record);
        return FormatText("face=\"%s\" word=%X pitch=%X ratio=%s align=%X", FieldText(text.face_name),
                          +text.style_word, +text.pitch_and_family, Dump(text.width_ratio), +text.alignment) +
               DumpFill(text.fill);
    }
    std::string text;
    if (record.flags & DRF_LINEATTR) text += DumpLine(static_cast<const ObjectRecord&>(record).line);
    if (record.flags & DRF_FILL) text += DumpFill(static_cast<const ObjectRecord&>(record).fill);
    return std::string(TrimLeft(text));
}

Lines ObjectsOf(const Lines& records) {
    // A begin and an end alone give an empty list. A reading that broke off gives this line
    // instead, so it cannot pass for a drawing without objects.
    if (records.size() < 2 || records.back() != "end") return {"no end record"};
    return {records.begin() + 1, records.end() - 1};
}

// error_line is written only for an ImportError and otherwise keeps the caller's value. An
// exception of none of the three types passes through to the test.
ImportResult ResultOfReading(const std::function<void()>& read, int64_t* error_line) {
    try {
        read();
        return IMPR_DONE;
    } catch (const ImportError& error) {
        if (error_line) *error_line = error.input_line;
        return error.string_id;
    } catch (const ImportStopped& stopped) {
        return stopped.result;
    } catch (const TruncatedInput&) {
        return KTI_READ_ERROR;
    }
}

}  // namespace varnholt::test
