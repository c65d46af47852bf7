/*
 * Answers questions about the font selected into a device context. Each function hands its
 * question to one helper, which goes from the context to the logical font, its open file and its
 * scale. The scale comes from the font's logical height and width, so the answers are in logical
 * units.
 */
#include "platform/graphics/glyphs.h"

#include "platform/graphics/device.h"
#include "platform/graphics/font_file.h"

namespace platform {
namespace {

// Answers what `ask` does of the file of the selected font and that font's scale; nothing without a file.
template <typename Ask>
auto AskSelectedFace(HDC dc, Ask ask) -> std::invoke_result_t<Ask, const FontFile&, FontScale> {
    const DeviceContext* context = FindDeviceContext(dc);
    if (!context) return std::nullopt;
    const LOGFONT& font = context->state.font->description;
    const auto file = OpenInstalledFace(font);
    if (!file) return std::nullopt;
    // The sign of the width is dropped, but that of the height is kept, because ScaleFor tells
    // cell from em by it.
    return ask(*file, file->design().ScaleFor(font.height, std::abs(font.width)));
}

}  // namespace

std::optional<OUTLINETEXTMETRIC> GetOutlineTextMetrics(HDC dc) {
    return AskSelectedFace(dc, [](const FontFile& file, FontScale scale) {
        // Wrapped because the helper's other returns are std::nullopt, which needs an optional as
        // the result type.
        return std::optional(file.design().MetricsAt(scale));
    });
}

std::optional<int> GetCharWidth(HDC dc, uint8_t code) {
    return AskSelectedFace(dc,
                           [&](const FontFile& file, FontScale scale) { return file.Advance(code, scale); });
}

std::optional<GLYPHMETRICS> GetGlyphMetrics(HDC dc, uint8_t code) {
    return AskSelectedFace(dc,
                           [&](const FontFile& file, FontScale scale) { return file.Measure(code, scale); });
}

std::optional<std::vector<OutlineContour>> GetGlyphOutline(HDC dc, uint8_t code) {
    return AskSelectedFace(dc,
                           [&](const FontFile& file, FontScale scale) { return file.Outline(code, scale); });
}

}  // namespace platform
