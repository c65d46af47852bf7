// The modules that have registered with WKSINIT.
#pragma once

#include <memory>
#include <string>

#include "worksheet/commands/settings.h"

namespace varnholt::worksheet {

enum : uint16_t { kSaveCommas = 0x1, kSaveSpaces = 0x2, kSaveBackup = 0x4, kSaveQuotes = 0x8 };

struct WksCallerInstance {
    explicit WksCallerInstance(const WksInitRequest& request);

    // False for a program that only converts files: nothing that can be done without is shown to it.
    bool HasWindows() const { return mdi_client || frame || dialog_owner; }

    // Sends one of the WKSM_ notifications to the frame, if there is one, and answers what that does.
    LRESULT Notify(uint16_t message, WPARAM wparam = 0, LPARAM lparam = 0) const;

    HINSTANCE instance;
    HWND mdi_client;
    HWND frame;
    HWND dialog_owner;
    std::string application_name;
    std::string profile_path;
    std::string import_options;
    MessageCallback callback;
    HTASK task;
    bool gray_dialogs;
    uint16_t save_options = kSaveCommas | kSaveQuotes;
    CommandSettings settings;
};

void AddCaller(std::shared_ptr<WksCallerInstance> caller);
void RemoveCaller(const WksCallerInstance& caller) noexcept;
size_t CallerCount();

// The window classes are registered by the first caller that has windows, and stay while one is registered.
bool WindowClassesRegistered();

// The first caller of that handle, or of the running task. Null when there is none.
std::shared_ptr<WksCallerInstance> FindCaller(HINSTANCE instance) noexcept;
std::shared_ptr<WksCallerInstance> CallerOfCurrentTask() noexcept;

}  // namespace varnholt::worksheet
