#include "platform/kernel/replacing_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/kernel/fault_injection.h"
#include "platform/kernel/held_signals.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/removed_on_signal.h"
#include "platform/kernel/system.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinksFollowed = 40;
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kPermissionBits = 0777;

// Also follows a link to a file that does not exist yet.
fs::path FollowLinks(fs::path path) {
    std::error_code error;
    for (int i = 0; i < kMostLinksFollowed && fs::is_symlink(path, error); ++i) {
        path = path.parent_path() / fs::read_symlink(path, error);
    }
    return path;
}

std::string TemporaryNameBeside(const fs::path& target) {
    uint64_t random = 0;
    if (getrandom(&random, sizeof random, 0) != sizeof random) random = getpid();
    return target.parent_path() / (".varnholt-" + std::to_string(random) + ".tmp");
}

// A failure that a test makes is an input or output error.
bool Strikes() {
    if (!write_fault.Strikes()) return false;
    errno = EIO;
    return true;
}

bool Rename(const std::string& from, const std::string& to) {
    return !Strikes() && std::rename(from.c_str(), to.c_str()) == 0;
}

std::string DescriptorPath(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

// A file in the directory that has no name there until it is linked, or -1. Where the file system has no such
// files, or they cannot be linked for want of the directory of this process's descriptors, errno is
// EOPNOTSUPP; a kernel that knows no such files answers EISDIR.
int OpenUnnamed(const fs::path& directory, mode_t mode) {
    const int descriptor = open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (descriptor < 0 || access(DescriptorPath(descriptor).c_str(), F_OK) == 0) return descriptor;
    close(descriptor);
    errno = EOPNOTSUPP;
    return -1;
}

bool Link(int descriptor, const std::string& name) {
    return !Strikes() && linkat(AT_FDCWD, DescriptorPath(descriptor).c_str(), AT_FDCWD, name.c_str(),
                                AT_SYMLINK_FOLLOW) == 0;
}

}  // namespace

ReplacingFile::ReplacingFile(std::string_view path, std::optional<unsigned> mode, LinkAtTarget link)
    : target_(link == LinkAtTarget::kFollow ? FollowLinks(FullPath(path)) : fs::path(FullPath(path))),
      buffer_(std::make_unique_for_overwrite<char[]>(kBufferSize)) {
    ok_ = Create(mode, link);
}

ReplacingFile::~ReplacingFile() {
    if (descriptor_ >= 0) close(descriptor_);
    if (!temporary_.empty()) unlink(temporary_.c_str());
}

bool ReplacingFile::Failed(int error) {
    if (error_ == 0) SetLastError(error_ = error);
    return false;
}

bool ReplacingFile::Create(std::optional<unsigned> mode, LinkAtTarget link) {
    struct stat status{};
    if (lstat(target_.c_str(), &status) == 0) {
        // Renaming would also replace a device, a file that its owner has protected, or a link that was to be
        // followed. A link that is replaced has no mode to keep.
        const bool is_replaced_link = S_ISLNK(status.st_mode) && link == LinkAtTarget::kReplace;
        if (!is_replaced_link && !S_ISREG(status.st_mode))
            return Failed(S_ISDIR(status.st_mode) ? EISDIR : EINVAL);
        if (!is_replaced_link && access(target_.c_str(), W_OK) != 0) return Failed(errno);
        if (!mode && !is_replaced_link) mode = status.st_mode & kPermissionBits;
    } else if (errno != ENOENT) {
        return Failed(errno);
    }
    if (Strikes()) return Failed(errno);
    descriptor_ = OpenUnnamed(fs::path(target_).parent_path(), mode.value_or(kNewFileMode));
    if (descriptor_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
        // The name is held before the file is made, so that no signal between the two leaves it.
        temporary_ = TemporaryNameBeside(target_);
        held_name_.emplace(temporary_.c_str());
        descriptor_ =
            open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode.value_or(kNewFileMode));
        if (descriptor_ < 0) Forget();
    }
    if (descriptor_ < 0) return Failed(errno);
    // Undoes the umask. A file system without modes refuses, and then there is none to keep.
    if (mode) fchmod(descriptor_, *mode);
    return true;
}

void ReplacingFile::Forget() {
    const int error = errno;
    held_name_.reset();
    temporary_.clear();
    errno = error;
}

void ReplacingFile::Send(std::string_view bytes) {
    while (ok_ && !bytes.empty()) {
        const ssize_t count = Strikes() ? -1 : write(descriptor_, bytes.data(), bytes.size());
        if (count > 0) bytes.remove_prefix(count);
        ok_ = count > 0 || (count < 0 && errno == EINTR) || Failed(count < 0 ? errno : EIO);
    }
}

bool ReplacingFile::WriteThrough(std::string_view bytes) {
    Send({buffer_.get(), std::exchange(buffered_, 0)});
    Send(bytes);
    return ok_;
}

bool ReplacingFile::Finish() {
    if (descriptor_ < 0 || is_synced_) return ok_;
    ok_ = WriteThrough({}) && ((!Strikes() && fsync(descriptor_) == 0) || Failed(errno));
    is_synced_ = ok_;
    return ok_;
}

// Gives the file the temporary name that Commit renames, unless it has it already, and closes it.
bool ReplacingFile::Name() {
    if (temporary_.empty()) {
        std::string name = TemporaryNameBeside(target_);
        if (!Link(descriptor_, name)) return Failed(errno);
        temporary_ = std::move(name);
    }
    return close(std::exchange(descriptor_, -1)) == 0 || Failed(errno);
}

bool ReplacingFile::Commit() {
    if (!Finish()) return false;
    // The temporary name comes and goes while no signal that can be held ends the process.
    const HeldSignals held;
    ok_ = Name() && (Rename(temporary_, target_) || Failed(errno));
    if (!ok_ && !temporary_.empty()) unlink(temporary_.c_str());
    Forget();
    return ok_;
}

ReplacingFile::Outcome ReplacingFile::CommitWithBackup(std::string_view backup_path) {
    const std::string backup = FullPath(backup_path);
    const std::string aside = TemporaryNameBeside(backup);
    if (!Finish()) return Outcome::kNotWritten;

    // Also the old backup's name aside.
    const HeldSignals held;
    struct stat status{};
    const bool had_backup = lstat(backup.c_str(), &status) == 0;
    if (had_backup && (S_ISDIR(status.st_mode) || !Rename(backup, aside))) return Outcome::kOldBackupKept;

    Outcome outcome = Outcome::kDone;
    if (!Rename(target_, backup)) {
        outcome = Outcome::kBackupNotMade;
    } else if (!Commit()) {
        outcome = Outcome::kNotWritten;
        // Should even this fail, the old file is safer under the backup's name than replaced there.
        if (std::rename(backup.c_str(), target_.c_str()) != 0) return outcome;
    }
    if (had_backup && outcome == Outcome::kDone) unlink(aside.c_str());
    if (had_backup && outcome != Outcome::kDone) std::rename(aside.c_str(), backup.c_str());
    return outcome;
}

bool ReplaceFile(std::string_view path, std::string_view bytes, LinkAtTarget link) {
    ReplacingFile file(path, std::nullopt, link);
    file.Write(bytes);
    return file.Commit();
}

}  // namespace platform
