// The records that a graphics import filter sends: one DR_BEGIN, then the objects in the order of the source,
// then one DR_END unless the import stopped early. A record and all that it points to are good during the
// callback only. Coordinates are in the source's units with y pointing up, and angles are in radians.
// The box of a metafile's shape or bitmap may have its edges in either order.
#pragma once

#include "varnholt/import.h"

namespace varnholt {

enum DrawingRecordType : uint16_t {
    DR_BEGIN,
    DR_POINT,
    DR_POLYLINE,
    DR_POLYGON,
    DR_TEXT,
    DR_ELLIPSE,
    DR_ARC,
    DR_BITMAP,
    DR_PIE,
    DR_CHORD,
    DR_RECTANGLE,
    DR_ROUNDRECT,
    DR_END = 16000,
};

// Which fields of a record are valid.
enum : uint16_t {
    DRF_LABELPOINT = 0x01,
    DRF_PRIMARYID = 0x02,
    DRF_SECONDARYID = 0x04,
    DRF_LINEATTR = 0x08,
    DRF_FILL = 0x10,
    DRF_BLANKING = 0x20,
};

// A filter's capability word: bit k - 1 is set when it may send records of type k.
using DrawingRecordMask = uint16_t;

template <typename... Types>
constexpr DrawingRecordMask MaskOf(Types... types) {
    return ((1 << (types - 1)) | ...);
}

enum class LinePattern : int16_t { kCustom = -1, kSolid, kDash, kDot, kDashDot, kDashDotDot, kNone };
enum class BackgroundMode : uint16_t { kTransparent = 1, kOpaque };

enum class FillStyle : uint16_t {
    kHollow,
    kSolid,
    kHorizontal,
    kVertical,
    kForwardDiagonal,
    kBackwardDiagonal,
    kCross,
    kDiagonalCross,
    kPattern,
};

// A binary boundary file sends its own coordinate kind, which may also be 3.
enum class Projection : uint16_t { kNone, kLatLong, kAlbers };

// A text's alignment joins a vertical value, in the low byte, and a horizontal one.
enum : uint16_t {
    DTA_TOP = 0x0001,
    DTA_BASELINE = 0x0002,
    DTA_BOTTOM = 0x0003,
    DTA_MIDDLE = 0x0004,
    DTA_LEFT = 0x0100,
    DTA_CENTRE = 0x0200,
    DTA_RIGHT = 0x0300,
};

// A text's style word: normal weight in the ANSI character set, and the bit that slants it.
inline constexpr uint16_t kPlainTextStyle = 0x0104;
inline constexpr uint16_t kItalicTextStyle = 0x0010;

inline constexpr uint16_t kTextHasSecondPoint = 0x0001;

#pragma pack(push, 1)
struct LineAttributes {
    static constexpr int kMostDashes = 10;

    BgrColour colour;
    LinePattern style = LinePattern::kSolid;
    double width = 0;  // 0 is the thinnest line.
    int16_t dash_count = 0;
    float dashes[kMostDashes] = {};  // Of a custom line: drawn and blank in turn.
};

struct FillAttributes {
    BgrColour colour;
    BgrColour background;
    BackgroundMode background_mode = BackgroundMode::kTransparent;
    FillStyle style = FillStyle::kSolid;
    const char* pattern = nullptr;  // A packed bitmap, as in a BitmapRecord; for FillStyle::kPattern only.
    uint8_t reserved[2] = {};
};

// All there is of DR_END, and the start of the other records.
struct DrawingRecord {
    DrawingRecordType type = DR_END;
    uint32_t source_position = 0;
    uint16_t flags = 0;
    uint8_t reserved[32] = {};
};
using DrawingRecordHeader = DrawingRecord;

struct BeginRecord : DrawingRecord {
    uint16_t plugin_id = 0;
    ImportContext* context = nullptr;
    uint8_t unused[4] = {};
    Projection projection = Projection::kNone;
    double parameters[8] = {};
    uint16_t has_extents = 0;
    ExtentRect extents;
};

// The start of every record but DR_BEGIN, DR_TEXT, DR_BITMAP and DR_END.
struct ObjectRecord : DrawingRecord {
    DrawingPoint point;  // A point itself, the label point of a polygon, or the centre of a shape.
    char primary_id[80] = {};
    char secondary_id[80] = {};
    LineAttributes line;
    FillAttributes fill;
};

struct PointRecord : ObjectRecord {
    const uint16_t* blanking = nullptr;
    DrawingPoint vertex;  // The point again.
};

struct PolylineRecord : ObjectRecord {
    const uint16_t* blanking = nullptr;
    uint32_t vertex_count = 0;
    const DrawingPoint* vertices = nullptr;
};

// A ring may or may not repeat its first vertex at its end.
struct PolygonRecord : ObjectRecord {
    const uint16_t* blanking = nullptr;
    uint32_t ring_count = 0;
    const uint32_t* ring_sizes = nullptr;
    const DrawingPoint* vertices = nullptr;  // One ring after the other.
};

struct EllipseRecord : ObjectRecord {
    const void* unused = nullptr;
    ExtentRect box;
    double rotation = 0;  // Always 0.
};

// DR_ARC, DR_PIE and DR_CHORD. The curve runs counter-clockwise from the start to the end.
struct ArcRecord : EllipseRecord {
    DrawingPoint start;
    DrawingPoint end;
};

struct RectangleRecord : ObjectRecord {
    ExtentRect box;
    double rotation = 0;  // Always 0.
};

struct RoundRectRecord : RectangleRecord {
    double corner_width = 0;  // The half axes of the ellipse that rounds the corners.
    double corner_height = 0;
};

struct TextRecord : DrawingRecord {
    uint16_t text_flags = 0;
    DrawingPoint point;
    DrawingPoint second_point;  // The point to align with, after kTextHasSecondPoint.
    double height = 0;
    double width_ratio = 1;
    double angle = 0;  // Counter-clockwise.
    char face_name[80] = {};
    uint16_t style_word = kPlainTextStyle;
    uint16_t pitch_and_family = 0;
    uint8_t unused_line[55] = {};
    FillAttributes fill;  // Its colour is the text's.
    uint16_t alignment = DTA_LEFT | DTA_BASELINE;
    uint8_t unused[4] = {};
    const char* text = nullptr;
};

struct BitmapRecord : DrawingRecord {
    const char* bitmap = nullptr;  // Header, colour table and bits, of the sizes that SizesOfDib gives.
    ExtentRect box;
};
#pragma pack(pop)

static_assert(sizeof(LineAttributes) == 55);
static_assert(sizeof(FillAttributes) == 12 + sizeof(void*));
static_assert(sizeof(DrawingRecord) == 40);
static_assert(sizeof(ObjectRecord) == 271 + sizeof(FillAttributes));

}  // namespace varnholt
