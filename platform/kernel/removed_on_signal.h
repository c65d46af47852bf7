// A name in the file system that must not outlive the process: it goes also when the process is ended by
// TERM, INT, HUP or PIPE while the name is held, for a file that cannot do without a name for a while.
#pragma once

namespace platform {

class [[nodiscard]] RemovedOnSignal {
  public:
    // The path must stay as it is while this lives. A file is removed, or else an empty directory.
    explicit RemovedOnSignal(const char* path);
    RemovedOnSignal(const RemovedOnSignal&) = delete;
    RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;
    // Only forgets the name.
    ~RemovedOnSignal();

  private:
    int slot_ = -1;
};

}  // namespace platform
