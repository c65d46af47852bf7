// The bounds-checked reader through which all outside bytes are taken. It does not own them.
#pragma once

#include <cstdint>
#include <cstring>
#include <exception>
#include <string_view>
#include <type_traits>

namespace platform {

// Thrown by a read beyond the end.
struct TruncatedInput : std::exception {
    const char* what() const noexcept override { return "The input ends too early"; }
};

class ByteReader {
  public:
    ByteReader() = default;
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    size_t size() const { return bytes_.size(); }
    size_t position() const { return position_; }
    size_t remaining() const { return bytes_.size() - position_; }
    bool AtEnd() const { return position_ == bytes_.size(); }

    std::string_view bytes() const { return bytes_; }

    // What has not been read yet.
    std::string_view Rest() const { return {bytes_.data() + position_, remaining()}; }

    // Whether `count` items are left, for a count from the input before anything is allocated for it.
    bool Holds(uint64_t count, size_t item_size = 1) const { return count <= remaining() / item_size; }

    std::string_view ReadBytes(uint64_t count) {
        if (count > remaining()) throw TruncatedInput();
        const std::string_view taken(bytes_.data() + position_, count);
        position_ += count;
        return taken;
    }

    // A little-endian number or a record of them.
    template <typename T>
    T Read() {
        static_assert(std::is_trivially_copyable_v<T>);
        T value;
        std::memcpy(static_cast<void*>(&value), ReadBytes(sizeof value).data(), sizeof value);
        return value;
    }

    // The same at an offset from the start, without moving.
    template <typename T>
    T ReadAt(uint64_t offset) const {
        return From(offset).Read<T>();
    }

    // A reader of the next bytes, such as a record's body.
    ByteReader ReadBlock(uint64_t count) { return ByteReader(ReadBytes(count)); }

    // A reader of the same bytes at another position.
    ByteReader From(uint64_t offset) const {
        ByteReader reader(bytes_);
        reader.Skip(offset);
        return reader;
    }

    void Skip(uint64_t count) { ReadBytes(count); }
    void Seek(uint64_t offset) { *this = From(offset); }

  private:
    std::string_view bytes_;
    size_t position_ = 0;
};

}  // namespace platform
