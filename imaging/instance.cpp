/*
 * Starts and ends a task's use of the library. Initialize builds an instance from the client's
 * block, with its text modes, typeface manager and native processor, lists it for the process and
 * proves it with a trial context before it hands out the entry table. Terminate undoes this in an
 * order that matters. The instances share the process's registry and contexts, while each keeps
 * weak references to its processor instances so that contexts on the same processor can share one.
 */
#include "imaging/instance.h"

#include "imaging/binding.h"
#include "imaging/contexts.h"
#include "imaging/process.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/scope_exit.h"
#include "platform/kernel/system.h"
#include "platform/kernel/text.h"

namespace varnholt::imaging {
namespace {

constexpr char kModule[] = "ktimage";
constexpr char kVersionText[] = "1.14";
constexpr size_t kMaxInstances = 10;

// Library and manager are references into the instance. The library is bound first because its
// entries create and destroy the manager.
bool LoadTypeManager(ImaInstance& instance) {
    auto& [library, manager] = instance.type_manager;
    if (!BindLibrary("kittmgr", library, kTypeManagerLibrary, kTypeManagerInfoExport, kTypeManagerVersion))
        return false;
    manager = CreateInstance(library->KTTCreateInstance, library->KTTDestroyInstance,
                             instance.Client(kTypeManagerVersion));
    return manager || FailWith("kittmgr", kCannotInitialize, kFailingError, kTypeManagerLibrary);
}

// Keys are made of the processor's name and the kind, such as "Name:Window:Text" for a processor
// called Name. A missing key reads as 0, which leaves the mode to the context.
TextModeTable ReadTextModes(const OpRegistry& registry, const std::string& profile_path) {
    constexpr std::pair<GdcKind, const char*> kKinds[] = {{kWindowGdc, "Window"},
                                                          {kPrinterGdc, "Printer"},
                                                          {kMetafileGdc, "Metafile"},
                                                          {kBitmapGdc, "Bitmap"},
                                                          {kFileGdc, "File"}};
    TextModeTable modes{};
    for (size_t index = 0; index < registry.size(); ++index) {
        for (const auto& [kind, kind_name] : kKinds) {
            const std::string key = FormatText("%s:%s:Text", registry[index].identity.name, kind_name);
            modes[index][kind] = GetPrivateProfileInt(kShortName, key, 0, profile_path);
        }
    }
    return modes;
}

// Null after a report.
std::shared_ptr<ImaInstance> NewInstance(const ClientInitBlock& client) {
    auto instance = std::make_shared<ImaInstance>(client);
    CallerReporter().ReportVersion("kitcom", kVersionText, MSG_FAIL | MSG_INFO);
    OpRegistry& registry = ThisProcess().registry;
    // The registry belongs to the process, so the first task to load it settles it for the later
    // ones, whatever profile they name. An empty one is loaded again at the next attempt.
    if (registry.empty()) registry = LoadOpRegistry(instance->profile_path);
    if (registry.empty()) return nullptr;
    // The modes are stored by registry index, so the registry has to be there first.
    instance->text_modes = ReadTextModes(registry, instance->profile_path);
    if (!LoadTypeManager(*instance)) {
        FailWith(kModule, kCannotInitialize, kFailingWarning, "Type Manager");
        return nullptr;
    }
    // This strong reference keeps the native processor loaded between contexts; the processors
    // array alone would let it go.
    instance->native_processor = instance->AcquireOpInstance(kNativeProcessor);
    return instance->native_processor ? instance : nullptr;
}

// Needs the instance to be listed already, since it creates a context without naming one. The
// trial context is destroyed again at once.
bool CanDrawOnScreen() {
    const GDC trial = CreateWindowGdc(HWND{}, kNativeProcessor, 0);
    if (trial) DestroyGdc(*ThisProcess().contexts.Share(trial));
    return trial != GDC{};
}

// A library that has not expired is still held by somebody. One warning is given for each.
void WarnOfLoadedProcessors() {
    for (const OpRegistryEntry& entry : ThisProcess().registry) {
        if (!entry.library.expired()) Fail(kModule, kInternalFault, kFailingWarning);
    }
}

// The processors are not asked to destroy these contexts: that would let an unfinished export replace a file.
void AbandonContexts(const ImaInstance& instance) {
    auto& contexts = ThisProcess().contexts;
    for (const GDC handle : contexts.Handles()) {
        const Gdc* gdc = contexts.Find(handle);
        if (gdc && gdc->instance.get() == &instance) contexts.Remove(handle);
    }
}

}  // namespace

ImaInstance::ImaInstance(const ClientInitBlock& client)
    : task(GetCurrentTask()),
      caller(client.instance),
      owner(client.owner),
      callback(client.callback),
      name(TextOrEmpty(client.name)),
      profile_path(TextOrEmpty(client.profile_path)) {}

// The block points into this instance's own strings, so it must not be used after the instance is
// gone.
ClientInitBlock ImaInstance::Client(uint16_t interface_version) const {
    return {interface_version, caller, name.c_str(), profile_path.c_str(), callback, owner};
}

std::shared_ptr<OpInstance> ImaInstance::AcquireOpInstance(int index) {
    std::shared_ptr<OpLibrary> library = LoadOutputProcessor(index);
    if (!library) return nullptr;
    // A live instance is shared. The entry is weak, so once its last user has let go a new one is
    // made here.
    if (auto shared = processors[index].lock()) return shared;

    auto processor = std::make_shared<OpInstance>(library);
    processor->caller = CreateInstance(library->table(), Client(kOutputProcessorVersion));
    if (!processor->caller) {
        FailWith("kitinter", kCannotInitialize, kFailingError, ThisProcess().registry[index].library_name);
        return nullptr;
    }
    // Recorded only once the processor has accepted the client, so a failed attempt leaves nothing
    // to be found later.
    processors[index] = processor;
    return processor;
}

bool Initialize(const ClientInitBlock& client, ImaEntryTable& table) {
    auto& instances = ThisProcess().instances;
    if (FindTaskInstance()) return FailInternally(kModule);
    if (instances.size() >= kMaxInstances) return Fail(kModule, kInstanceTableFull);
    const std::shared_ptr<ImaInstance> instance = NewInstance(client);
    if (!instance) return false;

    instances.push_back(instance);
    // Takes the instance off the list again if the trial context fails. Dismiss cancels that once
    // the trial has succeeded.
    ScopeExit withdraw([&] { std::erase(instances, instance); });
    if (!CanDrawOnScreen()) return false;
    withdraw.Dismiss();
    table = EntryTable();
    return true;
}

// The local share keeps the instance alive until the end. Its native processor is released first,
// or the instance's own hold would set off the warning about loaded processors. That check comes
// before the contexts are abandoned, because they hold shares too and dropping them would hide
// what the host left open. It is made only for the last instance, as others may rightly have
// processors loaded.
bool Terminate() {
    const std::shared_ptr<ImaInstance> instance = FindTaskInstance();
    if (!instance) return false;
    instance->native_processor.reset();
    if (ThisProcess().instances.size() == 1) WarnOfLoadedProcessors();
    AbandonContexts(*instance);
    std::erase(ThisProcess().instances, instance);
    return true;
}

}  // namespace varnholt::imaging
