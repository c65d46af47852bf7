/*
 * Draws a line of text as native text, as a text entity, as glyph bitmaps or as glyph outlines,
 * whichever path its font carries. Both entry points build a matrix whose origin is the drawing
 * point, get a font for it and hand over to a painter. The painter works in the font's design
 * units: advances move a pen along the line, and the matrix takes each position to the device.
 * Strike-out and underline follow the characters. A failure ends the drawing, and what is drawn by
 * then stays.
 */
#include "imaging/text_drawing.h"

#include "imaging/coordinates.h"
#include "imaging/core/glyph_outline.h"
#include "imaging/core/matrix.h"
#include "imaging/figures.h"
#include "imaging/fonts.h"
#include "imaging/lines.h"
#include "platform/graphics/drawing.h"
#include "platform/kernel/byte_reader.h"
#include "platform/kernel/text.h"
#include "runtime/numbers.h"

namespace varnholt::imaging {
namespace {

constexpr char kModule[] = "kittmgr";

// Enough for most glyphs.
constexpr size_t kFirstGlyphBuffer = 2000;

// The shift acts before the matrix, so it is measured in the units that the matrix takes in, such
// as design units for a line of text.
Matrix3D Moved(Matrix3D matrix, float x, float y = 0) {
    Translate(matrix, x, y, 0, kApplyBefore);
    return matrix;
}

// Serves a single call: it refers to the context, the font and the text without owning them. The
// text must not be empty and the em must be positive, which DrawAtOrigin sees to.
class TextPainter {
  public:
    // The drawing point is the origin of `world`.
    TextPainter(Gdc& gdc, const RealizedFont& font, const Matrix3D& world, std::string_view text)
        : gdc_(gdc),
          font_(font),
          design_(DesignSpace(world, DesignScale(font.metrics, gdc.state.text.height))),
          text_(text) {}

    bool Paint() {
        const FaceMetrics& face = font_.metrics;
        return Characters() && Rule(kStyleStrikeOut, face.strike_out_thickness, face.strike_out_position) &&
               Rule(kStyleUnderline, face.underline_thickness, face.underline_position);
    }

  private:
    using GlyphEntry = GlyphAnswer (*)(FontContext*, int16_t, void*);

    // Draws a glyph's block at the origin of a matrix.
    using GlyphPainter = bool (TextPainter::*)(const Matrix3D& pen, std::string_view block);

    // The anchor goes with the path: native text and bitmaps are placed by the top of the cell,
    // entities and outlines by the baseline.
    bool Characters() {
        switch (font_.path) {
            case TextPath::kNative: return SendText(&OpEntryTable::KTONativeText, Anchor::kCellTop);
            case TextPath::kEntities: return SendText(&OpEntryTable::KTOTextEntity, Anchor::kBaseline);
            case TextPath::kBitmaps: return Bitmaps();
            default: return Outlines();
        }
    }

    bool SendText(OpTextEntry* OpEntryTable::* slot, Anchor anchor) {
        // Longer texts, above 32767 characters, are refused before anything is sent.
        if (text_.size() > std::numeric_limits<int16_t>::max()) return Fail(kModule, kTooManyPoints);
        const Matrix3D line = Line(anchor);
        const DevicePoint start = ToDevice(line, WorldPoint2D{});
        std::vector<int16_t> dx(text_.size());
        std::vector<int16_t> dy(text_.size());
        // An entity is fitted between its ends, so its last step counts, too.
        const size_t steps = font_.path == TextPath::kEntities ? text_.size() : text_.size() - 1;
        // Steps are differences between device positions, not converted advances, so rounding
        // errors do not add up. With advances of 2.4 pixels from 0, the third position is 7.2 and
        // the steps total 7, where three steps of 2 would give 6. For native text the last step
        // stays 0.
        DevicePoint previous = start;
        WorldPoint2D pen;
        for (size_t i = 0; i < steps; ++i) {
            pen.x += Advance(font_.metrics, text_[i]);
            const DevicePoint next = ToDevice(line, pen);
            // A step too large for 16 bits is clamped, not wrapped round.
            dx[i] = Saturate<int16_t>(next.x - previous.x);
            dy[i] = Saturate<int16_t>(next.y - previous.y);
            previous = next;
        }
        const FontSize& size = font_.size;
        // The processor takes y before x. A failure here belongs to no single character, so it is
        // reported with code 0.
        return gdc_.Call(slot, start.y, start.x, dx.data(), dy.data(), text_.data(), text_.size(),
                         &font_.face, size.height, size.width, size.rotation, Colour()) ||
               FailAt(0);
    }

