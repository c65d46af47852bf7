/*
 * Reads a face through FreeType, describes it in design units when it is opened, and then answers
 * for single glyphs at a scale the caller gives. Glyphs are loaded unscaled and multiplied
 * afterwards, so hinting plays no part. The character set is chosen first, because it selects the
 * character map by which codes are looked up. A face has one glyph slot, so an outline must be
 * used before the next glyph is loaded.
 */
#include "platform/graphics/font_file.h"

#include <cmath>

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftbbox.h>
#include <freetype/ftoutln.h>
#include <freetype/t1tables.h>
#include <freetype/tttables.h>

#include "platform/kernel/text.h"

namespace platform {
namespace {

// Where a TrueType symbol face keeps its 256 codes.
constexpr uint32_t kSymbolPage = 0xF000;

constexpr int kTenthsPerDegree = 10;
constexpr int kSmallestType1Size = 4;

// One library serves the whole process. It starts at the first use and is not shut down, so a face
// can be closed however late.
FT_Library FreeType() {
    static FT_Library library = [] {
        FT_Library started = nullptr;
        FT_Init_FreeType(&started);
        return started;
    }();
    return library;
}

// Null when the face has no such table. The data belongs to the face, and `Table` must be the
// structure that goes with the tag, since the cast checks nothing.
template <typename Table>
const Table* TableOf(FT_Face face, FT_Sfnt_Tag tag) {
    return static_cast<const Table*>(FT_Get_Sfnt_Table(face, tag));
}

// Also selects the character map that goes with the answer.
uint8_t ChooseCharSet(FT_Face face) {
    const bool is_unicode = face->charmap && face->charmap->encoding == FT_ENCODING_UNICODE;
    // The letter 'a' stands for the Latin letters. A face with a Unicode map but no 'a' goes on to
    // the maps of its own below.
    if (is_unicode && FT_Get_Char_Index(face, 'a') != 0) return ANSI_CHARSET;
    for (const FT_Encoding own : {FT_ENCODING_MS_SYMBOL, FT_ENCODING_ADOBE_CUSTOM}) {
        // Success also makes this map current, and GlyphOf relies on that. If neither exists, the
        // current map stays as it was.
        if (FT_Select_Charmap(face, own) == 0) return SYMBOL_CHARSET;
    }
    return DEFAULT_CHARSET;
}

// The first two PANOSE digits are the kind of face and, for a text face, the style of its serifs.
uint8_t FamilyOfPanose(const TT_OS2& os2) {
    enum { kText = 2, kHandWritten = 3, kDecorative = 4, kSymbol = 5 };
    enum { kFirstSerif = 2, kFirstSansSerif = 11 };
    switch (os2.panose[0]) {
        case kHandWritten: return FF_SCRIPT;
        case kDecorative:
        case kSymbol: return FF_DECORATIVE;
        case kText:
            // The digits 2 and 11 give FF_SWISS and 2 and 5 give FF_ROMAN. A second digit of 0 or
            // 1 names no serif style and leaves the family open.
            if (os2.panose[1] >= kFirstSansSerif) return FF_SWISS;
            return os2.panose[1] >= kFirstSerif ? FF_ROMAN : 0;
        default: return 0;
    }
}

uint8_t PitchAndFamilyOf(FT_Face face, uint8_t char_set) {
    // Tested first, so a symbol face of fixed width counts as FF_MODERN, not as decorative.
    if (FT_IS_FIXED_WIDTH(face)) return FIXED_PITCH | FF_MODERN;
    if (char_set == SYMBOL_CHARSET) return VARIABLE_PITCH | FF_DECORATIVE;
    if (const auto* os2 = TableOf<TT_OS2>(face, FT_SFNT_OS2)) return VARIABLE_PITCH | FamilyOfPanose(*os2);
    // A Type 1 file does not classify its face.
    const std::string_view name = TextOrEmpty(face->family_name);
    const auto names = [&](std::string_view word) { return name.find(word) != std::string_view::npos; };
    return VARIABLE_PITCH | (names("Sans") || names("Gothic") || names("Helvetica") ? FF_SWISS : FF_ROMAN);
}

// Replaces the general values that MetricsOf has set, where the file has the tables. It must run
// before the height is added up from ascent and descent.
void ReadTrueTypeTables(FT_Face face, OUTLINETEXTMETRIC& metrics) {
    if (const auto* os2 = TableOf<TT_OS2>(face, FT_SFNT_OS2)) {
        // With a zero here, the ascent and descent that FreeType reports are kept.
        if (os2->usWinAscent != 0) {
            metrics.ascent = os2->usWinAscent;
            metrics.descent = os2->usWinDescent;
        }
        metrics.average_width = std::max<int>(os2->xAvgCharWidth, 0);
        metrics.strike_out_size = os2->yStrikeoutSize;
        metrics.strike_out_position = os2->yStrikeoutPosition;
    }
    if (const auto* post = TableOf<TT_Postscript>(face, FT_SFNT_POST)) {
        // The angle is in 16.16 degrees: -12 degrees is stored as -786432 and becomes -120 tenths.
        metrics.italic_angle = MulDiv(Saturate<int>(post->italicAngle), kTenthsPerDegree, kFixedOne);
        metrics.underscore_position = post->underlinePosition;
    }
    if (const auto* head = TableOf<TT_Header>(face, FT_SFNT_HEAD))
        metrics.smallest_size = head->Lowest_Rec_PPEM;
}

// `x_width` stands for the average in a file that states none.
OUTLINETEXTMETRIC MetricsOf(FT_Face face, int x_width) {
    OUTLINETEXTMETRIC metrics;
    metrics.ascent = std::max<int>(face->ascender, 0);
    // FreeType gives the descender as a negative number below the baseline, while the metrics want
    // a positive depth.
    metrics.descent = std::max(-face->descender, 0);
    metrics.average_width = x_width;
    metrics.maximum_width = face->max_advance_width;
    metrics.smallest_size = kSmallestType1Size;
    metrics.underscore_size = metrics.strike_out_size = face->underline_thickness;
    metrics.underscore_position = face->underline_position;
    // A quarter of the em serves where no OS/2 table gives a position, as in Type 1 files.
    metrics.strike_out_position = face->units_per_EM / 4;
    if (PS_FontInfoRec info; FT_IS_SFNT(face)) {
        ReadTrueTypeTables(face, metrics);
    } else if (FT_Get_PS_Font_Info(face, &info) == 0) {
        // Type 1 states whole degrees, so only the tenths are multiplied in.
        metrics.italic_angle = Saturate<int16_t>(info.italic_angle) * kTenthsPerDegree;
    }
    // An ascent of 900 and a descent of 300 make a height of 1200. With an em of 1000 the internal
    // leading is 200, and a line height of 1250 leaves 50 as external leading.
    metrics.height = metrics.ascent + metrics.descent;
    metrics.internal_leading = std::max(metrics.height - face->units_per_EM, 0);
    metrics.external_leading = std::max(face->height - metrics.height, 0);
    return metrics;
}

int Scaled(FT_Pos length, double scale) {
    return Saturate<int>(std::llround(static_cast<double>(length) * scale));
}

// Null for a damaged glyph. The outline is FreeType's, until the next one is loaded.
FT_Outline* LoadOutline(FT_Face face, uint32_t glyph) {
    // Without scaling the points are in design units and unhinted. The format is checked because a
    // glyph need not be an outline.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return nullptr;
    return face->glyph->format == FT_GLYPH_FORMAT_OUTLINE ? &face->glyph->outline : nullptr;
}

using Contours = std::vector<OutlineContour>;

POINTFX PointOf(const FT_Vector* point) {
    // The points were limited to 32 bits by Scaled beforehand, so the narrowing loses nothing.
    return {static_cast<FIXED>(point->x), static_cast<FIXED>(point->y)};
}

// FreeType calls this from C code, which an exception must not cross. A nonzero result stops the
// decomposition, and Outline then answers nothing.
int BeginContour(const FT_Vector* start, void* contours) try {
    static_cast<Contours*>(contours)->push_back({PointOf(start)});
    return 0;
} catch (const std::bad_alloc&) {
    return FT_Err_Out_Of_Memory;
}

int AddSegment(void* contours, const OutlineSegment& segment) try {
    // There is a last contour, because FreeType begins each contour with BeginContour before it
    // adds segments.
    static_cast<Contours*>(contours)->back().segments.push_back(segment);
    return 0;
} catch (const std::bad_alloc&) {
    return FT_Err_Out_Of_Memory;
}

// The order is FreeType's: move, line, quadratic, cubic. The shift and delta after them stay 0, so
// coordinates arrive unchanged.
constexpr FT_Outline_Funcs kContourBuilder = {
    BeginContour,
    [](const FT_Vector* end, void* contours) { return AddSegment(contours, {1, {PointOf(end)}}); },
    [](const FT_Vector* control, const FT_Vector* end, void* contours) {
        return AddSegment(contours, {2, {PointOf(control), PointOf(end)}});
    },
    [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* end, void* contours) {
        return AddSegment(contours, {3, {PointOf(first), PointOf(second), PointOf(end)}});
    }};

// FreeType ends a contour of straight sides with a line back to its start, which OutlineContour
// already implies.
void DropClosingLine(OutlineContour& contour) {
    std::vector<OutlineSegment>& segments = contour.segments;
    if (!segments.empty() && segments.back().degree == 1 && segments.back().points[0] == contour.start)
        segments.pop_back();
}

}  // namespace

FontScale FaceDesign::ScaleFor(double height, double width) const {
    // A positive height is the cell and a negative one the em. With a design height of 1200 and an
    // em of 1000, both 24 and -20 give 0.02. Open refuses faces in which either divisor is 0.
    const double y = height == 0 ? 1 : height > 0 ? height / metrics.height : -height / em;
    // Without a width, or an average to compare it with, the face keeps its proportions.
    return {width == 0 || metrics.average_width == 0 ? y : width / metrics.average_width, y};
}

OUTLINETEXTMETRIC FaceDesign::MetricsAt(FontScale scale) const {
    OUTLINETEXTMETRIC scaled = metrics;
    for (int* height : {&scaled.height, &scaled.ascent, &scaled.internal_leading, &scaled.external_leading,
                        &scaled.strike_out_size, &scaled.strike_out_position, &scaled.underscore_size,
                        &scaled.underscore_position}) {
        *height = Scaled(*height, scale.y);
    }
    // Not rounded by itself, so that the sum holds. At 0.01, an ascent of 960 and a descent of 260
    // become 10 and 2 in a height of 12, though 2.6 alone would round to 3.
    scaled.descent = scaled.height - scaled.ascent;
    scaled.average_width = Scaled(metrics.average_width, scale.x);
    scaled.maximum_width = Scaled(metrics.maximum_width, scale.x);
    return scaled;
}

void FontFile::Closer::operator()(FT_Face face) const { FT_Done_Face(face); }

std::unique_ptr<FontFile> FontFile::Open(const std::string& path, int index) {
    FT_Face face = nullptr;
    if (FT_New_Face(FreeType(), path.c_str(), index, &face) != 0) return nullptr;
    // Takes ownership before the checks, so that a face refused below is closed on return. The
    // constructor is private, so make_unique is given a finished object to move from.
    auto file = std::make_unique<FontFile>(FontFile(face));
    const bool is_usable = FT_IS_SCALABLE(face) && file->design_.em > 0 && file->design_.metrics.height > 0;
    return is_usable ? std::move(file) : nullptr;
}

FontFile::FontFile(FT_Face face) : face_(face) {
    design_.em = face->units_per_EM;
    design_.char_set = ChooseCharSet(face);
    design_.pitch_and_family = PitchAndFamilyOf(face, design_.char_set);
    // Must come last: Advance goes through GlyphOf, which reads the character set and uses the
    // selected map. The default scale leaves the width in design units.
    design_.metrics = MetricsOf(face, Advance('x', {}).value_or(0));
}

uint32_t FontFile::GlyphOf(uint8_t code) const {
    if (design_.char_set != SYMBOL_CHARSET) return FT_Get_Char_Index(face_.get(), CodePointOf(code));
    // Code 0x41 is looked up as 0xF041 first, then as plain 0x41 for maps that number their glyphs
    // directly.
    const uint32_t glyph = FT_Get_Char_Index(face_.get(), kSymbolPage | code);
    return glyph != 0 ? glyph : FT_Get_Char_Index(face_.get(), code);
}

std::optional<int> FontFile::Advance(uint8_t code, FontScale scale) const {
    FT_Fixed advance = 0;
    // Unscaled advances come in whole design units, not in 16.16.
    if (FT_Get_Advance(face_.get(), GlyphOf(code), FT_LOAD_NO_SCALE, &advance) != 0) return std::nullopt;
    return Scaled(advance, scale.x);
}

std::optional<GLYPHMETRICS> FontFile::Measure(uint8_t code, FontScale scale) const {
    FT_Outline* outline = LoadOutline(face_.get(), GlyphOf(code));
    FT_BBox box;
    // This is the exact box of the curves, not of their control points. An outline without points,
    // such as a space, gives zeros. The box is a copy, so the Advance call below may reuse the
    // glyph slot.
    if (!outline || FT_Outline_Get_BBox(outline, &box) != 0) return std::nullopt;
    return GLYPHMETRICS{Scaled(box.xMin, scale.x), Scaled(box.yMax, scale.y), Scaled(box.xMax, scale.x),
                        Scaled(box.yMin, scale.y), Advance(code, scale).value_or(0)};
}

std::optional<Contours> FontFile::Outline(uint8_t code, FontScale scale) const {
    FT_Outline* outline = LoadOutline(face_.get(), GlyphOf(code));
    if (!outline) return std::nullopt;
    // Scaled first, so that the points implied between two control points keep their fractions.
    for (FT_Vector& point : std::span(outline->points, outline->n_points))
        point = {Scaled(point.x, scale.x * kFixedOne), Scaled(point.y, scale.y * kFixedOne)};
    Contours contours;
    if (FT_Outline_Decompose(outline, &kContourBuilder, &contours) != 0) return std::nullopt;
    // Must precede the removal below: a lone point arrives as a start and a closing line, and only
    // without that line is its contour empty.
    std::ranges::for_each(contours, DropClosingLine);
    // A lone point only anchors the glyph's hints.
    std::erase_if(contours, [](const OutlineContour& contour) { return contour.segments.empty(); });
    return contours;
}

}  // namespace platform
