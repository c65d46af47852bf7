// The syntax of SYLK. A line is a record: a code, then fields that each start with a semicolon and a letter.
// A semicolon inside a field is doubled.
#pragma once

#include <optional>
#include <string>

#include "runtime/source.h"

namespace varnholt::sheetimport {

// A line, and the position reached in it. The last line of a file that stops without a line end may have been
// cut short: if it stops within a field, reading it throws the error of reading.
class SylkRecord {
  public:
    SylkRecord(std::string_view line, int64_t line_number, bool has_end = true);

    // The code in upper case if it is a single letter, else 0.
    char letter() const { return letter_; }
    int64_t line_number() const { return line_number_; }

    // Moves to the next field and answers its letter, or 0 at the end of the line.
    char NextField();

    // The next character of the current field, or 0 at its end.
    char ReadCharacter();

    // Whether the current field goes on with that text.
    bool GoesOnWith(std::string_view text) const { return rest_.starts_with(text); }

    // Throws the error of a wrong format when there is no digit.
    int32_t ReadInteger();

    // Whether the line may have lost its rest.
    bool MayBeCut() const { return !has_end_; }
    // For a value that cannot be read: whether it is the start of one that the lost rest would complete.
    bool ValueMayBeCut() const;
    [[noreturn]] void FailCut() const;
    // For a number that the end of the data cuts within its exponent.
    void FailIfExponentCut() const;

    // A row or column, which the file counts from 1.
    int32_t ReadIndex() { return ReadInteger() - 1; }

    // These leave the position where it is. The first two answer nothing for a malformed value. A number
    // whose exponent the end of the data cuts off throws the error of reading.
    std::optional<double> Number() const;
    std::optional<std::string> QuotedText() const;
    std::string RestOfLine() const;

  private:
    std::string_view rest_;
    int64_t line_number_;
    bool has_end_;
    char letter_ = 0;
};

struct SylkLine {
    std::string_view text;
    size_t end_length = 0;  // Of its line end.
    bool has_end = true;    // False when the data stops within it.
};

// A line ends with a line feed, a carriage return or both, or at the Ctrl-Zs that end the data.
SylkLine ReadSylkLine(Source& source);

}  // namespace varnholt::sheetimport
