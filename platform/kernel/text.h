// Text inside the libraries is Windows-1252, or UTF-8 where 1252 cannot hold it. Nothing here depends on the
// locale, and case changes touch only ASCII letters, so that they cannot damage UTF-8.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Programs may start a text that they write in UTF-8 with this mark, which is no part of the text.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Text going out: valid UTF-8 stays as it is, anything else is read as 1252.
std::string TextToUtf8(std::string_view text);

// Text coming in: converted to 1252 when TextToUtf8 gives it back from there, else left as it is.
std::string TextFromUtf8(std::string_view utf8);

// The Unicode code point of a 1252 character.
char32_t CodePointOf(unsigned char character);

// Whether a text is well-formed UTF-8, as plain ASCII is.
bool IsUtf8(std::string_view text);

// The first `most` bytes of a text. Where the text is UTF-8 (`is_utf8`, which the text as a whole tells), a
// character that the cut would split is left out whole, so that what is kept is still UTF-8.
std::string_view CutText(std::string_view text, size_t most, bool is_utf8);
inline std::string_view CutText(std::string_view text, size_t most) {
    return text.size() <= most ? text : CutText(text, most, IsUtf8(text));
}

constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }
constexpr bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
constexpr bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

constexpr std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    return text;
}

constexpr std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

constexpr std::string_view Trim(std::string_view text) { return TrimLeft(TrimRight(text)); }

// The pieces between separators, empty ones included.
std::vector<std::string_view> Split(std::string_view text, char separator);

// A C string that may be null.
constexpr std::string_view TextOrEmpty(const char* text) { return text ? text : ""; }

// Copies as much as fits into a buffer of `size` bytes and terminates it. Answers the length copied.
inline size_t CopyText(char* buffer, size_t size, std::string_view text) {
    if (size == 0) return 0;
    const size_t length = text.copy(buffer, size - 1);
    buffer[length] = '\0';
    return length;
}

// Fills a record's text field: cut to fit, terminated, and zero beyond the text.
template <size_t N>
void SetField(char (&field)[N], std::string_view text) {
    std::fill(field + text.copy(field, N - 1), field + N, '\0');
}

// The text of a record's field, which need not be terminated.
template <size_t N>
constexpr std::string_view FieldText(const char (&field)[N]) {
    return {field, std::find(field, field + N, '\0')};
}

}  // namespace platform
