// The family of the graphics import filters, and the entries that only it has.

#include "runtime/import/import_context.h"
#include "runtime/import/import_entries.h"

namespace varnholt {

// Sits outside the unnamed namespace because it is an exported entry, with extern "C" keeping its
// name unmangled. EntryTable hands the same function to CommonImportEntries.
extern "C" BOOL KTI_INFO(PluginInfoBlock* info, void* table) { return GetPluginInfo(info, table); }

namespace {

constexpr uint16_t kFirstString = 14000;

// The ids are import results too: ImportContext::Attempt reports a message by its id and then
// returns that id.
constexpr StringResource kMessages[] = {
    {KTI_NO_RESOURCE, "Can't load Import Filter resource"},
    {KTI_BAD_PROFILE, "Error reading Import Filter profile item"},
    {KTI_NO_LOCAL_MEMORY, "Out of local memory"},
    {KTI_NO_MEMORY, "Out of global memory"},
    {KTI_INCONSISTENT, "Internal inconsistency detected in Import Filter"},
    {KTI_BAD_INSTANCE, "Invalid Import Filter instance handle"},
    {KTI_NO_STATUS, "Can't show import status dialog"},
    {KTI_CANNOT_OPEN, "Can't open import file"},
    {KTI_READ_ERROR, "Error reading import file"},
    {KTI_BAD_FORMAT, "Import file is of incorrect format or type"},
    {KTI_NO_LINE_DIALOG, "Application has no Line Attribute dialog!"},
    {KTI_NO_COLOUR_DIALOG, "Application has no Color dialog!"},
    {KTI_BAD_PARAMETER, "Import Filter passed bad parameter"},
    {KTI_BAD_OPTIONS, "Bad values in .INI file or Options String"},
};

BOOL SayNoDialog(HWND owner, uint16_t string_id) {
    MessageBeep(MB_ICONEXCLAMATION);
    MessageBox(owner, LoadModuleString(string_id, ""), "", MB_ICONEXCLAMATION);
    return true;
}

// Leaves the attributes as they are; the true that comes back means just that the message was
// shown.
BOOL DefLineAttributeDialog(HWND owner, LineAttributes* /*attributes*/) {
    return SayNoDialog(owner, KTI_NO_LINE_DIALOG);
}

BOOL DefColorDialog(HWND owner, BgrColour* /*colour*/) { return SayNoDialog(owner, KTI_NO_COLOUR_DIALOG); }

// The address comes from the host and may belong to an import that has ended, so Find must accept
// it before anything is called on it. Otherwise the answer is false.
BOOL ShowStatusDialog(ImportContext* address) {
    ImportContext* context = ImportContext::Find(address);
    return context && context->ShowStatusDialog();
}

// True means that the window was disabled before the call; false can also mean that the address is
// of no live import.
BOOL EnableHostWindow(ImportContext* address, BOOL enable) {
    ImportContext* context = ImportContext::Find(address);
    return context && context->EnableHostWindow(enable);
}

void SetMessagePump(ImportContext* address, BOOL on) {
    if (ImportContext* context = ImportContext::Find(address)) context->SetMessagePump(on);
}

BOOL DefDrawLineSample(uint16_t /*code*/, HWND /*window*/, HDC /*dc*/, const RECT* /*rect*/,
                       const LineAttributes* /*attributes*/) {
    return true;
}

// The table is static because the returned span refers to it. CommonImportEntries fills the base
// part, and the others follow in the member order of ImportEntryTable.
std::span<const std::byte> EntryTable() {
    static const ImportEntryTable table{CommonImportEntries(KTI_INFO),
                                        DefLineAttributeDialog,
                                        DefColorDialog,
                                        ShowStatusDialog,
                                        EnableHostWindow,
                                        SetMessagePump,
                                        DefDrawLineSample};
    return EntryTableBytes(table);
}

}  // namespace

// A wrong_format of 0 makes PassesCheck end a failed check with IMPR_WRONGTYPE and no message. A
// status_delay of 0 has ShowStatusDialog show the window at once instead of leaving that to
// ShowProgress.
constexpr ImportFamily kGraphicsImport{
    .plugin = {.interface_version = kGraphicsImportVersion,
               .family_code = kGraphicsImportFamily,
               .long_name = kFirstString + kLongNameString,
               .short_name = kFirstString + kShortNameString,
               .help_file = kFirstString + kHelpFileString,
               .options_section = kFirstString + kOptionsSectionString,
               .invalid_instance = KTI_BAD_INSTANCE,
               .common_module = "kticom",
               .has_gauge = true,
               .strings = kMessages},
    .entry_table = EntryTable,
    .first_string = kFirstString,
    .no_resource = KTI_NO_RESOURCE,
    .no_memory = KTI_NO_MEMORY,
    .inconsistent = KTI_INCONSISTENT,
    .no_status = KTI_NO_STATUS,
    .cannot_open = KTI_CANNOT_OPEN,
    .read_error = KTI_READ_ERROR,
    .wrong_format = 0,
    .bad_parameter = KTI_BAD_PARAMETER,
    .null_file_request = {"ktiinter", 270},
    .null_data_request = {"ktiinter", 314},
    .status_template = "KTISTATUSDLG",
    .status_text = "Importing File",
    .status_delay = 0,
    .about_template = "KTIABOUTDLG",
    .about_caption = "About Import Filter",
};

}  // namespace varnholt
