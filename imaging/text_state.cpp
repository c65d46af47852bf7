/*
 * Keeps the text properties of a context and answers questions about the size of text. The setters
 * store a value and mark the font dirty when it differs, without realizing a font themselves. The
 * measuring functions get the current font, take its design units and scale them to the text
 * height.
 */
#include "imaging/text_state.h"

#include "imaging/fonts.h"
#include "platform/kernel/text.h"

namespace varnholt::imaging {
namespace {

template <typename Value>
bool ChangeFont(Gdc& gdc, Value& property, Value value) {
    // The exchange stores the new value and yields the old one, so setting the same value again
    // keeps the font.
    if (std::exchange(property, value) != value) gdc.MarkFontDirty();
    return true;
}

bool DesignMetrics(const Gdc& gdc, const RealizedFont& font, int16_t code, CharMetrics& metrics) {
    return gdc.instance->type_manager.Call(&KttEntryTable::KTTGetCharMetrics, font.face_index, code,
                                           &metrics);
}

}  // namespace

bool SetFaceName(Gdc& gdc, std::string_view name) {
    auto& field = gdc.state.text.face.name;
    // Compared before the field is overwritten, as the old name is gone after that.
    if (FieldText(field) != name) gdc.MarkFontDirty();
    SetField(field, name);
    return true;
}

// The caller's buffer must have room for the whole field, whatever the length of the name. A null
// buffer gives 0.
int16_t GetFaceName(Gdc& gdc, char* name) {
    const auto& field = gdc.state.text.face.name;
    return name ? CopyText(name, sizeof field, FieldText(field)) : 0;
}

bool SetFaceStyle(Gdc& gdc, StyleWord style) { return ChangeFont(gdc, gdc.state.text.face.style, style); }

bool SetPitchAndFamily(Gdc& gdc, uint16_t pitch_and_family) {
    return ChangeFont(gdc, gdc.state.text.face.pitch_and_family, pitch_and_family);
}

bool SetTextHeight(Gdc& gdc, float height) { return ChangeFont(gdc, gdc.state.text.height, height); }

bool SetTextMode(Gdc& gdc, TextModeWord mode) { return ChangeFont(gdc, gdc.state.text.mode, mode); }

bool GetFontMetrics(Gdc& gdc, FontMetrics& metrics) {
    const auto font = CurrentFont(gdc);
    if (!font) return false;
    metrics = ScaledMetrics(font->metrics, gdc.state.text.height);
    return true;
}

bool GetCharMetrics(Gdc& gdc, int16_t code, FontCharMetrics& metrics) {
    const auto font = CurrentFont(gdc);
    CharMetrics design;
    // The font is tested first, since the measurement dereferences it. On failure the caller's
    // metrics stay as they were.
    if (!font || !DesignMetrics(gdc, *font, code, design)) return false;
    metrics = ScaledMetrics(design, DesignScale(font->metrics, gdc.state.text.height));
    return true;
}

bool GetTextExtent(Gdc& gdc, std::string_view text, TextExtent& extent) {
    const auto font = CurrentFont(gdc);
    if (!font) return false;
    extent = ExtentOf(font->metrics, gdc.state.text.height, text);
    return true;
}

bool GetTextBounds(Gdc& gdc, std::string_view text, TextBounds& bounds) {
    const auto font = CurrentFont(gdc);
    if (!font) return false;
    // A character that cannot be measured overhangs nothing.
    CharMetrics first;
    CharMetrics last;
    // An empty text has no first or last character to read. For a text of one character both
    // measurements are of that same one, and the results are ignored on purpose.
    if (!text.empty()) {
        DesignMetrics(gdc, *font, static_cast<uint8_t>(text.front()), first);
        DesignMetrics(gdc, *font, static_cast<uint8_t>(text.back()), last);
    }
    bounds = BoundsOf(font->metrics, gdc.state.text.height, text, first, last);
    return true;
}

}  // namespace varnholt::imaging
