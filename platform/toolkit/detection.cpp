/*
 * Answers questions about paths, file systems and version texts by asking the system afresh at
 * each call. Questions about a file system go through one helper that also copes with paths that
 * do not exist yet. The settings shared through Drives take precedence over what the system says
 * about free room and remote drives.
 */
#include "platform/toolkit/detection.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/text.h"

namespace platform::toolkit {
namespace {

// Climbs to the nearest directory that answers: for /a/b/c with only /a present, it tries /a/b/c,
// /a/b and then /a. The loop ends at the root, which has no relative part left.
struct statfs FileSystemOf(std::string_view path) {
    struct statfs status{};
    std::filesystem::path existing = FullPath(path);
    while (statfs(existing.c_str(), &status) != 0 && existing.has_relative_path())
        existing = existing.parent_path();
    return status;
}

}  // namespace

DriveSettings& Drives() {
    static DriveSettings settings;
    return settings;
}

bool IsValidPath(std::string_view path) {
    return IsAbsolutePath(path) &&
           std::ranges::none_of(path, [](unsigned char c) { return c < ' ' || c == '*' || c == '?'; });
}

char DriveOf(std::string_view path) {
    return JoinPath(FullPath(path), "").starts_with(JoinPath(FullPath("C:"), "")) ? 'C' : 'Z';
}

bool IsRemoteDrive(std::string_view path) {
    // Some of these numbers have their highest bit set, so the type is cut to the same unsigned
    // width before it is compared.
    constexpr uint32_t kNetworkTypes[] = {NFS_SUPER_MAGIC,  SMB_SUPER_MAGIC, CIFS_SUPER_MAGIC,
                                          SMB2_SUPER_MAGIC, AFS_SUPER_MAGIC, CEPH_SUPER_MAGIC};
    return Drives().is_remote.value_or(
        std::ranges::count(kNetworkTypes, static_cast<uint32_t>(FileSystemOf(path).f_type)) != 0);
}

uint64_t FreeBytes(std::string_view path) {
    const struct statfs status = FileSystemOf(path);
    // Counts the blocks open to ordinary users, without those reserved for root.
    return Drives().free_bytes.value_or(status.f_bavail * status.f_bsize);
}

std::string FailureCause(int error, std::string_view path) {
    if (error == ENOSPC) {
        const struct statfs status = FileSystemOf(path);
        // The system gives ENOSPC for a lack of inodes too. Some file systems report a total of 0
        // because they have no fixed number, so a free count of 0 means nothing there.
        if (status.f_files > 0 && status.f_ffree == 0) return "No inodes left on device";
    }
    return ErrorText(error);
}

bool IsFileWritable(std::string_view path) {
    const std::string native = FullPath(path);
    // Something that exists but is no file, or a file without write permission, blocks the path.
    const bool is_in_the_way =
        access(native.c_str(), F_OK) == 0 && (!FileExists(native) || access(native.c_str(), W_OK) != 0);
    // A replacement is a new file put in place of the old one, so the directory itself must be
    // writable.
    return !is_in_the_way && access(std::string(DirectoryOf(native)).c_str(), W_OK) == 0;
}

bool CreateDirectory(std::string_view path) {
    std::error_code error;
    // Also false when the directory is already there.
    return std::filesystem::create_directory(NativePath(path), error);
}

std::string QueryVersionValue(std::string_view path, std::string_view name) {
    const auto contents = FileContents::Read(path);
    const std::string_view bytes = contents ? contents->bytes() : "";
    const std::string mark = "@(#)" + std::string(name) + '=';
    const size_t start = bytes.find(mark);
    if (start == std::string_view::npos) return {};
    const std::string_view rest = bytes.substr(start + mark.size());
    // The value ends before the first control character, such as a zero byte or a line end, or
    // else at the end of the file.
    return {rest.begin(), std::ranges::find_if(rest, [](unsigned char c) { return c < ' '; })};
}

uint32_t GetVersionNthField(std::string_view version, size_t field) {
    const std::vector<std::string_view> fields = Split(version, '.');
    uint32_t value = 0;
    if (field - 1 < fields.size())
        std::from_chars(fields[field - 1].data(), fields[field - 1].data() + fields[field - 1].size(), value);
    return value;
}

std::vector<std::string> GetEnvironment() {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
    return variables;
}

}  // namespace platform::toolkit
