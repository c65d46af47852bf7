// Holds back the signals to this thread while it lives: around the few calls that give a file a name and take
// or hand it on again, so that no signal that can be held ends the process between them and leaves the name.
#pragma once

#include <pthread.h>
#include <signal.h>

namespace platform {

class [[nodiscard]] HeldSignals {
  public:
    HeldSignals() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &before_);
    }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;
    ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

  private:
    sigset_t before_;
};

}  // namespace platform
