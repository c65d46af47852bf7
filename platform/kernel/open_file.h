// Files for a library that takes them open, or by name, instead of as bytes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

enum HFILE : int { HFILE_ERROR = -1 };

// A file that is open for reading.
class OpenFile {
  public:
    explicit OpenFile(std::string_view path);
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile();

    // HFILE_ERROR when it could not be opened.
    HFILE handle() const { return handle_; }

  private:
    HFILE handle_;
};

// Nothing when the handle is not that of a regular file.
std::optional<size_t> SizeOfOpenFile(HFILE file);

// Fills the buffer from an offset, as far as the file goes, and answers the count. Nothing after an error.
std::optional<size_t> ReadOpenFile(HFILE file, size_t offset, std::span<char> buffer);

// A new file in the system's temporary directory, which only its owner can read and which goes with this
// object. The rest of its name cannot be guessed.
class TemporaryFile {
  public:
    TemporaryFile(std::string_view prefix, std::string_view bytes);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    // Whether it was created and holds all the bytes.
    bool ok() const { return ok_; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    bool ok_ = false;
};

}  // namespace platform
