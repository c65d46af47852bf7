// The frame of every plug-in: start-up and exit, the handshake, and the caller instances. A library defines
// ThisPlugin, puts the frame's entries into its table and exports its family's name for GetPluginInfo.
#pragma once

#include <span>

#include "runtime/module.h"
#include "runtime/options.h"
#include "runtime/reporter.h"
#include "varnholt/plugin.h"

namespace varnholt {

struct PluginFamily {
    uint16_t interface_version = 0;
    uint16_t family_code = 0;

    // Ids in the library's string table.
    uint16_t long_name = 0;
    uint16_t short_name = 0;
    uint16_t help_file = 0;
    uint16_t options_section = 0;
    uint16_t invalid_instance = 0;

    const char* common_module = "";  // The source module of the version notice.
    bool has_gauge = false;
    StringTable strings;
};

struct PluginDescriptor {
    const PluginFamily& family;
    uint16_t plugin_id = 0;
    uint16_t capability = 0;
    const char* version_text = "";
    std::span<const std::byte> entry_table;  // See EntryTableBytes.
    StringTable strings;

    // The hooks, each optional. The last step of start-up:
    bool (*InitPluginLibrary)() = nullptr;

    // Called for a new instance, whose ids are set, in place of ReportVersion. False, or an exception, makes
    // the creation fail.
    bool (*InitPluginInstance)(CallerInstance& instance) = nullptr;

    // Called while the instance is still valid and counted. Its answer is that of DestroyCallerInstance.
    bool (*FreePluginInstance)(CallerInstance& instance) = nullptr;
};

// Defined by each plug-in, or by its family's frame.
const PluginDescriptor& ThisPlugin();

template <typename Table>
std::span<const std::byte> EntryTableBytes(const Table& table) {
    return std::as_bytes(std::span(&table, 1));
}

bool InitLibrary(HINSTANCE instance);
bool ExitLibrary();

// The first three slots of an entry table.
CallerInstance* CreateCallerInstance(const ClientInitBlock* client);
BOOL DestroyCallerInstance(CallerInstance* instance);
BOOL GetPluginInfo(PluginInfoBlock* info, void* table);

// The handshake after the version has been agreed on, for the families that agree on it differently.
bool FillPluginInfo(PluginInfoBlock& info, void* table);

// Whether a handle is a live instance. If it is not, there is no callback to tell, so a box says so.
bool ValidateInstance(const CallerInstance* instance);

// The beep and the box for a bad handle.
void ShowInvalidHandle(const char* text, std::string_view caption = "Error");

size_t InstanceCount();
const char* ModuleShortName();

// See Reporter::Report.
bool ReportMessage(const CallerInstance& instance, ReportSite site, uint16_t string_id, const char* text,
                   uint16_t flags);
void ReportVersion(const CallerInstance& instance);

// The library's options for this caller.
Options OptionsOf(const CallerInstance& instance, std::string_view options_string);

// Opens the library's help file at its index.
bool ShowHelp(HWND window);

}  // namespace varnholt
