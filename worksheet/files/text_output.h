// Gathers what a writer writes, and hands it on in pieces.
#pragma once

#include <array>
#include <charconv>
#include <functional>
#include <string_view>

#include "worksheet/cells/number_format.h"

namespace varnholt::worksheet {

class TextOutput {
  public:
    // Takes each piece, with the row that the writer has reached. It stops the writer by throwing.
    using Sink = std::function<void(std::string_view piece, int32_t row)>;

    explicit TextOutput(Sink sink) : sink_(std::move(sink)) {}

    void set_row(int32_t row) { row_ = row; }

    TextOutput& operator<<(char c) {
        *Room(1) = c;
        ++used_;
        return *this;
    }

    TextOutput& operator<<(std::string_view text) {
        for (const char c : text) *this << c;
        return *this;
    }

    TextOutput& operator<<(int32_t number) {
        constexpr size_t kLongest = 11;
        char* const at = Room(kLongest);
        used_ += std::to_chars(at, at + kLongest, number).ptr - at;
        return *this;
    }

    // Whatever the column's format, with seven digits where they read back as the same cell value.
    void WriteNumber(double value) {
        char* const at = Room(kNumberTextSize);
        used_ += FormatNumberToReadBack(at, value);
    }

    // A line break becomes a blank, so that a text cannot start a row or a record.
    void WriteText(std::string_view text);

    // The same in double quotes, with one character written twice wherever it occurs.
    void WriteQuoted(std::string_view text, char doubled);

    // Hands on what is left. The destructor does not.
    void Flush();

  private:
    char* Room(size_t size) {
        if (size > buffer_.size() - used_) Flush();
        return buffer_.data() + used_;
    }

    Sink sink_;
    std::array<char, 1 << 15> buffer_;
    size_t used_ = 0;
    int32_t row_ = 0;
};

inline constexpr std::string_view kLineEnd = "\r\n";

}  // namespace varnholt::worksheet
