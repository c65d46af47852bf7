#include "fonts/engines/symbol/sym_file.h"

#include "platform/graphics/objects.h"
#include "platform/kernel/byte_reader.h"

namespace varnholt::fonts {
namespace {

constexpr std::string_view kSignature = "SYM";
constexpr uint8_t kPenMove = 3;  // A draw is 2.
constexpr int16_t kSpace = ' ';

// A code that comes again is known by the record's head, also when its points are cut short.
bool ReadGlyph(ByteReader& reader, SymGlyphs& glyphs) {
    std::optional<SymGlyph>& place = glyphs[reader.Read<uint8_t>()];
    SymGlyph glyph;
    glyph.left = reader.Read<int8_t>();
    glyph.right = reader.Read<int8_t>();
    const size_t count = reader.Read<uint8_t>();
    if (place) return false;
    ByteReader points = reader.ReadBlock(count * sizeof(SymPoint));
    while (!points.AtEnd()) glyph.points.push_back(points.Read<SymPoint>());
    place = std::move(glyph);
    return true;
}

bool HasPoints(const std::optional<SymGlyph>& glyph) { return glyph && !glyph->points.empty(); }

CharMetrics MeasureGlyph(const SymGlyph& glyph) {
    CharMetrics metrics{.advance = static_cast<int16_t>(glyph.right - glyph.left)};
    if (glyph.points.empty()) return metrics;
    const auto [leftmost, rightmost] = std::ranges::minmax(glyph.points, {}, &SymPoint::x);
    const auto [lowest, highest] = std::ranges::minmax(glyph.points, {}, &SymPoint::y);
    metrics.black_box_width = static_cast<int16_t>(rightmost.x - leftmost.x);
    metrics.black_box_height = static_cast<int16_t>(highest.y - lowest.y);
    metrics.origin_x = int16_t{leftmost.x};
    metrics.origin_y = int16_t{highest.y};
    return metrics;
}

// The metric words that follow from the glyphs with points.
void MeasureExtremes(const SymGlyphs& glyphs, MetricWords& face) {
    int width_sum = 0;
    int count = 0;
    for (const std::optional<SymGlyph>& glyph : glyphs) {
        if (!HasPoints(glyph)) continue;
        const CharMetrics box = MeasureGlyph(*glyph);
        face.ascent = std::max(face.ascent, box.origin_y);
        face.descent = std::max(face.descent, static_cast<int16_t>(box.black_box_height - box.origin_y));
        face.maximum_width = std::max(face.maximum_width, box.advance);
        width_sum += box.advance;
        ++count;
    }
    face.average_width = static_cast<int16_t>(width_sum / std::max(count, 1));
    // Callers divide by the em.
    face.em = static_cast<int16_t>(std::max(face.ascent + face.descent, 1));
}

}  // namespace

std::variant<SymGlyphs, SymFault> ReadSymFile(std::string_view bytes) {
    if (!bytes.starts_with(kSignature)) return SymFault::kInvalid;
    SymGlyphs glyphs;
    try {
        for (ByteReader reader(bytes.substr(kSignature.size())); !reader.AtEnd();) {
            if (!ReadGlyph(reader, glyphs)) return SymFault::kDuplicateCode;
        }
    } catch (const TruncatedInput&) {
        return SymFault::kInvalid;
    }
    if (!glyphs[kSpace]) glyphs[kSpace] = SymGlyph{};
    return glyphs;
}

std::vector<GlyphPolygon> StrokesOf(const SymGlyph& glyph) {
    std::vector<GlyphPolygon> strokes;
    const SymPoint* moved_to = nullptr;
    const auto add = [&](const SymPoint& point) {
        strokes.back().push_back({static_cast<float>(point.x), static_cast<float>(point.y)});
    };
    for (const SymPoint& point : glyph.points) {
        if (point.pen == kPenMove) {
            moved_to = &point;
            continue;
        }
        if (moved_to || strokes.empty()) strokes.emplace_back();
        if (moved_to) add(*std::exchange(moved_to, nullptr));
        add(point);
    }
    return strokes;
}

FaceData MeasureSymbols(const SymGlyphs& glyphs, const FaceRecord& face) {
    FaceData data;
    MeasureExtremes(glyphs, data.metrics);
    EstimateDecorations(data.metrics, face.style, 1);
    data.metrics.default_character = kSpace;
    data.metrics.break_character = kSpace;
    const bool is_fixed_pitch = (face.pitch_and_family & kPitchBits) == FIXED_PITCH;
    for (int code = 0; code < kCharacterCount; ++code) {
        CharMetrics metrics = MeasureGlyph(*glyphs[HasPoints(glyphs[code]) ? code : kSpace]);
        if (code == kSpace && (metrics.advance == 0 || is_fixed_pitch))
            metrics.advance = data.metrics.average_width;
        data.characters[code] = metrics;
        data.metrics.widths[code] = metrics.advance;
    }
    return data;
}

}  // namespace varnholt::fonts
