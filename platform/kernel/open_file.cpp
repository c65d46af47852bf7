#include "platform/kernel/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "platform/kernel/fault_injection.h"
#include "platform/kernel/held_signals.h"
#include "platform/kernel/paths.h"

namespace platform {

// Without O_NONBLOCK, opening a pipe would wait for its writer.
OpenFile::OpenFile(std::string_view path)
    : handle_(HFILE{open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)}) {}

OpenFile::~OpenFile() {
    if (handle_ != HFILE_ERROR) close(handle_);
}

std::optional<size_t> SizeOfOpenFile(HFILE file) {
    struct stat status{};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return status.st_size;
}

std::optional<size_t> ReadOpenFile(HFILE file, size_t offset, std::span<char> buffer) {
    size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t count =
            pread(file, &buffer[done], buffer.size() - done, static_cast<off_t>(offset + done));
        if (count == 0) break;
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) done += count;
    }
    return done;
}

TemporaryFile::TemporaryFile(std::string_view prefix, std::string_view bytes) {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error || write_fault.Strikes()) return;
    std::string directory = temporary / (std::string(prefix) + "XXXXXX");
    // The names last a few calls, which a signal to this thread does not interrupt.
    if (const HeldSignals held; mkdtemp(directory.data())) {
        const std::string name = directory + '/' + std::string(prefix);
        descriptor_ = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        unlink(name.c_str());
        rmdir(directory.c_str());
    }
    if (descriptor_ < 0) return;
    path_ = "/proc/self/fd/" + std::to_string(descriptor_);
    while (!bytes.empty() && !write_fault.Strikes()) {
        const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
        if (count > 0) bytes.remove_prefix(count);
        if (count == 0 || (count < 0 && errno != EINTR)) break;
    }
    ok_ = bytes.empty() && access(path_.c_str(), R_OK) == 0;
}

TemporaryFile::~TemporaryFile() {
    if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace platform
