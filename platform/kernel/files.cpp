#include "platform/kernel/files.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/kernel/open_file.h"
#include "platform/kernel/paths.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A copy this large gets fresh pages from the system in any case, so it asks for large ones, which take half
// the time to fill. A smaller one comes from the heap, which may hand back pages already in use.
constexpr size_t kLargeCopy = size_t{32} << 20;

// What the system can give without taking memory from others, as far as it tells.
std::optional<uint64_t> AvailableMemory() {
    std::ifstream info("/proc/meminfo");
    std::string name;
    uint64_t kilobytes = 0;
    while (info >> name >> kilobytes) {
        if (name == "MemAvailable:") return kilobytes << 10;
        info.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return std::nullopt;
}

// A file larger than the memory left is refused: filling it would have the system end a program.
std::shared_ptr<char> NewCopyBuffer(size_t size) {
    if (size < kLargeCopy) return {new char[size], std::default_delete<char[]>()};
    if (size > AvailableMemory().value_or(size)) throw std::bad_alloc();
    void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) throw std::bad_alloc();
    madvise(pages, size, MADV_HUGEPAGE);
    return {static_cast<char*>(pages), [size](char* data) { munmap(data, size); }};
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

bool CreateDirectories(std::string_view path) {
    std::error_code error;
    fs::create_directories(NativePath(path), error);
    return DirectoryExists(path);
}

// In English whatever the locale, as the libraries' messages are.
std::string ErrorText(int error) {
    if (error == 0) return {};
    const char* text = strerrordesc_np(error);
    return text ? text : "Error " + std::to_string(error);
}

std::optional<FileContents> FileContents::Read(std::string_view path) {
    const OpenFile file(path);
    const std::optional<size_t> file_size = SizeOfOpenFile(file.handle());
    if (!file_size) return std::nullopt;

    // Never mapped: a mapping faults where another program cuts the file short while it is being parsed,
    // where a copy simply holds what the file held.
    const size_t size = *file_size;
    const std::shared_ptr<char> data = NewCopyBuffer(size);
    const auto length = ReadOpenFile(file.handle(), 0, {data.get(), size});
    if (!length) return std::nullopt;
    return FileContents(data, *length);
}

}  // namespace platform
