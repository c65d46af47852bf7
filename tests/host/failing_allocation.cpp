// Preloaded into a program of the package, makes one allocation of its libraries fail: the one that comes
// after as many others as VARNHOLT_FAILING_ALLOCATION says. When the program makes no more than that, it ends
// with "unfailed" on standard output.

#include <cstdio>
#include <cstdlib>

#include "platform/kernel/fault_injection.h"

namespace {

[[gnu::constructor]] void ArmAllocationFault() {
    if (const char* successes = std::getenv("VARNHOLT_FAILING_ALLOCATION"))
        platform::allocation_fault.FailAfter(std::atoll(successes));
}

[[gnu::destructor]] void SayWhetherItFailed() {
    if (platform::allocation_fault.IsArmed()) std::fputs("unfailed\n", stdout);
}

}  // namespace
