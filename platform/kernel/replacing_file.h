// Writes a file whole or not at all. The bytes go to a file beside the target that has no name until Commit,
// where it takes the target's name and mode. Until then the target is untouched, and nothing is left of the
// file, whether the object is destroyed or the process ended meanwhile. On a file system that has no files
// without a name, it has a temporary name instead, which destroying the object removes, and so does a signal
// that ends the process.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kernel/removed_on_signal.h"

namespace platform {

// What becomes of a target that is a symbolic link: it is followed, and the file that it names is replaced
// while the link stays; or the link itself is replaced by the file, in a directory where a link may lead out
// of it.
enum class LinkAtTarget { kFollow, kReplace };

class ReplacingFile {
  public:
    // Without a mode, the file keeps the target's or gets the usual one of a new file.
    explicit ReplacingFile(std::string_view path, std::optional<unsigned> mode = std::nullopt,
                           LinkAtTarget link = LinkAtTarget::kFollow);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    ~ReplacingFile();

    // False once anything has failed, the creation included. Later writes are then dropped.
    bool ok() const { return ok_; }
    // The system's error number of the first failure, 0 before any. A failure that a test makes is EIO.
    int error() const { return error_; }

    // Buffered. Answers ok().
    bool Write(std::string_view bytes) {
        if (bytes.size() > kBufferSize - buffered_) return WriteThrough(bytes);
        buffered_ += bytes.copy(buffer_.get() + buffered_, bytes.size());
        return ok_;
    }

    // Gets the bytes onto the disk, for a caller that has something to do between that and Commit.
    bool Finish();

    // Finishes the file and gives it the target's name.
    [[nodiscard]] bool Commit();

    // The same, with the file that it replaces taking another name. After a failure both names are as they
    // were.
    enum class Outcome { kDone, kNotWritten, kOldBackupKept, kBackupNotMade };
    [[nodiscard]] Outcome CommitWithBackup(std::string_view backup_path);

  private:
    static constexpr size_t kBufferSize = 1 << 16;

    bool Create(std::optional<unsigned> mode, LinkAtTarget link);
    // Keeps the error number of the first failure, also as the thread's last error. Answers false.
    bool Failed(int error);
    // Forgets the temporary name, which is gone. Keeps errno.
    void Forget();
    bool WriteThrough(std::string_view bytes);
    void Send(std::string_view bytes);
    bool Name();

    std::string target_;
    std::string temporary_;  // The file's name while it has one and Commit has not given it the target's.
    std::optional<RemovedOnSignal> held_name_;  // Of a file that has a name from the start.
    std::unique_ptr<char[]> buffer_;
    size_t buffered_ = 0;
    int descriptor_ = -1;
    bool ok_ = false;
    int error_ = 0;
    bool is_synced_ = false;
};

// Replaces a file by the given bytes.
[[nodiscard]] bool ReplaceFile(std::string_view path, std::string_view bytes,
                               LinkAtTarget link = LinkAtTarget::kFollow);

}  // namespace platform
