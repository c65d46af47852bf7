/*
 * Answers the type manager's client calls from the platform's own font enumeration, glyph metrics
 * and outlines. Glyph data has y running up, so boxes and outline points are negated in y on their
 * way to the client. Running out of memory becomes an ordinary failure answer, so that
 * std::bad_alloc does not reach a client.
 */
#include "platform/atm/atm.h"

#include "platform/graphics/faces.h"
#include "platform/kernel/modules.h"

platform::BOOL LibMain(platform::HINSTANCE) { return true; }

platform::BOOL WEP() { return true; }

namespace platform {
namespace {

constexpr uint16_t kMajorVersion = 2;

// Negates in 64 bits, because the lowest FIXED has no positive counterpart; it saturates to the
// highest instead.
POINTFX Flipped(POINTFX point) { return {point.x, Saturate<FIXED>(-int64_t{point.y})}; }

bool Trace(const OutlineContour& contour, const ATMPathProcs& procs, void* data) {
    const POINTFX start = Flipped(contour.start);
    if (!procs.move_to(&start, data)) return false;
    for (const OutlineSegment& segment : contour.segments) {
        // A Type 1 glyph has only lines and cubic curves.
        const POINTFX points[] = {Flipped(segment.points[0]), Flipped(segment.points[1]),
                                  Flipped(segment.points[2])};
        // A line has degree 1, so its end is points[0]; a curve uses all three points.
        const bool goes_on = segment.degree == 3 ? procs.curve_to(&points[0], &points[1], &points[2], data)
                                                 : procs.line_to(&points[segment.degree - 1], data);
        if (!goes_on) return false;
    }
    return procs.close_path(data);
}

}  // namespace

BOOL ATMIsUp() { return true; }

uint16_t ATMGetVersion() { return kMajorVersion; }

BOOL ATMFontAvailable(const char* name, int16_t weight, BOOL italic, BOOL /*underline*/,
                      BOOL /*strike_out*/) try {
    using Style = std::pair<int16_t, bool>;
    // Any nonzero `italic` counts as true, so that it compares equal to the face's flag.
    Style wanted(weight, italic != 0);
    const auto differs = [](const EnumeratedFace* face, void* style) -> BOOL {
        return Style(face->font.weight, face->font.italic != 0) != *static_cast<Style*>(style);
    };
    // The callback answers false at a face with the wanted weight and slant, which stops the
    // enumeration. A false result therefore means that a match was found.
    return name && !EnumFontFaces(name, DEVICE_FONTTYPE, differs, &wanted);
} catch (const std::bad_alloc&) {
    return false;
}

BOOL ATMBBoxBaseXYShowText(HDC dc, uint8_t code, ATMBBox* box, POINTFX* advance) try {
    const std::optional<GLYPHMETRICS> glyph = GetGlyphMetrics(dc, code);
    // The outputs are written only on success. A glyph from 3 below the baseline to 10 above it
    // gets top 3 and bottom -10.
    if (!glyph) return false;
    *box = {Saturate<int16_t>(glyph->left), Saturate<int16_t>(-int64_t{glyph->bottom}),
            Saturate<int16_t>(glyph->right), Saturate<int16_t>(-int64_t{glyph->top})};
    *advance = {Saturate<int16_t>(glyph->advance) * kFixedOne, 0};
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

int16_t ATMGetOutline(HDC dc, uint8_t code, const ATMPathProcs* procs, void* data) try {
    const auto contours = GetGlyphOutline(dc, code);
    if (!contours) return ATM_INVALIDFONT;
    const auto trace = [&](const OutlineContour& contour) { return Trace(contour, *procs, data); };
    // Stops at the first refusal, after which no callback runs. A glyph without contours calls
    // nothing and gives ATM_NOERR.
    return std::ranges::all_of(*contours, trace) ? ATM_NOERR : ATM_CANCELLED;
} catch (const std::bad_alloc&) {
    return ATM_INVALIDFONT;
}

}  // namespace platform
