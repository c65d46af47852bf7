#include "platform/kernel/global_memory.h"

#include <exception>
#include <vector>

#include "platform/kernel/fault_injection.h"
#include "platform/kernel/handle_table.h"

namespace platform {
namespace {

using Block = std::vector<char>;

HandleTable<HGLOBAL, Block>& Blocks() {
    static auto* blocks = new HandleTable<HGLOBAL, Block>;
    return *blocks;
}

}  // namespace

HGLOBAL GlobalAlloc(size_t size) {
    if (allocation_fault.Strikes()) return {};
    try {
        return Blocks().Add(std::make_shared<Block>(size));
    } catch (const std::exception&) {
        return {};
    }
}

HGLOBAL GlobalCopy(std::string_view bytes) {
    const HGLOBAL block = GlobalAlloc(bytes.size());
    if (block) std::ranges::copy(bytes, GlobalLock(block).begin());
    return block;
}

std::span<char> GlobalLock(HGLOBAL block) {
    Block* bytes = Blocks().Find(block);
    return bytes ? std::span<char>(*bytes) : std::span<char>();
}

bool GlobalFree(HGLOBAL block) { return Blocks().Remove(block) != nullptr; }

}  // namespace platform
