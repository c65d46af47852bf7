// The import filters that a profile lists, each as "description=library;extension;clipboard formats".
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/windowing/file_dialogs.h"
#include "varnholt/base.h"

namespace varnholt::worksheet {

struct ImportFilterEntry {
    std::string description;
    std::string library;
    std::string extension;  // Without the dot.
    std::string clipboard_formats;

    bool HasFileType() const { return extension != "???"; }
};

// The first fifty, in the profile's order.
std::vector<ImportFilterEntry> ReadFilterList(std::string_view section, std::string_view profile_path);

// Null unless exactly one filter has the file's extension.
const ImportFilterEntry* FilterByExtension(std::span<const ImportFilterEntry> filters, std::string_view path);

// The first filter in whose clipboard formats the name occurs, in any case; or null.
const ImportFilterEntry* MatchImportFilter(std::span<const ImportFilterEntry> filters,
                                           std::string_view format_name);

// The extensions of the filters whose libraries read a file of one of those extensions, in the list's order.
std::vector<std::string> ExtensionsReadAlike(std::span<const ImportFilterEntry> filters,
                                             std::span<const std::string_view> extensions);

// The file types that the Open Data dialog offers.
std::vector<FileFilter> FileTypesOf(std::span<const ImportFilterEntry> filters);

}  // namespace varnholt::worksheet
