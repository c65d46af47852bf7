/*
 * Moves the filter's options between stored keys and DlgOptions, driven by the tables of flags and
 * texts in the header. Reading starts from the defaults, lays stored values over them and then
 * parses the texts. Writing stores the texts themselves, not the parsed ranges, so the next read
 * has to parse them again.
 */
#include "graphicsimport/dlg/dlg_options.h"

#include "graphicsimport/dlg/dlg_strings.h"

namespace varnholt::graphicsimport::dlg {
namespace {

constexpr char kProjectionKey[] = "Projection";
constexpr size_t kDeviationCharacters = 10;

// Of two flags that exclude each other, one in the options string beats a saved one, and that a default.
void ReadFlags(const Options& stored, DlgSettings& settings) {
    // The first round takes flags that aren't in the string, the second those that are. With
    // AllNodes saved and FreeNodes in the string, the second round sets `free_nodes`, which clears
    // `all_nodes`.
    for (const bool in_string : {false, true}) {
        for (const FlagOption& option : kFlagOptions) {
            if (stored.HasOption(option.key) == in_string && stored.Applies(option.key))
                option.Set(settings, stored.ReadOptionBool(option.key, settings.*option.flag));
        }
    }
}

}  // namespace

uint16_t DlgOptions::ParseTexts() {
    deviation = TextToDouble(deviation_text.substr(0, kDeviationCharacters)) * kRadiansPerDegree;
    // All three are parsed before any is judged, so a malformed one doesn't keep the others from
    // being read.
    const bool ids = ParseSelectionRange(id_text, RangeOf::kIds, selection.ids);
    const bool major = ParseSelectionRange(major_text, RangeOf::kAttributes, selection.major);
    const bool minor = ParseSelectionRange(minor_text, RangeOf::kAttributes, selection.minor);
    if (!ids) return DLG_BAD_ID_RANGE;
    if (!major) return DLG_BAD_MAJOR_RANGE;
    return minor ? 0 : DLG_BAD_MINOR_RANGE;
}

DlgOptions ReadDlgImportOptions(const Options& stored) {
    DlgOptions options;
    ReadFlags(stored, options);
    if (stored.Applies(kProjectionKey)) {
        const int choice = stored.ReadOptionInt(kProjectionKey, 0);
        // Choice 0 is the default already, and a number out of range leaves it in place.
        if (choice > 0 && choice < std::ssize(kProjections)) options.projection = kProjections[choice];
    }
    for (const TextOption& option : kTextOptions) {
        const std::string text = stored.ReadOption(option.key, {}, DlgOptions::kLongestText);
        // An empty text keeps the default, such as "0.0" for the deviation.
        if (!text.empty()) options.*option.text = text;
    }
    options.ParseTexts();
    return options;
}

void WriteDlgImportOptions(const Options& stored, const DlgOptions& options) {
    stored.WriteProfileText(kProjectionKey, std::to_string(IndexOf(options.projection)));
    for (const FlagOption& option : kFlagOptions) stored.WriteProfileBool(option.key, options.*option.flag);
    for (const TextOption& option : kTextOptions) stored.WriteProfileText(option.key, options.*option.text);
}

}  // namespace varnholt::graphicsimport::dlg
