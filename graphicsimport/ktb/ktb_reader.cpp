/*
 * Turns a header at a fixed offset and the run of objects that it points to into calls on a
 * drawing sink. Both entry points go through ReadKtbFileHeader, which validates the header and
 * leaves the source at the first object, where Reader takes over. Reader sends the description
 * first, then object after object until the end marker. The header's magic number settles the
 * layout of the object headers for the whole file. Extents and object points pass through the same
 * conversion, so they share one scale.
 */
#include "graphicsimport/ktb/ktb_reader.h"

#include "graphicsimport/boundary/area_sender.h"
#include "platform/kernel/text.h"

namespace varnholt::graphicsimport::ktb {
namespace {

constexpr size_t kFileHeaderOffset = 256;

// Coordinates of the Albers kind are stored for a sphere of radius 1.
constexpr double kEarthRadius = 6367395.1;

enum : uint16_t { kLongIdsMagic = 0xA9D3, kShortIdsMagic = 0x9A3D };
enum : uint16_t { kAlbersKind = 2, kThreeParameterKind };
enum : int16_t { kEndMarker = -1, kArea = 1, kCurve, kPoint };

#pragma pack(push, 1)
// These structures are read as raw bytes, so the packing and the order of the fields are the
// file's layout.
struct StoredPoint {
    float x;
    float y;
};

struct FileHeader {
    uint16_t magic;
    uint16_t unused;
    uint32_t first_object;
    StoredPoint top_left;
    StoredPoint bottom_right;
    uint16_t coordinate_kind;
    double a, b, c, d, e, f;
    uint8_t reserved[64];
};

template <size_t kIdSize>
struct ObjectHeader {
    int16_t kind;
    uint32_t unused;
    char primary_id[kIdSize];
    char secondary_id[kIdSize];
    uint16_t point_count;
};
#pragma pack(pop)

using LongObjectHeader = ObjectHeader<65>;
using ShortObjectHeader = ObjectHeader<20>;
// Without packing the sums would not hold: 2 + 2 + 4 + 8 + 8 + 2 + 48 + 64 is 138, and 2 + 4 + 2 *
// 20 + 2 is 48.
static_assert(sizeof(FileHeader) == 138 && sizeof(LongObjectHeader) == 138 &&
              sizeof(ShortObjectHeader) == 48);

// Leaves the source at the first object.
std::optional<FileHeader> ReadKtbFileHeader(Source& source) {
    if (!SourceSeek(source, kFileHeaderOffset) || !source.Holds(sizeof(FileHeader))) return std::nullopt;
    const auto header = source.Read<FileHeader>();
    if (header.magic != kLongIdsMagic && header.magic != kShortIdsMagic) return std::nullopt;
    if (!SourceSeek(source, header.first_object)) return std::nullopt;
    return header;
}

class Reader {
  public:
    Reader(Source& source, const FileHeader& header, const BoundaryOptions& options, DrawingSink& sink)
        : source_(source), header_(header), sink_(sink), areas_(sink, options.areas_to_curves) {}

    void Read() {
        sink_.Begin(Describe());
        const bool long_ids = header_.magic == kLongIdsMagic;
        while (long_ids ? ReadObject<LongObjectHeader>() : ReadObject<ShortObjectHeader>()) sink_.Progress();
        sink_.End();
    }

  private:
    // With the Albers kind, a stored 0.5 becomes 3183697.55. Other kinds keep their numbers.
    DrawingPoint Convert(StoredPoint point) const {
        const double scale = header_.coordinate_kind == kAlbersKind ? kEarthRadius : 1;
        return {point.x * scale, point.y * scale};
    }

    DrawingInfo Describe() const {
        const FileHeader& h = header_;
        const DrawingPoint top_left = Convert(h.top_left);
        const DrawingPoint bottom_right = Convert(h.bottom_right);
        DrawingInfo info{.extents = ExtentRect{top_left.x, top_left.y, bottom_right.x, bottom_right.y}};
        // Kinds 0 to 3 pass as the projection's own number. A larger one leaves the projection and
        // the parameters at their defaults.
        if (h.coordinate_kind <= kThreeParameterKind) info.projection = Projection{h.coordinate_kind};
        // The sink's order differs from the file's here: d goes before c.
        if (h.coordinate_kind == kAlbersKind)
            info.parameters = {kEarthRadius, 0, h.a, h.b, h.d, h.c, h.e, h.f};
        if (h.coordinate_kind == kThreeParameterKind) info.parameters = {h.a, h.b, h.c};
        return info;
    }

    // False for the end marker.
    template <typename Header>
    bool ReadObject() {
        // A file that stops without an end marker fails here instead of ending quietly, since the
        // loop ends just on that marker.
        if (!source_.Holds(sizeof(Header))) throw ImportError("ktbimp", KTI_READ_ERROR);
        const auto object = source_.Read<Header>();
        // The end marker takes this way too, and sends nothing because its kind matches no branch.
        SendObject(object.kind, object.point_count,
                   {.primary_id = FieldText(object.primary_id).substr(0, kLongestBoundaryId),
                    .secondary_id = FieldText(object.secondary_id).substr(0, kLongestBoundaryId)});
        return object.kind != kEndMarker;
    }

    // An object of any other kind has no data.
    void SendObject(int16_t kind, size_t point_count, const Traits& traits) {
        // A point object is followed by one point whatever its point_count says.
        if (kind == kPoint) sink_.Point(ReadPoints(1).front(), traits);
        if (kind == kCurve) sink_.Polyline(ReadPoints(point_count), traits);
        // A value that comes back from the area sender is a failure, and ends the import.
        if (kind == kArea && areas_.Send(ReadPoints(point_count), RingRules::kLayoutOnly, traits).has_value())
            throw ImportError("ktbimp", KTI_BAD_FORMAT);
    }

    // The span looks into points_, which the next call overwrites, so a caller must be done with
    // it by then. The size is checked before the resize, so a count that the source cannot back
    // allocates nothing.
    std::span<const DrawingPoint> ReadPoints(size_t count) {
        if (!source_.Holds(count, sizeof(StoredPoint))) throw ImportError("ktbimp", KTI_BAD_FORMAT);
        points_.resize(count);
        for (DrawingPoint& point : points_) point = Convert(source_.Read<StoredPoint>());
        return points_;
    }

    Source& source_;
    // A reference, so the header must outlive the reader. ImportKtb keeps it in a local for the
    // whole run.
    const FileHeader& header_;
    DrawingSink& sink_;
    AreaSender areas_;
    std::vector<DrawingPoint> points_;
};

}  // namespace

bool TestKtbFile(Source& source) { return ReadKtbFileHeader(source).has_value(); }

void ImportKtb(Source& source, const BoundaryOptions& options, DrawingSink& sink) {
    const auto header = ReadKtbFileHeader(source);
    if (!header) throw ImportError("ktbimp", KTI_BAD_FORMAT);
    Reader(source, *header, options, sink).Read();
}

}  // namespace varnholt::graphicsimport::ktb