    bool Bitmaps() {
        const SavedGdc saved(gdc_);
        if (!saved) return false;
        SetSolidBrush(gdc_, Colour());
        return EachGlyph(Anchor::kCellTop, Manager().KTTGetGlyphBitmap, &TextPainter::Bitmap);
    }

    bool Outlines() {
        const SavedGdc saved(gdc_);
        if (!saved) return false;
        SetSolidPen(gdc_, Colour());
        // A stroke face consists of open lines, for which the pen is enough. Other faces are
        // filled and need the brush as well.
        if (!IsStrokeFace()) {
            SetSolidBrush(gdc_, Colour());
            gdc_.Call(&OpEntryTable::KTOSetBrushBkMode, OPAQUE);
        }
        return EachGlyph(Anchor::kBaseline, Manager().KTTGetGlyphOutline, &TextPainter::Outline);
    }

    // Asks for each glyph twice, first without a buffer to learn its size and then for its bytes.
    // The buffer only grows, so later glyphs reuse it.
    bool EachGlyph(Anchor anchor, GlyphEntry get_glyph, GlyphPainter paint) {
        const Matrix3D line = Line(anchor);
        std::vector<char> buffer(kFirstGlyphBuffer);
        float pen = 0;
        for (const char character : text_) {
            // Without the cast a character above 127 could turn negative: 0xE9 must arrive as 233,
            // not as -23.
            const auto code = static_cast<uint8_t>(character);
            const GlyphAnswer needed = get_glyph(font_.context.get(), code, nullptr);
            if (!needed) return false;
            if (GlyphBytes(needed) > buffer.size()) buffer.resize(GlyphBytes(needed));
            const GlyphAnswer glyph = get_glyph(font_.context.get(), code, buffer.data());
            if (!glyph) return false;
            const std::string_view block(buffer.data(), GlyphBytes(glyph));
            // A glyph without a block, such as a space may be, paints nothing, but the pen still
            // moves on. The matrix is derived from the line each time, so no error builds up along
            // the text.
            if (!block.empty() && !(this->*paint)(Moved(line, pen), block)) return FailAt(code);
            pen += Advance(font_.metrics, character);
        }
        return true;
    }

    // The glyph's origin is in pixels, and only the viewport can be moved by those.
    bool Bitmap(const Matrix3D& pen, std::string_view block) {
        ByteReader reader(block);
        const auto glyph = reader.Read<GlyphBitmap>();
        // A header with no bits after it leaves nothing to draw, which is a success.
        if (reader.AtEnd()) return true;
        const DevicePoint at = ToDevice(pen, WorldPoint2D{});
        POINT origin;
        POINT extent;
        gdc_.Call(&OpEntryTable::KTOGetViewport, &origin, &extent);
        // The glyph's vertical origin counts upwards and pixels count downwards, hence the minus:
        // a viewport at 50 and an origin of 12 give 38.
        const POINT moved(origin.x + glyph.origin_x, origin.y - glyph.origin_y);
        gdc_.Call(&OpEntryTable::KTOSetViewport, &moved, nullptr);
        // This raster operation puts the brush where a source bit is 1 and keeps the destination
        // where it is 0, so the glyph appears in the text colour on an untouched background.
        const bool drawn = gdc_.Call(&OpEntryTable::KTODrawDIB, at.x, at.y, 0, 0, reader.Rest().data(),
                                     &glyph.header, DSPDXAX);
        // Put back even after a failed draw. Otherwise the next glyph would read the shifted
        // viewport and add its own shift to it.
        gdc_.Call(&OpEntryTable::KTOSetViewport, &origin, nullptr);
        return drawn;
    }

