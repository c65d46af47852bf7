// Lets a test make one chosen allocation or file operation fail.
#pragma once

#include <cstdint>
#include <utility>

namespace platform {

class Fault {
  public:
    // The operation after `successes` more of them fails, once.
    void FailAfter(int64_t successes) { countdown_ = successes; }
    void Disarm() { countdown_ = -1; }
    bool IsArmed() const { return countdown_ >= 0; }

    // Asked by each operation: whether it is the one to fail.
    bool Strikes() { return IsArmed() && std::exchange(countdown_, countdown_ - 1) == 0; }

  private:
    int64_t countdown_ = -1;
};

// Global memory, and everything that a loaded library allocates.
extern Fault allocation_fault;

// Each step of replacing a file: creating, writing, syncing and renaming.
extern Fault write_fault;

}  // namespace platform
