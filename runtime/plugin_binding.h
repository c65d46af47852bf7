// The caller's side of the plug-in frame: loading a plug-in, its handshake and an instance of it. Each loader
// turns the step that failed into its own message.
#pragma once

#include <memory>

#include "platform/kernel/modules.h"
#include "varnholt/plugin.h"

namespace varnholt {

enum class BindResult { kBound, kCannotLoad, kNoExport, kIncompatible };

// A loaded plug-in and the copy of its entry table. `Info` is the family's information block.
template <typename Table, typename Info = PluginInfoBlock>
class PluginLibrary {
  public:
    // A failure leaves nothing loaded.
    BindResult Bind(std::string_view path, const char* info_export, uint16_t version,
                    uint16_t name_flags = 0) {
        library_ = {};
        Library library(path);
        if (!library) return BindResult::kCannotLoad;
        auto* get_info = library.Find<BOOL(Info*, void*)>(info_export);
        if (!get_info) return BindResult::kNoExport;
        info_ = {.requested_version = version, .name_flags = name_flags};
        if (!get_info(&info_, &table_)) return BindResult::kIncompatible;
        library_ = std::move(library);
        return BindResult::kBound;
    }

    explicit operator bool() const { return static_cast<bool>(library_); }
    HMODULE module() const { return library_.handle(); }
    const Info& info() const { return info_; }
    const Table& table() const { return table_; }
    const Table* operator->() const { return &table_; }

  private:
    Library library_;
    Info info_{};
    Table table_{};
};

struct InstanceDeleter {
    DestroyInstanceEntry* destroy = nullptr;

    void operator()(CallerInstance* instance) const { destroy(instance); }
};

// Declare it after its library, so that it goes first.
using PluginInstance = std::unique_ptr<CallerInstance, InstanceDeleter>;

// Null when the plug-in refuses.
inline PluginInstance CreateInstance(CreateInstanceEntry* create, DestroyInstanceEntry* destroy,
                                     const ClientInitBlock& client) {
    return {create(&client), InstanceDeleter{destroy}};
}

template <typename Table>
PluginInstance CreateInstance(const Table& table, const ClientInitBlock& client) {
    return CreateInstance(table.CreateCallerInstance, table.DestroyCallerInstance, client);
}

// What a plug-in passes on to another that it loads for its caller.
ClientInitBlock ClientOf(const CallerInstance& instance, uint16_t interface_version);

}  // namespace varnholt
