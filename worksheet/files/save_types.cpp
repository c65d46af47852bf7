/*
 * Ties the two saved types to the extensions that the import filters read, so that a file's name
 * and contents agree when it is opened again. ExtensionsOf gathers the names of a type;
 * SaveFilters offers them, and ForeignNameRefusal turns away names that belong to another type.
 * LayoutByName settles the names whose extension fixes the delimiter, and AsciiLayout falls back
 * on the save options for the rest.
 */
#include "worksheet/files/save_types.h"

#include "platform/kernel/paths.h"
#include "platform/kernel/text.h"
#include "runtime/module.h"
#include "worksheet/shell/strings.h"

namespace varnholt::worksheet {
namespace {

// The first entry is taken as the type's own extension, so DAT must stay in front to agree with
// ExtensionFor.
constexpr std::string_view kReadAsAscii[] = {"DAT", "TXT"};
constexpr std::string_view kReadAsText[] = {"TXT"};
constexpr std::string_view kReadAsSylk[] = {"SLK"};
constexpr char kCommaSeparated[] = "csv";

std::span<const std::string_view> ReadersOf(DataFileType type) {
    if (type == kSylkFile) return kReadAsSylk;
    return kReadAsAscii;
}

bool IsAmong(std::string_view extension, std::span<const std::string> extensions) {
    return std::ranges::any_of(extensions,
                               [&](const std::string& e) { return EqualsIgnoreCase(e, extension); });
}

// The type's own extension leads, whether or not a filter has it.
std::vector<std::string> ExtensionsOf(DataFileType type, std::span<const ImportFilterEntry> filters) {
    std::vector<std::string> extensions{std::string(ReadersOf(type).front())};
    for (const std::string& extension : ExtensionsReadAlike(filters, ReadersOf(type))) {
        // Readers that give dat, txt and csv add only TXT and CSV, as DAT is there already.
        if (!IsAmong(extension, extensions)) extensions.push_back(ToUpper(extension));
    }
    return extensions;
}

FileFilter SaveFilter(std::string_view kind, DataFileType type, std::span<const ImportFilterEntry> filters) {
    std::string patterns;
    for (const std::string& extension : ExtensionsOf(type, filters))
        patterns += (patterns.empty() ? "*." : ";*.") + extension;
    return {std::string(kind) + " Files (" + patterns + ")", patterns};
}

}  // namespace

std::vector<ImportFilterEntry> ImportFiltersOf(const WksCallerInstance& caller) {
    return ReadFilterList(LoadModuleString(IDS_FILTER_SECTION), caller.profile_path);
}

std::vector<FileFilter> SaveFilters(std::span<const ImportFilterEntry> filters) {
    // The order has to match kAsciiItem and kSylkItem in the dialog, which turns places in this
    // list into types.
    return {SaveFilter("ASCII", kAsciiFile, filters), SaveFilter("SYLK", kSylkFile, filters)};
}

std::string ForeignNameRefusal(std::string_view path, DataFileType type,
                               std::span<const ImportFilterEntry> filters) {
    const std::string_view extension = ExtensionOf(path);
    const std::vector<std::string> own = ExtensionsOf(type, filters);
    const auto claims = [&](const ImportFilterEntry& filter) {
        return filter.HasFileType() && EqualsIgnoreCase(filter.extension, extension);
    };
    // With a filter that claims SLK, sheet.slk written as ASCII is refused.
    if (extension.empty() || IsAmong(extension, own) || std::ranges::none_of(filters, claims)) return {};
    std::string names;
    // DAT, TXT and CSV become ".dat, .txt or .csv"; SLK alone becomes ".slk".
    for (size_t i = 0; i < own.size(); ++i)
        names += (i == 0 ? "." : i + 1 == own.size() ? " or ." : ", .") + ToLower(own[i]);
    return "A file of this name opens as another type.\r\n" +
           std::string(type == kSylkFile ? "SYLK" : "ASCII data") + " is saved under a name that ends " +
           names + ".";
}

std::optional<AsciiOptions> LayoutByName(std::string_view path, std::span<const ImportFilterEntry> filters) {
    const std::string_view extension = ExtensionOf(path);
    // Tested first: a filter may give csv to the same reader, and the test below would then lay it
    // out with tabs.
    if (EqualsIgnoreCase(extension, kCommaSeparated)) return AsciiOptions{',', true};
    if (!extension.empty() && IsAmong(extension, ExtensionsReadAlike(filters, kReadAsText)))
        return AsciiOptions{'\t', true};
    return std::nullopt;
}

AsciiOptions AsciiLayout(std::string_view path, uint16_t save_options,
                         std::span<const ImportFilterEntry> filters) {
    // Only kSaveCommas picks the delimiter; without it a space is used, whatever kSaveSpaces says.
    return LayoutByName(path, filters)
        .value_or(AsciiOptions{save_options & kSaveCommas ? ',' : ' ', (save_options & kSaveQuotes) != 0});
}

}  // namespace varnholt::worksheet
