/*
 * Measures and draws installed fonts through GDI. Enumeration yields face records; each is later
 * turned back into a logical font, selected into a memory device context, and read back as
 * metrics, widths or a bitmap. Measuring uses the design height em_, drawing the size in the
 * request. Failures leave as EngineMessage under ids taken from the DeviceEngine, so the engines
 * share this code while each keeps its own strings.
 */
#include "fonts/engines/device_face.h"

#include <cstring>

#include "fonts/engines/bitmap_box.h"
#include "fonts/engines/glyph_block.h"
#include "runtime/format_text.h"
#include "runtime/numbers.h"

namespace varnholt::fonts {
namespace {

StyleWord CharSetOf(const LOGFONT& font) {
    switch (font.char_set) {
        case ANSI_CHARSET: return kStyleAnsi;
        case SYMBOL_CHARSET: return kStyleSymbol;
        case SHIFTJIS_CHARSET: return kStyleShiftJis;
        case OEM_CHARSET: return kStyleOem;
        default: return 0;
    }
}

StyleWord StyleOf(const LOGFONT& font) {
    // The division binds first and drops the remainder, so a weight between two classes counts as
    // the lower one. The character set's bits are then laid beside the class.
    StyleWord style = font.weight / kWeightPerClass | CharSetOf(font);
    if (font.italic) style |= kStyleItalic;
    if (font.underline) style |= kStyleUnderline;
    if (font.strike_out) style |= kStyleStrikeOut;
    return style | kStyleDeviceFont | kStyleOutlines | kStyleBitmaps;
}

MetricWords WordsOf(const OUTLINETEXTMETRIC& metrics) {
    const auto word = Saturate<int16_t, int>;
    return {.em = word(metrics.height),
            .ascent = word(metrics.ascent),
            .descent = word(metrics.descent),
            .internal_leading = word(metrics.internal_leading),
            .external_leading = word(metrics.external_leading),
            .average_width = word(metrics.average_width),
            .maximum_width = word(metrics.maximum_width),
            .italic_angle = word(metrics.italic_angle),
            .smallest_size = word(metrics.smallest_size),
            .strike_out_thickness = word(metrics.strike_out_size),
            .strike_out_position = word(metrics.strike_out_position),
            .underline_thickness = word(metrics.underscore_size),
            .underline_position = word(metrics.underscore_position),
            .default_character = metrics.default_char,
            .break_character = metrics.break_char};
}

// A blank GlyphBitmap; empty when it would have too many bytes.
std::string BlankBitmap(const BitmapBox& box) {
    const uint64_t row_bytes = DibRowBytes(box.width, 1);
    // The product is taken in 64 bits, so that a tall, wide box is refused rather than wrapped to
    // a small size. The head counts too: head and rows together may come to 65535 bytes.
    if (row_bytes * box.height > kMostGlyphBytes - sizeof(GlyphBitmap)) return {};
    GlyphBitmap head{.origin_x = Saturate<int16_t>(box.origin_x),
                     .origin_y = Saturate<int16_t>(box.origin_y)};
    head.header.biWidth = box.width;
    head.header.biHeight = box.height;
    head.header.biSizeImage = row_bytes * box.height;
    // The rows directly follow the head, which is where RenderBitmap has GetDIBits write them.
    std::string block(sizeof head + head.header.biSizeImage, '\0');
    std::memcpy(block.data(), &head, sizeof head);
    return block;
}

}  // namespace

// font_ is declared before dc_, so the context is destroyed first and no longer holds the font
// when the font is deleted.
MemoryFont::MemoryFont(const DeviceEngine& engine, const LOGFONT& font) : font_(CreateFontIndirect(font)) {
    if (!font_) throw EngineMessage{engine.source_module, engine.cannot_create_font};
    if (!dc_) throw EngineMessage{engine.source_module, engine.cannot_create_dc};
    if (SelectObject(dc(), font_.get()) == HFONT{})
        throw EngineMessage{engine.source_module, engine.cannot_select_font};
    SetBkColor(dc(), kBlack);
    SetTextColor(dc(), kWhite);
}

MemoryFont DeviceFace::DesignFont() const {
    // RecordOf stored height over width, so dividing by the ratio gives the width back. Adding 0.5
    // before truncating rounds to the nearest: an em of 1000 and a ratio of 2.5 give 400.5, hence
    // 400.
    const auto width = TruncateTo<int16_t>(em_ / double{record().width_ratio} + 0.5);
    return {engine_, LogFontOf(record(), em_, width, 0, engine_.precision)};
}

FaceData DeviceFace::MeasureFace() {
    const MemoryFont font = DesignFont();
    const std::optional<OUTLINETEXTMETRIC> metrics = GetOutlineTextMetrics(font.dc());
    if (!metrics) {
        // Formatted here because this text takes the name alone, while MessageAbout fills in a
        // code as well.
        throw EngineMessage{engine_.source_module, engine_.cannot_measure,
                            FormatText(LoadModuleString(engine_.cannot_measure), record().name)};
    }
    FaceData data{
        .metrics = {WordsOf(*metrics)}, .first_code = metrics->first_char, .last_code = metrics->last_char};
    // Mapped reads the code range and the default character, so both are set before this loop.
    // With a range of 32 to 255 and a default of 128, code 10 gets the width of 128, the glyph
    // that is drawn for it. A width that cannot be had counts as 0.
    for (int code = 0; code < kCharacterCount; ++code)
        data.metrics.widths[code] = Saturate<int16_t>(GetCharWidth(font.dc(), data.Mapped(code)).value_or(0));
    return data;
}

std::string DeviceFace::RenderBitmap(int code, const FontContextRequest& size) {
    // BitmapBoxOf needs a height above 0; a width of 0 is let through.
    if (size.height <= 0 || size.width < 0) throw EngineMessage{engine_.source_module, kBadParameter};
    const std::optional<CharMetrics> character = Character(code);
    if (!character) throw MessageAbout(engine_.source_module, kCodeUnavailable, code);
    const BitmapBox box = BitmapBoxOf(*character, em_, record().width_ratio, size);
    std::string block = BlankBitmap(box);
    if (block.empty()) throw MessageAbout(engine_.source_module, engine_.cannot_draw, code);

    const MemoryFont font(engine_,
                          LogFontOf(record(), size.height, size.width, size.rotation, engine_.precision));
    const GdiObject bitmap(CreateBitmap(box.width, box.height, true));
    const SelectedObject selected(font.dc(), bitmap.get());
    if (!selected) throw EngineMessage{engine_.source_module, engine_.cannot_select_bitmap};
    // The text is drawn at logical 0, 0, and this moves the box's corner to pixel 0, 0. The sign
    // of y turns because origin_y counts upwards: origins of -2 and 10 put the text's reference
    // point at pixel 2, 10.
    SetWindowOrg(font.dc(), {box.origin_x, -box.origin_y});
    const auto text = static_cast<char>(code);
    if (!TextOut(font.dc(), {}, {&text, 1}) ||
        !GetDIBits(bitmap.get(), std::span(block).subspan(sizeof(GlyphBitmap))))
        throw MessageAbout(engine_.source_module, engine_.cannot_draw, code);
    return block;
}

std::optional<FaceRecord> FaceListing::RecordOf(const EnumeratedFace& face) const {
    const LOGFONT& font = face.font;
    // The width is the divisor of the ratio below. The warning is reported rather than thrown, so
    // that the enumeration can go on to the next face.
    if (font.width == 0) {
        const std::string text = FormatText(LoadModuleString(engine.bad_metrics), face.full_name);
        ReportMessage(instance, engine.source_module, engine.bad_metrics, text.c_str(), MSG_WARNING);
        return std::nullopt;
    }
    FaceRecord record{.style = StyleOf(font),
                      .pitch_and_family = font.pitch_and_family,
                      .width_ratio = static_cast<float>(font.height) / static_cast<float>(font.width)};
    SetField(record.name, FieldText(font.face_name));
    return record;
}

FaceTable ListDeviceFaces(const DeviceEngine& engine, const CallerInstance& instance, FontFamilyProc* proc) {
    FaceListing listing{engine, instance};
    EnumFontFamilies(proc, &listing);
    // Comes before the faces are handed out: after a throw in a callback the table is only partly
    // filled, and the whole listing must fail.
    listing.guard.Rethrow();
    return std::move(listing.faces);
}

}  // namespace varnholt::fonts
