#include "platform/kernel/removed_on_signal.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <mutex>

namespace platform {
namespace {

// More than a process holds at once: the files being replaced and the profile's copy.
constexpr int kSlots = 32;
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGPIPE};

std::array<std::atomic<const char*>, kSlots> held_names{};

// Only what is safe in a signal handler. The files go before the directories that may hold them, and the
// signal then ends the process as it would have without the handler.
void RemoveNamesAndEnd(int signal) {
    for (const auto& name : held_names) {
        if (const char* path = name.load()) unlink(path);
    }
    for (const auto& name : held_names) {
        if (const char* path = name.load()) rmdir(path);
    }
    raise(signal);
}

// A signal that the program ignores or handles itself is left to it.
void InstallHandlers() {
    for (const int signal : kSignals) {
        struct sigaction former{};
        if (sigaction(signal, nullptr, &former) != 0 || former.sa_handler != SIG_DFL) continue;
        struct sigaction action{};
        action.sa_handler = RemoveNamesAndEnd;
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigfillset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

}  // namespace

RemovedOnSignal::RemovedOnSignal(const char* path) {
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    for (int slot = 0; slot < kSlots; ++slot) {
        const char* free = nullptr;
        if (held_names[slot].compare_exchange_strong(free, path)) {
            slot_ = slot;
            return;
        }
    }
}

RemovedOnSignal::~RemovedOnSignal() {
    if (slot_ >= 0) held_names[slot_].store(nullptr);
}

}  // namespace platform
