// Cuts delimited text and ASCII data into fields. A quoted part of a field protects separators, and in
// comma-separated values also the ends of lines, and a quote written twice inside it stands for one. Carriage
// returns and Ctrl-Z are dropped.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "runtime/numbers.h"
#include "runtime/source.h"
#include "sheetimport/cell_sink.h"

namespace varnholt::sheetimport {

enum class FieldEnd { kSeparator, kLine, kData };

// Which quotes open a quoted part, and where.
enum class QuoteRule {
    kEitherAnywhere,      // A double or a single quote, anywhere in the field.
    kDoubleAtFieldStart,  // Comma-separated values: only a double quote that the field starts with, after
                          // any blanks. Elsewhere quotes are characters of the field. The quoted part runs to
                          // its closing quote across the ends of lines, each of which it keeps as a line
                          // feed.
};

struct Field {
    std::string_view text;  // Good until the next field is read.
    FieldEnd end = FieldEnd::kData;
    char separator = 0;  // The one that ended it.
    bool quoted = false;
};

class FieldScanner {
  public:
    // As much as a cell of the worksheet holds. A longer field of UTF-8 is cut before the character that
    // would be split.
    static constexpr size_t kLongestField = 299;

    FieldScanner(Source& source, std::string_view separators, QuoteRule quotes = QuoteRule::kEitherAnywhere);

    Field Next();

  private:
    enum class Role : uint8_t { kPlain, kSeparator, kLineEnd, kQuote, kDropped, kNul };

    Role& RoleOf(char c) { return roles_[static_cast<uint8_t>(c)]; }
    Field AssembleField();
    bool OpensQuote(const Field& field) const;
    bool QuotesLineEnds() const { return quotes_ == QuoteRule::kDoubleAtFieldStart; }

    Source& source_;
    QuoteRule quotes_;
    std::array<Role, 256> roles_{};
    std::string assembled_;
};

// Whether a text starts with the byte-order mark of UTF-16 (or of UTF-32, which starts alike). The readers
// take text of one byte a character and would read such a text as garbage.
bool IsWideText(const Source& source);

std::optional<double> UnusualFieldNumber(std::string_view text);

// The value of a text that has the syntax of a number and a digit in its mantissa.
inline std::optional<double> FieldNumber(std::string_view text) {
    const ParsedDouble number = ParseLeadingDouble(text);
    if (number.length != 0 && number.length == text.size()) return number.value;
    return UnusualFieldNumber(text);
}

// Sends the fields that `next_field` reads, a line as a row. `number_of` says which of them are numbers.
template <typename NextField, typename NumberOf>
void SendFields(CellSink& sink, NextField next_field, NumberOf number_of) {
    const auto advance = [](int32_t& index) { index = Saturate<int32_t>(int64_t{index} + 1); };
    for (CellAddress cell;;) {
        const Field field = next_field();
        if (field.text.empty()) {
            field.end == FieldEnd::kLine ? sink.UpdateImportProgress() : sink.SendEmptyCell(cell);
        } else if (const std::optional<double> number = number_of(field)) {
            sink.SendNumberCell(cell, *number);
        } else {
            sink.SendTextCell(cell, field.text);
        }

        if (field.end == FieldEnd::kData) return;
        advance(cell.column);
        if (field.end == FieldEnd::kLine) {
            advance(cell.row);
            cell.column = 0;
        }
    }
}

}  // namespace varnholt::sheetimport
