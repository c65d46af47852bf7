/*
 * Cuts the source into tokens, one for each call of ReadBnaToken, and counts lines on the way. A
 * call skips blanks and empty lines, takes a token and then the separator after it, and only then
 * moves the source on. Plain tokens are views of the source; those with quotes or ignored
 * characters in them are rebuilt in `unusual_`, which the next such token overwrites.
 */
#include "graphicsimport/bna/bna_tokens.h"

#include <algorithm>

namespace varnholt::graphicsimport::bna {
namespace {

constexpr size_t kLongestToken = 79;

constexpr bool IsIgnored(char c) { return c == '\r' || c == '\x1A'; }
constexpr bool IsEnd(std::string_view text) { return text.empty() || text.front() == '\0'; }
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsQuote(char c) { return c == '"' || c == '\''; }
constexpr bool IsSeparator(char c) { return c == ',' || c == '\n' || IsBlank(c); }

// The first test settles it for all the characters of a number.
constexpr bool IsOrdinary(char c) {
    // Letters, digits, '.' and '-' all lie above ',' in ASCII and need just one comparison. A '+'
    // lies below it and passes by the second test.
    return c > ',' || !(IsSeparator(c) || IsQuote(c) || IsIgnored(c) || c == '\0');
}

void SkipBlanks(std::string_view& text) {
    while (!text.empty() && (IsBlank(text.front()) || IsIgnored(text.front()))) text.remove_prefix(1);
}

}  // namespace

std::optional<std::string_view> Tokens::ReadBnaToken() {
    std::string_view text = source_.RestOfText();
    const size_t size = text.size();
    for (SkipBlanks(text); text.starts_with('\n'); SkipBlanks(text)) {
        text.remove_prefix(1);
        ++line_;
    }
    if (IsEnd(text)) {
        // Skips whatever stands after a NUL too, so that later calls also find the end.
        source_.Skip(source_.remaining());
        return std::nullopt;
    }
    const std::string_view token = TakeToken(text);
    TakeSeparator(text);
    // `text` is shortened only from the front, so the difference in size is what was used up.
    source_.Skip(size - text.size());
    // The excess of a long token is dropped, not returned as another token, because the source has
    // already moved past it.
    return token.substr(0, kLongestToken);
}

// Looks ahead on a copy of the view, so neither the position nor the line count changes.
bool Tokens::AtEnd() const {
    std::string_view text = source_.RestOfText();
    for (SkipBlanks(text); text.starts_with('\n'); SkipBlanks(text)) text.remove_prefix(1);
    return IsEnd(text);
}

// Most tokens can be used where they lie.
std::string_view Tokens::TakeToken(std::string_view& text) {
    const auto end = std::ranges::find_if(text, [](char c) { return !IsOrdinary(c); });
    const std::string_view rest(end, text.end());
    // A carriage return directly before a line feed can stay outside the token. Elsewhere it has
    // to be dropped from within, so "12\r3" goes the slow way and becomes 123.
    if (!IsEnd(rest) && !IsSeparator(rest.front()) && !rest.starts_with("\r\n"))
        return TakeUnusualToken(text);
    const std::string_view token(text.begin(), end);
    text = rest;
    return token;
}

std::string_view Tokens::TakeUnusualToken(std::string_view& text) {
    unusual_.clear();
    for (char quote = 0; !IsEnd(text); text.remove_prefix(1)) {
        const char c = text.front();
        // Within quotes only a line end breaks the token, so commas and blanks are kept and an
        // unclosed quote cannot run into the next line.
        if (quote ? c == '\n' : IsSeparator(c)) break;
        // Only the kind of quote that opened closes again: "it's" in double quotes keeps its
        // apostrophe. Quotes may also start inside a token, so a"b c"d gives ab cd.
        if (quote ? c == quote : IsQuote(c)) {
            quote = quote ? '\0' : c;
        } else if (!IsIgnored(c) && unusual_.size() < kLongestToken) {
            unusual_ += c;
        }
    }
    return unusual_;
}

void Tokens::TakeSeparator(std::string_view& text) {
    SkipBlanks(text);
    // Set before the line feed is removed, or it could not be seen any more.
    ended_line_ = IsEnd(text) || text.front() == '\n';
    if (text.starts_with('\n')) ++line_;
    // At most one separator is taken. In "5,,7" the second comma is left for the next call, which
    // returns an empty token.
    if (text.starts_with('\n') || text.starts_with(',')) text.remove_prefix(1);
}

}  // namespace varnholt::graphicsimport::bna
