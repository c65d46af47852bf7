/*
 * Keeps the list of registered callers and searches it by instance handle or by running task. The
 * gray dialog choice is read from the profile while a caller is constructed, so a later change to
 * the profile does not reach it. A caller is taken out by its address, not by equal fields.
 */
#include "worksheet/shell/caller.h"

#include "platform/kernel/profile.h"
#include "platform/kernel/system.h"
#include "platform/kernel/text.h"
#include "platform/windowing/window.h"
#include "worksheet/shell/registry.h"

namespace varnholt::worksheet {
namespace {

constexpr size_t kLongestApplicationName = 19;

Registry<WksCallerInstance> callers;

// DlgStyle wins whenever the section has it: 1 means gray and another value means not gray, even
// if GrayDialogs is 1. GrayDialogs counts only when DlgStyle is absent or -1.
bool WantsGrayDialogs(std::string_view section, std::string_view profile_path) {
    constexpr int kUnset = -1;
    constexpr int kGray = 1;
    const int style = GetPrivateProfileInt(section, "DlgStyle", kUnset, profile_path);
    return style == kUnset ? GetPrivateProfileInt(section, "GrayDialogs", 0, profile_path) != 0
                           : style == kGray;
}

}  // namespace

// The order of the members matters: gray_dialogs is worked out from the members application_name
// and profile_path, which the struct declares before it. The name is already cut to 19 characters
// there, so the profile section must carry the cut name.
WksCallerInstance::WksCallerInstance(const WksInitRequest& request)
    : instance(request.instance),
      mdi_client(request.mdi_client),
      frame(request.frame),
      dialog_owner(request.dialog_owner),
      application_name(TextOrEmpty(request.application_name).substr(0, kLongestApplicationName)),
      profile_path(TextOrEmpty(request.profile_path)),
      import_options(TextOrEmpty(request.import_options)),
      callback(request.callback),
      task(GetCurrentTask()),
      gray_dialogs(WantsGrayDialogs(application_name, profile_path)) {}

LRESULT WksCallerInstance::Notify(uint16_t message, WPARAM wparam, LPARAM lparam) const {
    return frame ? SendMessage(frame, message, wparam, lparam) : 0;
}

void AddCaller(std::shared_ptr<WksCallerInstance> caller) { callers.Add(std::move(caller)); }

void RemoveCaller(const WksCallerInstance& caller) noexcept { callers.Remove(caller); }

size_t CallerCount() { return callers.size(); }

bool WindowClassesRegistered() {
    return callers.Find([](const WksCallerInstance& caller) { return caller.HasWindows(); }) != nullptr;
}

std::shared_ptr<WksCallerInstance> FindCaller(HINSTANCE instance) noexcept {
    return callers.Find([&](const WksCallerInstance& caller) { return caller.instance == instance; });
}

std::shared_ptr<WksCallerInstance> CallerOfCurrentTask() noexcept {
    return callers.Find([](const WksCallerInstance& caller) { return caller.task == GetCurrentTask(); });
}

}  // namespace varnholt::worksheet
