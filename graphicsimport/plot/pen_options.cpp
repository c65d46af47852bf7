/*
 * Converts the pens to and from their option texts. ReadPens starts from the built-in pens and
 * replaces those that have an option, and WritePens stores just the pens that differ, under the
 * same keys and with the fields in the same order. ParsePenWidth sets the limits on a width both
 * here and in the width dialog.
 */
#include "graphicsimport/plot/pen_options.h"

#include "graphicsimport/colour_option.h"
#include "graphicsimport/plot/plot_strings.h"
#include "runtime/format_text.h"
#include "runtime/numbers.h"

namespace varnholt::graphicsimport::plot {
namespace {

// In inches. The text of the PLT_BAD_WIDTH message names the same limit.
constexpr double kWidestPen = 0.5;

// Ten dashes make a value longer than other options may be.
constexpr size_t kLongestPenValue = 1000;

// Fields 0 to 2 are the colour, so style is 3, width 4, count 5, and the dashes start at 6.
enum : size_t { kStyleField = 3, kWidthField, kCountField, kFirstDashField };

std::string KeyOf(int pen) { return LoadModuleString(PLT_PEN_KEY, "") + std::to_string(pen + 1); }

int16_t DashesHeld(int count) { return std::clamp(count, 0, LineAttributes::kMostDashes); }

LineAttributes ReadPen(const ImportContext& context, std::string_view value) {
    const std::vector<std::string_view> fields = OptionFields(value);
    const auto field = [&](size_t index) {
        if (index >= fields.size()) throw ImportError("pltimp", KTI_BAD_OPTIONS);
        return fields[index];
    };

    LineAttributes pen{.colour = ParseColourFields(context, fields, "pltimp", PLT_BAD_COLOUR)};
    pen.style = LinePattern{TextToInt(field(kStyleField))};
    const auto width = ParsePenWidth(field(kWidthField));
    if (!width) {
        // This error has a message of its own, which is reported here, so ImportStopped then only
        // ends the import.
        context.ReportImportError("pltimp", PLT_BAD_WIDTH, 0, kFailingError);
        throw ImportStopped(KTI_BAD_OPTIONS);
    }
    pen.width = *width;

    const int count = TextToInt(field(kCountField));
    pen.dash_count = DashesHeld(count);
    // Runs to the count as written, not to dash_count: dashes beyond those a pen can hold must
    // still be present and be numbers, but are dropped. A negative count reads none.
    for (int i = 0; i < count; ++i) {
        const std::string_view length = field(kFirstDashField + i);
        if (!CheckNumberSyntax(length)) throw ImportError("pltimp", KTI_BAD_OPTIONS);
        constexpr double kLongestDash = std::numeric_limits<float>::max();
        if (i < pen.dash_count) pen.dashes[i] = std::clamp(TextToDouble(length), -kLongestDash, kLongestDash);
    }
    return pen;
}

std::string FormatPen(const LineAttributes& pen) {
    const int count = DashesHeld(pen.dash_count);
    // A pen with dashes of its own is written as custom, whatever style it holds.
    const LinePattern style = count > 0 ? LinePattern::kCustom : pen.style;
    std::string value = FormatColourFields(pen.colour) + FormatText("%d;%lf;%d;", style, pen.width, count);
    for (int i = 0; i < count; ++i) value += FormatText("%f;", double{pen.dashes[i]});
    return value;
}

// Dash lengths are not compared. The second pen is always a built-in one, for which BuiltInPens
// sets only colour and style.
bool AreAlike(const LineAttributes& a, const LineAttributes& b) {
    return a.colour == b.colour && a.style == b.style && a.width == b.width && a.dash_count == b.dash_count;
}

}  // namespace

std::optional<double> ParsePenWidth(std::string_view text) {
    const double width = TextToDouble(text);
    // Both ends are allowed: 0 and 0.5 pass, 0.51 does not.
    if (!CheckNumberSyntax(text) || width < 0 || width > kWidestPen) return std::nullopt;
    return width;
}

Pens ReadPens(const ImportContext& context) {
    Pens pens = BuiltInPens();
    for (int pen = 0; pen < kPenCount; ++pen) {
        const std::string key = KeyOf(pen);
        if (!context.options().Applies(key)) continue;
        const std::string value = context.options().ReadOption(key, {}, kLongestPenValue);
        // An empty value leaves the built-in pen in place.
        if (!value.empty()) pens[pen] = ReadPen(context, value);
    }
    return pens;
}

bool WritePens(const Options& options, const Pens& pens) {
    constexpr Pens kBuiltIn = BuiltInPens();
    for (int pen = 0; pen < kPenCount; ++pen) {
        // Left empty for a pen that equals its built-in one, since an old entry would otherwise
        // replace it at the next ReadPens.
        std::optional<std::string> value;
        if (!AreAlike(pens[pen], kBuiltIn[pen])) value = FormatPen(pens[pen]);
        if (!options.WriteProfileText(KeyOf(pen), value)) return false;
    }
    return true;
}

}  // namespace varnholt::graphicsimport::plot
