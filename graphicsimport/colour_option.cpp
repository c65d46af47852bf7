/*
 * Converts a colour to and from option text, with red, green and blue each followed by a
 * semicolon. OptionFields splits the text, and ParseColourFields reads the first three fields it
 * is given.
 */
#include "graphicsimport/colour_option.h"

#include "runtime/format_text.h"
#include "runtime/numbers.h"

namespace varnholt::graphicsimport {

std::vector<std::string_view> OptionFields(std::string_view value) {
    std::vector<std::string_view> fields = Split(value, ';');
    // The closing semicolon of "255;128;0;" leaves an empty field, dropped here. An empty field in
    // the middle goes too, and those after it move up.
    std::erase(fields, std::string_view());
    return fields;
}

BgrColour ParseColourFields(const ImportContext& context, std::span<const std::string_view> fields,
                            ReportSite site, uint16_t bad_element) {
    const auto element = [&](size_t index) {
        if (index >= fields.size()) throw ImportError(site, KTI_BAD_OPTIONS);
        if (!CheckNumberSyntax(fields[index])) {
            // Reported here with the caller's own message, hence ImportStopped and not the
            // ImportError of a missing field.
            context.ReportImportError(site, bad_element, 0, kFailingError);
            throw ImportStopped(KTI_BAD_OPTIONS);
        }
        // Out-of-range values are clamped: 300 becomes 255.
        return Saturate<uint8_t>(TextToLong(fields[index]));
    };
    BgrColour colour;
    colour.red = element(0);
    colour.green = element(1);
    colour.blue = element(2);
    return colour;
}

std::string FormatColourFields(BgrColour colour) {
    return FormatText("%d;%d;%d;", colour.red, colour.green, colour.blue);
}

}  // namespace varnholt::graphicsimport
