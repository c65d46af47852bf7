#include "sheetimport/field_scanner.h"

namespace varnholt::sheetimport {

FieldScanner::FieldScanner(Source& source, std::string_view separators, QuoteRule quotes)
    : source_(source), quotes_(quotes) {
    RoleOf('\0') = Role::kNul;
    RoleOf(kCtrlZ) = Role::kDropped;
    RoleOf('"') = Role::kQuote;
    if (quotes == QuoteRule::kEitherAnywhere) RoleOf('\'') = Role::kQuote;
    RoleOf('\n') = Role::kLineEnd;

    // Macintosh programs end lines with a carriage return alone. Dropping those would fuse their numbers.
    const bool has_line_feed = source.RestOfText().find('\n') != std::string_view::npos;
    RoleOf('\r') = has_line_feed ? Role::kDropped : Role::kLineEnd;
    for (const char separator : separators) RoleOf(separator) = Role::kSeparator;
}

// Most fields have only plain characters, and need no copy. A long one is assembled, which cuts it.
Field FieldScanner::Next() {
    const std::string_view rest = source_.RestOfText();
    size_t length = 0;
    while (length < rest.size() && RoleOf(rest[length]) == Role::kPlain) ++length;
    size_t end = length;
    while (end < rest.size() && RoleOf(rest[end]) == Role::kDropped) ++end;
    if (end == rest.size()) return AssembleField();

    const Role role = RoleOf(rest[end]);
    if ((role != Role::kSeparator && role != Role::kLineEnd) || length > kLongestField)
        return AssembleField();
    source_.Skip(end + 1);
    return {rest.substr(0, length), role == Role::kLineEnd ? FieldEnd::kLine : FieldEnd::kSeparator,
            rest[end]};
}

Field FieldScanner::AssembleField() {
    Field field;
    assembled_.clear();
    const std::string_view written = source_.RestOfText();
    char open_quote = 0;
    for (int next = SourceGetc(source_); next != kEndOfSource; next = SourceGetc(source_)) {
        const auto c = static_cast<char>(next);
        const Role role = RoleOf(c);
        const bool quoted_line_end = role == Role::kLineEnd && open_quote && QuotesLineEnds();
        if ((role == Role::kLineEnd && !quoted_line_end) || (role == Role::kSeparator && !open_quote)) {
            field.end = role == Role::kLineEnd ? FieldEnd::kLine : FieldEnd::kSeparator;
            field.separator = c;
            break;
        }

        bool is_stored = role != Role::kDropped;
        if (role == Role::kQuote && !open_quote) {
            if (OpensQuote(field)) {
                open_quote = c;
                field.quoted = true;
                is_stored = false;
            }
        } else if (role == Role::kQuote && c == open_quote) {
            is_stored = source_.RestOfText().starts_with(c);
            if (is_stored) {
                source_.Skip(1);
            } else {
                open_quote = 0;
            }
        }
        // One character more than is kept shows whether the cut would split a character.
        if (is_stored && assembled_.size() <= kLongestField) assembled_ += quoted_line_end ? '\n' : c;
    }
    const std::string_view text = std::string_view(assembled_).substr(0, assembled_.find('\0'));
    // Only quotes, carriage returns and Ctrl-Z are left out of what was written, none of which can make UTF-8
    // of what is not.
    const auto is_utf8 = [&] {
        return IsUtf8(written.substr(0, written.size() - source_.RestOfText().size()));
    };
    field.text = CutText(text, kLongestField, text.size() > kLongestField && is_utf8());
    return field;
}

bool FieldScanner::OpensQuote(const Field& field) const {
    if (quotes_ == QuoteRule::kEitherAnywhere) return true;
    return !field.quoted && assembled_.find_first_not_of(" \t") == std::string::npos;
}

bool IsWideText(const Source& source) {
    const std::string_view start = source.Rest().substr(0, 2);
    return start == "\xFF\xFE" || start == "\xFE\xFF";
}

std::optional<double> UnusualFieldNumber(std::string_view text) {
    if (!CheckNumberSyntax(text)) return std::nullopt;

    // The syntax allows blanks after the sign, where the conversion would stop.
    text = TrimLeft(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);
    const ParsedDouble number = ParseLeadingDouble(text);
    if (number.length == 0) return std::nullopt;
    return negative ? -number.value : number.value;
}

}  // namespace varnholt::sheetimport
