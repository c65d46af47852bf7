// What the library keeps for each task that uses it, from IMAINIT to IMATerminate.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "imaging/registry.h"

namespace varnholt::imaging {

struct RealizedFont;

// A task's instance of an output processor, shared by its contexts on that processor.
struct OpInstance {
    std::shared_ptr<OpLibrary> library;
    PluginInstance caller;
};

struct TypeManager {
    // Calls an entry that takes the instance first.
    template <typename Slot, typename... Arguments>
    auto Call(Slot slot, Arguments... arguments) const {
        return (library.table().*slot)(instance.get(), arguments...);
    }

    PluginLibrary<KttEntryTable> library;
    PluginInstance instance;
};

// By registry index, then by kind of context; 0 where the profile leaves the mode to the context.
using TextModeTable = std::array<std::array<TextModeWord, kFileGdc + 1>, kMaxOutputProcessors>;

struct ImaInstance {
    explicit ImaInstance(const ClientInitBlock& client);

    // What the libraries that are loaded for this task are told about it.
    ClientInitBlock Client(uint16_t interface_version) const;

    // Loads the processor if need be. Null after a report.
    std::shared_ptr<OpInstance> AcquireOpInstance(int index);

    HTASK task;
    HINSTANCE caller;
    HWND owner;
    MessageCallback callback;
    std::string name;
    std::string profile_path;

    TypeManager type_manager;

    // The latest font of each stroke face, by index. Its engine reads the file anew whenever none is open.
    std::map<int16_t, std::shared_ptr<const RealizedFont>> stroke_fonts;

    std::array<std::weak_ptr<OpInstance>, kMaxOutputProcessors> processors;
    std::shared_ptr<OpInstance> native_processor;
    std::vector<LineStyleDef> line_styles;
    TextModeTable text_modes{};
};

bool Initialize(const ClientInitBlock& client, ImaEntryTable& table);
bool Terminate();

}  // namespace varnholt::imaging
