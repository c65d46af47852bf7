// Finding, reading, renaming and deleting files. ReplacingFile writes them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The native path of an existing regular file, spelled as on disk.
std::optional<std::string> FindFile(std::string_view path);

inline bool FileExists(std::string_view path) { return FindFile(path).has_value(); }
bool DirectoryExists(std::string_view path);

// Whether the path names a regular file that can be opened for reading.
bool IsReadableFile(std::string_view path);

// Whether two paths name one existing file.
bool IsSameFile(std::string_view a, std::string_view b);

bool DeleteFile(std::string_view path);

// Makes the directory and its missing parents.
bool CreateDirectories(std::string_view path);

// The system's words for why a file operation failed, from its error number, such as "No space left on
// device"; empty for 0.
std::string ErrorText(int error);

// A copy of the bytes of a whole file, as far as it went while it was read.
class FileContents {
  public:
    // Nothing when the path does not name a regular file that can be read. Throws std::bad_alloc, also for a
    // file larger than the memory that is left.
    static std::optional<FileContents> Read(std::string_view path);

    std::string_view bytes() const { return {data_.get(), size_}; }

  private:
    FileContents(std::shared_ptr<const char> data, size_t size) : data_(std::move(data)), size_(size) {}

    std::shared_ptr<const char> data_;
    size_t size_;
};

}  // namespace platform
