// The memory manager. There is one flat heap, and the libraries hold their blocks in containers, so all that
// it needs is the one place where they allocate: the linker sends each library's `new` here, where a test can
// make it fail. Blocks that change hands by handle are in global_block.h.

#include <cstddef>
#include <new>

#include "platform/kernel/fault_injection.h"

// NOLINTBEGIN(bugprone-reserved-identifier): the linker fixes these names.
extern "C" {
void* __real__Znwm(size_t size);
void* __real__Znam(size_t size);
}

namespace {

void* MemAlloc(void* (*allocate)(size_t), size_t size) {
    if (platform::allocation_fault.Strikes()) throw std::bad_alloc();
    return allocate(size);
}

}  // namespace

extern "C" void* __wrap__Znwm(size_t size) { return MemAlloc(__real__Znwm, size); }

extern "C" void* __wrap__Znam(size_t size) { return MemAlloc(__real__Znam, size); }
// NOLINTEND(bugprone-reserved-identifier)
