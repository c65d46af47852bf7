// Preloaded into a program of the package, makes one allocation fail. VARNHOLT_FAILING_ALLOCATION chooses one
// of its libraries' allocations, VARNHOLT_FAILING_NEW one of the whole program's, the standard library's and
// the host's too: the one that comes after as many others as the variable says. When the program makes no
// more than that, it ends with "unfailed" on standard output.

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/kernel/fault_injection.h"

namespace {

// Negative while no allocation is to fail.
std::atomic<long long> news_before_failure{-1};

[[gnu::constructor]] void ArmAllocationFault() {
    if (const char* successes = std::getenv("VARNHOLT_FAILING_ALLOCATION"))
        platform::allocation_fault.FailAfter(std::atoll(successes));
    if (const char* successes = std::getenv("VARNHOLT_FAILING_NEW"))
        news_before_failure = std::atoll(successes);
}

[[gnu::destructor]] void SayWhetherItFailed() {
    if (platform::allocation_fault.IsArmed() || news_before_failure >= 0) std::fputs("unfailed\n", stdout);
}

void* Allocate(size_t size) {
    if (news_before_failure >= 0 && news_before_failure-- == 0) throw std::bad_alloc();
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
