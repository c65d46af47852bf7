#include "graphicsimport/bna/bna_tokens.h"

#include <algorithm>

namespace varnholt::graphicsimport::bna {
namespace {

constexpr size_t kLongestToken = 79;

constexpr bool IsIgnored(char c) { return c == '\r' || c == '\x1A'; }
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsQuote(char c) { return c == '"' || c == '\''; }
constexpr bool IsSeparator(char c) { return c == ',' || c == '\n' || IsBlank(c); }

// The first test settles it for all the characters of a number.
constexpr bool IsOrdinary(char c) { return c > ',' || !(IsSeparator(c) || IsQuote(c) || IsIgnored(c)); }

void SkipBlanks(std::string_view& text) {
    while (!text.empty() && (IsBlank(text.front()) || IsIgnored(text.front()))) text.remove_prefix(1);
}

}  // namespace

Tokens::Tokens(Source& source) : source_(source) {
    const size_t nul = source.RestOfText().find('\0');
    text_end_ = nul == std::string_view::npos ? SIZE_MAX : source.position() + nul;
}

std::string_view Tokens::RestOfText() const {
    const size_t position = source_.position();
    return source_.RestOfText().substr(0, position < text_end_ ? text_end_ - position : 0);
}

std::optional<std::string_view> Tokens::ReadBnaToken() {
    std::string_view text = RestOfText();
    const size_t size = text.size();
    for (SkipBlanks(text); text.starts_with('\n'); SkipBlanks(text)) {
        text.remove_prefix(1);
        ++line_;
    }
    if (text.empty()) {
        source_.Skip(source_.remaining());
        return std::nullopt;
    }
    const std::string_view token = TakeToken(text);
    TakeSeparator(text);
    source_.Skip(size - text.size());
    return token.substr(0, kLongestToken);
}

// Most tokens can be used where they lie.
std::string_view Tokens::TakeToken(std::string_view& text) {
    const auto end = std::ranges::find_if(text, [](char c) { return !IsOrdinary(c); });
    const std::string_view rest(end, text.end());
    if (!rest.empty() && !IsSeparator(rest.front()) && !rest.starts_with("\r\n"))
        return TakeUnusualToken(text);
    const std::string_view token(text.begin(), end);
    text = rest;
    return token;
}

std::string_view Tokens::TakeUnusualToken(std::string_view& text) {
    unusual_.clear();
    for (char quote = 0; !text.empty(); text.remove_prefix(1)) {
        const char c = text.front();
        if (quote ? c == '\n' : IsSeparator(c)) break;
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
    ended_line_ = text.empty() || text.front() == '\n';
    if (text.starts_with('\n')) ++line_;
    if (text.starts_with('\n') || text.starts_with(',')) text.remove_prefix(1);
}

}  // namespace varnholt::graphicsimport::bna
