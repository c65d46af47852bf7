/*
 * Turns line types, strokes and texts into the group codes and values of a DXF file. WriteHead
 * writes the line type table and leaves the ENTITIES section open, WritePolyline and WriteText add
 * to that section, and WriteEnd closes it, so they must be called in this order. Line type names
 * come from the same constants and the same helper for the table and for the entities, which keeps
 * the two in step. No state is held here apart from the constant tables.
 */
#include "output/dxf/document.h"

#include <cmath>

#include "platform/graphics/objects.h"

namespace varnholt::output::dxf {
namespace {

// Group codes. Some mean different things in different objects.
enum : uint8_t {
    kObject = 0,
    kTextValue = 1,
    kName = 2,
    kDescription = 3,
    kLineTypeName = 6,
    kLayer = 8,
    kX = 10,
    kSecondX = 11,
    kY = 20,
    kSecondY = 21,
    kZ = 30,
    kSecondZ = 31,
    // The codes 40, 41 and 70 have several names here, since the object that was begun last
    // decides what they mean.
    kPatternLength = 40,
    kStartWidth = 40,
    kTextHeight = 40,
    kEndWidth = 41,
    kWidthFactor = 41,
    kDashLength = 49,
    kAngle = 50,
    kColour = 62,
    kVerticesFollow = 66,
    kFlags = 70,
    kEntryCount = 70,
    kAlignment = 72,
    kDashCount = 73,
};

constexpr int16_t kReferencedEntry = 64;
constexpr int16_t kAlignedPattern = 'A';
constexpr int16_t kClosed = 1;
constexpr int16_t kContinuousPattern = 128;
constexpr int16_t kFitBetweenPoints = 5;

constexpr std::string_view kLayerName = "KTLAYER";
// Indexed by pen style, from PS_SOLID as 0 to PS_DASHDOTDOT as 4, so the order must follow those
// constants.
constexpr const char* kBuiltInNames[] = {"KTSOLID", "KTDASHED", "KTDOTTED", "KTDASHDOT", "KTDASHDOTDOT"};

// The position of a colour is the number that goes into the file: red is 1 and blue is 5.
// Reordering the list changes the colours of a drawing.
constexpr COLORREF kColours[] = {kBlack,           RGB(255, 0, 0), RGB(255, 255, 0), RGB(0, 255, 0),
                                 RGB(0, 255, 255), RGB(0, 0, 255), RGB(255, 0, 255), kWhite};

// The characters of the standard DXF font that are not as wide as they are high.
constexpr struct {
    std::string_view characters;
    double width;
} kCharacterWidths[] = {
    {"!|", 0.3319},    {",.:;i", 0.3363},  {"'", 0.4979},     {"`l", 0.5022},
    {"()1<}", 0.6638}, {"\"I[]{", 0.6682}, {"0>?jn", 0.8341}, {"VW", 1.3364},
};

// The width is a multiple of the text height. A character in none of the lists, a blank among
// them, counts as 1.
double CharacterWidth(char character) {
    for (const auto& [characters, width] : kCharacterWidths) {
        if (characters.find(character) != std::string_view::npos) return width;
    }
    return 1;
}

// The factor stretches the text from its natural length to the distance between its two points.
// "AB" at height 10 is naturally 20 long, so points 30 apart give 1.5.
double WidthFactor(const FittedText& entity, std::string_view text) {
    double natural_length = 0;
    for (const char character : text) natural_length += entity.height * CharacterWidth(character);
    // An empty text or a height of 0 has no length to divide by.
    if (natural_length == 0) return 1;
    return std::hypot(double{entity.end.x} - entity.start.x, double{entity.end.y} - entity.start.y) /
           natural_length;
}

std::string CustomName(int index) { return "KTCUSTOM" + std::to_string(index); }

void BeginSection(GroupWriter& out, std::string_view name) {
    out.Text(kObject, "SECTION");
    out.Text(kName, name);
}

void BeginEntity(GroupWriter& out, std::string_view type) {
    out.Text(kObject, type);
    out.Text(kLayer, kLayerName);
}

void WriteLineType(GroupWriter& out, const LineType& type) {
    out.Text(kObject, "LTYPE");
    out.Text(kName, type.name);
    out.Integer(kFlags, kReferencedEntry);
    out.Text(kDescription, type.description);
    out.Integer(kAlignment, kAlignedPattern);
    // The number of dashes goes out ahead of the dashes themselves. The internal dash type gives a
    // count of 2, its length, then 0.5 and -0.25, each scaled by then if the caller did so.
    out.Integer(kDashCount, type.elements.size());
    out.Real(kPatternLength, type.length);
    for (const float element : type.elements) out.Real(kDashLength, element);
}

}  // namespace

// Each length is the sum of its elements without their signs, as in 0.5 + 0.25 + 0 + 0.25 = 1 for
// the dash-dot. The order is that of the pen styles.
std::vector<LineType> BuiltInLineTypes() {
    return {
        {kBuiltInNames[PS_SOLID], "KT Solid", 0, {}},
        {kBuiltInNames[PS_DASH], "KT Internal Dash", 0.75, {0.5, -0.25}},
        {kBuiltInNames[PS_DOT], "KT Internal Dot", 0.25, {0, -0.25}},
        {kBuiltInNames[PS_DASHDOT], "KT Internal Dash-Dot", 1, {0.5, -0.25, 0, -0.25}},
        {kBuiltInNames[PS_DASHDOTDOT], "KT Internal Dash-Dot-Dot", 1, {0.25, -0.25, 0, -0.25, 0, -0.25}},
    };
}

LineType CustomLineType(int index, const LineStyleDef& style) {
    LineType type{CustomName(index), CustomName(index)};
    // The count is clamped so that the loop stays within the elements a style can have. With a
    // count of 0 the type has no elements and the length 0.
    const int count = std::clamp<int>(style.count, 0, kMaxLineStyleElements);
    // A lone element is the gap as well as the dash.
    for (int i = 0; i < (count == 1 ? 2 : count); ++i) {
        // The modulo lets a lone element be read twice: a single 4 becomes 4 and -4 with a length
        // of 8, while 4 and 2 become 4 and -2 with a length of 6.
        const float length = style.lengths[i % count];
        type.length += length;
        type.elements.push_back(i % 2 == 0 ? length : -length);
    }
    return type;
}

std::optional<std::string> LineTypeName(int pen_style, int custom_style_count) {
    if (pen_style >= 0 && pen_style < std::ssize(kBuiltInNames)) return kBuiltInNames[pen_style];
    const int index = pen_style - kFirstCustomLineStyle;
    // With two custom styles, kFirstCustomLineStyle + 1 gives KTCUSTOM1, and kFirstCustomLineStyle
    // + 2 gives nothing.
    if (index >= 0 && index < custom_style_count) return CustomName(index);
    return std::nullopt;
}

int16_t ColourNumber(COLORREF colour) {
    const auto distance = [colour](COLORREF other) {
        return std::abs(GetRValue(colour) - GetRValue(other)) +
               std::abs(GetGValue(colour) - GetGValue(other)) +
               std::abs(GetBValue(colour) - GetBValue(other));
    };
    // The distance is the sum of the differences in red, green and blue. RGB(200, 30, 30) is 115
    // from red and 310 from yellow, so it becomes 1. The earlier entry wins a tie.
    return std::ranges::min_element(kColours, {}, distance) - kColours;
}

void WriteHead(GroupWriter& out, std::span<const LineType> line_types) {
    BeginSection(out, "TABLES");
    out.Text(kObject, "TABLE");
    out.Text(kName, "LTYPE");
    out.Integer(kEntryCount, line_types.size());
    for (const LineType& type : line_types) WriteLineType(out, type);
    out.Text(kObject, "ENDTAB");
    out.Text(kObject, "ENDSEC");
    BeginSection(out, "ENTITIES");
}

void WritePolyline(GroupWriter& out, const Stroke& stroke, std::span<const WorldPoint2D> points,
                   bool closed) {
    BeginEntity(out, "POLYLINE");
    if (stroke.line_type) out.Text(kLineTypeName, *stroke.line_type);
    if (stroke.colour) out.Integer(kColour, *stroke.colour);
    if (stroke.width) {
        out.Real(kStartWidth, *stroke.width);
        out.Real(kEndWidth, *stroke.width);
    }
    // A closed outline gets 128 + 1 = 129. The flag draws the last side, so the first point need
    // not be repeated as a vertex.
    out.Integer(kFlags, kContinuousPattern | (closed ? kClosed : 0));
    out.Integer(kVerticesFollow, 1);
    for (const WorldPoint2D point : points) {
        BeginEntity(out, "VERTEX");
        out.Real(kX, point.x);
        out.Real(kY, point.y);
    }
    // Ends the run of vertices that kVerticesFollow announced.
    out.Text(kObject, "SEQEND");
}

void WriteText(GroupWriter& out, const FittedText& entity) {
    std::string text(entity.text);
    // This comes before the width is measured, so that the factor fits the text as written. It
    // also removes line breaks, which would upset the ASCII form, where each value has its own
    // line.
    std::ranges::replace_if(text, [](unsigned char c) { return c < ' ' || c > '~'; }, ' ');

    BeginEntity(out, "TEXT");
    out.Integer(kColour, entity.colour);
    out.Real(kX, entity.start.x);
    out.Real(kY, entity.start.y);
    out.Real(kZ, 0);
    out.Real(kTextHeight, entity.height);
    out.Text(kTextValue, text);
    out.Real(kAngle, entity.degrees);
    out.Real(kWidthFactor, WidthFactor(entity, text));
    out.Integer(kAlignment, kFitBetweenPoints);
    out.Real(kSecondX, entity.end.x);
    out.Real(kSecondY, entity.end.y);
    out.Real(kSecondZ, 0);
}

void WriteEnd(GroupWriter& out) {
    out.Text(kObject, "ENDSEC");
    out.Text(kObject, "EOF");
}

}  // namespace varnholt::output::dxf
