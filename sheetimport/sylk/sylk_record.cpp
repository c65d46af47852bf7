#include "sheetimport/sylk/sylk_record.h"

#include "platform/kernel/text.h"
#include "runtime/import/import_error.h"
#include "runtime/numbers.h"

namespace varnholt::sheetimport {

SylkRecord::SylkRecord(std::string_view line, int64_t line_number, bool has_end)
    : rest_(line), line_number_(line_number), has_end_(has_end) {
    if (line.size() == 1 || (line.size() > 1 && line[1] == ';')) letter_ = ToUpper(line[0]);

    // A semicolon that is not doubled starts a field.
    const size_t semicolons = line.size() - (line.find_last_not_of(';') + 1);
    if (semicolons % 2 == 1 && MayBeCut()) FailCut();
}

namespace {

// An exponent letter, with or without its sign, that digits would complete.
bool IsExponentStart(std::string_view text) {
    if (text.empty() || (ToLower(text[0]) != 'e' && ToLower(text[0]) != 'd')) return false;
    text.remove_prefix(1);
    return text.empty() || text == "+" || text == "-";
}

}  // namespace

// An open quote, an empty value, the sign or point of a number, or the start of a truth value. A value that a
// field follows is whole.
bool SylkRecord::ValueMayBeCut() const {
    if (!MayBeCut()) return false;
    if (rest_.starts_with('"')) return true;
    if (rest_.find(';') != std::string_view::npos) return false;
    for (const std::string_view truth : {"TRUE", "FALSE"}) {
        if (truth.starts_with(rest_)) return true;
    }
    std::string_view number = TrimLeft(rest_);
    if (number.starts_with('-') || number.starts_with('+')) number.remove_prefix(1);
    return number.empty() || number == ".";
}

void SylkRecord::FailCut() const { throw ImportError("slkio", VLI_READ_ERROR, line_number_); }

char SylkRecord::NextField() {
    while (rest_.size() >= 2) {
        const bool is_semicolon = rest_[0] == ';';
        const char following = rest_[1];
        rest_.remove_prefix(is_semicolon ? 2 : 1);
        if (is_semicolon && following != ';') return following;
    }
    return 0;
}

char SylkRecord::ReadCharacter() {
    if (rest_.empty() || rest_[0] == ';') return 0;
    const char c = rest_[0];
    rest_.remove_prefix(1);
    return c;
}

int32_t SylkRecord::ReadInteger() {
    while (!rest_.empty() && (rest_[0] == ' ' || rest_[0] == ';')) rest_.remove_prefix(1);
    const bool negative = rest_.starts_with('-');
    if (negative) rest_.remove_prefix(1);
    if (rest_.empty() && MayBeCut()) FailCut();
    if (rest_.empty() || !IsDigit(rest_[0])) throw ImportError("slkio", VLI_BAD_FORMAT, line_number_);

    int32_t value = 0;
    for (; !rest_.empty() && IsDigit(rest_[0]); rest_.remove_prefix(1))
        value = Saturate<int32_t>(int64_t{value} * 10 + (rest_[0] - '0'));
    return negative ? -value : value;
}

std::optional<double> SylkRecord::Number() const {
    if (MayBeCut()) [[unlikely]] {
        FailIfExponentCut();
    }
    const ParsedDouble number = ParseLeadingDouble(rest_);
    if (number.length == 0) return std::nullopt;
    return number.value;
}

void SylkRecord::FailIfExponentCut() const {
    const size_t length = ParseLeadingDouble(rest_).length;
    if (length != 0 && IsExponentStart(rest_.substr(length))) FailCut();
}

// Quotes inside a text are not doubled, so only the end of the field tells the closing one.
std::optional<std::string> SylkRecord::QuotedText() const {
    std::string text;
    for (std::string_view rest = rest_.substr(1); !rest.empty();) {
        if (rest == "\"" || (rest.starts_with("\";") && !rest.starts_with("\";;"))) return text;
        text += rest[0];
        rest.remove_prefix(rest.starts_with(";;") ? 2 : 1);
    }
    return std::nullopt;
}

std::string SylkRecord::RestOfLine() const {
    std::string text;
    for (size_t i = 0; i < rest_.size(); ++i) {
        if (rest_[i] == ';') ++i;
        text += rest_.substr(i, 1);
    }
    return text;
}

SylkLine ReadSylkLine(Source& source) {
    const std::string_view rest = source.RestOfText();
    size_t length = 0;
    while (length < rest.size() && rest[length] != '\r' && rest[length] != '\n') ++length;
    bool has_end = length < source.remaining();

    // A Ctrl-Z inside a line is one of its characters, but those that end a file mark its end, after a last
    // line that may lack its line end.
    if (!has_end && length > 0 && rest[length - 1] == kCtrlZ) {
        length = rest.find_last_not_of(kCtrlZ, length - 1) + 1;
        has_end = true;
    }

    // A file that has been through a second conversion of line ends has two carriage returns.
    size_t end = length;
    while (end < rest.size() && rest[end] == '\r') ++end;
    if (end < rest.size() && rest[end] == '\n') ++end;
    source.Skip(end);
    return {rest.substr(0, length), end - length, has_end};
}

}  // namespace varnholt::sheetimport
