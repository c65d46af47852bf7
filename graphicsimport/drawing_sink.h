// Where a graphics reader puts what it finds. The builders here fill the records; what becomes of them is up
// to the subclass. Any call may throw ImportStopped, which ends the reading.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "runtime/import/import_error.h"
#include "varnholt/drawing_records.h"

namespace varnholt::graphicsimport {

// What the begin record says of the whole drawing.
struct DrawingInfo {
    Projection projection = Projection::kNone;
    std::array<double, 8> parameters{};
    std::optional<ExtentRect> extents;
};

// What an object has besides its shape. Each one that is given sets its flag; IDs are cut to their fields.
struct Traits {
    const LineAttributes* line = nullptr;
    const FillAttributes* fill = nullptr;
    std::optional<std::string_view> primary_id;
    std::optional<std::string_view> secondary_id;
    std::optional<DrawingPoint> label_point;  // Of a polygon.
    const uint16_t* blanking = nullptr;       // Of a point, a polyline or a polygon.
};

struct TextStyle {
    double height = 0;
    double width_ratio = 1;
    double angle = 0;
    std::string_view face_name;
    uint16_t style_word = kPlainTextStyle;
    uint16_t pitch_and_family = 0;
    uint16_t alignment = DTA_LEFT | DTA_BASELINE;
    FillAttributes fill;
};

// The outline of an ellipse, or of a rectangle, and where an arc of it starts and ends.
struct Figure {
    DrawingPoint centre;
    ExtentRect box;
    DrawingPoint start;
    DrawingPoint end;
};

class DrawingSink {
  public:
    virtual ~DrawingSink() = default;

    void Begin(const DrawingInfo& info = {});
    void Point(DrawingPoint at, const Traits& traits);
    void Polyline(std::span<const DrawingPoint> vertices, const Traits& traits);

    // The sizes add up to the number of vertices.
    void Polygon(std::span<const DrawingPoint> vertices, std::span<const uint32_t> ring_sizes,
                 const Traits& traits);
    void Polygon(std::span<const DrawingPoint> ring, const Traits& traits);

    void Text(DrawingPoint at, std::string_view text, const TextStyle& style,
              std::optional<DrawingPoint> second_point = std::nullopt);
    void Ellipse(const Figure& figure, const Traits& traits);

    // The type is DR_ARC, DR_PIE or DR_CHORD.
    void Arc(DrawingRecordType type, const Figure& figure, const Traits& traits);
    void Rectangle(const Figure& figure, const Traits& traits);
    void RoundRect(const Figure& figure, DrawingPoint corner_radii, const Traits& traits);
    void Bitmap(const char* packed_bitmap, const ExtentRect& box);
    void End();

    // For stretches of reading that send nothing, so that the gauge moves and Cancel is seen.
    virtual void Progress() {}

    // For a message after which the reading may go on, and answers whether it does. An error that ends it is
    // thrown as an ImportError instead. An argument fills in the message's "%s".
    virtual bool Report(ReportSite /*site*/, uint16_t /*string_id*/, int64_t /*input_line*/,
                        uint16_t /*flags*/, std::string_view /*argument*/ = {}) {
        return true;
    }

  private:
    // Takes the record that the type names.
    virtual void Send(DrawingRecord& record) = 0;
};

}  // namespace varnholt::graphicsimport
