/*
 * Measures and draws text for a device context in logical units. DrawText splits the text into
 * lines, places them with the help of GetTextExtent and GetTextMetrics, and hands each to
 * ExtTextOut, which passes it to the device. Fonts measure in pixels, so the results are divided
 * by the scale of the mapping. Without a device context the measures are zero and nothing is
 * drawn.
 */
#include <cmath>

#include "platform/graphics/device.h"
#include "platform/graphics/drawing.h"
#include "platform/graphics/qt_bridge.h"

namespace platform {
namespace {

int ToLogical(double pixels, double scale) { return Saturate<int16_t>(std::llround(pixels / scale)); }

std::string WithTabsExpanded(std::string_view line) {
    constexpr size_t kTabWidth = 8;
    std::string expanded;
    // A tab fills up to the next multiple of eight columns: after three characters it adds five
    // blanks, after eight it adds eight.
    for (const char c : line)
        expanded.append(c == '\t' ? kTabWidth - expanded.size() % kTabWidth : 1, c == '\t' ? ' ' : c);
    return expanded;
}

// The length of the longest start of a line that ends between words and fits, or else of its first word.
size_t FittingLength(HDC dc, std::string_view line, int width) {
    // The search starts at 1, so a line that is not empty gives at least one character and LinesOf
    // always moves on. If "one two" fits but "one two three" does not, the length goes from 3 to 7
    // and stays there.
    size_t length = std::min(line.find(' ', 1), line.size());
    while (length < line.size()) {
        const size_t longer = std::min(line.find(' ', length + 1), line.size());
        if (GetTextExtent(dc, line.substr(0, longer)).cx > width) break;
        length = longer;
    }
    return length;
}

std::vector<std::string> LinesOf(HDC dc, std::string_view text, int width, uint16_t format) {
    std::vector<std::string> lines;
    for (std::string_view piece : Split(text, '\n')) {
        if (piece.ends_with('\r')) piece.remove_suffix(1);
        const std::string paragraph = format & DT_EXPANDTABS ? WithTabsExpanded(piece) : std::string(piece);
        std::string_view rest = paragraph;
        // The body runs once even for an empty paragraph, so a blank line in the text keeps its
        // height.
        do {
            const size_t length = format & DT_WORDBREAK ? FittingLength(dc, rest, width) : rest.size();
            lines.emplace_back(rest.substr(0, length));
            rest = TrimLeft(rest.substr(length));
        } while (!rest.empty());
    }
    return lines;
}

int LineStart(HDC dc, std::string_view line, const RECT& rect, uint16_t format) {
    if (!(format & (DT_CENTER | DT_RIGHT))) return rect.left;
    // A line of 70 in a rectangle of 100 leaves 30: centred it starts 15 in, right-aligned 30 in.
    // A line that is too wide makes this negative and starts left of the rectangle.
    const int room = rect.Width() - GetTextExtent(dc, line).cx;
    return rect.left + (format & DT_CENTER ? room / 2 : room);
}

}  // namespace

TEXTMETRIC GetTextMetrics(HDC dc) {
    const DeviceContext* context = FindDeviceContext(dc);
    if (!context) return {};
    const QSizeF scale = context->state.mapping.Scale();
    TEXTMETRIC metrics = context->state.RealisedFont().metrics();
    for (int* height : {&metrics.height, &metrics.ascent, &metrics.descent, &metrics.internal_leading,
                        &metrics.external_leading}) {
        *height = ToLogical(*height, scale.height());
    }
    for (int* width : {&metrics.average_width, &metrics.maximum_width})
        *width = ToLogical(*width, scale.width());
    return metrics;
}

SIZE GetTextExtent(HDC dc, std::string_view text) {
    const DeviceContext* context = FindDeviceContext(dc);
    if (!context) return {};
    const RealFont& font = context->state.RealisedFont();
    const QSizeF scale = context->state.mapping.Scale();
    return {ToLogical(font.Width(ToQString(text)), scale.width()),
            ToLogical(font.metrics().height, scale.height())};
}

bool ExtTextOut(HDC dc, POINT at, uint16_t options, const RECT* rect, std::string_view text,
                std::span<const int16_t> advances) {
    DeviceContext* context = FindDeviceContext(dc);
    // Advances are either left out or given for at least every byte of the text; those beyond its
    // end are cut off below.
    if (!context || (!advances.empty() && advances.size() < text.size())) return false;
    return context->device->DrawText(context->state,
                                     {at, rect ? options : uint16_t{0}, rect ? *rect : RECT(), text,
                                      advances.first(std::min(advances.size(), text.size()))});
}

int DrawText(HDC dc, std::string_view text, const RECT& rect, uint16_t format) {
    const std::vector<std::string> lines = LinesOf(dc, text, rect.Width(), format);
    const int line_height = GetTextMetrics(dc).height;
    const int height = line_height * static_cast<int>(lines.size());
    // Measuring ends here, before anything is drawn.
    if (format & DT_CALCRECT) return height;

    int y = rect.top + (format & DT_VCENTER ? (rect.Height() - height) / 2 : 0);
    for (const std::string& line : lines) {
        ExtTextOut(dc, {LineStart(dc, line, rect, format), y}, ETO_CLIPPED,
                   format & DT_NOCLIP ? nullptr : &rect, line);
        y += line_height;
    }
    return height;
}

}  // namespace platform
