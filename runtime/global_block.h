// Owns a block of global memory until it is handed on.
#pragma once

#include "platform/kernel/global_memory.h"
#include "varnholt/base.h"

namespace varnholt {

class GlobalBlock {
  public:
    GlobalBlock() = default;
    explicit GlobalBlock(std::string_view bytes) : block_(GlobalCopy(bytes)) {}
    GlobalBlock(GlobalBlock&& other) noexcept : block_(other.Release()) {}
    GlobalBlock& operator=(GlobalBlock other) noexcept {
        std::swap(block_, other.block_);
        return *this;
    }
    ~GlobalBlock() { GlobalFree(block_); }

    // False when there was no memory.
    explicit operator bool() const { return block_ != HGLOBAL{}; }
    HGLOBAL get() const { return block_; }
    HGLOBAL Release() { return std::exchange(block_, {}); }

  private:
    HGLOBAL block_{};
};

// The bytes of a block; none for a handle that is not live.
inline std::string_view GlobalBytes(HGLOBAL block) {
    const std::span<char> bytes = GlobalLock(block);
    return {bytes.data(), bytes.size()};
}

}  // namespace varnholt
