#include "platform/kernel/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/kernel/fault_injection.h"
#include "platform/kernel/held_signals.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/system.h"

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
    if (write_fault.Strikes()) {
        error_ = EIO;
        return;
    }
    directory_ = JoinPath(GetTemporaryDirectory(), std::string(prefix) + "XXXXXX");
    // The names last a few calls, which a signal to this thread does not interrupt.
    if (const HeldSignals held; mkdtemp(directory_.data())) {
        name_ = directory_ + '/' + std::string(prefix);
        descriptor_ = open(name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor_ < 0) error_ = errno;
        path_ = "/proc/self/fd/" + std::to_string(descriptor_);
        if (descriptor_ < 0 || access(path_.c_str(), F_OK) == 0) {
            unlink(name_.c_str());
            rmdir(directory_.c_str());
            name_.clear();
        } else {
            // Without the directory of this process's descriptors, the file is read by its name, which goes
            // with this object or with a signal that ends the process.
            held_directory_.emplace(directory_.c_str());
            held_file_.emplace(name_.c_str());
            path_ = name_;
        }
    } else {
        error_ = errno;
    }
    if (descriptor_ < 0) return;
    while (!bytes.empty() && !write_fault.Strikes()) {
        const ssize_t count = write(descriptor_, bytes.data(), bytes.size());
        if (count > 0) bytes.remove_prefix(count);
        if (count < 0 && errno != EINTR) error_ = errno;
        if (count == 0 || (count < 0 && errno != EINTR)) break;
    }
    if (!bytes.empty() && error_ == 0) error_ = EIO;
    if (bytes.empty() && access(path_.c_str(), R_OK) != 0) error_ = errno;
    ok_ = error_ == 0;
    if (!ok_) SetLastError(error_);
}

TemporaryFile::~TemporaryFile() {
    if (descriptor_ >= 0) close(descriptor_);
    if (name_.empty()) return;
    unlink(name_.c_str());
    rmdir(directory_.c_str());
}

}  // namespace platform
