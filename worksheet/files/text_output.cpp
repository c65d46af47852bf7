/*
 * Replaces line breaks and doubles a chosen character on the way into the buffer, which Flush
 * empties into the sink.
 */
#include "worksheet/files/text_output.h"

#include <utility>

namespace varnholt::worksheet {

void TextOutput::WriteText(std::string_view text) {
    for (; !text.empty(); text.remove_prefix(1)) {
        // Skips the \r of a pair and leaves its \n to become the blank, so a pair gives one blank,
        // not two.
        if (text.starts_with(kLineEnd)) continue;
        *this << (text[0] == '\r' || text[0] == '\n' ? ' ' : text[0]);
    }
}

void TextOutput::WriteQuoted(std::string_view text, char doubled) {
    *this << '"';
    for (size_t at = 0; (at = text.find(doubled)) != std::string_view::npos; text.remove_prefix(at + 1)) {
        WriteText(text.substr(0, at + 1));
        *this << doubled;
    }
    WriteText(text);
    *this << '"';
}

void TextOutput::Flush() { sink_({buffer_.data(), std::exchange(used_, 0)}, row_); }

}  // namespace varnholt::worksheet
