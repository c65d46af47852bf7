#include "worksheet/files/filter_list.h"

#include "platform/kernel/paths.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"

namespace varnholt::worksheet {
namespace {

constexpr size_t kMostFilters = 50;
constexpr size_t kLongestDescription = 39;
constexpr size_t kLongestExtension = 3;

}  // namespace

std::vector<ImportFilterEntry> ReadFilterList(std::string_view section, std::string_view profile_path) {
    std::vector<ImportFilterEntry> filters;
    for (const std::string& key : GetPrivateProfileKeys(section, profile_path)) {
        if (filters.size() == kMostFilters) break;
        const std::string value = GetPrivateProfileString(section, key, "", profile_path);
        const std::vector<std::string_view> parts = Split(value, ';');
        // A part that the value lacks becomes an empty string, so "abc.dll" alone gives a library
        // with no extension and no clipboard formats.
        const auto part = [&](size_t place) { return std::string(place < parts.size() ? parts[place] : ""); };
        filters.push_back(
            {key.substr(0, kLongestDescription), part(0), part(1).substr(0, kLongestExtension), part(2)});
    }
    return filters;
}

const ImportFilterEntry* FilterByExtension(std::span<const ImportFilterEntry> filters,
                                           std::string_view path) {
    const std::string_view extension = ExtensionOf(path);
    const auto reads_it = [&](const ImportFilterEntry& filter) {
        return filter.HasFileType() && EqualsIgnoreCase(filter.extension, extension);
    };
    // Two filters for the same extension count as no answer, which lets ChooseImportFilter ask the
    // user instead of taking the first.
    if (extension.empty() || std::ranges::count_if(filters, reads_it) != 1) return nullptr;
    return &*std::ranges::find_if(filters, reads_it);
}

const ImportFilterEntry* MatchImportFilter(std::span<const ImportFilterEntry> filters,
                                           std::string_view format_name) {
    const std::string wanted = ToUpper(format_name);
    for (const ImportFilterEntry& filter : filters) {
        // This is a search within the text, so an empty name is found in the first entry.
        if (ToUpper(filter.clipboard_formats).find(wanted) != std::string::npos) return &filter;
    }
    return nullptr;
}

std::vector<std::string> ExtensionsReadAlike(std::span<const ImportFilterEntry> filters,
                                             std::span<const std::string_view> extensions) {
    std::vector<std::string> libraries;
    for (const std::string_view extension : extensions) {
        // The made-up name "x." puts the extension through the same rule as a real file, so an
        // extension that two filters share adds no library.
        const ImportFilterEntry* filter = FilterByExtension(filters, "x." + std::string(extension));
        if (filter) libraries.push_back(filter->library);
    }
    std::vector<std::string> alike;
    for (const ImportFilterEntry& filter : filters) {
        const auto same = [&](const std::string& library) {
            return EqualsIgnoreCase(library, filter.library);
        };
        // If one library is listed for both "wks" and "wk1", asking about "wk1" alone answers
        // both.
        if (filter.HasFileType() && std::ranges::any_of(libraries, same)) alike.push_back(filter.extension);
    }
    return alike;
}

std::vector<FileFilter> FileTypesOf(std::span<const ImportFilterEntry> filters) {
    std::vector<FileFilter> types{{"All Recognized Types", ""}};
    for (const ImportFilterEntry& filter : filters) {
        if (!filter.HasFileType()) continue;
        const std::string pattern = "*." + filter.extension;
        // The first entry gathers all patterns, such as "*.wks;*.csv". A size above one means that
        // a pattern is already there and a separator is needed.
        types[0].patterns += types.size() > 1 ? ";" + pattern : pattern;
        types.push_back({filter.description + " (" + pattern + ")", pattern});
    }
    types.push_back({"All Types (*.*)", "*.*"});
    return types;
}

}  // namespace varnholt::worksheet
