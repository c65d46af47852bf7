#include "imaging/process.h"

#include "imaging/messages.h"
#include "platform/kernel/system.h"
#include "runtime/boundary.h"

namespace varnholt::imaging {
namespace {

// Not a static object: its destructor would run as the program ends, and call into libraries that have
// already ended.
Process* process = nullptr;

}  // namespace

Process& ThisProcess() { return *process; }

std::shared_ptr<ImaInstance> FindTaskInstance() {
    const auto found = std::ranges::find(process->instances, GetCurrentTask(), &ImaInstance::task);
    return found == process->instances.end() ? nullptr : *found;
}

}  // namespace varnholt::imaging

using namespace varnholt;

BOOL LibMain(HINSTANCE instance) {
    return Guarded([&] {
        StartModule(instance, {imaging::ImagingStrings()});
        imaging::process = new imaging::Process;
        return true;
    });
}

// An instance that its task never ended is left as it is: its callback may be gone.
BOOL WEP() {
    if (imaging::process->instances.empty()) delete std::exchange(imaging::process, nullptr);
    return true;
}
