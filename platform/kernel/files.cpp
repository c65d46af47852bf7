#include "platform/kernel/files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "platform/kernel/paths.h"
#include "platform/kernel/scope_exit.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A copy cannot be cut short by another program while it is being parsed, so mapping is the exception.
constexpr size_t kLargestFileRead = size_t{128} << 20;

std::optional<size_t> ReadUpTo(int descriptor, char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t count = read(descriptor, buffer + done, size - done);
        if (count == 0) break;
        if (count < 0 && errno != EINTR) return std::nullopt;
        if (count > 0) done += count;
    }
    return done;
}

}  // namespace

std::optional<std::string> FindFile(std::string_view path) {
    std::string native = NativePath(path);
    std::error_code error;
    if (!fs::is_regular_file(native, error)) return std::nullopt;
    return native;
}

bool DirectoryExists(std::string_view path) {
    std::error_code error;
    return fs::is_directory(NativePath(path), error);
}

bool IsReadableFile(std::string_view path) {
    const auto native = FindFile(path);
    return native && access(native->c_str(), R_OK) == 0;
}

bool IsSameFile(std::string_view a, std::string_view b) {
    std::error_code error;
    return fs::equivalent(NativePath(a), NativePath(b), error);
}

bool DeleteFile(std::string_view path) { return unlink(NativePath(path).c_str()) == 0; }

bool RenameFile(std::string_view from, std::string_view to) {
    return std::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

bool CreateDirectories(std::string_view path) {
    std::error_code error;
    fs::create_directories(NativePath(path), error);
    return DirectoryExists(path);
}

std::optional<FileContents> FileContents::Read(std::string_view path) {
    // Without O_NONBLOCK, opening a pipe would wait for its writer.
    const int descriptor = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) return std::nullopt;
    const ScopeExit closer([&] { close(descriptor); });
    struct stat status{};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;

    const auto size = static_cast<size_t>(status.st_size);
    if (size > kLargestFileRead) {
        void* mapping = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (mapping == MAP_FAILED) return std::nullopt;
        return FileContents({static_cast<char*>(mapping), [size](char* data) { munmap(data, size); }}, size);
    }
    const std::shared_ptr<char> data(new char[size], std::default_delete<char[]>());
    const auto length = ReadUpTo(descriptor, data.get(), size);
    if (!length) return std::nullopt;
    return FileContents(data, *length);
}

}  // namespace platform
