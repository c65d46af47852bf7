#include "platform/kernel/fault_injection.h"

namespace platform {

Fault allocation_fault;
Fault write_fault;

}  // namespace platform
