#include "platform/kernel/modules.h"

#include <dlfcn.h>
#include <sys/auxv.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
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
    // An observer that ends while observers are being told leaves its place empty until they have been.
    std::vector<void (*)(HMODULE)> observers;
    int tellings = 0;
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

// Allocates nothing, so that a library can be unloaded however short of memory the process is. An observer
// may end while others are told, when what it is told unloads its own library; one that begins meanwhile is
// not told of this library.
void Unload(HMODULE handle) {
    Registry& registry = TheRegistry();
    ++registry.tellings;
    for (size_t i = 0, count = registry.observers.size(); i < count; ++i) {
        if (const auto observer = registry.observers[i]) observer(handle);
    }
    if (--registry.tellings == 0) std::erase(registry.observers, nullptr);
    dlclose(Modules().Remove(handle)->image);
}

// The program's file as the system started it. Without /proc, the name that it was started by, which is
// absolute or relative to the directory that it started in, as this still is at the first call.
std::string ProgramFile() {
    std::error_code error;
    std::string file = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!file.empty()) return file;
    const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
    const std::unique_ptr<char, decltype(&std::free)> resolved(started ? realpath(started, nullptr) : nullptr,
                                                               std::free);
    return resolved ? resolved.get() : "";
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
        return Modules().Add(std::make_shared<Module>(Module{ProgramFile()}));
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

UnloadObserver::~UnloadObserver() {
    Registry& registry = TheRegistry();
    if (registry.tellings == 0) {
        std::erase(registry.observers, observer_);
    } else {
        std::ranges::replace(registry.observers, observer_, nullptr);
    }
}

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
