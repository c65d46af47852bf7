// What an import reads: all the bytes of a file or of a memory image, and the position reached in them.
// Besides the checked reads of a ByteReader it has those below, which answer less at the end instead of
// throwing.
#pragma once

#include <optional>

#include "platform/kernel/byte_reader.h"
#include "platform/kernel/text.h"
#include "varnholt/base.h"

namespace varnholt {

// Ends a DOS text file.
inline constexpr char kCtrlZ = 26;

class Source : public ByteReader {
  public:
    enum Kind { kFile, kImage };

    Source() = default;
    explicit Source(std::string_view bytes, Kind kind = kFile) : ByteReader(bytes), kind_(kind) {}

    bool is_image() const { return kind_ == kImage; }

    // What is left to read as text. The text of an image ends at its first NUL or Ctrl-Z.
    std::string_view RestOfText() const {
        if (kind_ == kFile) return Rest();
        if (!text_end_ || position() < scanned_from_ || position() > *text_end_) FindTextEnd();
        return Rest().substr(0, *text_end_ - position());
    }

  private:
    void FindTextEnd() const;

    Kind kind_ = kFile;
    mutable size_t scanned_from_ = 0;
    mutable std::optional<size_t> text_end_;
};

inline constexpr int kEndOfSource = -1;

// The next byte of the text, or kEndOfSource.
inline int SourceGetc(Source& source) {
    return source.RestOfText().empty() ? kEndOfSource : source.Read<uint8_t>();
}

// The next line with its line feed, or the first `size` - 1 bytes of it. Empty at the end.
inline std::string_view SourceGets(Source& source, size_t size = std::string_view::npos) {
    const std::string_view text = source.RestOfText().substr(0, size - 1);
    const size_t line_feed = text.find('\n');
    return source.ReadBytes(line_feed == std::string_view::npos ? text.size() : line_feed + 1);
}

// Up to `count` bytes.
inline std::string_view SourceRead(Source& source, size_t count) {
    return source.ReadBytes(count < source.remaining() ? count : source.remaining());
}

// At the start of the source, moves past the byte-order mark if there is one.
inline void SkipByteOrderMark(Source& source) {
    if (source.position() == 0 && source.RestOfText().starts_with(kByteOrderMark))
        source.Skip(kByteOrderMark.size());
}

// False for a position beyond the end.
inline bool SourceSeek(Source& source, uint64_t position) {
    if (position > source.size()) return false;
    source.Seek(position);
    return true;
}

}  // namespace varnholt
