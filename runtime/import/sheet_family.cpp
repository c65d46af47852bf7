// The family of the worksheet import filters.

#include "runtime/import/import_entries.h"
#include "runtime/import/import_error.h"
#include "runtime/import/import_families.h"

namespace varnholt {

// Sets up the family record of the worksheet import filters: its string ids, messages, entry table
// and dialog texts. The exported function passes a caller's handshake to GetPluginInfo, and
// EntryTable puts that same function into the table that callers receive. The frame reaches all of
// this through kSheetImport.
extern "C" BOOL VLI_INFO(PluginInfoBlock* info, void* table) { return GetPluginInfo(info, table); }

namespace {

// The names and keys take 13800 plus an ImportString, so the short name is 13803 and the options
// section 13806. The messages start at 13900, clear of them.
constexpr uint16_t kFirstString = 13800;

constexpr StringResource kMessages[] = {
    {VLI_NO_RESOURCE, "Can't load Worksheet Import Filter resource"},
    {VLI_BAD_PROFILE, "Error reading Worksheet Import Filter profile item"},
    {VLI_NO_LOCAL_MEMORY, "Out of local memory"},
    {VLI_NO_MEMORY, "Out of global memory"},
    {VLI_INCONSISTENT, "Internal inconsistency detected in Worksheet Import Filter"},
    {VLI_BAD_INSTANCE, "Invalid Worksheet Import Filter instance handle"},
    {VLI_NO_STATUS, "Can't show worksheet status dialog"},
    {VLI_CANNOT_OPEN, "Can't open worksheet file"},
    {VLI_READ_ERROR, "Error reading worksheet file"},
    {VLI_BAD_FORMAT, "Worksheet file is of incorrect format or type"},
    {VLI_ENCRYPTED, "Worksheet file is encrypted"},
    {VLI_BAD_PARAMETER, "Worksheet Import Filter passed bad parameter"},
};

// The table is static because the returned span must outlive the call. It is built on the first
// call.
std::span<const std::byte> EntryTable() {
    static const SheetImportEntryTable table{CommonImportEntries(VLI_INFO)};
    return EntryTableBytes(table);
}

}  // namespace

// A nonzero wrong_format makes the frame report a failed check. The status dialog waits 1000
// milliseconds, so a short import shows none.
constexpr ImportFamily kSheetImport{
    .plugin = {.interface_version = kSheetImportVersion,
               .family_code = kSheetImportFamily,
               .long_name = kFirstString + kLongNameString,
               .short_name = kFirstString + kShortNameString,
               .help_file = kFirstString + kHelpFileString,
               .options_section = kFirstString + kOptionsSectionString,
               .invalid_instance = VLI_BAD_INSTANCE,
               .common_module = "vlicom",
               .has_gauge = true,
               .strings = kMessages},
    .entry_table = EntryTable,
    .first_string = kFirstString,
    .no_resource = VLI_NO_RESOURCE,
    .no_memory = VLI_NO_MEMORY,
    .inconsistent = VLI_INCONSISTENT,
    .no_status = VLI_NO_STATUS,
    .cannot_open = VLI_CANNOT_OPEN,
    .read_error = VLI_READ_ERROR,
    .wrong_format = VLI_BAD_FORMAT,
    .bad_parameter = VLI_BAD_PARAMETER,
    .null_file_request = {"vliinter", 269},
    .null_data_request = {"vliinter", 313},
    .status_template = "VLISTATUSDLG",
    .status_text = "Reading Data",
    .status_delay = 1000,
    .about_template = "VLIABOUTDLG",
    .about_caption = "About Worksheet Import Filter",
};

}  // namespace varnholt
