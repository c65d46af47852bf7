#include "platform/kernel/profile.h"

#include <sys/stat.h>

#include <charconv>
#include <chrono>
#include <map>

#include "platform/kernel/files.h"
#include "platform/kernel/ini_document.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/replacing_file.h"

namespace platform {
namespace {

using std::chrono::nanoseconds;

// File times move in steps, so a file this young may change again without its time showing it.
constexpr std::chrono::milliseconds kSettlingTime{20};

struct FileStamp {
    ino_t inode = 0;
    off_t size = 0;
    nanoseconds changed{};

    bool operator==(const FileStamp&) const = default;
};

struct CachedProfile {
    IniDocument document;
    std::optional<FileStamp> settled_stamp;
    bool unreadable = false;
};

FileStamp StampOf(const std::string& native) {
    struct stat status{};
    if (stat(native.c_str(), &status) != 0) return {};
    return {status.st_ino, status.st_size,
            std::chrono::seconds(status.st_ctim.tv_sec) + nanoseconds(status.st_ctim.tv_nsec)};
}

bool IsBareName(std::string_view path) { return !path.empty() && DirectoryOf(path).empty(); }

std::string ProfileFile(std::string_view path) {
    return NativePath(IsBareName(path) ? JoinPath(GetWindowsDirectory(), path) : path);
}

const CachedProfile& Load(const std::string& native) {
    static auto* cache = new std::map<std::string, CachedProfile>;
    CachedProfile& profile = (*cache)[native];
    const FileStamp stamp = StampOf(native);
    if (profile.settled_stamp == stamp) return profile;

    const bool settled = std::chrono::system_clock::now().time_since_epoch() - stamp.changed > kSettlingTime;
    const auto contents = FileContents::Read(native);
    const std::string_view text = contents ? contents->bytes() : "";
    if (text != profile.document.text()) profile.document = IniDocument(std::string(text));
    profile.unreadable = !contents && stamp != FileStamp{};
    profile.settled_stamp = settled ? std::optional(stamp) : std::nullopt;
    return profile;
}

const IniDocument& DocumentAt(std::string_view path) { return Load(ProfileFile(path)).document; }

}  // namespace

std::string GetPrivateProfileString(std::string_view section, std::string_view key, std::string_view fallback,
                                    std::string_view path) {
    return std::string(DocumentAt(path).Find(section, key).value_or(fallback));
}

int GetPrivateProfileInt(std::string_view section, std::string_view key, int fallback,
                         std::string_view path) {
    std::string_view text = DocumentAt(path).Find(section, key).value_or("");
    if (text.empty()) return fallback;
    if (text.starts_with('+')) text.remove_prefix(1);
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::vector<std::string> GetPrivateProfileKeys(std::string_view section, std::string_view path) {
    return DocumentAt(path).Keys(section);
}

bool WritePrivateProfileString(std::string_view section, std::string_view key,
                               std::optional<std::string_view> value, std::string_view path) {
    const std::string native = ProfileFile(path);
    const CachedProfile& profile = Load(native);
    if (native.empty() || profile.unreadable) return false;
    const auto text = profile.document.Edited(section, key, value);
    if (!text) return false;
    if (*text == profile.document.text()) return true;
    if (IsBareName(path)) CreateDirectories(GetWindowsDirectory());
    return ReplaceFile(native, *text);
}

}  // namespace platform
