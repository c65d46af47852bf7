#include "platform/kernel/profile.h"

#include <sys/stat.h>

#include <charconv>
#include <chrono>
#include <exception>
#include <map>
#include <new>
#include <utility>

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

struct Edit {
    std::string section;
    std::string key;
    std::optional<std::string> value;
};

struct CachedProfile {
    IniDocument document;
    std::optional<FileStamp> settled_stamp;
    bool unreadable = false;
    // Writes of a batch, which the document already shows and the file does not yet.
    std::vector<Edit> pending;
    bool in_windows_directory = false;
};

int open_batches = 0;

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

std::map<std::string, CachedProfile>& Cache() {
    static auto* cache = new std::map<std::string, CachedProfile>;
    return *cache;
}

CachedProfile& Load(const std::string& native) {
    CachedProfile& profile = Cache()[native];
    if (!profile.pending.empty()) return profile;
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

bool Store(const std::string& native, bool in_windows_directory, std::string_view text) {
    if (in_windows_directory) CreateDirectories(GetWindowsDirectory());
    return ReplaceFile(native, text);
}

// Applies a batch's writes to the file as it is now.
bool StorePending(const std::string& native, CachedProfile& profile) {
    const std::vector<Edit> edits = std::exchange(profile.pending, {});
    profile.settled_stamp.reset();
    const CachedProfile& now = Load(native);
    if (now.unreadable) return false;
    IniDocument document = now.document;
    for (const Edit& edit : edits) {
        if (auto text = document.Edited(edit.section, edit.key, edit.value)) document = IniDocument(*text);
    }
    if (document.text() == now.document.text()) return true;
    if (!Store(native, profile.in_windows_directory, document.text())) return false;
    profile.document = std::move(document);
    return true;
}

// Answers whether every file could be written. It does not throw, since a batch ends in a destructor.
bool EndBatch(bool commit) {
    if (--open_batches != 0) return true;
    bool stored = true;
    for (auto& [native, profile] : Cache()) {
        if (profile.pending.empty()) continue;
        bool done = false;
        try {
            done = commit && StorePending(native, profile);
        } catch (const std::bad_alloc&) {
            // Then the file stays as it was, as after any other failure.
        }
        if (!done) {
            profile.pending.clear();
            profile.settled_stamp.reset();
        }
        stored = stored && (done || !commit);
    }
    return stored;
}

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
    CachedProfile& profile = Load(native);
    if (native.empty() || profile.unreadable) return false;
    auto text = profile.document.Edited(section, key, value);
    if (!text) return false;
    if (*text == profile.document.text()) return true;
    if (open_batches == 0) return Store(native, IsBareName(path), *text);
    profile.document = IniDocument(std::move(*text));
    profile.pending.push_back(
        {std::string(section), std::string(key), value ? std::optional<std::string>(*value) : std::nullopt});
    profile.in_windows_directory = IsBareName(path);
    return true;
}

ProfileBatch::ProfileBatch() : exceptions_(std::uncaught_exceptions()) { ++open_batches; }

ProfileBatch::~ProfileBatch() {
    if (!ended_) EndBatch(std::uncaught_exceptions() == exceptions_);
}

bool ProfileBatch::Commit() { return std::exchange(ended_, true) || EndBatch(true); }

}  // namespace platform
