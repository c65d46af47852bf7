// The two types that a sheet is saved as, and the names under which each opens again as it was written. What
// the save path writes and what the Save As dialog shows both come from here.
#pragma once

#include "varnholt/worksheet.h"
#include "worksheet/files/ascii_writer.h"
#include "worksheet/files/filter_list.h"
#include "worksheet/shell/caller.h"

namespace varnholt::worksheet {

// The import filters of the caller's profile.
std::vector<ImportFilterEntry> ImportFiltersOf(const WksCallerInstance& caller);

// ASCII first, then SYLK. ASCII data is read by the readers of ASCII data and of delimited text, SYLK by the
// SYLK reader, under every extension that the filters give those readers.
std::vector<FileFilter> SaveFilters(std::span<const ImportFilterEntry> filters);

// Empty when a file of that name, written as that type, opens again as that type; otherwise why it would not.
// A name that no filter claims is opened after asking for its type.
std::string ForeignNameRefusal(std::string_view path, DataFileType type,
                               std::span<const ImportFilterEntry> filters);

// The reader of delimited text reads a name of .csv as comma-separated values and other names with tabs,
// whatever its options, so such a name is written as it will be read: with quotes, and commas or tabs.
// Nothing for the names of ASCII data, which the save options lay out.
std::optional<AsciiOptions> LayoutByName(std::string_view path, std::span<const ImportFilterEntry> filters);

AsciiOptions AsciiLayout(std::string_view path, uint16_t save_options,
                         std::span<const ImportFilterEntry> filters);

}  // namespace varnholt::worksheet
