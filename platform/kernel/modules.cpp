#include "platform/kernel/modules.h"

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <vector>

#include "platform/kernel/files.h"
#include "platform/kernel/handle_table.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/text.h"

namespace platform {
namespace {

struct Module {
    std::string path;
    void* image = nullptr;  // Null for the program.
    int load_count = 1;
    std::unordered_map<uint16_t, const char*> strings;
};

struct Registry {
    HandleTable<HMODULE, Module> modules;
    std::vector<void (*)(HMODULE)> observers;
};

// Never destroyed: a library may free another while the process exits.
Registry& TheRegistry() {
    static auto* registry = new Registry;
    return *registry;
}

HandleTable<HMODULE, Module>& Modules() { return TheRegistry().modules; }

template <typename Predicate>
HMODULE FindModule(Predicate matches) {
    for (const HMODULE handle : Modules().Handles()) {
        if (matches(*Modules().Find(handle))) return handle;
    }
    return {};
}

void Unload(HMODULE handle) {
    // An observer may end while others are told, when what it is told unloads its own library.
    const std::vector observers = TheRegistry().observers;
    for (const auto observer : observers) {
        if (std::ranges::count(TheRegistry().observers, observer) != 0) observer(handle);
    }
    dlclose(Modules().Remove(handle)->image);
}

}  // namespace

HMODULE LoadLibrary(std::string_view path) {
    const auto file = DirectoryOf(path).empty() ? SearchPath(path) : FindFile(path);
    if (!file) return {};
    const std::string full_path = FullPath(*file);
    void* image = dlopen(full_path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!image) return {};

    if (const HMODULE loaded = FindModule([&](const Module& module) { return module.image == image; })) {
        dlclose(image);
        ++Modules().Find(loaded)->load_count;
        return loaded;
    }
    const HMODULE handle = Modules().Add(std::make_shared<Module>(Module{full_path, image}));
    auto* start = GetProcAddress<decltype(LibMain)>(handle, "LibMain");
    if (start && start(handle)) return handle;
    Unload(handle);
    return {};
}

void FreeLibrary(HMODULE module) {
    Module* loaded = Modules().Find(module);
    if (!loaded || !loaded->image || --loaded->load_count != 0) return;
    if (auto* exit = GetProcAddress<decltype(WEP)>(module, "WEP")) exit();
    Unload(module);
}

HMODULE GetModuleHandle(std::string_view name) {
    return FindModule([&](const Module& module) {
        const std::string_view file = FileNameOf(module.path);
        return EqualsIgnoreCase(file, name) || EqualsIgnoreCase(WithoutExtension(file), name);
    });
}

HMODULE GetProgramModule() {
    static const HMODULE program = [] {
        std::error_code error;
        return Modules().Add(
            std::make_shared<Module>(Module{std::filesystem::read_symlink("/proc/self/exe", error)}));
    }();
    return program;
}

std::string GetModuleFileName(HMODULE module) {
    const Module* loaded = Modules().Find(module);
    return loaded ? loaded->path : std::string();
}

void* GetProcAddress(HMODULE module, const char* name) {
    const Module* loaded = Modules().Find(module);
    return loaded && loaded->image ? dlsym(loaded->image, name) : nullptr;
}

UnloadObserver::UnloadObserver(void (*observer)(HMODULE)) : observer_(observer) {
    TheRegistry().observers.push_back(observer);
}

UnloadObserver::~UnloadObserver() { std::erase(TheRegistry().observers, observer_); }

void KeepCodeLoaded(const void* code) {
    Dl_info library{};
    if (dladdr(code, &library) == 0 || !library.dli_fname) return;
    // Loads nothing, and marks what is loaded as never to be unloaded.
    dlopen(library.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

void AddStrings(HMODULE module, StringTable strings) {
    Module* loaded = Modules().Find(module);
    if (!loaded) return;
    for (const auto& [id, text] : strings) loaded->strings[id] = text;
}

const char* LoadString(HMODULE module, uint16_t id) {
    const Module* loaded = Modules().Find(module);
    if (!loaded) return nullptr;
    const auto found = loaded->strings.find(id);
    return found == loaded->strings.end() ? nullptr : found->second;
}

}  // namespace platform