    bool Outline(const Matrix3D& pen, std::string_view block) {
        ReadGlyphOutline(block, IsStrokeFace(), paths_);
        const std::vector<int16_t>& sizes = paths_.sizes;
        PointBuffer device = ToDevice(pen, paths_.points);
        // The contours of a filled glyph must go in one call. Drawn one by one, the inner contour
        // of an "o" would be filled instead of left open.
        if (!IsStrokeFace() && sizes.size() > 1)
            return gdc_.Call(&OpEntryTable::KTOPolyPolygon, device.data(), sizes.data(), sizes.size());
        const auto draw = IsStrokeFace() ? DrawPolyline : DrawPolygon;
        // All contours lie one after another in a single buffer. Sizes of 4 and 3 take points 0 to
        // 3 and then 4 to 6.
        DevicePoints rest = device.points();
        for (const int16_t size : sizes) {
            if (!draw(gdc_, rest.first(size))) return false;
            rest = rest.subspan(size);
        }
        return true;
    }

    // An underline or a strike-out, when it is asked for and is not part of the face. It stops short of the
    // text's ends by its thickness, which the pen's caps make up for.
    bool Rule(StyleWord style, float thickness, float position) {
        if (!(gdc_.state.text.face.style & style) || (font_.face.style & style)) return true;
        const SavedGdc saved(gdc_);
        if (!saved) return false;
        // The thickness goes from design units to pixels: 100 of an em of 2000 at a height of 20
        // is a width of 1. A thinner rule comes out as width 0.
        SetSolidPen(gdc_, Colour(), TruncateTo<int16_t>(font_.size.height * thickness / font_.metrics.em));
        const float width = TextWidth(font_.metrics, text_);
        const std::array ends{WorldPoint2D{thickness, position}, WorldPoint2D{width - thickness, position}};
        return DrawPolyline(gdc_, ToDevice(Line(Anchor::kBaseline), ends).points());
    }

    // Design units, from the first character's anchor.
    Matrix3D Line(Anchor anchor) const {
        const WorldPoint2D offset = AlignmentOffset(font_.metrics, text_, gdc_.state.text.alignment, anchor);
        return Moved(design_, offset.x, offset.y);
    }

    bool FailAt(int code) const {
        return FailWith(kModule, kGlyphFailed, kFailingError, code, FieldText(font_.face.name));
    }

    const KttEntryTable& Manager() const { return gdc_.instance->type_manager.library.table(); }
    COLORREF Colour() const { return gdc_.state.text.colour; }
    bool IsStrokeFace() const { return font_.face.style & kStyleStroke; }

    Gdc& gdc_;
    const RealizedFont& font_;
    Matrix3D design_;
    std::string_view text_;
    GlyphPaths paths_;
};

bool DrawAtOrigin(Gdc& gdc, const std::shared_ptr<const RealizedFont>& font, const Matrix3D& world,
                  std::string_view text) {
    // A missing font is a failure, but an empty text or a font of no size is a success that draws
    // nothing. The em is checked because Rule divides by it.
    if (!font) return false;
    const bool too_small = font->size.height == 0 || font->size.width == 0 || font->metrics.em <= 0;
    return text.empty() || too_small || TextPainter(gdc, *font, world, text).Paint();
}

}  // namespace

bool DrawText2D(Gdc& gdc, const WorldPoint2D& at, std::string_view text) {
    const Matrix3D world = Moved(gdc.state.matrix, at.x, at.y);
    // Only under perspective does the font depend on the place.
    return DrawAtOrigin(gdc, HasPerspective(world) ? RealizeFont(gdc, world) : CurrentFont(gdc), world, text);
}

bool DrawText3D(Gdc& gdc, const WorldPoint3D& at, const TextPlane& plane, std::string_view text) {
    const std::optional<Matrix3D> placement = PlaneMatrix(at, plane);
    if (!placement) return FailInternally(kModule);
    // The text is first laid in its plane and then goes through the context's matrix. The plane
    // affects the size and direction of the text, so the font is realized for this matrix and the
    // current one is not used.
    const Matrix3D world = *placement * gdc.state.matrix;
    return DrawAtOrigin(gdc, RealizeFont(gdc, world), world, text);
}

}  // namespace varnholt::imaging
