/*
 * Reads the output processors from a profile section and loads their libraries on demand.
 * LoadOpRegistry builds the list with the native processor in front, and the other functions
 * address the process's list by index. An entry refers to its library weakly, so the callers'
 * shared pointers decide how long it stays loaded.
 */
#include "imaging/registry.h"

#include "imaging/binding.h"
#include "imaging/process.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/text.h"

namespace varnholt::imaging {
namespace {

constexpr char kModule[] = "kitinter";
constexpr char kSection[] = "Output Processors";
constexpr size_t kLongestValue = 79;
constexpr char kNativeLetter = 'N';
constexpr char kFileLetter = 'F';

// The value is a library, a letter and an extension, of which the last two may be left out.
std::optional<OpRegistryEntry> ParseOpEntry(std::string_view key, std::string value) {
    // A value of 79 characters still passes.
    if (value.size() > kLongestValue) return std::nullopt;
    std::ranges::replace(value, ';', ' ');
    std::vector<std::string_view> words = Split(value, ' ');
    // Lets a run of separators count as one, and makes sure that the second word has a first
    // letter. "abc;;n xyz" gives abc, n and xyz: a native library with the extension xyz.
    std::erase(words, "");
    const char letter = words.size() > 1 ? ToUpper(words[1].front()) : kFileLetter;
    if (words.empty() || (letter != kNativeLetter && letter != kFileLetter)) return std::nullopt;

    OpRegistryEntry entry{.library_name = std::string(words[0]), .native = letter == kNativeLetter};
    SetField(entry.identity.name, key);
    SetField(entry.identity.library, words[0]);
    SetField(entry.identity.extension, words.size() > 2 ? words[2] : "???");
    return entry;
}

// The first entry marked native wins, and later ones are reported and lose the mark. With marks at
// 1 and 3, entry 3 loses its mark and entries 0 and 1 change places. Without a mark, the first
// entry is made native after a report.
void PutNativeFirst(OpRegistry& registry) {
    OpRegistryEntry* native = nullptr;
    for (OpRegistryEntry& entry : registry) {
        if (entry.native && native) {
            Fail(kModule, kSecondNativeProcessor);
            entry.native = false;
        }
        if (entry.native) native = &entry;
    }
    if (!native) Fail(kModule, kNoNativeProcessor);
    // The front of an empty list must not be touched, though the lack of a native entry has been
    // reported by now.
    if (registry.empty()) return;
    if (native) std::swap(*native, registry.front());
    registry.front().native = true;
}

}  // namespace

OpRegistry LoadOpRegistry(const std::string& profile_path) {
    std::vector<std::string> keys = GetPrivateProfileKeys(kSection, profile_path);
    if (keys.size() > kMaxOutputProcessors) {
        FailWith(kModule, kTooManyProcessors, kFailingWarning, kMaxOutputProcessors);
        // Surplus keys are dropped, and the rest are still read.
        keys.resize(kMaxOutputProcessors);
    }
    OpRegistry registry;
    for (const std::string& key : keys) {
        auto entry = ParseOpEntry(key, GetPrivateProfileString(kSection, key, "", profile_path));
        if (!entry) {
            // Only good entries have been added, so the size is the zero-based index of the bad
            // one. One bad entry discards the whole list.
            FailWith(kModule, kBadRegistryEntry, kFailingError, profile_path, registry.size());
            return {};
        }
        registry.push_back(std::move(*entry));
    }
    PutNativeFirst(registry);
    return registry;
}

std::shared_ptr<OpLibrary> LoadOutputProcessor(int index) {
    if (index < 0 || index >= GetOpCount()) {
        FailInternally(kModule);
        return nullptr;
    }
    OpRegistryEntry& entry = ThisProcess().registry[index];
    if (auto loaded = entry.library.lock()) return loaded;

    auto library = std::make_shared<OpLibrary>();
    if (!BindLibrary(kModule, *library, entry.library_name, kOutputProcessorExport, kOutputProcessorVersion))
        return nullptr;
    // The mark in the profile must be borne out by the library itself. The opposite case, a native
    // library listed as a file one, is let through.
    if (entry.native && !(library->info().capability & kOpCapNative)) {
        Fail(kModule, kNativeIsNotNative);
        return nullptr;
    }
    // Remembered only after the checks, so that a refused library is not handed out by a later
    // call.
    entry.library = library;
    return library;
}

int16_t GetOpCount() { return ThisProcess().registry.size(); }

bool GetOpInfo(int16_t index, OpDescriptor& descriptor) {
    const std::shared_ptr<OpLibrary> library = LoadOutputProcessor(index);
    if (!library) return false;
    descriptor.identity = ThisProcess().registry[index].identity;
    // The descriptor is packed, and so may lie where the block alone could not.
    PluginInfoBlock info = descriptor.info;
    // The local pointer keeps the library loaded during this call. The block is copied back even
    // when the processor refuses.
    const bool granted = library->table().GetInfo(&info, nullptr);
    descriptor.info = info;
    return granted;
}

}  // namespace varnholt::imaging
