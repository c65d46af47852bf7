// KFETTP2: the machine's TrueType faces.

#include "fonts/engines/device_face.h"
#include "fonts/engines/flattening.h"
#include "fonts/engines/glyph_block.h"

namespace varnholt::fonts {
namespace {

enum : uint16_t {
    kCannotCreateDC = 10400,
    kCannotCreateFont = 10401,
    kCannotSelectFont = 10402,
    kCannotSelectBitmap = 10403,
    kCannotDraw = 10404,
    kCannotMeasure = 10405,
    kTooComplex = 10406,
    kBadMetrics = 10407,
};

constexpr StringResource kStrings[] = {
    {kLongName, "TrueType"},
    {kShortName, "KFETTP"},
    {kDefaultExtension, "FOT"},
    {kTypefacesSection, "Typefaces,KFETTP"},
    {kOptionsSection, "Options,KFETTP"},
    {kHelpFile, "KFETTP.HLP"},
    {kCannotCreateDC, kCannotCreateDCText},
    {kCannotCreateFont, kCannotCreateFontText},
    {kCannotSelectFont, kCannotSelectFontText},
    {kCannotSelectBitmap, kCannotSelectBitmapText},
    {kCannotDraw, "Can't generate TrueType (%d) bitmap.\r\nTypeface: %s"},
    {kCannotMeasure, "Can't get TrueType metrics.\r\nTypeface: %s"},
    {kTooComplex, "TrueType glyph outline too complex (>64K bytes)"},
    {kBadMetrics, "TrueType metrics are bad for typeface: %s"},
};

constexpr DeviceEngine kTrueType = {kTrueTypePrecision, "ttpgen",          kCannotCreateDC,
                                    kCannotCreateFont,  kCannotSelectFont, kCannotSelectBitmap,
                                    kCannotDraw,        kCannotMeasure,    kBadMetrics};

// Each curve becomes four lines.
constexpr int kFlatteningDepth = 2;

// Closed, and without equal points in a row.
GlyphPolygon PolygonOf(const OutlineContour& contour) {
    std::vector<POINTFX> points = {contour.start};
    for (const OutlineSegment& segment : contour.segments)
        Flatten(points, std::span(segment.points).first(segment.degree), kFlatteningDepth);
    points.push_back(contour.start);
    GlyphPolygon polygon(points.size());
    std::ranges::transform(points, polygon.begin(), GlyphPointOf);
    polygon.erase(std::unique(polygon.begin(), polygon.end()), polygon.end());
    return polygon;
}

class TrueTypeFace : public DeviceFace {
  public:
    TrueTypeFace(const FaceRecord& record, int em) : DeviceFace(kTrueType, record, Saturate<int16_t>(em)) {}

    std::string RenderOutline(int code) override {
        const auto contours = GetGlyphOutline(DesignFont().dc(), code);
        if (!contours) throw MessageAbout("ttpotl", kCodeUnavailable, code);
        if (contours->size() > kMostPolygons) return EmptyOutline();
        std::vector<GlyphPolygon> polygons(contours->size());
        std::ranges::transform(*contours, polygons.begin(), PolygonOf);
        std::string block = FilledOutline(polygons);
        if (block.size() > kMostGlyphBytes) throw EngineMessage{"ttpotl", kTooComplex};
        return block;
    }

  private:
    std::optional<CharMetrics> MeasureCharacter(int code) override {
        const std::optional<GLYPHMETRICS> glyph = GetGlyphMetrics(DesignFont().dc(), code);
        if (!glyph) throw MessageAbout("ttpgen", kCodeUnavailable, code);
        const auto word = Saturate<int16_t, int64_t>;
        return CharMetrics{word(int64_t{glyph->right} - glyph->left),
                           word(int64_t{glyph->top} - glyph->bottom), word(glyph->left), word(glyph->top),
                           word(glyph->advance)};
    }
};

}  // namespace

extern "C" BOOL KITTPENUMFACESPROC(const EnumeratedFace* face, void* data) {
    auto& listing = *static_cast<FaceListing*>(data);
    return listing.guard.Run([&] {
        if (const auto record = listing.RecordOf(*face))
            listing.faces.push_back(std::make_unique<TrueTypeFace>(*record, face->em));
    });
}

extern "C" BOOL KITTPENUMFAMILIESPROC(const char* family, FontType type, void* data) {
    return type != TRUETYPE_FONTTYPE || EnumFontFaces(family, type, KITTPENUMFACESPROC, data);
}

static FaceTable ListTrueTypeFaces(const CallerInstance& instance) {
    if (WindowsVersion() < kWindows310) return {};
    return ListDeviceFaces(kTrueType, instance, KITTPENUMFAMILIESPROC);
}

const EngineDescriptor& ThisEngine() {
    static constexpr EngineDescriptor kEngine = {
        .plugin_id = 102, .version_text = "1.04", .strings = kStrings, .ListFaces = ListTrueTypeFaces};
    return kEngine;
}

}  // namespace varnholt::fonts
