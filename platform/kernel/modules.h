// Libraries loaded at run time, and the string table of each.
//
// A library exports `LibMain`, called when it is loaded, and `WEP`, called before it is unloaded. It stays
// loaded while its load count is above zero; loaded again after that, it starts afresh.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/kernel/types.h"

extern "C" {
// Defined by each library. Answering 0 makes the load fail.
platform::BOOL LibMain(platform::HINSTANCE instance);
platform::BOOL WEP();
}

namespace platform {

// A bare file name is looked for with SearchPath. Answers 0 when the library is missing or does not start.
HMODULE LoadLibrary(std::string_view path);
void FreeLibrary(HMODULE module);

// A loaded library by its file name, with or without the extension; 0 when it is not loaded.
HMODULE GetModuleHandle(std::string_view name);

// The running program as a module.
HMODULE GetProgramModule();

// The module's full path; empty for a handle that is not live.
std::string GetModuleFileName(HMODULE module);

void* GetProcAddress(HMODULE module, const char* name);

template <typename Function>
Function* GetProcAddress(HMODULE module, const char* name) {
    return reinterpret_cast<Function*>(GetProcAddress(module, name));
}

// While it lives, has the observer told before any library's code goes away, for whatever still points into
// it. A library that observes keeps it in a static, so that it ends before that library's own code goes.
class UnloadObserver {
  public:
    explicit UnloadObserver(void (*observer)(HMODULE));
    UnloadObserver(const UnloadObserver&) = delete;
    UnloadObserver& operator=(const UnloadObserver&) = delete;
    ~UnloadObserver();

  private:
    void (*observer_)(HMODULE);
};

// Keeps the library that holds this code loaded until the process ends: for a layer that has handed its code
// to what outlives every library, such as the one Qt application of the process.
void KeepCodeLoaded(const void* code);

struct StringResource {
    uint16_t id;
    const char* text;
};
using StringTable = std::span<const StringResource>;

// Adds to a module's strings. The texts must live as long as the module.
void AddStrings(HMODULE module, StringTable strings);

// Null when the module has no such string.
const char* LoadString(HMODULE module, uint16_t id);

// One load of a library.
class Library {
  public:
    Library() = default;
    explicit Library(std::string_view path) : module_(LoadLibrary(path)) {}
    Library(Library&& other) noexcept : module_(std::exchange(other.module_, {})) {}
    Library& operator=(Library other) noexcept {
        std::swap(module_, other.module_);
        return *this;
    }
    ~Library() { FreeLibrary(module_); }

    explicit operator bool() const { return module_ != HMODULE{}; }
    HMODULE handle() const { return module_; }

    template <typename Function>
    Function* Find(const char* name) const {
        return GetProcAddress<Function>(module_, name);
    }

  private:
    HMODULE module_{};
};

}  // namespace platform
