/*
 * Copies single files and works out how much room a list of copies takes on each drive. The cost
 * is a dry run over the list in its own order, since what one copy adds or frees counts for the
 * next. Failures come back as a path with a cause in words, and a source that fails to read is
 * opened a second time to learn that cause.
 */
#include "platform/toolkit/copy_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/replacing_file.h"
#include "platform/toolkit/detection.h"

namespace platform::toolkit {
namespace {

namespace fs = std::filesystem;

// A link takes no room, whatever it leads to.
int64_t BytesOnDisk(std::string_view path) {
    constexpr uintmax_t kBlock = 4096;
    std::error_code error;
    const uintmax_t size =
        fs::is_symlink(NativePath(path), error) ? 0 : fs::file_size(NativePath(path), error);
    // Rounds up to whole blocks: 1 byte counts as 4096 and 4097 bytes as 8192. A file that cannot
    // be measured, such as a destination that does not exist yet, counts as 0.
    return error ? 0 : static_cast<int64_t>((size + kBlock - 1) / kBlock * kBlock);
}

}  // namespace

FileFailure UnreadableSource(const std::string& path) {
    const std::string native = NativePath(path);
    const int descriptor = open(native.c_str(), O_RDONLY | O_CLOEXEC);
    int error = errno;
    if (descriptor >= 0) {
        struct stat status{};
        // A directory can be opened for reading, so the open alone does not give it away. Where
        // nothing explains the failure, it is reported as an input error.
        error = fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode) ? EISDIR : EIO;
        close(descriptor);
    }
    return {path, FailureCause(error, path)};
}

std::optional<FileFailure> CopyOneFile(const FileCopy& copy) {
    const auto contents = FileContents::Read(copy.source);
    if (!contents) return UnreadableSource(copy.source);
    std::error_code error;
    // A source with mode 0444 gives 0644. The mask drops the set-user-ID, set-group-ID and sticky
    // bits.
    const fs::perms mode =
        (fs::status(NativePath(copy.source), error).permissions() & fs::perms::all) | fs::perms::owner_write;
    ReplacingFile file(copy.destination, static_cast<unsigned>(mode), LinkAtTarget::kReplace);
    file.Write(contents->bytes());
    if (file.Commit()) return std::nullopt;
    return FileFailure{copy.destination, FailureCause(file.error(), copy.destination)};
}

CopyListCost GetCopyListCost(const CopyList& list, const BytesByDrive& extra) {
    BytesByDrive grown;
    BytesByDrive peak;
    std::map<char, std::string> places = {{'C', "C:"}};
    for (const FileCopy& copy : list) {
        const char drive = DriveOf(copy.destination);
        const int64_t size = BytesOnDisk(copy.source);
        // The peak is taken before the old file's room is given back. If 12288 bytes replace 8192,
        // the peak is 12288 but the drive has grown by 4096; a new file of 4096 bytes then reaches
        // 8192, and the peak stays.
        peak[drive] = std::max(peak[drive], grown[drive] + size);
        grown[drive] += size - BytesOnDisk(copy.destination);
        places[drive] = copy.destination;
    }
    CopyListCost cost{.costs = extra};
    for (const auto& [drive, bytes] : peak) cost.costs[drive] += bytes;
    for (const auto& [drive, bytes] : cost.costs) {
        const auto free = static_cast<int64_t>(FreeBytes(places.contains(drive) ? places[drive] : "Z:"));
        cost.needs[drive] = std::max<int64_t>(bytes - free, 0);
    }
    return cost;
}

}  // namespace platform::toolkit
