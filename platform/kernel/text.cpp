/*
 * Converts between Windows-1252 and UTF-8, and changes case, cuts and splits. TakeUtf8 serves both
 * the validity test and the conversion inward, so the two agree on what is well formed. One table
 * maps 1252 to Unicode: CodePointOf indexes it and CharacterOf searches it. Text carries no mark
 * of its encoding, so TextToUtf8 treats it as UTF-8 if all of it decodes.
 */
#include "platform/kernel/text.h"

#include <array>
#include <optional>

namespace platform {
namespace {

// Where 1252 differs from Latin-1. Its five unassigned codes keep their own values.
constexpr unsigned char kFirstSpecial = 0x80;
constexpr std::array<char16_t, 32> kSpecials = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Takes one well-formed character off the front of a text that is not empty.
std::optional<char32_t> TakeUtf8(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    const size_t length = lead < 0x80   ? 1
                          : lead < 0xC2 ? 0
                          : lead < 0xE0 ? 2
                          : lead < 0xF0 ? 3
                          : lead < 0xF5 ? 4
                                        : 0;
    if (length == 0 || length > text.size()) return std::nullopt;
    // The shift leaves the payload bits of the lead byte. E2 82 AC has length 3 and mask 0x0F, so
    // the code runs 0x2, 0x82, 0x20AC.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (const char next : text.substr(1, length - 1)) {
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = code << 6 | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, such as E0 80 80 for 0, surrogates, and codes past the end of
    // Unicode. The view has not moved yet, so a failure consumes nothing.
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    text.remove_prefix(length);
    return code;
}

std::optional<char> CharacterOf(char32_t code) {
    // The round trip keeps out codes whose byte means something else: 0x81 passes, but 0x80 does
    // not, since byte 0x80 stands for 0x20AC.
    if (code <= 0xFF && CodePointOf(code) == code) return static_cast<char>(code);
    const auto* special = std::ranges::find(kSpecials, code);
    if (special == kSpecials.end()) return std::nullopt;
    return static_cast<char>(kFirstSpecial + (special - kSpecials.begin()));
}

std::string Mapped(std::string_view text, char (*map)(char)) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), map);
    return result;
}

}  // namespace

bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        if (!TakeUtf8(text)) return false;
    }
    return true;
}

std::string_view CutText(std::string_view text, size_t most, bool is_utf8) {
    if (text.size() <= most) return text;
    size_t length = most;
    // Tests the first byte left out, which exists because the text is longer than the cut. With 61
    // E2 82 AC cut to 3, the length backs up to 1.
    const auto continues = [&](size_t at) { return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80; };
    if (is_utf8) {
        while (length > 0 && continues(length)) --length;
    }
    return text.substr(0, length);
}

char32_t CodePointOf(unsigned char character) {
    // Below 0x80 the difference wraps to a huge value, so one comparison covers both ends of the
    // table.
    const size_t special = character - kFirstSpecial;
    return special < kSpecials.size() ? kSpecials[special] : character;
}

std::string TextToUtf8(std::string_view text) {
    if (IsUtf8(text)) return std::string(text);
    std::string utf8;
    for (const char character : text) {
        const char32_t code = CodePointOf(character);
        if (code < 0x80) {
            utf8 += character;
            continue;
        }
        if (code < 0x800) {
            utf8 += static_cast<char>(0xC0 | code >> 6);
        } else {
            utf8 += static_cast<char>(0xE0 | code >> 12);
            utf8 += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        }
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
    return utf8;
}

std::string TextFromUtf8(std::string_view utf8) {
    std::string text;
    for (std::string_view rest = utf8; !rest.empty();) {
        const auto code = TakeUtf8(rest);
        const auto character = code ? CharacterOf(*code) : std::nullopt;
        // One character that 1252 lacks returns the whole input, so a result never mixes the two
        // encodings.
        if (!character) return std::string(utf8);
        text += *character;
    }
    // A few 1252 texts happen to be valid UTF-8 and would be shown as something else.
    return IsUtf8(text) ? std::string(utf8) : text;
}

std::string ToUpper(std::string_view text) { return Mapped(text, ToUpper); }

std::string ToLower(std::string_view text) { return Mapped(text, ToLower); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return ToUpper(x) == ToUpper(y); });
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    // Each piece points into the caller's text; empty text still gives one empty piece.
    for (size_t end = 0; (end = text.find(separator)) != std::string_view::npos;
         text.remove_prefix(end + 1)) {
        pieces.push_back(text.substr(0, end));
    }
    pieces.push_back(text);
    return pieces;
}

}  // namespace platform
