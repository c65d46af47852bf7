// Files for a library that takes them open, or by name, instead of as bytes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/kernel/removed_on_signal.h"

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

// A new file that only this process can reach, through a path that goes with this object. It is made in a
// directory of its own in the system's temporary directory, which goes again with the file's name at once, so
// that nothing of it is left whatever ends the process. Its path reads it, and a file that is to replace it
// there is never written, for want of that directory. Without /proc the file keeps its name and directory
// until this object goes, or a signal ends the process.
class TemporaryFile {
  public:
    TemporaryFile(std::string_view prefix, std::string_view bytes);
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    // Whether it was created and holds all the bytes.
    bool ok() const { return ok_; }
    // The system's error number of what failed, or 0.
    int error() const { return error_; }
    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::string directory_;
    std::string name_;  // While the file has a name.
    std::optional<RemovedOnSignal> held_directory_;
    std::optional<RemovedOnSignal> held_file_;
    int descriptor_ = -1;
    int error_ = 0;
    bool ok_ = false;
};

}  // namespace platform
