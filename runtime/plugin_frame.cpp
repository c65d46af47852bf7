/*
 * Runs a plug-in library's start-up and exit, its handshake with callers and the list of their
 * instances. InitLibrary must come first, since later steps load strings through the handle it
 * stores. A caller then asks GetPluginInfo for the entry table, makes instances and gives them
 * back. What differs between plug-ins comes from ThisPlugin, whose hooks may be null. The list
 * owns the instances, and a handle is valid only while it is in there.
 */
#include "runtime/plugin_frame.h"

#include <memory>
#include <vector>

#include "platform/kernel/text.h"
#include "platform/windowing/dialogs.h"
#include "runtime/boundary.h"
#include "runtime/controls/gauge.h"
#include "runtime/locator.h"

namespace varnholt {
namespace {

constexpr size_t kLongestName = 78;

// The oldest first.
std::vector<std::unique_ptr<CallerInstance>> instances;

// Compares addresses only, so a stale or null pointer can be looked up without being read.
auto FindInstance(const CallerInstance* instance) {
    return std::ranges::find(instances, instance, &std::unique_ptr<CallerInstance>::get);
}

const PluginFamily& Family() { return ThisPlugin().family; }

Reporter ReporterOf(const CallerInstance& instance) {
    return {instance.callback, instance.plugin_id, instance.family_code,
            LibraryInstance(), ModuleShortName(),  LoadModuleString(Family().help_file)};
}

std::unique_ptr<CallerInstance> NewInstance(const ClientInitBlock& client) {
    auto instance = std::make_unique<CallerInstance>();
    instance->instance = client.instance;
    SetField(instance->name, TextOrEmpty(client.name));
    SetField(instance->profile_path, TextOrEmpty(client.profile_path));
    instance->callback = client.callback;
    instance->owner = client.owner;
    instance->plugin_id = ThisPlugin().plugin_id;
    instance->family_code = Family().family_code;
    instance->interface_version = client.interface_version;
    return instance;
}

// A hook replaces the version report, so a plug-in that has one must call ReportVersion itself if
// it wants it.
bool InitInstance(CallerInstance& instance) {
    if (const auto hook = ThisPlugin().InitPluginInstance) return hook(instance);
    ReportVersion(instance);
    return true;
}

// The instance goes even when the hook returns false; the result only tells the caller.
bool FreeInstance(CallerInstance& instance) {
    const auto hook = ThisPlugin().FreePluginInstance;
    const bool result = !hook || Guarded([&] { return hook(instance); });
    // The hook may have reported, and the caller's callback may have changed the list.
    if (const auto place = FindInstance(&instance); place != instances.end()) instances.erase(place);
    return result;
}

// Destroys the newest first. The list is read afresh on each pass because a hook may change it.
void DestroyAllInstances() {
    while (!instances.empty()) FreeInstance(*instances.back());
}

// Fails when the string is missing; a longer name is cut to 78 characters.
bool LoadName(uint16_t id, PluginInfoBlock& info) {
    const char* name = LoadModuleString(id);
    if (name) SetField(info.name, std::string_view(name).substr(0, kLongestName));
    return name != nullptr;
}

}  // namespace

bool InitLibrary(HINSTANCE instance) {
    if (!IsProtectedMode()) return false;
    const PluginDescriptor& plugin = ThisPlugin();
    StartModule(instance, {plugin.family.strings, plugin.strings});
    // Needs StartModule's strings. A library without a short name does not load.
    if (!ModuleShortName()) return false;
    if (plugin.family.has_gauge && !RegisterGaugeClass(instance)) return false;
    return !plugin.InitPluginLibrary || plugin.InitPluginLibrary();
}

bool ExitLibrary() {
    // Before Windows 3.10, instances still open at exit are left alone and their hooks do not run.
    if (WindowsVersion() >= kWindows310) DestroyAllInstances();
    return true;
}

CallerInstance* CreateCallerInstance(const ClientInitBlock* client) {
    if (!client) return nullptr;
    return Guarded([&]() -> CallerInstance* {
        auto instance = NewInstance(*client);
        // Nothing may fail once the plug-in has set the instance up.
        instances.reserve(instances.size() + 1);
        // The instance is not in the list yet, so ValidateInstance would reject it during the
        // hook. A refused one is deleted without the free hook.
        if (!InitInstance(*instance)) return nullptr;
        return instances.emplace_back(std::move(instance)).get();
    });
}

BOOL DestroyCallerInstance(CallerInstance* instance) {
    return ValidateInstance(instance) && FreeInstance(*instance);
}

BOOL GetPluginInfo(PluginInfoBlock* info, void* table) {
    if (!info) return false;
    // Set before the comparison, so a caller that is turned down can still see which version the
    // plug-in has. The versions must be equal; a newer one does not do.
    info->granted_version = Family().interface_version;
    return info->requested_version == info->granted_version && FillPluginInfo(*info, table);
}

bool FillPluginInfo(PluginInfoBlock& info, void* table) {
    const PluginDescriptor& plugin = ThisPlugin();
    if ((info.name_flags & kShortNameWanted) && !LoadName(plugin.family.short_name, info)) return false;
    // Both names use the same field, so the long one wins when both are wanted.
    if ((info.name_flags & kLongNameWanted) && !LoadName(plugin.family.long_name, info)) return false;
    info.capability = plugin.capability;
    info.plugin_id = plugin.plugin_id;
    info.family_code = plugin.family.family_code;
    info.table_bytes = plugin.entry_table.size();
    // The caller's buffer must hold table_bytes. With a null table only the information block is
    // filled.
    if (table) std::ranges::copy(plugin.entry_table, static_cast<std::byte*>(table));
    return true;
}

bool ValidateInstance(const CallerInstance* instance) {
    // The list is searched before the magic is read, because a pointer that is not in it may not
    // be readable.
    if (FindInstance(instance) != instances.end() && instance->magic == kCallerInstanceMagic) return true;
    ShowInvalidHandle(LoadModuleString(Family().invalid_instance, ""));
    return false;
}

void ShowInvalidHandle(const char* text, std::string_view caption) {
    MessageBeep(MB_ICONEXCLAMATION);
    // Entries check their handles before they guard anything.
    Guarded([&] { return MessageBox({}, text, caption, MB_TASKMODAL | MB_ICONEXCLAMATION); });
}

size_t InstanceCount() { return instances.size(); }

const char* ModuleShortName() { return LoadModuleString(Family().short_name); }

bool ReportMessage(const CallerInstance& instance, ReportSite site, uint16_t string_id, const char* text,
                   uint16_t flags) {
    return ReporterOf(instance).Report(site, string_id, text, flags);
}

void ReportVersion(const CallerInstance& instance) {
    ReporterOf(instance).ReportVersion(Family().common_module, ThisPlugin().version_text, MSG_INFO);
}

// The empty fallback matters: a string_view must not be made from a null pointer.
Options OptionsOf(const CallerInstance& instance, std::string_view options_string) {
    return {options_string, instance.profile_path, LoadModuleString(Family().options_section, "")};
}

// Calls the locator's overload, which returns false when the plug-in has no help file string.
bool ShowHelp(HWND window) { return ShowHelp(window, LoadModuleString(Family().help_file)); }

}  // namespace varnholt
